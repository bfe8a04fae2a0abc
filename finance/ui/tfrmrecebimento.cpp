/*
 * The desk screen that takes a coupon's payment. pesquisar reads the delay charges from the
 * settings, finds the open installment by bar code, works out juros, multa and total for the typed
 * payment day and fills the labels. confereDesconto then checks the discount against that total
 * and shows the amount to receive with its PIX code. gravar repeats the checks, asks for
 * confirmation, rereads the charges, has the store record the payment and prints the receipt when
 * ticked. m_parcela and m_atraso hold the last search's result; editing the code or date drops it
 * through invalidaPesquisa, so Gravar needs a fresh search.
 */
#include "finance/ui/tfrmrecebimento.h"

#include "core/dates.h"
#include "core/store/pixsedestore.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "finance/store/caixastore.h"
#include "finance/store/carnestore.h"
#include "reports/engine/barcode.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

namespace {

// Amount labels are right-aligned with a minimum width of 130, so the figures of the student group
// and the totals line up in one column.
QLabel* rotuloValor(QWidget* pai, const char* nome)
{
    auto* l = nomeado(new QLabel(pai), nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(130);
    return l;
}

} // namespace

// Builds the search row, the student group, the totals grid with the payment form and the PIX
// code, and the buttons with the status line. It then wires the signals and ends in limpar, so the
// screen opens empty with today's date.
TFrmRecebimento::TFrmRecebimento(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_recibo(contexto.ini)
{
    setObjectName(u"TFrmRecebimento"_s);
    setWindowTitle(u"Recebimento de Valores"_s);
    auto* layout = new QVBoxLayout(this);

    auto* busca = new QHBoxLayout;
    auto* campos = new QFormLayout;
    m_codigo = nomeado(new ui::UpperLineEdit(this), "EdtCodigoBarras");
    m_codigo->setMaxLength(13);
    m_dataPagamento = nomeado(new QLineEdit(this), "EdtDataPagamento");
    // The mask allows digits only and shows blanks as spaces, so an untouched field still holds
    // its slashes; that is why emptiness is judged with temDigito rather than isEmpty.
    m_dataPagamento->setInputMask(u"99/99/9999; "_s);
    m_dataPagamento->setMaximumWidth(110);
    campos->addRow(u"Código de Barras"_s, m_codigo);
    campos->addRow(u"Data de Pagamento"_s, m_dataPagamento);
    busca->addLayout(campos, 1);
    m_btnPesquisar = nomeado(new QPushButton(u"Pesquisar"_s, this), "BtnPesquisar");
    m_btnLimpar = nomeado(new QPushButton(u"Limpar"_s, this), "BtnLimpar");
    busca->addWidget(m_btnPesquisar, 0, Qt::AlignBottom);
    busca->addWidget(m_btnLimpar, 0, Qt::AlignBottom);
    layout->addLayout(busca);

    auto* grupoAluno = new QGroupBox(u"Aluno"_s, this);
    auto* linhaAluno = new QHBoxLayout(grupoAluno);
    m_foto = ui::criaFotoAluno(grupoAluno);
    auto* dados = new QGridLayout;
    m_aluno = nomeado(new QLabel(grupoAluno), "LblAluno");
    m_aluno->setStyleSheet(u"font-weight: bold;"_s);
    m_vencimento = rotuloValor(grupoAluno, "LblDataVencimento");
    m_valor = rotuloValor(grupoAluno, "LblValor");
    m_juros = rotuloValor(grupoAluno, "LblJuros");
    m_multa = rotuloValor(grupoAluno, "LblMulta");
    m_atrasoDias = rotuloValor(grupoAluno, "LblAtraso");
    dados->addWidget(m_aluno, 0, 0, 1, 2);
    int linha = 1;
    // The five caption/value pairs fill grid rows 1 to 5 under the student's name, which spans row
    // 0 across both columns; for example "Valor" lands in row 2.
    for (const auto& [texto, rotulo] :
         {std::pair{"Data Vencimento", m_vencimento}, std::pair{"Valor", m_valor},
          std::pair{"Juros", m_juros}, std::pair{"Multa", m_multa}, std::pair{"Atraso", m_atrasoDias}}) {
        dados->addWidget(new QLabel(P(texto), grupoAluno), linha, 0);
        dados->addWidget(rotulo, linha++, 1);
    }
    linhaAluno->addWidget(m_foto);
    linhaAluno->addLayout(dados, 1);
    layout->addWidget(grupoAluno);

    auto* totais = new QGridLayout;
    m_total = rotuloValor(this, "LblTotal");
    m_desconto = nomeado(new ui::CaixaNumerica(19, 2, this, true), "MeDesconto");
    m_desconto->setAlignment(Qt::AlignRight);
    m_totalReceber = rotuloValor(this, "LblTotalReceber");
    for (QWidget* w : {static_cast<QWidget*>(m_total), static_cast<QWidget*>(m_totalReceber)})
        w->setStyleSheet(u"font-size: 15pt; font-weight: bold;"_s);
    totais->addWidget(new QLabel(u"TOTAL GERAL"_s, this), 0, 0);
    totais->addWidget(m_total, 0, 1);
    totais->addWidget(new QLabel(u"DESCONTO"_s, this), 1, 0);
    totais->addWidget(m_desconto, 1, 1);
    totais->addWidget(new QLabel(u"TOTAL A RECEBER"_s, this), 2, 0);
    totais->addWidget(m_totalReceber, 2, 1);
    // How the money came in decides where the cash book puts it: only cash is in the drawer.
    m_forma = nomeado(new QComboBox(this), "CbFormaPagamento");
    // limpar selects index 0 of this list. gravar passes the shown text through
    // CaixaStore::codigoForma, so the store receives the code matched to that text.
    m_forma->addItems(CaixaStore::formasDoBalcao());
    totais->addWidget(new QLabel(u"FORMA DE PAGAMENTO"_s, this), 3, 0);
    totais->addWidget(m_forma, 3, 1);
    // The PIX code of the amount to receive, for a payer who pays by phone at the desk.
    m_pix = nomeado(new QLabel(this), "LblQrPix");
    m_pix->setAlignment(Qt::AlignCenter);
    m_pix->setToolTip(u"Pague com PIX"_s);
    // The QR code spans rows 0 to 3 of column 2, beside all four total rows.
    totais->addWidget(m_pix, 0, 2, 4, 1);
    layout->addLayout(totais);

    auto* botoes = new QHBoxLayout;
    m_imprimeRecibo = nomeado(new QCheckBox(u"Imprime Recibo"_s, this), "ChkImprimeRecibo");
    // Ticked by default, so a receipt is printed unless the clerk unticks it.
    m_imprimeRecibo->setChecked(true);
    m_btnGravar = nomeado(new QPushButton(u"&Gravar"_s, this), "BtnGravar");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    botoes->addWidget(m_imprimeRecibo);
    botoes->addStretch();
    botoes->addWidget(m_btnGravar);
    botoes->addWidget(m_btnSair);
    layout->addLayout(botoes);
    m_status = nomeado(new QLabel(this), "LblStatus");
    m_status->setWordWrap(true);
    m_status->setStyleSheet(u"font-weight: bold;"_s);
    layout->addWidget(m_status);
    setMinimumWidth(520);

    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmRecebimento::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &TFrmRecebimento::limpar);
    connect(m_btnGravar, &QPushButton::clicked, this, &TFrmRecebimento::gravar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    // What was found belongs to that code and that day only.
    connect(m_codigo, &QLineEdit::textEdited, this, &TFrmRecebimento::invalidaPesquisa);
    connect(m_dataPagamento, &QLineEdit::textEdited, this, &TFrmRecebimento::invalidaPesquisa);
    // Runs last because it touches nearly every widget created above.
    limpar();
}

void TFrmRecebimento::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Focus goes to the bar code each time the screen is shown, so a scanner can be used at once.
    m_codigo->setFocus();
}

// Returns at once when nothing was found, so typing before any search costs nothing. Unlike
// limpar, it keeps what the clerk typed: code, date, discount, payment form and status.
void TFrmRecebimento::invalidaPesquisa()
{
    if (!m_parcela)
        return;
    m_parcela.reset();
    m_btnGravar->setEnabled(false);
    m_pix->clear();
    m_pixTexto.clear();
    for (QLabel* l :
         {m_aluno, m_vencimento, m_valor, m_juros, m_multa, m_atrasoDias, m_total, m_totalReceber})
        l->clear();
    m_foto->clear();
}

void TFrmRecebimento::limpar()
{
    m_parcela.reset();
    // m_atraso is zeroed too, so no earlier total is left behind for the discount check.
    m_atraso = {};
    m_pix->clear();
    m_pixTexto.clear();
    for (QLabel* l :
         {m_aluno, m_vencimento, m_valor, m_juros, m_multa, m_atrasoDias, m_total, m_totalReceber})
        l->clear();
    m_foto->clear();
    m_desconto->clear();
    m_codigo->clear();
    // The payment day defaults to today, in the screen's date format.
    m_dataPagamento->setText(toScreenDate(QDate::currentDate()));
    m_forma->setCurrentIndex(0); // cash, as most payments at the desk are
    m_status->clear();
    m_btnGravar->setEnabled(false);
    m_codigo->setFocus();
}

// The settings are read on every call, so a change made between the search and Gravar is picked
// up. On error the message is shown and multa and porDia are left untouched.
bool TFrmRecebimento::leEncargos(Money& multa, Money& porDia)
{
    const EncargosAtraso encargos = CarneStore::encargosAtraso(m_contexto.ini);
    if (!encargos.erro.isEmpty()) {
        ui::Mensagem::erro(this, encargos.erro);
        return false;
    }
    multa = encargos.multa;
    porDia = encargos.porDia;
    return true;
}

// The old code is cleared first, so a stale one never stays on screen. Nothing is shown without a
// found installment or when the amount is zero or less; a discount equal to the total gives zero
// and no code.
void TFrmRecebimento::mostraPix(Money valor)
{
    m_pixTexto.clear();
    m_pix->clear();
    if (!m_parcela || valor.cents() <= 0)
        return;
    // If the store call fails, the assignment never happens and m_pixTexto stays empty, so nothing
    // is drawn.
    ui::protege(this, [&] {
        m_pixTexto =
            pix::PixSedeStore(m_contexto.conexao, m_contexto.sessao).payload(valor, m_parcela->codigoBarras);
    });
    // An empty payload means there is no code to offer.
    if (m_pixTexto.isEmpty())
        return;
    // A code that cannot be drawn is not offered.
    if (!ui::emSilencio("código PIX", [&] {
            m_pix->setPixmap(QPixmap::fromImage(reports::SimboloBarras::qrCode(m_pixTexto).imagem(2)));
        }))
        m_pixTexto.clear();
}

// The checks run in this order: charges, bar code, date, then the lookup. Each failure warns,
// moves focus where needed and leaves the screen as it was.
void TFrmRecebimento::pesquisar()
{
    m_status->clear();
    Money multa, porDia;
    if (!leEncargos(multa, porDia))
        return;
    if (m_codigo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, u"Preencha o código de barras"_s);
        m_codigo->setFocus();
        return;
    }
    // parseScreenDate gives nothing for a blank or impossible date. temDigito tells the two apart:
    // with no digits the message asks for the date, and with an impossible day it names the text
    // as invalid.
    const std::optional<QDate> pagamento = parseScreenDate(m_dataPagamento->text());
    if (!pagamento) {
        ui::Mensagem::aviso(this, temDigito(m_dataPagamento->text())
                                      ? u"'%1' não é uma data válida"_s.arg(m_dataPagamento->text())
                                      : u"Preencha a data de pagamento"_s);
        m_dataPagamento->setFocus();
        return;
    }
    std::optional<ParcelaDoCodigo> parcela;
    // A failed lookup returns before invalidaPesquisa, so the previous result stays on screen.
    if (!ui::protege(this, [&] { parcela = m_store.procuraAberta(m_codigo->text()); }))
        return;
    // The old result is dropped only after the lookup has run, whatever it found.
    invalidaPesquisa();
    if (!parcela) {
        ui::Mensagem::aviso(this, RecebimentoStore::kSemParcelaAberta);
        m_codigo->setFocus();
        m_codigo->selectAll();
        return;
    }
    m_parcela = parcela;
    // The charges are computed from the installment's value and due date against the typed payment
    // day, using the fine and daily rate just read.
    m_atraso = Atraso::calcula(parcela->valor, parcela->vencimento, *pagamento, multa, porDia);
    m_aluno->setText(parcela->nomeAluno);
    ui::mostraFotoAluno(m_foto, parcela->foto);
    m_vencimento->setText(toScreenDate(parcela->vencimento));
    m_valor->setText(parcela->valor.toReais());
    m_juros->setText(m_atraso.juros.toReais());
    m_multa->setText(m_atraso.multa.toReais());
    m_atrasoDias->setText(m_atraso.dias > 0 ? u"%1 dia(s)"_s.arg(m_atraso.dias) : u"Sem atraso"_s);
    m_total->setText(m_atraso.total.toReais());
    // Gravar is enabled before the discount check, so a bad discount left over from an earlier
    // search only warns and can be corrected in place.
    m_btnGravar->setEnabled(true);
    // Also fills the total to receive and draws the PIX code for it.
    confereDesconto();
    m_desconto->setFocus();
    m_desconto->selectAll();
}

// An empty field counts as no discount (a zero amount); text that does not parse gives nothing.
std::optional<Money> TFrmRecebimento::desconto()
{
    const QString texto = m_desconto->text().trimmed();
    return texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
}

// Refuses a discount that does not parse or that exceeds the total, comparing in cents; a discount
// equal to the total is allowed. Example: total 105.00 with discount 5.00 shows 100.00 to receive
// and draws the PIX code for 100.00.
bool TFrmRecebimento::confereDesconto()
{
    const std::optional<Money> d = desconto();
    if (!d || d->cents() > m_atraso.total.cents()) {
        ui::Mensagem::aviso(this, d ? RecebimentoStore::kDescontoMaior : u"Valor inválido"_s);
        m_desconto->setFocus();
        m_desconto->selectAll();
        return false;
    }
    m_totalReceber->setText((m_atraso.total - *d).toReais());
    mostraPix(m_atraso.total - *d);
    return true;
}

// Returning true keeps the Enter here; false leaves it to Tela. On a filled bar code field the
// Enter passes on. On the date field it only moves focus to Pesquisar and does not search. On the
// discount field the check runs only when an installment was found.
bool TFrmRecebimento::enterEm(QWidget* controle)
{
    if (controle == m_codigo && m_codigo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, u"Preencha o código de barras"_s);
        return true;
    }
    if (controle == m_dataPagamento) {
        if (!temDigito(m_dataPagamento->text())) {
            ui::Mensagem::aviso(this, u"Preencha a data de pagamento"_s);
            return true;
        }
        m_btnPesquisar->setFocus();
        return true;
    }
    if (controle == m_desconto) {
        if (m_parcela && confereDesconto())
            m_btnGravar->setFocus();
        return true;
    }
    return false;
}

// The bar code is checked again because the button stays clickable after a search. Without a found
// installment it returns silently.
void TFrmRecebimento::gravar()
{
    if (m_codigo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, u"Preencha o código de barras"_s);
        m_codigo->setFocus();
        return;
    }
    if (!m_parcela || !confereDesconto())
        return;
    if (!ui::Mensagem::confirma(this, u"Confirma a baixa do pagamento para a parcela pesquisada?"_s))
        return;
    // The charges are read again and the store works out what is received, so the recorded amounts
    // come from recebido, not from the labels.
    Money multa, porDia;
    if (!leEncargos(multa, porDia))
        return;
    // The date parsed at the search still holds here, because editing the field drops the search
    // and with it m_parcela.
    const QDate pagamento = parseScreenDate(m_dataPagamento->text()).value_or(QDate());
    const Money descontoDado = desconto().value_or(Money());
    const QString forma = m_forma->currentText();
    Atraso recebido;
    if (!ui::protege(this, [&] {
            recebido = m_store.recebe(m_parcela->id, pagamento, multa, porDia, descontoDado,
                                      CaixaStore::codigoForma(forma));
        })) {
        // After a failed save the search is dropped, so the clerk has to search again before
        // retrying.
        invalidaPesquisa();
        return;
    }
    // Built before limpar, which empties the status label; it is set again after the reset.
    QString status =
        u"Pagamento registrado: %1 em %2"_s.arg((recebido.total - descontoDado).toReais(), forma);
    // The width is read once when the screen opens; without one the receipt would silently
    // not come out, and the clerk would wait for it.
    if (m_imprimeRecibo->isChecked() && !m_recibo.imprime())
        status += u". Recibo não impresso: escolha a largura do papel do recibo nos parâmetros"_s;
    if (m_imprimeRecibo->isChecked()) {
        // The receipt shows the day it is printed, whatever payment day was typed.
        const DadosRecibo dados{
            m_parcela->nomeAluno, m_parcela->vencimento, QDate::currentDate(), m_parcela->valor,
            recebido.juros,       recebido.multa,        descontoDado,         recebido.total - descontoDado};
        // The payment stands even when the printer fails; the receipt can be printed again.
        ui::protege(this, [&] { m_recibo.imprime(dados, m_contexto.sessao); });
    }
    // Resets the screen for the next coupon, then shows what was taken in.
    limpar();
    m_status->setText(status);
}

} // namespace tervano::finance

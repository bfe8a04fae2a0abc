/*
 * Edits system parameters over five tabs: printers, late-payment amounts, document templates,
 * attendance and the location's PIX receiver. le runs at the end of the constructor and fills the
 * fields from the settings file and PixSedeStore. Closing calls grava. grava first checks the two
 * amounts, then saves the PIX data in the database, then writes the settings keys and saves the
 * file. If any step fails it returns false and the close is ignored, so the window stays open on
 * the tab that needs fixing.
 */
#include "registers/ui/tfrmparametrocadastro.h"

#include "core/money.h"
#include "core/settingsfile.h"
#include "core/store/pixsedestore.h"
#include "core/texto.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tervano::registers {

using ui::nomeado;

namespace {

// Section names shared by le and grava, so a key is read from the same place it is written.
const QString kRelatorio = u"IMPRESSORA_RELATORIO"_s;
const QString kRecibo = u"IMPRESSORA_RECIBO"_s;
const QString kTamanho = u"IMPRESSORA_TAMANHO"_s;
const QString kAtraso = u"ATRASO_PAGAMENTO"_s;

// Ties one settings section and key to a pointer-to-member for its edit, so grava can write the
// four template paths in one loop.
struct Modelo
{
    const char* secao;
    const char* chave;
    QLineEdit* TFrmParametroCadastro::*campo;
};

} // namespace

// Printer names as Qt reports them; grava stores a name's position in this list as its INDICE.
QStringList TFrmParametroCadastro::impressorasDoSistema()
{
    return QPrinterInfo::availablePrinterNames();
}

TFrmParametroCadastro::TFrmParametroCadastro(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto)
{
    setObjectName(u"TFrmParametroCadastro"_s);
    setWindowTitle(u"Cadastro de Parâmetros do Sistema"_s);
    m_pcDados = nomeado(new QTabWidget(this), "PcDados");

    auto* impressora = new QWidget(m_pcDados);
    auto* fi = new QFormLayout(impressora);
    m_impressoraRelatorio = nomeado(new QComboBox(impressora), "CbImpressoraRelatorio");
    m_impressoraRecibo = nomeado(new QComboBox(impressora), "CbImpressoraRecibo");
    // The combos are editable, so a printer name not in the list can still be typed. The first
    // printer is preselected, or none when there are none; le then replaces this with the stored
    // name.
    for (QComboBox* c : {m_impressoraRelatorio, m_impressoraRecibo}) {
        c->setEditable(true);
        c->addItems(impressorasDoSistema());
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    auto* papel = nomeado(new QGroupBox(u"Tamanho do Papel (Recibos)"_s, impressora), "RgTamanhoPapel");
    auto* pl = new QHBoxLayout(papel);
    m_papel58 = nomeado(new QRadioButton(u"58mm"_s, papel), "RbPapel58");
    m_papel80 = nomeado(new QRadioButton(u"80mm"_s, papel), "RbPapel80");
    // 58mm stays checked unless the settings file has the paper-size section.
    m_papel58->setChecked(true);
    pl->addWidget(m_papel58);
    pl->addWidget(m_papel80);
    fi->addRow(u"Impressora dos Relatórios"_s, m_impressoraRelatorio);
    fi->addRow(u"Impressora dos Recibos"_s, m_impressoraRecibo);
    fi->addRow(papel);
    m_pcDados->addTab(impressora, u"Impressora"_s);

    auto* atraso = new QWidget(m_pcDados);
    auto* fa = new QFormLayout(atraso);
    m_multa = nomeado(new ui::CaixaNumerica(6, 2, atraso, true), "EdtMulta");
    m_valorDia = nomeado(new ui::CaixaNumerica(6, 2, atraso, true), "EdtValorDia");
    fa->addRow(u"Multa"_s, m_multa);
    fa->addRow(u"Valor por dia"_s, m_valorDia);
    m_pcDados->addTab(atraso, u"Atraso no Pagamento"_s);

    auto* documentos = new QWidget(m_pcDados);
    auto* fd = new QFormLayout(documentos);
    // campoArquivo returns the edit, but its row widget also holds the browse button;
    // parentWidget() puts that whole row in the form.
    m_contrato = campoArquivo(documentos, "EdtContrato");
    m_autorizacaoMenor = campoArquivo(documentos, "EdtAutorizacaoViagemMenor");
    m_autorizacaoMaior = campoArquivo(documentos, "EdtAutorizacaoViagemMaior");
    m_listagemPassageiro = campoArquivo(documentos, "EdtListagemPassageiro");
    fd->addRow(u"Contrato (Padrão)"_s, m_contrato->parentWidget());
    fd->addRow(u"Autorização de Viagem - Menor (Padrão)"_s, m_autorizacaoMenor->parentWidget());
    fd->addRow(u"Autorização de Viagem - Maior (Padrão)"_s, m_autorizacaoMaior->parentWidget());
    fd->addRow(u"Listagem de Passageiros (Padrão)"_s, m_listagemPassageiro->parentWidget());
    m_pcDados->addTab(documentos, u"Documentos"_s);

    auto* chamada = new QWidget(m_pcDados);
    auto* fc = new QFormLayout(chamada);
    m_diasAusencia = nomeado(new ui::CaixaNumerica(3, 0, chamada), "EdtDiasAusencia");
    m_diasAusencia->setMaximumWidth(80);
    fc->addRow(u"Dias sem presença (alunos ausentes)"_s, m_diasAusencia);
    m_pcDados->addTab(chamada, u"Chamada"_s);

    // The active location's PIX receiver: in the database, as every desk of the location
    // prints the same codes.
    auto* pix = new QWidget(m_pcDados);
    auto* fp = new QFormLayout(pix);
    m_chavePix = nomeado(new QLineEdit(pix), "EdtChavePix");
    m_chavePix->setMaxLength(77);
    m_chavePix->setPlaceholderText(u"CPF, CNPJ, e-mail, celular ou chave aleatória"_s);
    m_nomePix = nomeado(new ui::UpperLineEdit(pix), "EdtNomePix");
    m_nomePix->setMaxLength(25);
    m_nomePix->setPlaceholderText(u"o nome da sede"_s);
    m_cidadePix = nomeado(new ui::UpperLineEdit(pix), "EdtCidadePix");
    m_cidadePix->setMaxLength(15);
    m_cidadePix->setPlaceholderText(u"a cidade da sede"_s);
    fp->addRow(u"Chave PIX"_s, m_chavePix);
    fp->addRow(u"Nome do recebedor"_s, m_nomePix);
    fp->addRow(u"Cidade do recebedor"_s, m_cidadePix);
    fp->addRow(new QLabel(u"Sem chave, os carnês e o recebimento não mostram o código PIX."_s, pix));
    m_pcDados->addTab(pix, u"PIX"_s);

    auto* sair = nomeado(new QPushButton(u"Sair"_s, this), "btnSair");
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pcDados);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(sair);
    layout->addLayout(rodape);
    setMinimumWidth(640);
    // Runs last, once every field exists.
    le();
}

// Builds a row holding an edit of at most 255 characters and a "..." button named after the edit
// plus "Procurar". The file dialog opens at the edit's current text; cancelling returns an empty
// name and leaves the text unchanged.
QLineEdit* TFrmParametroCadastro::campoArquivo(QWidget* pagina, const char* nome)
{
    auto* linha = new QWidget(pagina);
    auto* hl = new QHBoxLayout(linha);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* edit = nomeado(new QLineEdit(linha), nome);
    edit->setMaxLength(255);
    auto* procura = new QPushButton(u"..."_s, linha);
    procura->setObjectName(QString::fromLatin1(nome) + u"Procurar"_s);
    procura->setFixedWidth(32);
    hl->addWidget(edit, 1);
    hl->addWidget(procura);
    connect(procura, &QPushButton::clicked, this, [this, edit] {
        const QString arquivo = QFileDialog::getOpenFileName(
            this, u"Modelo de documento"_s, edit->text(),
            u"Modelos de documento (*.docx *.odt *.doc);;Arquivos .docx (*.docx);;Arquivos .odt (*.odt);;"
            "Arquivos .doc (*.doc)"_s);
        if (!arquivo.isEmpty())
            edit->setText(arquivo);
    });
    return edit;
}

// Each time the window is shown, it goes back to the Impressora tab.
void TFrmParametroCadastro::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_pcDados->setCurrentIndex(0);
}

void TFrmParametroCadastro::le()
{
    const SettingsFile& ini = m_contexto.ini;
    // The current text is the fallback, so a missing key keeps the first installed printer
    // selected.
    m_impressoraRelatorio->setCurrentText(
        ini.value(kRelatorio, u"NOME"_s, m_impressoraRelatorio->currentText()));
    m_impressoraRecibo->setCurrentText(ini.value(kRecibo, u"NOME"_s, m_impressoraRecibo->currentText()));
    if (ini.hasSection(kTamanho))
        (ini.value(kTamanho, u"INDICE"_s) == u"1" ? m_papel80 : m_papel58)->setChecked(true);
    m_multa->setText(ini.value(kAtraso, u"MULTA"_s));
    m_valorDia->setText(ini.value(kAtraso, u"POR DIA"_s));
    m_contrato->setText(ini.value(u"DOCUMENTOS"_s, u"CONTRATO"_s));
    m_autorizacaoMenor->setText(ini.value(u"EVENTOS"_s, u"AUTORIZACAO_MENOR"_s));
    m_autorizacaoMaior->setText(ini.value(u"EVENTOS"_s, u"AUTORIZACAO_MAIOR"_s));
    m_listagemPassageiro->setText(ini.value(u"EVENTOS"_s, u"LISTAGEM_PASSAGEIRO"_s));
    // Attendance falls back to 14 days when the key is missing.
    m_diasAusencia->setText(ini.value(u"CHAMADA"_s, u"DIAS_AUSENCIA"_s, u"14"_s));
    pix::DadosPixSede dados;
    // If the read fails, the fields show a default-constructed DadosPixSede.
    ui::protege(this, [&] { dados = pix::PixSedeStore(m_contexto.conexao, m_contexto.sessao).carrega(); });
    m_chavePix->setText(dados.chave);
    m_nomePix->setText(dados.nome);
    m_cidadePix->setText(dados.cidade);
}

// Nothing is written when an amount fails. A blank amount is allowed; text that Money::parse
// rejects switches to the Atraso tab (index 1), warns, selects the text and returns false.
bool TFrmParametroCadastro::grava()
{
    // The payment desk computes with these; text it cannot read would stop every payment.
    for (QLineEdit* valor : {m_multa, m_valorDia}) {
        const QString texto = valor->text().trimmed();
        if (!texto.isEmpty() && !Money::parse(texto)) {
            m_pcDados->setCurrentIndex(1);
            ui::Mensagem::aviso(this, u"Informe a multa e o valor por dia em reais, por exemplo 2,50"_s);
            valor->setFocus();
            valor->selectAll();
            return false;
        }
    }
    // PIX goes to the database before any settings key is set. If it fails, the last tab (PIX)
    // opens with the key selected. If the PIX save succeeds but the settings file later fails to
    // save, the database keeps the new PIX data.
    const bool pixGravado = ui::protege(this, [this] {
        pix::PixSedeStore(m_contexto.conexao, m_contexto.sessao)
            .grava({m_chavePix->text(), m_nomePix->text(), m_cidadePix->text()});
    });
    if (!pixGravado) {
        m_pcDados->setCurrentIndex(m_pcDados->count() - 1);
        m_chavePix->setFocus();
        m_chavePix->selectAll();
        return false;
    }
    SettingsFile& ini = m_contexto.ini;
    const QStringList impressoras = impressorasDoSistema();
    // Stores the printer's position in the system list. When the name is not there, the default
    // printer's position is used, and 0 when that is missing too. Example: printers A, B, C with
    // default C: "B" gives "1", and an unknown "X" gives "2".
    const auto indice = [&](const QString& nome) {
        const qsizetype i = impressoras.indexOf(nome);
        const QString padrao = QPrinterInfo::defaultPrinterName();
        return QString::number(i >= 0 ? i : std::max<qsizetype>(0, impressoras.indexOf(padrao)));
    };
    ini.setValue(kRelatorio, u"NOME"_s, m_impressoraRelatorio->currentText());
    ini.setValue(kRelatorio, u"INDICE"_s, indice(m_impressoraRelatorio->currentText()));
    ini.setValue(kRecibo, u"NOME"_s, m_impressoraRecibo->currentText());
    ini.setValue(kRecibo, u"INDICE"_s, indice(m_impressoraRecibo->currentText()));
    ini.setValue(kTamanho, u"INDICE"_s, m_papel80->isChecked() ? u"1"_s : u"0"_s);
    ini.setValue(kAtraso, u"MULTA"_s, m_multa->text().trimmed());
    ini.setValue(kAtraso, u"POR DIA"_s, m_valorDia->text().trimmed());
    // Only a positive day count is written; an empty box or 0 keeps the value already in the file.
    if (m_diasAusencia->text().trimmed().toInt() > 0)
        ini.setValue(u"CHAMADA"_s, u"DIAS_AUSENCIA"_s, m_diasAusencia->text().trimmed());
    const Modelo modelos[] = {
        {"DOCUMENTOS", "CONTRATO", &TFrmParametroCadastro::m_contrato},
        {"EVENTOS", "AUTORIZACAO_MENOR", &TFrmParametroCadastro::m_autorizacaoMenor},
        {"EVENTOS", "AUTORIZACAO_MAIOR", &TFrmParametroCadastro::m_autorizacaoMaior},
        {"EVENTOS", "LISTAGEM_PASSAGEIRO", &TFrmParametroCadastro::m_listagemPassageiro}};
    for (const Modelo& m : modelos) {
        const QString caminho = (this->*m.campo)->text().trimmed();
        if (!caminho.isEmpty()) // an emptied box keeps what the file had
            ini.setValue(P(m.secao), P(m.chave), caminho);
    }
    // A failed file save returns false, and closeEvent then keeps the window open.
    if (!ui::protege(this, [&] { ini.save(); }))
        return false;
    return true;
}

void TFrmParametroCadastro::closeEvent(QCloseEvent* event)
{
    if (!grava()) {
        // Ignoring the event keeps the screen open, so the rejected value can be corrected.
        event->ignore();
        return;
    }
    Tela::closeEvent(event);
}

} // namespace tervano::registers

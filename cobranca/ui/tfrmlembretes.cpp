/*
 * Reminder queue screen. A day field loads the queue from LembreteStore into ModeloLembretes.
 * Selecting a row asks the store for that family's message, which fills the read-only text and
 * decides which send buttons are on. Each send records the contact in the store first and only
 * then opens WhatsApp, the mail program or the clipboard; after every action the queue is read
 * again for m_dia and the same family is selected. m_dia is the day of the last successful read
 * and m_mensagem the current row's message, and every action relies on both. Permissions and the
 * first read wait for the first show.
 */
#include "cobranca/ui/tfrmlembretes.h"

#include "cobranca/ui/dlgadiarlembrete.h"
#include "cobranca/ui/dlgparametroscobranca.h"
#include "cobranca/ui/modelolembretes.h"
#include "core/contato.h"
#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::cobranca {

using ui::nomeado;

namespace {

QString plural(qsizetype n, const QString& um, const QString& varios)
{
    // plural(1, "parcela", "parcelas") gives "1 parcela" and plural(3, …) gives "3 parcelas"; zero
    // also takes the plural form.
    return u"%1 %2"_s.arg(n).arg(n == 1 ? um : varios);
}

} // namespace

TFrmLembretes::TFrmLembretes(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(u"TFrmLembretes"_s);
    setWindowTitle(u"Lembretes de Cobrança"_s);

    m_campoDia = ui::novoCampoData(this, "MeDia");
    m_campoDia->setText(toScreenDate(QDate::currentDate()));

    m_modelo = new ModeloLembretes(this);
    m_grade = nomeado(new QTableView(this), "DbgDados");
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // Six widths, one per Coluna, in enum order.
    const int larguras[] = {170, 205, 200, 90, 105, 320};
    for (int c = 0; c < ModeloLembretes::Colunas; ++c)
        m_grade->setColumnWidth(c, larguras[c]);
    m_grade->setMinimumSize(1130, 260);

    m_texto = nomeado(new QPlainTextEdit(this), "MemMensagem");
    m_texto->setReadOnly(true);
    m_texto->setMinimumHeight(170);

    m_status = nomeado(new QLabel(this), "LblStatus");
    m_motivo = nomeado(new QLabel(this), "LblMotivo");
    m_whatsApp = nomeado(new QPushButton(u"&WhatsApp"_s, this), "BtnWhatsApp");
    m_copiar = nomeado(new QPushButton(u"&Copiar"_s, this), "BtnCopiar");
    m_email = nomeado(new QPushButton(u"&E-mail"_s, this), "BtnEmail");
    m_adiar = nomeado(new QPushButton(u"&Adiar…"_s, this), "BtnAdiar");
    m_configurar = nomeado(new QPushButton(u"C&onfigurar…"_s, this), "BtnConfigurar");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    for (QPushButton* b : {m_whatsApp, m_copiar, m_email, m_adiar, m_configurar, m_sair})
        b->setAutoDefault(false);
    // Off until showEvent learns whether the user may change the settings.
    m_configurar->setEnabled(false);

    auto* criterios = new QHBoxLayout;
    criterios->addLayout(ui::rotuladoAcima(u"Dia"_s, m_campoDia));
    criterios->addStretch();
    auto* rotuloMensagem = new QLabel(u"Mensagem"_s, this);
    rotuloMensagem->setBuddy(m_texto);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_whatsApp);
    botoes->addWidget(m_copiar);
    botoes->addWidget(m_email);
    botoes->addWidget(m_adiar);
    botoes->addStretch();
    botoes->addWidget(m_configurar);
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criterios);
    layout->addWidget(m_grade, 3);
    layout->addWidget(rotuloMensagem);
    layout->addWidget(m_texto, 2);
    layout->addWidget(m_status);
    layout->addWidget(m_motivo);
    layout->addLayout(botoes);

    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmLembretes::mostraSelecao);
    connect(m_whatsApp, &QPushButton::clicked, this, &TFrmLembretes::whatsApp);
    connect(m_copiar, &QPushButton::clicked, this, &TFrmLembretes::copiar);
    connect(m_email, &QPushButton::clicked, this, &TFrmLembretes::email);
    connect(m_adiar, &QPushButton::clicked, this, &TFrmLembretes::adiar);
    connect(m_configurar, &QPushButton::clicked, this, &TFrmLembretes::configurar);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);

    // Before the first read m_dia is invalid, so the status is blank and, with no row selected,
    // the message is empty and the send buttons are off.
    atualizaStatus();
    mostraSelecao();
}

void TFrmLembretes::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Only the first show reads permissions and loads the queue.
    if (m_ativada)
        return;
    m_ativada = true;
    ui::protege(this, [this] {
        m_permissoes = permissoesTela(m_contexto.conexao, m_contexto.sessao.AUXIdUsuarioLogado, codigoTela());
    });
    // A failed permission read leaves the button as m_permissoes already had it.
    m_configurar->setEnabled(m_permissoes.alterar);
    // The queue for the field's day, today by default, appears as soon as the screen first opens.
    pesquisa();
    m_campoDia->setFocus();
}

bool TFrmLembretes::enterEm(QWidget* controle)
{
    if (controle == m_campoDia) {
        // Focus moves to the grid only after a successful read; a bad date or a failed read keeps
        // it in the field.
        if (pesquisa())
            m_grade->setFocus();
        return true;
    }
    return false;
}

bool TFrmLembretes::pesquisa()
{
    const std::optional<QDate> dia = ui::dataDoCampo(m_campoDia, u"Preencha o dia"_s);
    if (!dia)
        return false;
    QList<Lembrete> fila;
    // A failed read returns false and leaves m_dia, the queue and the message as they were.
    if (!ui::protege(this, [&] { fila = m_store.fila(*dia); }))
        return false;
    m_dia = *dia;
    m_modelo->define(std::move(fila));
    atualizaStatus();
    // Selecting a row builds its message; an empty queue clears the last one.
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
    else
        mostraSelecao();
    return true;
}

void TFrmLembretes::le(const QString& familia)
{
    QList<Lembrete> fila;
    // Read for m_dia, not the field, so a date that was typed but not searched does not change the
    // queue being worked.
    if (!ui::protege(this, [&] { fila = m_store.fila(m_dia); }))
        return;
    // The row before the reset, or -1 when there was none; it must be taken before define resets
    // the view.
    const int antes = m_grade->currentIndex().row();
    m_modelo->define(std::move(fila));
    // The same family when it is still there; else the line that took its place.
    int row = m_modelo->linhaDaFamilia(familia);
    if (row < 0)
        row = std::min(antes, m_modelo->rowCount() - 1);
    atualizaStatus();
    if (row >= 0)
        m_grade->selectRow(row);
    else
        mostraSelecao();
}

const Lembrete* TFrmLembretes::selecionado() const
{
    const QModelIndex atual = m_grade->currentIndex();
    // The row is also checked against the model, so a current index left over from an earlier
    // queue yields no reminder.
    if (!atual.isValid() || atual.row() >= m_modelo->rowCount())
        return nullptr;
    return &m_modelo->lembrete(atual.row());
}

void TFrmLembretes::atualizaStatus()
{
    // The status stays blank until a queue has been read.
    if (!m_dia.isValid()) {
        m_status->clear();
        return;
    }
    const QList<Lembrete>& fila = m_modelo->lembretes();
    if (fila.isEmpty()) {
        m_status->setText(u"Não há lembretes para %1"_s.arg(toScreenDate(m_dia)));
        return;
    }
    // Two families, one with 3 installments and one with 1 and no mobile, read "2 responsáveis, 4
    // parcelas, <total>, 1 sem celular válido".
    qsizetype parcelas = 0, semCelular = 0;
    Money total;
    for (const Lembrete& l : fila) {
        parcelas += l.parcelas.size();
        total += l.total;
        if (!l.responsavel.celular)
            ++semCelular;
    }
    m_status->setText(
        u"%1, %2, %3; %4"_s.arg(plural(fila.size(), u"responsável"_s, u"responsáveis"_s),
                                plural(parcelas, u"parcela"_s, u"parcelas"_s), total.toReais(),
                                plural(semCelular, u"sem celular válido"_s, u"sem celular válido"_s)));
}

void TFrmLembretes::mostraSelecao()
{
    const Lembrete* l = selecionado();
    // Cleared first, so with no selection or a failed build no message from the previous row
    // remains.
    m_mensagem.clear();
    if (l && !ui::protege(this, [&] { m_mensagem = m_store.mensagem(*l); }))
        m_mensagem.clear();
    m_texto->setPlainText(m_mensagem);

    const bool contatado = l && l->contato.has_value();
    // A message can be sent only for a row not yet contacted today whose message is not empty;
    // WhatsApp also needs a mobile and e-mail an address. Adiar needs only a selection.
    const bool pronto = l && !contatado && !m_mensagem.isEmpty();
    m_whatsApp->setEnabled(pronto && l->responsavel.celular.has_value());
    m_copiar->setEnabled(pronto);
    m_email->setEnabled(pronto && !l->responsavel.email.isEmpty());
    m_adiar->setEnabled(l != nullptr);

    // Why a button the desk expects is off, in words.
    QString motivo;
    // An earlier contact takes precedence over a missing mobile; an empty reason clears the label.
    if (contatado)
        motivo = u"Já houve contato hoje com %1: o lembrete deste dia já foi registrado."_s.arg(
            l->responsavel.nome);
    else if (l && !l->responsavel.celular)
        motivo = u"%1 não tem celular válido: use Copiar ou E-mail."_s.arg(l->responsavel.nome);
    m_motivo->setText(motivo);
}

bool TFrmLembretes::registra(Canal canal)
{
    const Lembrete* l = selecionado();
    // The same conditions that enable the send buttons.
    if (!l || l->contato || m_mensagem.isEmpty())
        return false;
    // Logged before it leaves: when another desk already sent it, the store refuses and
    // nothing is sent twice.
    return ui::protege(this, [&] { m_store.registra(*l, m_dia, canal); });
}

void TFrmLembretes::whatsApp()
{
    const Lembrete* l = selecionado();
    if (!l || !l->responsavel.celular || !m_whatsApp->isEnabled())
        return;
    // The family is copied before registra and le: le replaces the model's list, so l must not be
    // used after it.
    const QString familia = l->responsavel.familia;
    const QUrl link = linkWhatsApp(*l->responsavel.celular, m_mensagem);
    // On a refusal the queue is read again, so the row shows the contact already made.
    if (!registra(Canal::WhatsApp)) {
        le(familia);
        return;
    }
    // The contact is already recorded when the link fails to open.
    if (!QDesktopServices::openUrl(link))
        ui::Mensagem::aviso(this, u"Não foi possível abrir o WhatsApp neste computador. "
                                  "Use Copiar para enviar a mensagem por outro meio."_s);
    le(familia);
}

void TFrmLembretes::copiar()
{
    const Lembrete* l = selecionado();
    if (!l || !m_copiar->isEnabled())
        return;
    const QString familia = l->responsavel.familia;
    const QString texto = m_mensagem;
    // The clipboard gets the text only after the contact is recorded.
    if (registra(Canal::Copia))
        QApplication::clipboard()->setText(texto);
    le(familia);
}

void TFrmLembretes::email()
{
    const Lembrete* l = selecionado();
    if (!l || l->responsavel.email.isEmpty() || !m_email->isEnabled())
        return;
    const QString familia = l->responsavel.familia;
    // The subject carries the active location's name.
    const QUrl link = linkEmail(l->responsavel.email,
                                u"Mensalidade – %1"_s.arg(m_contexto.sessao.AUXNomeSedeAtiva), m_mensagem);
    if (!registra(Canal::Email)) {
        le(familia);
        return;
    }
    if (!QDesktopServices::openUrl(link))
        ui::Mensagem::aviso(this, u"Não foi possível abrir o programa de e-mail neste computador. "
                                  "Use Copiar para enviar a mensagem por outro meio."_s);
    le(familia);
}

void TFrmLembretes::adiar()
{
    const Lembrete* l = selecionado();
    if (!l)
        return;
    const QString familia = l->responsavel.familia;
    // The dialog gets the selected reminder by reference and runs modally, so the queue is not
    // replaced while it is open.
    DlgAdiarLembrete dialogo(m_store, *l, m_dia, this);
    // A cancelled dialog leaves the queue as it is.
    if (dialogo.exec() == QDialog::Accepted)
        le(familia);
}

void TFrmLembretes::configurar()
{
    // Guards a direct call as well as the disabled button.
    if (!m_permissoes.alterar)
        return;
    // The dialog reads them as it is built: a failure is told here, not thrown out of the click.
    if (!ui::protege(this, [this] { m_store.parametros(); }))
        return;
    // With no selection the family is empty, and le then keeps the previous row position.
    const Lembrete* l = selecionado();
    const QString familia = l ? l->responsavel.familia : QString();
    DlgParametrosCobranca dialogo(m_store, this);
    // Another schedule is another queue; another template another message.
    if (dialogo.exec() == QDialog::Accepted && m_dia.isValid())
        le(familia);
}

} // namespace tervano::cobranca

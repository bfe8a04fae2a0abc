/*
 * Shows an event's participants with amount and paid flag and runs an entry row with two modes.
 * m_modo holds kIncluir, kAlterar or is empty outside editing, and it decides which boxes are
 * enabled and which store call gravar makes. m_linha follows the grid's current row and supplies
 * the student when changing. Enter validation is in enterEm, and saving goes through ui::protege
 * so a store refusal leaves the row open.
 */
#include "events/painelparticipantesevento.h"

#include "core/money.h"
#include "core/texto.h"
#include "events/eventostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

// Trims and upper-cases the text, the same form used by enterEm's check and sent to the store.
QString textoPago(const QComboBox* pago)
{
    return pago->currentText().trimmed().toUpper();
}

} // namespace

PainelParticipantesEvento::PainelParticipantesEvento(ui::Contexto& contexto, EventoStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {P("PnlEventoAlunos"), P("DbgAlunos"), P("BtnIncluirAluno"), P("BtnAlterarAluno"),
                     P("BtnExcluirAluno"), P("&Incluir"), P("&Alterar"), P("&Excluir")},
                    {{P("ALUNO"), P("nome_aluno"), {}, 320},
                     ui::ColunaGrade::dinheiro(P("VALOR"), P("valor_aluno"), 100),
                     {P("PAGO"), P("pago"), {}, 60, Qt::AlignCenter}},
                    parent),
      m_store(store), m_alunos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    auto* editor = new QHBoxLayout;
    auto* campos = new QFormLayout;
    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    m_aluno->setMinimumWidth(280);
    m_valor = nomeado(new ui::CaixaNumerica(19, 2, this, true), "EdtValor");
    m_valor->setAlignment(Qt::AlignRight);
    m_valor->setMaximumWidth(120);
    // The combo offers the two accepted answers, but its text can also be typed, so enterEm checks
    // it.
    m_pago = ui::comboDeTexto(this, "CbPago", {EventoStore::kSim, EventoStore::kNao});
    m_pago->setMaximumWidth(80);
    campos->addRow(P("Aluno"), m_aluno);
    campos->addRow(P("Valor"), m_valor);
    campos->addRow(P("Pago"), m_pago);
    editor->addLayout(campos, 1);
    m_gravar = nomeado(new QPushButton(P("Gravar"), this), "BtnGravarAluno");
    m_cancelar = nomeado(new QPushButton(P("Cancelar"), this), "BtnCancelarAluno");
    editor->addWidget(m_gravar);
    editor->addWidget(m_cancelar);
    layoutPainel()->addLayout(editor);

    // The location's students can be 100,000: the box holds those whose name matches.
    m_aluno->carregaPorPesquisa(
        [this](const QString& digitado, int limite) { return m_alunos.alunosAtivos(digitado, limite); });
    connect(m_gravar, &QPushButton::clicked, this, &PainelParticipantesEvento::gravar);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (editando())
            encerra();
    });
    mostraEvento({});
}

db::Consulta PainelParticipantesEvento::consulta(const QString& idEvento) const
{
    return m_store.participantes(idEvento);
}

void PainelParticipantesEvento::limpaEditor()
{
    m_aluno->limpa();
    m_valor->clear();
}

void PainelParticipantesEvento::habilitaEditor(bool habilitado)
{
    // The student box is enabled only when including. In change mode the student stays, and with
    // m_modo empty everything is disabled.
    m_aluno->setEnabled(habilitado && m_modo == kIncluir);
    for (QWidget* w : std::initializer_list<QWidget*>{m_valor, m_pago, m_gravar, m_cancelar})
        w->setEnabled(habilitado);
}

// Clears the mode first so habilitaEditor disables every box. An empty grid also blanks the paid
// text, which limpaEditor leaves alone.
void PainelParticipantesEvento::mostraEvento(const QString& idEvento)
{
    m_modo.clear();
    habilitaEditor(false);
    mostra(idEvento);
    if (modelo()->rowCount() == 0) {
        limpaEditor();
        m_pago->setEditText(QString());
    }
}

// The row is recorded before the editing check, so m_linha always holds the grid's current row.
void PainelParticipantesEvento::linhaSelecionada(const QVariantMap& linha)
{
    m_linha = linha;
    if (linha.isEmpty() || editando())
        return;
    m_aluno->escolhe(linha.value(P("id_aluno")).toString(), linha.value(P("nome_aluno")).toString());
    m_valor->setText(Money::fromVariant(linha.value(P("valor_aluno"))).format(P("##0.00")));
    m_pago->setEditText(linha.value(P("pago")).toString());
}

void PainelParticipantesEvento::alterar(const QVariantMap& linha)
{
    m_linha = linha;
    inicia(kAlterar);
}

// m_modo is set before habilitaEditor because that method reads it. Including clears the boxes and
// starts at the student. Changing keeps the values linhaSelecionada showed and selects the amount
// so it can be typed over.
void PainelParticipantesEvento::inicia(const QString& modo)
{
    m_modo = modo;
    iniciaEdicao();
    habilitaEditor(true);
    if (modo == kIncluir) {
        limpaEditor();
        m_aluno->setFocus();
    } else {
        m_valor->setFocus();
        m_valor->selectAll();
    }
}

void PainelParticipantesEvento::encerra()
{
    m_modo.clear();
    habilitaEditor(false);
    encerraEdicao();
}

// The paid text must normalise to exactly kSim or kNao; "sim " passes if kSim is "SIM". Any other
// text is refused and selected for retyping. The student box is checked only for being empty.
bool PainelParticipantesEvento::enterEm(QWidget* controle)
{
    if ((controle == m_aluno || m_aluno->isAncestorOf(controle)) && m_aluno->vazio()) {
        ui::Mensagem::aviso(window(), P("Preencha o aluno"));
        m_aluno->setFocus();
        return true;
    }
    if ((controle == m_pago || m_pago->isAncestorOf(controle)) && textoPago(m_pago) != EventoStore::kSim &&
        textoPago(m_pago) != EventoStore::kNao) {
        ui::Mensagem::erro(window(), P("Preencha com SIM ou NAO"));
        m_pago->setFocus();
        m_pago->lineEdit()->selectAll();
        return true;
    }
    return false;
}

// When valorDaLinha gives no value, nothing is saved and the row stays open. Including sends the
// chosen student's key, while changing sends the id_aluno of the recorded row.
void PainelParticipantesEvento::gravar()
{
    if (!editando())
        return;
    const std::optional<Money> valor = valorDaLinha(m_valor);
    if (!valor)
        return;
    const QString idEvento = chaveMestre();
    const bool gravou = ui::protege(window(), [&] {
        if (m_modo == kIncluir)
            m_store.incluiParticipante(idEvento, m_aluno->chave(), *valor, textoPago(m_pago));
        else
            m_store.alteraParticipante(idEvento, m_linha.value(P("id_aluno")).toString(), *valor, textoPago(m_pago));
    });
    if (!gravou) {
        // A refusal keeps the entry row open; the focus goes where the fix is.
        (m_modo == kIncluir ? static_cast<QWidget*>(m_aluno) : m_valor)->setFocus();
        return;
    }
    encerra();
}

// Removal uses the participant's own id_evento_aluno, not the event and student pair used when
// changing.
void PainelParticipantesEvento::excluiLinha(const QVariantMap& linha)
{
    m_store.excluiParticipante(linha.value(P("id_evento_aluno")).toString());
}

} // namespace tervano::events

/*
 * A screen that moves a searched student to another plan with a new series of installments.
 * SeletorAluno does the search. Its pesquisado signal runs mostraComboAtual, which shows the
 * current plan, loads the plan list and opens the group. Picking a plan shows its total, and
 * confirming the quantity enables Gravar. gravar checks the fields again, calls
 * ContasReceberStore::alteraCombo and then resets the screen. An undone search or a clear empties
 * the plan group through reiniciaCombo.
 */
#include "finance/ui/tfrmalteracombo.h"

#include "students/ui/seletoraluno.h"
#include "ui/base/camposparcelas.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

namespace {

// True when controle is alvo itself or any widget inside it, so focus on a child of the combo
// still counts; a null control is never inside.
bool dentro(QWidget* controle, QWidget* alvo)
{
    return controle && (controle == alvo || alvo->isAncestorOf(controle));
}

} // namespace

// Two stores share the same connection: m_store reads and changes the student's plan, and m_combos
// supplies the plan list and plan totals.
TFrmAlteraCombo::TFrmAlteraCombo(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_combos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmAlteraCombo"_s);
    setWindowTitle(u"Alteração de Combo"_s);

    // The location's students are searched as the desk types, never read whole.
    m_seletor = new students::SeletorAluno(contexto, this);
    m_seletor->defineAvisoSemAluno(u"Preencha o nome do aluno"_s);
    m_seletor->mostraResponsavel(false);
    m_aluno = m_seletor->lookup();
    m_comboAtual = nomeado(new QLabel(this), "LblComboAtual");
    m_valorCombo = nomeado(new QLabel(this), "LblValorCombo");
    m_seletor->adicionaDado(u"Combo Atual:"_s, m_comboAtual);
    m_seletor->adicionaDado(u"Valor do Combo:"_s, m_valorCombo);

    m_grupo = nomeado(new QGroupBox(u"Dados Combo a ser alterado"_s, this), "GrbComboAlterado");
    m_combo = nomeado(new ui::LookupCombo(m_grupo), "DblCbCombo");
    m_parcelasVencimento = new ui::CamposParcelas(m_grupo, "SpnQuantidadeParcelas", "MeDataVencimento", 1);
    m_parcelas = m_parcelasVencimento->quantidade();
    m_valorComboNovo = nomeado(new QLineEdit(m_grupo), "EdtValorCombo");
    // Read-only because the field only shows the chosen plan's total, filled by
    // mostraValorComboNovo.
    m_valorComboNovo->setReadOnly(true);
    m_vencimento = m_parcelasVencimento->vencimento();
    // Gravar stays disabled until the installment quantity is confirmed; reiniciaCombo disables it
    // again on every reset.
    connect(m_parcelasVencimento, &ui::CamposParcelas::quantidadeConfirmada, this, [this] {
        m_btnGravar->setEnabled(true);
        m_vencimento->setFocus();
    });
    connect(m_parcelasVencimento, &ui::CamposParcelas::vencimentoConfirmado, this,
            [this] { m_btnGravar->setFocus(); });
    auto* grade = new QGridLayout(m_grupo);
    grade->addWidget(new QLabel(u"Combo"_s, m_grupo), 0, 0);
    grade->addWidget(m_combo, 1, 0, 1, 2);
    grade->addWidget(new QLabel(u"Quantidade Parcelas"_s, m_grupo), 2, 0);
    grade->addWidget(new QLabel(u"Valor do Combo"_s, m_grupo), 2, 1);
    grade->addWidget(m_parcelas, 3, 0);
    grade->addWidget(m_valorComboNovo, 3, 1);
    grade->addWidget(new QLabel(u"Data Vencimento"_s, m_grupo), 4, 0);
    grade->addWidget(m_vencimento, 5, 0);

    m_btnGravar = nomeado(new QPushButton(u"&Gravar"_s, this), "BtnGravar");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_btnGravar);
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seletor);
    layout->addWidget(m_grupo);
    layout->addLayout(rodape);

    // pesquisado carries the found student's id, which mostraComboAtual looks up.
    connect(m_seletor, &students::SeletorAluno::pesquisado, this, &TFrmAlteraCombo::mostraComboAtual);
    // The plan part belongs to the searched student: another one chosen empties it.
    connect(m_seletor, &students::SeletorAluno::pesquisaDesfeita, this, &TFrmAlteraCombo::reiniciaCombo);
    connect(m_seletor, &students::SeletorAluno::limpo, this, &TFrmAlteraCombo::reiniciaCombo);
    // Placed after the reset connections, so a limpo emitted by this clearing reaches
    // reiniciaCombo and the screen starts with the group closed.
    limpar();

    connect(m_btnGravar, &QPushButton::clicked, this, &TFrmAlteraCombo::gravar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    // Every index change recomputes the new plan's total; reiniciaCombo blocks signals around its
    // own reload so this does not fire during a reset.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &TFrmAlteraCombo::mostraValorComboNovo);
}

void TFrmAlteraCombo::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Each time the screen is shown, typing starts in the student box.
    m_aluno->setFocus();
}

bool TFrmAlteraCombo::enterEm(QWidget* controle)
{
    // Enter inside the plan combo shows the plan's total and moves on to the quantity; returning
    // true marks the Enter as handled.
    if (dentro(controle, m_combo)) {
        mostraValorComboNovo();
        m_parcelas->setFocus();
        return true;
    }
    return false;
}

void TFrmAlteraCombo::pesquisar()
{
    m_seletor->pesquisar();
}

void TFrmAlteraCombo::mostraComboAtual(const QString& idAluno)
{
    std::optional<ContasReceberStore::ComboDoAluno> atual;
    OpcoesLookup combos;
    // Both reads run under protege; if either fails, the method returns and the group stays as it
    // was.
    if (!ui::protege(this, [&] {
            atual = m_store.comboDoAluno(idAluno);
            combos = m_combos.combos();
        }))
        return;
    // A student without a plan leaves the group closed, and nothing is shown.
    if (!atual)
        return;
    m_comboAtual->setText(atual->nomeCombo);
    m_valorCombo->setText(atual->totalCombo.toReais());
    // The list is loaded and then cleared, so no new plan is preselected and the user has to
    // choose one.
    m_combo->carrega(combos);
    m_combo->limpa();
    m_valorComboNovo->clear();
    m_grupo->setEnabled(true);
    m_combo->setFocus();
}

void TFrmAlteraCombo::mostraValorComboNovo()
{
    // With no plan chosen the total is blanked instead of queried.
    if (m_combo->vazio()) {
        m_valorComboNovo->clear();
        return;
    }
    Money total;
    // The total is written only when the query succeeded; on failure the box keeps its previous
    // text.
    if (ui::protege(this, [&] { total = m_combos.total(m_combo->chave()); }))
        m_valorComboNovo->setText(total.format(u"##0.00"_s));
}

void TFrmAlteraCombo::gravar()
{
    // The save checks for itself what the Enter sequence normally ensures: a click can come
    // before the plan or the date was ever confirmed.
    if (m_aluno->vazio()) {
        ui::Mensagem::aviso(this, u"Preencha o nome do aluno"_s);
        m_aluno->setFocus();
        return;
    }
    if (m_combo->vazio()) {
        ui::Mensagem::aviso(this, u"Preencha o combo"_s);
        m_combo->setFocus();
        return;
    }
    // confereVencimento gives no value when the due date cannot be accepted, and the save stops
    // there.
    const std::optional<QDate> vencimento = m_parcelasVencimento->confereVencimento();
    if (!vencimento)
        return;
    if (!ui::protege(this, [&] {
            // The new plan, the first due date and the typed quantity go to the store in one call.
            m_store.alteraCombo(m_aluno->chave(), m_combo->chave(), *vencimento,
                                m_parcelasVencimento->quantidadeDigitada());
        }))
        return;
    // Reached only after a successful save: the student is forgotten and the plan group closed,
    // ready for the next student.
    reiniciaDados();
}

void TFrmAlteraCombo::reiniciaCombo()
{
    m_comboAtual->clear();
    m_valorCombo->clear();
    // Signals are blocked so that loading the empty list does not run mostraValorComboNovo or
    // touch the store.
    m_combo->blockSignals(true);
    m_combo->carrega({});
    m_combo->blockSignals(false);
    m_valorComboNovo->clear();
    // The quantity goes back to 1 and the date is cleared for the next student.
    m_parcelas->setValue(1);
    m_vencimento->clear();
    m_grupo->setEnabled(false);
    m_btnGravar->setEnabled(false);
}

void TFrmAlteraCombo::reiniciaDados()
{
    // The student is dropped from the selector first, and then the plan part is emptied.
    m_seletor->esqueceAluno();
    reiniciaCombo();
}

void TFrmAlteraCombo::limpar()
{
    m_seletor->limpar();
}

} // namespace tervano::finance

/*
 * Screen that moves one student to another plan. Pesquisar loads the student's current plan, photo
 * and the list of plans, then opens the group for the new plan. Picking a plan shows its total,
 * and confirming the installment count enables Gravar. Gravar hands the student, plan, first due
 * date and count to ContasReceberStore::alteraCombo. After a save every field but the photo is
 * reset, so the next change starts again with Pesquisar.
 */
#include "finance/tfrmalteracombo.h"

#include "finance/camposparcelas.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

namespace {

// True when the focus is on the look-up itself or on any widget inside it, such as its editor; a
// null control gives false before alvo is touched.
bool dentro(QWidget* controle, QWidget* alvo)
{
    return controle && (controle == alvo || alvo->isAncestorOf(controle));
}

} // namespace

// The Gravar lambda below uses m_btnGravar before that button is created, which works because the
// lambda only runs once a count is confirmed, long after construction.
TFrmAlteraCombo::TFrmAlteraCombo(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_combos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(P("TFrmAlteraCombo"));
    setWindowTitle(P("Alteração de Combo"));

    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    m_aluno->setMinimumWidth(320);
    m_btnPesquisar = nomeado(new QPushButton(P("Pesquisar"), this), "BtnPesquisar");
    m_btnLimpar = nomeado(new QPushButton(P("Limpar"), this), "BtnLimpar");
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(P("Aluno"), this));
    topo->addWidget(m_aluno, 1);
    topo->addWidget(m_btnPesquisar);
    topo->addWidget(m_btnLimpar);

    m_dataCadastro = nomeado(new QLabel(this), "LblDataCadastro");
    m_dataNascimento = nomeado(new QLabel(this), "LblDataNascimento");
    m_comboAtual = nomeado(new QLabel(this), "LblComboAtual");
    m_valorCombo = nomeado(new QLabel(this), "LblValorCombo");
    auto* dados = new QFormLayout;
    dados->addRow(P("Data do Cadastro :"), m_dataCadastro);
    dados->addRow(P("Data de Nascimento :"), m_dataNascimento);
    dados->addRow(P("Combo Atual:"), m_comboAtual);
    dados->addRow(P("Valor do Combo:"), m_valorCombo);
    m_foto = ui::criaFotoAluno(this);
    auto* meio = new QHBoxLayout;
    meio->addLayout(dados, 1);
    meio->addWidget(m_foto);

    m_grupo = nomeado(new QGroupBox(P("Dados Combo a ser alterado"), this), "GrbComboAlterado");
    m_combo = nomeado(new ui::LookupCombo(m_grupo), "DblCbCombo");
    // CamposParcelas owns the installment count and the first due date, with their checks and
    // signals; this form keeps pointers to its spin box and date field only to place them in this
    // grid and reset them.
    m_parcelasVencimento = new CamposParcelas(m_grupo, "SpnQuantidadeParcelas", "MeDataVencimento", 1);
    m_parcelas = m_parcelasVencimento->quantidade();
    m_valorComboNovo = nomeado(new QLineEdit(m_grupo), "EdtValorCombo");
    m_valorComboNovo->setReadOnly(true);
    m_vencimento = m_parcelasVencimento->vencimento();
    // Gravar stays disabled until the count is confirmed with Enter; a search alone never enables
    // it.
    connect(m_parcelasVencimento, &CamposParcelas::quantidadeConfirmada, this, [this] {
        m_btnGravar->setEnabled(true);
        m_vencimento->setFocus();
    });
    connect(m_parcelasVencimento, &CamposParcelas::vencimentoConfirmado, this, [this] { m_btnGravar->setFocus(); });
    auto* grade = new QGridLayout(m_grupo);
    grade->addWidget(new QLabel(P("Combo"), m_grupo), 0, 0);
    grade->addWidget(m_combo, 1, 0, 1, 2);
    grade->addWidget(new QLabel(P("Quantidade Parcelas"), m_grupo), 2, 0);
    grade->addWidget(new QLabel(P("Valor do Combo"), m_grupo), 2, 1);
    grade->addWidget(m_parcelas, 3, 0);
    grade->addWidget(m_valorComboNovo, 3, 1);
    grade->addWidget(new QLabel(P("Data Vencimento"), m_grupo), 4, 0);
    grade->addWidget(m_vencimento, 5, 0);

    m_btnGravar = nomeado(new QPushButton(P("&Gravar"), this), "BtnGravar");
    m_btnSair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_btnGravar);
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio);
    layout->addWidget(m_grupo);
    layout->addLayout(rodape);

    // The student list is loaded once, when the screen is built; protege reports a failure and
    // construction goes on.
    ui::protege(this, [&] { m_aluno->carrega(m_store.alunosAtivos()); });
    // The screen starts with the new-plan group and Gravar disabled, so nothing can be saved
    // before a search.
    limpar();

    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmAlteraCombo::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &TFrmAlteraCombo::limpar);
    connect(m_btnGravar, &QPushButton::clicked, this, &TFrmAlteraCombo::gravar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    // Any change of the chosen plan refreshes the total shown for it.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &TFrmAlteraCombo::mostraValorComboNovo);
}

void TFrmAlteraCombo::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_aluno->setFocus();
}

bool TFrmAlteraCombo::enterEm(QWidget* controle)
{
    // Enter on an empty student look-up is consumed with a warning; with a student chosen,
    // returning false leaves the key to the base screen.
    if (dentro(controle, m_aluno)) {
        if (m_aluno->vazio()) {
            ui::Mensagem::aviso(this, P("Preencha o nome do aluno"));
            return true;
        }
        return false;
    }
    // Enter on the plan look-up is always consumed: it refreshes the total and jumps to the
    // installment count, past the read-only value field.
    if (dentro(controle, m_combo)) {
        mostraValorComboNovo();
        m_parcelas->setFocus();
        return true;
    }
    return false;
}

void TFrmAlteraCombo::pesquisar()
{
    if (m_aluno->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha o nome do aluno"));
        m_aluno->setFocus();
        return;
    }
    // Both reads run inside one protege call, so a failure in either leaves the screen as it was.
    std::optional<ContasReceberStore::ComboDoAluno> atual;
    OpcoesLookup combos;
    if (!ui::protege(this, [&] {
            atual = m_store.comboDoAluno(m_aluno->chave());
            combos = m_combos.combos();
        }))
        return;
    // A student with no current plan ends the search silently, and the new-plan group stays
    // disabled.
    if (!atual)
        return;
    m_comboAtual->setText(atual->nomeCombo);
    m_valorCombo->setText(atual->totalCombo.toReais());
    m_dataCadastro->setText(toScreenDate(atual->dataCadastro));
    m_dataNascimento->setText(toScreenDate(atual->dataNascimento));
    ui::mostraFotoAluno(m_foto, atual->foto);
    // The plan list is reloaded on each search and its selection cleared, so the new plan must be
    // picked explicitly.
    m_combo->carrega(combos);
    m_combo->limpa();
    m_valorComboNovo->clear();
    m_grupo->setEnabled(true);
    m_combo->setFocus();
}

void TFrmAlteraCombo::mostraValorComboNovo()
{
    // With no plan chosen the value field is emptied instead of querying a total.
    if (m_combo->vazio()) {
        m_valorComboNovo->clear();
        return;
    }
    Money total;
    // If the query fails, protege reports it and the value field keeps its previous text.
    if (ui::protege(this, [&] { total = m_combos.total(m_combo->chave()); }))
        m_valorComboNovo->setText(total.format(P("##0.00")));
}

void TFrmAlteraCombo::gravar()
{
    // The save checks for itself what the Enter sequence normally ensures: a click can come
    // before the plan or the date was ever confirmed.
    if (m_aluno->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha o nome do aluno"));
        m_aluno->setFocus();
        return;
    }
    if (m_combo->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha o combo"));
        m_combo->setFocus();
        return;
    }
    // No date means the date check refused it, and the save stops there.
    const std::optional<QDate> vencimento = m_parcelasVencimento->confereVencimento();
    if (!vencimento)
        return;
    // If the change fails, protege reports it and the form keeps its data so the save can be
    // retried.
    if (!ui::protege(this, [&] {
            m_store.alteraCombo(m_aluno->chave(), m_combo->chave(), *vencimento,
                                m_parcelasVencimento->quantidadeDigitada());
        }))
        return;
    reiniciaDados();
}

void TFrmAlteraCombo::reiniciaDados()
{
    m_comboAtual->clear();
    m_valorCombo->clear();
    m_dataCadastro->clear();
    m_dataNascimento->clear();
    m_aluno->limpa();
    // Signals are blocked while the plan list is emptied, so the index change does not run
    // mostraValorComboNovo and query a total.
    m_combo->blockSignals(true);
    m_combo->carrega({});
    m_combo->blockSignals(false);
    m_valorComboNovo->clear();
    m_parcelas->setValue(1);
    m_vencimento->clear();
    // Disabling the group and Gravar returns the screen to its state before a search.
    m_grupo->setEnabled(false);
    m_btnGravar->setEnabled(false);
}

void TFrmAlteraCombo::limpar()
{
    // reiniciaDados keeps the photo, so Limpar clears it here and sends the focus back to the
    // student.
    reiniciaDados();
    m_foto->clear();
    m_aluno->setFocus();
}

} // namespace tervano::finance

/*
 * Edits one enrolment of a student: modality, class, enrolment date, weekdays, federation, entity,
 * code, graduation, last graduation date and position, with a read-only grid of the student's
 * promotions below. The modality drives the rest: choosing it, by mouse activation or by Enter
 * through enterNoCampo, loads the classes, federations, graduations and positions from
 * MatriculaStore, and any other key typed in it clears all of them again. Choosing a class reads
 * its weekdays, opens only those boxes and ticks them all, and sets today as the enrolment date;
 * choosing a federation loads its entities. leTela gathers the screen into a DadosMatricula that
 * serves both the store's rules and grava, so defineAluno must be called before inicia.
 */
#include "students/ui/tfrmalunomodalidade.h"

#include "core/dates.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "graduations/store/promocaostore.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lazyquerymodel.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::students {

using ui::nomeado;

namespace {

// Object names of the six weekday boxes, paired by index with kRotulosDias (0 is "SEG", 5 is
// "SAB"); both arrays and m_dias must keep six entries, since every loop here runs from 0 to 5.
const char* const kNomesDias[] = {"DbCbSegunda", "DbCbTerca", "DbCbQuarta",
                                  "DbCbQuinta",  "DbCbSexta", "DbCbSabado"};
const char* const kRotulosDias[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB"};

// With an input mask, the separators stay in the text even when no date is typed, so the code
// tests for digits with temDigito rather than for an empty string.
QLineEdit* campoData(QWidget* pai, const char* nome)
{
    auto* edit = nomeado(new QLineEdit(pai), nome);
    edit->setInputMask(u"99/99/9999; "_s);
    edit->setMaximumWidth(110);
    return edit;
}

// An empty option list leaves the look-up disabled, so a modality without federations, for
// example, keeps its federation look-up closed.
void carregaLookup(ui::LookupCombo* lookup, const OpcoesLookup& opcoes)
{
    lookup->carrega(opcoes);
    lookup->setEnabled(!opcoes.isEmpty());
}

} // namespace

TFrmAlunoModalidade::TFrmAlunoModalidade(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmAlunoModalidade"_s, u"Cadastro de Modalidades por Aluno"_s,
                         QString(), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    QWidget* pai = pnlDados();
    m_modalidade = nomeado(new ui::LookupCombo(pai), "DblCbModalidade");
    m_turma = nomeado(new ui::LookupCombo(pai), "DblCbTurma");
    m_dataMatricula = campoData(pai, "DbEdtDataMatricula");
    m_gbDiasDeAula = nomeado(new QGroupBox(u"DIAS DE AULA"_s, pai), "GbDiasDeAula");
    auto* dias = new QHBoxLayout(m_gbDiasDeAula);
    // Box i is m_dias[i] and matches index i of every DiasDeAula used below.
    for (int i = 0; i < 6; ++i) {
        m_dias[i] =
            nomeado(new QCheckBox(QString::fromLatin1(kRotulosDias[i]), m_gbDiasDeAula), kNomesDias[i]);
        dias->addWidget(m_dias[i]);
    }
    m_federacao = nomeado(new ui::LookupCombo(pai), "DblCbFederacao");
    m_entidade = nomeado(new ui::LookupCombo(pai), "DblCbEntidade");
    m_codigoAluno = nomeado(new ui::UpperLineEdit(pai), "DbEdtCodigoAluno");
    m_codigoAluno->setMaxLength(10);
    m_graduacao = nomeado(new ui::LookupCombo(pai), "DblCbGraduacao");
    m_dataUltimaGraduacao = campoData(pai, "DbEdtDataUltimaGraduacao");
    m_posicao = nomeado(new ui::LookupCombo(pai), "DblCbPosicao");
    // Only these three look-ups can be emptied with F12; modality, federation and entity cannot.
    for (ui::LookupCombo* c : {m_turma, m_graduacao, m_posicao})
        c->permiteLimparComF12(true);

    auto* form = new QFormLayout(pai);
    form->addRow(u"Modalidade"_s, m_modalidade);
    form->addRow(u"Turma"_s, m_turma);
    form->addRow(u"Data da Matrícula"_s, m_dataMatricula);
    form->addRow(m_gbDiasDeAula);
    form->addRow(u"Federação"_s, m_federacao);
    form->addRow(u"Entidade"_s, m_entidade);
    form->addRow(u"Código"_s, m_codigoAluno);
    form->addRow(u"Graduação"_s, m_graduacao);
    form->addRow(u"Última Graduação"_s, m_dataUltimaGraduacao);
    form->addRow(u"Posição"_s, m_posicao);
    for (ui::LookupCombo* c : {m_modalidade, m_turma, m_federacao, m_entidade, m_graduacao, m_posicao})
        c->setMinimumWidth(320);

    // Promotions are made by the grading, never typed here: the history is only shown.
    auto* gbHistorico = nomeado(new QGroupBox(u"HISTÓRICO DE GRADUAÇÕES"_s, pai), "GbHistoricoGraduacoes");
    const auto dataDaTela = [](const QVariant& v) { return toScreenDate(v.toDate()); };
    // Each column gives a header, the query field and, for the date, a formatter that turns the
    // value into screen format.
    m_historico = new ui::LazyQueryModel(contexto.conexao,
                                         {{u"Data"_s, u"data_promocao"_s, dataDaTela},
                                          {u"De"_s, u"graduacao_de"_s},
                                          {u"Para"_s, u"graduacao_para"_s},
                                          {u"Usuário"_s, u"nome_usuario"_s},
                                          {u"Situação"_s, u"situacao"_s}},
                                         this);
    m_grdHistorico = nomeado(new QTableView(gbHistorico), "GrdHistoricoGraduacoes");
    m_grdHistorico->setModel(m_historico);
    // Read only, whole rows, and no focus, so the tab order passes over the grid.
    m_grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdHistorico->setFocusPolicy(Qt::NoFocus);
    m_grdHistorico->verticalHeader()->hide();
    m_grdHistorico->horizontalHeader()->setStretchLastSection(true);
    m_grdHistorico->setMinimumHeight(110);
    (new QVBoxLayout(gbHistorico))->addWidget(m_grdHistorico);
    form->addRow(gbHistorico);
    setMinimumWidth(480);

    // The filter sees every key typed in the modality before the combo does; see eventFilter.
    m_modalidade->installEventFilter(this);
    // A choice made with the mouse reads what depends on it, as Enter does.
    connect(m_modalidade, &QComboBox::activated, this, [this] {
        limpaDependentesDaModalidade();
        if (!m_modalidade->vazio())
            carregaListasDaModalidade();
    });
    connect(m_turma, &QComboBox::activated, this, [this] { escolheTurma(); });
    connect(m_federacao, &QComboBox::activated, this, [this] { carregaEntidades(); });
    // The store's rules are checked against the same DadosMatricula that grava saves.
    usaRegras<DadosMatricula>(MatriculaStore::regras(), [this] { return leTela(); });
}

void TFrmAlunoModalidade::inicia(ModoEdicao modo, const QString& chave)
{
    // Set first, so modo() and chave() are already current for the rest of this call and for
    // grava.
    defineModo(modo, chave);
    ui::protege(this, [this] { m_modalidade->carrega(m_store.modalidades()); });
    limpaDependentesDaModalidade();
    // A new enrolment: no history, an empty modality, and class and date enabled, although the
    // class list stays empty until a modality is chosen.
    if (modo != ModoEdicao::Editar) {
        mostraHistorico({});
        m_modalidade->limpa();
        m_modalidade->setEnabled(true);
        m_turma->setEnabled(true);
        m_dataMatricula->setEnabled(true);
        m_modalidade->setFocus();
        return;
    }
    std::optional<DadosMatricula> d;
    std::optional<DiasDeAula> diasTurma;
    // When carrega fails or finds nothing, d stays empty and the screen remains cleared as above.
    ui::protege(this, [&] {
        d = m_store.carrega(chave);
        if (d)
            diasTurma = m_store.diasDaTurma(d->idModalidade, d->idTurma);
    });
    if (!d)
        return;
    mostraHistorico(d->idModalidade);
    m_modalidade->defineChave(d->idModalidade);
    // In edit mode the modality cannot be changed, only what hangs on it.
    m_modalidade->setEnabled(false);
    // The lists are loaded before any defineChave below, so each key can find its entry; likewise
    // the federation key is set before carregaEntidades, and the entity key only after it.
    carregaListasDaModalidade();
    m_turma->setEnabled(true);
    m_dataMatricula->setEnabled(true);
    m_turma->defineChave(d->idTurma);
    m_federacao->defineChave(d->idFederacao);
    carregaEntidades();
    m_entidade->defineChave(d->idEntidade);
    m_graduacao->defineChave(d->idGraduacao);
    m_posicao->defineChave(d->idPosicao);
    m_codigoAluno->setText(d->codigoAluno);
    m_dataMatricula->setText(toScreenDate(d->dataMatricula));
    m_dataUltimaGraduacao->setText(toScreenDate(d->dataUltimaGraduacao));
    // Saved days are kept only where the class meets: with a class on SEG and QUA and a saved SEG
    // and TER, SEG is ticked, QUA is open but unticked and TER is disabled.
    aplicaDiasDaTurma(diasTurma.value_or(DiasDeAula{}), d->dias);
    m_turma->setFocus();
}

// Federation, entity, graduation, position, code and last graduation date are cleared and
// disabled; class and enrolment date are only cleared, and callers decide whether to enable them.
void TFrmAlunoModalidade::limpaDependentesDaModalidade()
{
    for (ui::LookupCombo* c : {m_federacao, m_entidade, m_graduacao, m_posicao}) {
        c->limpa();
        c->setEnabled(false);
    }
    m_turma->limpa();
    for (QLineEdit* e : {static_cast<QLineEdit*>(m_codigoAluno), m_dataUltimaGraduacao}) {
        e->clear();
        e->setEnabled(false);
    }
    m_dataMatricula->clear();
    limpaDias(false);
}

// The boxes are always disabled here, whatever the flag; only aplicaDiasDaTurma opens them again.
void TFrmAlunoModalidade::limpaDias(bool habilitaGrupo)
{
    m_gbDiasDeAula->setEnabled(habilitaGrupo);
    for (QCheckBox* c : m_dias) {
        c->setChecked(false);
        c->setEnabled(false);
    }
}

void TFrmAlunoModalidade::carregaListasDaModalidade()
{
    const QString modalidade = m_modalidade->chave();
    ui::protege(this, [&] {
        m_turma->carrega(m_store.turmas(modalidade));
        carregaLookup(m_federacao, m_store.federacoes(modalidade));
        // The entity look-up follows the federation's state, but its entries are loaded only once
        // a federation is chosen.
        m_entidade->setEnabled(m_federacao->isEnabled());
        const OpcoesLookup graduacoes = m_store.graduacoes(modalidade);
        carregaLookup(m_graduacao, graduacoes);
        // Code and last graduation date open only when the modality has graduations.
        m_codigoAluno->setEnabled(!graduacoes.isEmpty());
        m_dataUltimaGraduacao->setEnabled(!graduacoes.isEmpty());
        carregaLookup(m_posicao, m_store.posicoes(modalidade));
    });
}

void TFrmAlunoModalidade::carregaEntidades()
{
    const QString federacao = m_federacao->chave();
    ui::protege(this, [&] {
        // With no federation the entity list is emptied and disabled without asking the store.
        carregaLookup(m_entidade, federacao.isEmpty() ? OpcoesLookup() : m_store.entidades(federacao));
    });
}

void TFrmAlunoModalidade::aplicaDiasDaTurma(const DiasDeAula& diasTurma, const DiasDeAula& marcados)
{
    m_gbDiasDeAula->setEnabled(true);
    for (int i = 0; i < 6; ++i) {
        m_dias[i]->setEnabled(diasTurma[i]);
        m_dias[i]->setChecked(diasTurma[i] && marcados[i]);
    }
}

// Returns false only when no class is chosen; when the days cannot be read it still returns true
// but leaves the date and the boxes as they were.
bool TFrmAlunoModalidade::escolheTurma()
{
    if (m_turma->vazio())
        return false;
    std::optional<DiasDeAula> dias;
    if (!ui::protege(this, [&] { dias = m_store.diasDaTurma(m_modalidade->chave(), m_turma->chave()); }) ||
        !dias)
        return true;
    // Overwrites any date already typed with today's.
    m_dataMatricula->setText(toScreenDate(QDate::currentDate()));
    // The class's days serve as both arguments, so every day the class meets is ticked.
    aplicaDiasDaTurma(*dias, *dias);
    return true;
}

bool TFrmAlunoModalidade::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever is typed in the modality makes what hangs on the old one meaningless.
    if (watched == m_modalidade && event->type() == QEvent::KeyPress) {
        // Every key press other than Return or Enter clears the dependents, even when the text
        // ends up the same.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            limpaDependentesDaModalidade();
    }
    // The base's own filter would take Enter away from the screen's checks.
    if (watched == m_modalidade)
        return false;
    // Only widgets other than the modality reach the base's filter.
    return TFrmPadraoCadastro::eventFilter(watched, event);
}

bool TFrmAlunoModalidade::enterNoCampo(QWidget* controle)
{
    // Every branch returns false except the refusal of a blank enrolment date, which returns the
    // negation of recusa's result.
    if (controle == m_modalidade)
        carregaListasDaModalidade();
    else if (controle == m_turma)
        escolheTurma();
    // Only Enter asks for the enrolment date: a save may leave it blank.
    else if (controle == m_dataMatricula && !temDigito(m_dataMatricula->text()))
        return !recusa(u"Preencha a data da matrícula"_s, m_dataMatricula);
    else if (controle == m_federacao)
        carregaEntidades();
    return false;
}

void TFrmAlunoModalidade::mostraHistorico(const QString& idModalidade)
{
    // An empty id, as for a new enrolment, closes the model and so empties the grid.
    if (idModalidade.isEmpty()) {
        m_historico->fecha();
        return;
    }
    // The history uses m_idAluno, so defineAluno must already have been called.
    const graduations::PromocaoStore promocoes(contexto().conexao, contexto().funcoes, contexto().sessao);
    ui::protege(this, [&] { m_historico->abre(promocoes.consultaHistorico(m_idAluno, idModalidade)); });
    // Graduation names run long ("FAIXA AMARELA E PRETA"): each column as wide as what it shows.
    m_grdHistorico->resizeColumnsToContents();
}

// Three outcomes: a field without digits gives an invalid but present QDate, so a blank field is
// accepted; parseable text gives its date; typed text that does not parse gives no value at all.
std::optional<QDate> TFrmAlunoModalidade::data(QLineEdit* campo) const
{
    if (!temDigito(campo->text()))
        return QDate();
    return parseScreenDate(campo->text());
}

bool TFrmAlunoModalidade::FNCValidaCampos()
{
    // Neither date is asked for; a typed one must be a date.
    for (QLineEdit* campo : {m_dataMatricula, m_dataUltimaGraduacao})
        if (!data(campo))
            return recusa(u"'%1' não é uma data válida"_s.arg(campo->text()), campo, true);
    return true;
}

DadosMatricula TFrmAlunoModalidade::leTela() const
{
    DadosMatricula d;
    d.idModalidade = m_modalidade->chave();
    d.idTurma = m_turma->chave();
    d.idFederacao = m_federacao->chave();
    d.idEntidade = m_entidade->chave();
    d.idGraduacao = m_graduacao->chave();
    d.idPosicao = m_posicao->chave();
    d.codigoAluno = m_codigoAluno->text();
    // Both an unparseable date and a blank one become an invalid QDate here, so only
    // FNCValidaCampos can tell them apart.
    d.dataMatricula = data(m_dataMatricula).value_or(QDate());
    d.dataUltimaGraduacao = data(m_dataUltimaGraduacao).value_or(QDate());
    for (int i = 0; i < 6; ++i)
        d.dias[i] = m_dias[i]->isEnabled() && m_dias[i]->isChecked();
    return d;
}

QString TFrmAlunoModalidade::grava()
{
    const DadosMatricula d = leTela();
    // A new enrolment is inserted under m_idAluno and the store's returned key is passed on; an
    // edit keeps its own key.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(m_idAluno, d);
    m_store.altera(chave(), d);
    return chave();
}

void TFrmAlunoModalidade::gravacaoFalhou(std::optional<RecusaTipo> recusa)
{
    // Any other failure leaves the screen exactly as it was.
    if (recusa != RecusaTipo::JaCadastrado)
        return;
    // The same class again: everything but the modality starts over.
    limpaDependentesDaModalidade();
    // The class list stays loaded, so the class and date can be filled in again without choosing
    // the modality once more.
    m_turma->setEnabled(true);
    m_dataMatricula->setEnabled(true);
    m_modalidade->setFocus();
}

} // namespace tervano::students

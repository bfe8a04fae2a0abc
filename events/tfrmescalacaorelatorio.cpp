/*
 * Prints a numbered line-up sheet. The user gives a title, a date and a category, and optionally a
 * class. Pesquisar lists that category's students as candidates. The arrow buttons or a
 * double-click move students into a selection held by m_store, and Gerar prints that selection
 * through the standard report. iniciaSelecao starts the selection, and seleciona, retira and
 * retiraTodos change it. mostraSelecao re-reads it after each change, so the right-hand grid
 * follows the store. The grids and the buttons below the search start disabled, and a search that
 * finds candidates enables them.
 */
#include "events/tfrmescalacaorelatorio.h"

#include "core/textrules.h"
#include "core/texto.h"
#include "reports/engine/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"
#include "ui/base/upperlineedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

// A flat, row-selected, read-only list. Its callers store each student's key in column 0 under
// Qt::UserRole.
QTreeWidget* grade(QWidget* pai, const char* nome, const QStringList& colunas)
{
    auto* g = nomeado(new QTreeWidget(pai), nome);
    g->setRootIsDecorated(false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setHeaderLabels(colunas);
    g->setMinimumSize(300, 300);
    return g;
}

QToolButton* seta(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = nomeado(new QToolButton(pai), nome);
    b->setText(texto);
    b->setMinimumWidth(40);
    return b;
}

// Returns 0 when no row is current, and the callers treat 0 as nothing chosen.
qint64 chave(const QTreeWidget* g)
{
    const QTreeWidgetItem* item = g->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

} // namespace

TFrmEscalacaoRelatorio::TFrmEscalacaoRelatorio(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(P("TFrmEscalacaoRelatorio"));
    setWindowTitle(P("Relatório de Escalação"));
    m_titulo = nomeado(new ui::UpperLineEdit(this), "EdtTitulo");
    m_data = ui::novoCampoData(this, "EdtData");
    m_categoria = nomeado(new ui::LookupCombo(this), "DblCbCategoria");
    m_turma = nomeado(new ui::LookupCombo(this), "DblCbTurma");
    // F12 clears either lookup. The class stays optional throughout, and only the category is
    // required.
    for (ui::LookupCombo* c : {m_categoria, m_turma}) {
        c->permiteLimparComF12(true);
        c->setMinimumWidth(220);
    }
    m_pesquisar = nomeado(new QPushButton(P("Pesquisar"), this), "BtnPesquisar");
    m_limpar = nomeado(new QPushButton(P("Limpar"), this), "BtnLimpar");
    m_candidatos = grade(this, "DbGrdDados", {P("ALUNO"), P("GRADUAÇÃO")});
    m_candidatos->setColumnWidth(0, 190);
    m_selecionados = grade(this, "DbGrdDadosSelecionados", {P("ALUNO")});
    m_insere = seta(this, "SbInsereUnidade", P(">"));
    m_retira = seta(this, "SbRetiraUnidade", P("<"));
    m_retiraTodos = seta(this, "SbRetiraTotal", P("<<"));
    m_gerar = nomeado(new QPushButton(P("&Gerar"), this), "BtnGerar");
    m_sair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");

    auto* topo = new QGridLayout;
    topo->addLayout(ui::rotuladoAcima(P("Título do Torneio / Campeonato"), m_titulo), 0, 0, 1, 2);
    topo->addLayout(ui::rotuladoAcima(P("Data"), m_data), 0, 2);
    topo->addLayout(ui::rotuladoAcima(P("Categoria"), m_categoria), 1, 0);
    topo->addLayout(ui::rotuladoAcima(P("Turma"), m_turma), 1, 1);
    topo->addWidget(m_pesquisar, 1, 2, Qt::AlignBottom);
    topo->addWidget(m_limpar, 1, 3, Qt::AlignBottom);
    const auto caixa = [this](const QString& titulo, QWidget* conteudo) {
        auto* g = new QGroupBox(titulo, this);
        (new QVBoxLayout(g))->addWidget(conteudo);
        return g;
    };
    auto* setas = new QVBoxLayout;
    setas->addStretch();
    for (QToolButton* b : {m_insere, m_retira, m_retiraTodos})
        setas->addWidget(b);
    setas->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addWidget(caixa(P("Alunos da Categoria"), m_candidatos), 1);
    meio->addLayout(setas);
    meio->addWidget(caixa(P("Alunos Selecionados"), m_selecionados), 1);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(m_gerar);
    base->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio, 1);
    layout->addLayout(base);

    // Starts an empty selection in the store before any student can be moved into it.
    ui::protege(this, [this] {
        m_store.iniciaSelecao();
        m_categoria->carrega(m_store.categorias());
        m_turma->carrega(m_store.turmas());
    });
    // These stay disabled until pesquisar finds candidates.
    for (QWidget* w : std::initializer_list<QWidget*>{m_candidatos, m_selecionados, m_insere, m_retira, m_retiraTodos,
                                                       m_gerar})
        w->setEnabled(false);

    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmEscalacaoRelatorio::pesquisar);
    connect(m_limpar, &QPushButton::clicked, this, &TFrmEscalacaoRelatorio::limpar);
    connect(m_insere, &QToolButton::clicked, this, &TFrmEscalacaoRelatorio::insereUnidade);
    connect(m_retira, &QToolButton::clicked, this, &TFrmEscalacaoRelatorio::retiraUnidade);
    connect(m_retiraTodos, &QToolButton::clicked, this, &TFrmEscalacaoRelatorio::retiraTotal);
    // A double-click runs the same slot as the matching arrow button.
    connect(m_candidatos, &QTreeWidget::itemDoubleClicked, this, &TFrmEscalacaoRelatorio::insereUnidade);
    connect(m_selecionados, &QTreeWidget::itemDoubleClicked, this, &TFrmEscalacaoRelatorio::retiraUnidade);
    connect(m_gerar, &QPushButton::clicked, this, &TFrmEscalacaoRelatorio::gerar);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmEscalacaoRelatorio::showEvent(QShowEvent* event)
{
    // The title is cleared and focused each time the screen is shown, not only the first time.
    Tela::showEvent(event);
    m_titulo->clear();
    m_titulo->setFocus();
}

bool TFrmEscalacaoRelatorio::enterEm(QWidget* controle)
{
    // Always returns true, so focus stays on the field that was just warned about.
    const auto volta = [this](const QString& mensagem, QWidget* campo) {
        ui::Mensagem::aviso(this, mensagem);
        campo->setFocus();
        return true;
    };
    if (controle == m_titulo && m_titulo->text().trimmed().isEmpty())
        return volta(P("Preencha o título"), m_titulo);
    if (controle == m_data && !temDigito(m_data->text()))
        return volta(P("Preencha a data"), m_data);
    if ((controle == m_categoria || m_categoria->isAncestorOf(controle)) && m_categoria->vazio())
        return volta(P("Preencha a categoria"), m_categoria);
    return false;
}

// Runs the same three checks as Enter, in the same order. dataDoCampo is given the message to show
// when the date is empty, and the class is never checked.
bool TFrmEscalacaoRelatorio::confere()
{
    if (m_titulo->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(this, P("Preencha o título"));
        m_titulo->setFocus();
        return false;
    }
    if (!ui::dataDoCampo(m_data, P("Preencha a data")))
        return false;
    if (m_categoria->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha a categoria"));
        m_categoria->setFocus();
        return false;
    }
    return true;
}

void TFrmEscalacaoRelatorio::mostraSelecao()
{
    QList<SelecionadoEscalacao> selecao;
    // If the read fails, selecao stays empty: the grid is emptied and the buttons that act on the
    // selection are disabled.
    ui::protege(this, [&] { selecao = m_store.selecao(); });
    m_selecionados->clear();
    for (const SelecionadoEscalacao& s : selecao) {
        auto* item = new QTreeWidgetItem(m_selecionados, {s.nome});
        item->setData(0, Qt::UserRole, s.idAluno);
    }
    // After clear no row is current, so the first row is made current whenever any exist. This
    // gives the < button a target.
    if (m_selecionados->topLevelItemCount() > 0 && !m_selecionados->currentItem())
        m_selecionados->setCurrentItem(m_selecionados->topLevelItem(0));
    const bool tem = !selecao.isEmpty();
    // The selected grid stays enabled while candidates are shown, even when it holds nothing yet.
    m_selecionados->setEnabled(tem || m_candidatos->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{m_retira, m_retiraTodos, m_gerar})
        w->setEnabled(tem);
}

void TFrmEscalacaoRelatorio::pesquisar()
{
    if (!confere())
        return;
    QList<CandidatoEscalacao> candidatos;
    // A failed query returns before the grids are touched, so the previous candidates remain.
    if (!ui::protege(this, [&] { candidatos = m_store.candidatos(m_categoria->chave(), m_turma->chave()); }))
        return;
    m_candidatos->clear();
    // An empty result disables the candidate side but still refreshes the selection, so students
    // chosen in an earlier search remain and can still be printed.
    if (candidatos.isEmpty()) {
        m_candidatos->setEnabled(false);
        m_insere->setEnabled(false);
        mostraSelecao();
        ui::Mensagem::aviso(this, P("Não há dados para a categoria selecionada"));
        m_titulo->setFocus();
        return;
    }
    for (const CandidatoEscalacao& c : candidatos) {
        auto* item = new QTreeWidgetItem(m_candidatos, {c.nome, c.graduacao});
        item->setData(0, Qt::UserRole, c.idAluno);
    }
    // The first candidate is made current so > works at once.
    m_candidatos->setCurrentItem(m_candidatos->topLevelItem(0));
    m_candidatos->setEnabled(true);
    m_insere->setEnabled(true);
    mostraSelecao();
}

void TFrmEscalacaoRelatorio::insereUnidade()
{
    const qint64 aluno = chave(m_candidatos);
    // The button's enabled state is checked as well as a current row, so a double-click cannot add
    // while insertion is off.
    if (!m_insere->isEnabled() || aluno == 0)
        return;
    // The grid is refreshed only when seleciona succeeded. retiraUnidade and retiraTotal refresh
    // it in any case.
    if (ui::protege(this, [&] { m_store.seleciona(aluno); }))
        mostraSelecao();
}

void TFrmEscalacaoRelatorio::retiraUnidade()
{
    const qint64 aluno = chave(m_selecionados);
    if (!m_retira->isEnabled() || aluno == 0)
        return;
    ui::protege(this, [&] { m_store.retira(aluno); });
    mostraSelecao();
}

void TFrmEscalacaoRelatorio::retiraTotal()
{
    ui::protege(this, [&] { m_store.retiraTodos(); });
    mostraSelecao();
}

void TFrmEscalacaoRelatorio::limpar()
{
    // Starts a new, empty selection in the store and reloads the categories. The class lookup is
    // neither reloaded nor cleared.
    ui::protege(this, [this] {
        m_store.iniciaSelecao();
        m_categoria->carrega(m_store.categorias());
    });
    m_candidatos->clear();
    m_selecionados->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_candidatos, m_selecionados, m_insere, m_retira, m_retiraTodos,
                                                       m_gerar})
        w->setEnabled(false);
    // The class keeps its choice.
    m_titulo->clear();
    m_data->clear();
    m_categoria->limpa();
    m_titulo->setFocus();
}

void TFrmEscalacaoRelatorio::gerar()
{
    // Gerar is enabled only while the selection has at least one student, and the header fields
    // are checked again in case they changed after the search.
    if (!m_gerar->isEnabled() || !confere())
        return;
    ui::protege(this, [this] {
        // Header values for the report: the trimmed title, the date exactly as typed, and the
        // category's shown text rather than its key.
        const QVariantMap variaveis{{P("titulo"), m_titulo->text().trimmed()},
                                    {P("data"), m_data->text()},
                                    {P("categoria"), m_categoria->currentText()}};
        // The rows come from m_store.relatorio(), which reads the selection held in the store, not
        // the grid.
        reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("escalacaorelatorio"),
                                         reports::Dataset::fromConsulta(m_contexto.conexao, m_store.relatorio()),
                                         variaveis);
    });
}

} // namespace tervano::events

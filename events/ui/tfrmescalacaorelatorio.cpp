/*
 * Builds a tournament line-up sheet from criteria: title, date, category and class. Pesquisar
 * lists the students of the category as candidates. The arrow buttons and double-clicks move
 * students into and out of a selection kept by the store, and Gerar prints that selection. Each
 * move calls the store first, and mostraSelecao then redraws the selected list from the store, so
 * the store's selection is what gets printed. The lists, arrows and Gerar start disabled.
 * pesquisar and mostraSelecao enable them, and limpar resets the store and the controls together.
 */
#include "events/ui/tfrmescalacaorelatorio.h"

#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

QTreeWidget* grade(QWidget* pai, const char* nome, const QStringList& colunas)
{
    // Both lists are flat and read-only, and select whole rows.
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

// Each row keeps the student key in column 0 under UserRole. With no current row this returns 0,
// which the callers treat as no student.
qint64 chave(const QTreeWidget* g)
{
    const QTreeWidgetItem* item = g->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

} // namespace

TFrmEscalacaoRelatorio::TFrmEscalacaoRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioCriterios(contexto, u"TFrmEscalacaoRelatorio"_s, u"Relatório de Escalação"_s, parent),
      m_store(contexto.conexao, contexto.sessao)
{
    m_titulo = nomeado(new ui::UpperLineEdit(this), "EdtTitulo");
    m_titulo->setMinimumWidth(440);
    m_data = ui::novoCampoData(this, "EdtData");
    declaraControle(u"Título do Torneio / Campeonato"_s, m_titulo, [this] {
        // The title is refused when it is blank or only spaces, and the focus stays on it.
        if (!m_titulo->text().trimmed().isEmpty())
            return true;
        ui::Mensagem::aviso(this, u"Preencha o título"_s);
        m_titulo->setFocus();
        return false;
    });
    // Enter only asks for a date; whether its digits make one is seen at Pesquisar and Gerar.
    declaraControle(
        u"Data"_s, m_data, [this] { return ui::dataDoCampo(m_data, u"Preencha a data"_s).has_value(); },
        [this] {
            if (temDigito(m_data->text()))
                return true;
            ui::Mensagem::aviso(this, u"Preencha a data"_s);
            m_data->setFocus();
            return false;
        });
    // The category is declared with a refusal message; the class look-up is declared without one.
    m_categoria = declaraLookup("DblCbCategoria", u"Categoria"_s, u"Preencha a categoria"_s);
    m_turma = declaraLookup("DblCbTurma", u"Turma"_s);
    auto* pesquisar = nomeado(new QPushButton(u"Pesquisar"_s, this), "BtnPesquisar");
    auto* limpar = nomeado(new QPushButton(u"Limpar"_s, this), "BtnLimpar");
    // The buttons join the control order with no label and no check.
    declaraControle({}, pesquisar);
    declaraControle({}, limpar);
    // Built before the list below is read: it makes those controls.
    QWidget* selecao = montaSelecao();
    // The selection block is declared together with its five controls.
    declaraBloco(selecao, {m_candidatos, m_selecionados, m_insere, m_retira, m_retiraTodos});

    // The store's selection starts empty, and both look-ups are filled once here.
    ui::protege(this, [this] {
        m_store.iniciaSelecao();
        m_categoria->carrega(m_store.categorias());
        m_turma->carrega(m_store.turmas());
    });
    // These stay disabled until Pesquisar finds candidates or the selection has something in it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_candidatos, m_selecionados, m_insere, m_retira,
                                                      m_retiraTodos, botaoGerar()})
        w->setEnabled(false);

    connect(pesquisar, &QPushButton::clicked, this, &TFrmEscalacaoRelatorio::pesquisar);
    connect(limpar, &QPushButton::clicked, this, &TFrmEscalacaoRelatorio::limpar);
    connect(m_insere, &QToolButton::clicked, this, &TFrmEscalacaoRelatorio::insereUnidade);
    connect(m_retira, &QToolButton::clicked, this, &TFrmEscalacaoRelatorio::retiraUnidade);
    connect(m_retiraTodos, &QToolButton::clicked, this, &TFrmEscalacaoRelatorio::retiraTotal);
    connect(m_candidatos, &QTreeWidget::itemDoubleClicked, this, &TFrmEscalacaoRelatorio::insereUnidade);
    connect(m_selecionados, &QTreeWidget::itemDoubleClicked, this, &TFrmEscalacaoRelatorio::retiraUnidade);
}

QWidget* TFrmEscalacaoRelatorio::montaSelecao()
{
    auto* bloco = new QWidget(this);
    m_candidatos = grade(bloco, "DbGrdDados", {u"ALUNO"_s, u"GRADUAÇÃO"_s});
    m_candidatos->setColumnWidth(0, 190);
    m_selecionados = grade(bloco, "DbGrdDadosSelecionados", {u"ALUNO"_s});
    m_insere = seta(bloco, "SbInsereUnidade", u">"_s);
    m_retira = seta(bloco, "SbRetiraUnidade", u"<"_s);
    m_retiraTodos = seta(bloco, "SbRetiraTotal", u"<<"_s);
    const auto caixa = [bloco](const QString& titulo, QWidget* conteudo) {
        auto* g = new QGroupBox(titulo, bloco);
        (new QVBoxLayout(g))->addWidget(conteudo);
        return g;
    };
    auto* setas = new QVBoxLayout;
    setas->addStretch();
    for (QToolButton* b : {m_insere, m_retira, m_retiraTodos})
        setas->addWidget(b);
    setas->addStretch();
    auto* meio = new QHBoxLayout(bloco);
    meio->setContentsMargins(0, 0, 0, 0);
    // Both lists get stretch factor 1, so they share any extra width equally while the arrow
    // column keeps its size.
    meio->addWidget(caixa(u"Alunos da Categoria"_s, m_candidatos), 1);
    meio->addLayout(setas);
    meio->addWidget(caixa(u"Alunos Selecionados"_s, m_selecionados), 1);
    return bloco;
}

void TFrmEscalacaoRelatorio::showEvent(QShowEvent* event)
{
    TFrmRelatorioCriterios::showEvent(event);
    // Only the title is cleared each time the screen is shown; the other criteria keep their
    // values.
    m_titulo->clear();
}

void TFrmEscalacaoRelatorio::mostraSelecao()
{
    QList<SelecionadoEscalacao> selecao;
    // If the call does not complete, selecao stays empty: the list is drawn empty and the remove
    // buttons and Gerar are disabled.
    ui::protege(this, [&] { selecao = m_store.selecao(); });
    m_selecionados->clear();
    for (const SelecionadoEscalacao& s : selecao) {
        auto* item = new QTreeWidgetItem(m_selecionados, {s.nome});
        item->setData(0, Qt::UserRole, s.idAluno);
    }
    // Makes the first row current after the redraw, so "<" and double-click have a student to act
    // on.
    if (m_selecionados->topLevelItemCount() > 0 && !m_selecionados->currentItem())
        m_selecionados->setCurrentItem(m_selecionados->topLevelItem(0));
    const bool tem = !selecao.isEmpty();
    // An empty selected list stays enabled while the candidates are enabled; with neither it is
    // disabled.
    m_selecionados->setEnabled(tem || m_candidatos->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{m_retira, m_retiraTodos, botaoGerar()})
        w->setEnabled(tem);
}

void TFrmEscalacaoRelatorio::pesquisar()
{
    // The declared criteria checks must pass before the store is queried.
    if (!criteriosConferidos())
        return;
    QList<CandidatoEscalacao> candidatos;
    // If the store call fails, both lists stay as they were.
    if (!ui::protege(this, [&] { candidatos = m_store.candidatos(m_categoria->chave(), m_turma->chave()); }))
        return;
    m_candidatos->clear();
    // An empty result disables the candidates and ">". The selection is still redrawn, so students
    // chosen earlier remain, and Gerar stays enabled when there are any.
    if (candidatos.isEmpty()) {
        m_candidatos->setEnabled(false);
        m_insere->setEnabled(false);
        mostraSelecao();
        ui::Mensagem::aviso(this, u"Não há dados para a categoria selecionada"_s);
        m_titulo->setFocus();
        return;
    }
    for (const CandidatoEscalacao& c : candidatos) {
        auto* item = new QTreeWidgetItem(m_candidatos, {c.nome, c.graduacao});
        item->setData(0, Qt::UserRole, c.idAluno);
    }
    // The first candidate is made current so ">" works without a click.
    m_candidatos->setCurrentItem(m_candidatos->topLevelItem(0));
    m_candidatos->setEnabled(true);
    m_insere->setEnabled(true);
    mostraSelecao();
}

void TFrmEscalacaoRelatorio::insereUnidade()
{
    const qint64 aluno = chave(m_candidatos);
    // Both the button and a double-click end here, so the button's enabled state and a real
    // current row gate both.
    if (!m_insere->isEnabled() || aluno == 0)
        return;
    // The selection is redrawn only when the store call succeeded.
    if (ui::protege(this, [&] { m_store.seleciona(aluno); }))
        mostraSelecao();
}

void TFrmEscalacaoRelatorio::retiraUnidade()
{
    const qint64 aluno = chave(m_selecionados);
    if (!m_retira->isEnabled() || aluno == 0)
        return;
    // Unlike insert, this redraws even when the store call failed.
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
    ui::protege(this, [this] {
        // Restarts the store's selection and reloads the categories; the class list is not
        // reloaded.
        m_store.iniciaSelecao();
        m_categoria->carrega(m_store.categorias());
    });
    m_candidatos->clear();
    m_selecionados->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_candidatos, m_selecionados, m_insere, m_retira,
                                                      m_retiraTodos, botaoGerar()})
        w->setEnabled(false);
    // The class keeps its choice.
    m_titulo->clear();
    m_data->clear();
    m_categoria->limpa();
    m_titulo->setFocus();
}

TFrmEscalacaoRelatorio::Impressao TFrmEscalacaoRelatorio::impressao()
{
    Impressao i;
    i.relatorio = reports::Relatorio::EscalacaoRelatorio;
    // The query covers the store's current selection and takes no key.
    i.consulta = m_store.relatorio();
    // The title is trimmed. The date goes as typed, mask characters included, and the category as
    // its displayed text.
    i.variaveis = {{u"titulo"_s, m_titulo->text().trimmed()},
                   {u"data"_s, m_data->text()},
                   {u"categoria"_s, m_categoria->currentText()}};
    // Gerar is only enabled with a selection, and the sheet prints whatever it holds.
    i.mesmoSemLinhas = true;
    return i;
}

} // namespace tervano::events

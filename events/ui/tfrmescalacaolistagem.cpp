/*
 * Lists the location's teams and shows, under the grid, a panel with the selected team's members.
 * A model reset and a change of current row both call selecaoEscalacao, which reloads the panel
 * unless it is editing a row. The same call is also registered with seguraDuranteEdicao. Enter is
 * passed to the panel, and Imprimir prints the selected team's sheet.
 */
#include "events/ui/tfrmescalacaolistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "events/ui/painelmembrosescalacao.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"

#include <QGroupBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::events {

namespace {

QString dataColuna(const QVariant& v)
{
    // Shows dates in screen format; a value that is not a date gives toDate's null QDate.
    return toScreenDate(v.toDate());
}

} // namespace

TFrmEscalacaoListagem::TFrmEscalacaoListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmEscalacaoListagem"_s, u"Listagem de Escalação da Equipe"_s,
                         {{u"Título"_s, u"descricao"_s, {}, 360},
                          {u"Data da Escalação"_s, u"data_escalacao"_s, &dataColuna, 130, Qt::AlignCenter},
                          {u"Categoria"_s, u"nome_categoria"_s, {}, 180, Qt::AlignCenter}},
                         u"id_escalacao"_s, u"TFrmEscalacaoCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumHeight(180);
    m_membros = new PainelMembrosEscalacao(contexto, m_store, this);
    auto* grupo = ui::nomeado(new QGroupBox(u"Alunos"_s, this), "GrbAlunos");
    (new QVBoxLayout(grupo))->addWidget(m_membros);
    // Inserted before the layout's last item, so the members group sits above it.
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, grupo);
    setMinimumWidth(760);

    // A reset leaves the grid with new rows but may not change the current row index, so it needs
    // its own connection.
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmEscalacaoListagem::selecaoEscalacao);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmEscalacaoListagem::selecaoEscalacao);
    seguraDuranteEdicao(m_membros, [this] { selecaoEscalacao(); });
    // Run once here so the panel matches the initial selection before any signal fires.
    selecaoEscalacao();
}

db::Consulta TFrmEscalacaoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmEscalacaoListagem::selecaoEscalacao()
{
    // While the panel is editing a row, a selection change does not reload it, so the edit in
    // progress keeps its team.
    if (!m_membros->editando())
        m_membros->mostra(chaveSelecionada());
}

bool TFrmEscalacaoListagem::enterEm(QWidget* controle)
{
    return m_membros->enterEm(controle);
}

void TFrmEscalacaoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    Q_UNUSED(linha);
    m_store.exclui(chave);
}

void TFrmEscalacaoListagem::imprimeListagem()
{
    const QString chave = chaveSelecionada();
    // With no team selected nothing is printed and no message is shown.
    if (chave.isEmpty())
        return;
    ui::Contexto& c = contexto();
    // The report's dataset comes from the store's query for this one team's key.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::Escalacao,
                                     reports::Dataset::fromConsulta(c.conexao, m_store.relatorio(chave)));
}

} // namespace tervano::events

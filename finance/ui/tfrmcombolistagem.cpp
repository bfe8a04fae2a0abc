/*
 * Lists the combo plans with their totals and places a PainelItensCombo under the grid for the
 * selected plan's items. Both a model reset and a change of current row call selecaoCombo, which
 * hands the selected key to the panel. While the panel is editing, the base holds the rest of the
 * list and refreshes through the same method.
 */
#include "finance/ui/tfrmcombolistagem.h"

#include "core/money.h"
#include "core/texto.h"
#include "db/dberror.h"
#include "finance/ui/painelitenscombo.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QTableView>
#include <QVBoxLayout>

namespace tervano::finance {

TFrmComboListagem::TFrmComboListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmComboListagem"_s, u"Listagem de Combos"_s,
                         {{u"NOME DO COMBO"_s, u"nome_combo"_s, {}, 380},
                          ui::ColunaGrade::dinheiro(u"VALOR DO COMBO"_s, u"valorcombo"_s, 140)},
                         u"id_combo"_s, u"TFrmComboCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumHeight(220);
    m_itens = new PainelItensCombo(contexto, m_store, this);
    // Inserted at count() - 1, so the panel lands just before the main layout's last entry instead
    // of after it.
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, m_itens);
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmComboListagem::selecaoCombo);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmComboListagem::selecaoCombo);
    // While an item is edited nothing else of the list can be used; the totals follow its changes.
    seguraDuranteEdicao(m_itens, [this] { selecaoCombo(); });
}

db::Consulta TFrmComboListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmComboListagem::selecaoCombo()
{
    // Skipping during an edit keeps the panel on the plan being edited, even when the grid reloads
    // or its row changes.
    if (!m_itens->editando())
        m_itens->mostraCombo(chaveSelecionada());
}

bool TFrmComboListagem::enterEm(QWidget* controle)
{
    return m_itens->enterEm(controle);
}

void TFrmComboListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The plan's name is passed with the key; it is read from the grid row being deleted.
    m_store.exclui(chave, linha.value(u"nome_combo"_s).toString());
}

void TFrmComboListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    // The dataset comes from the store's own report query, not from the rows the current search
    // shows.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::Combos,
                                     reports::Dataset::fromConsulta(c.conexao, m_store.relatorio()));
}

} // namespace tervano::finance

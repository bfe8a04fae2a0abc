#include "finance/ui/tfrmcontaspagarlistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"

#include <QTableView>

namespace tervano::finance {

namespace {

QString dataColuna(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

} // namespace

TFrmContasPagarListagem::TFrmContasPagarListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmContasPagarListagem"), P("Listagem de Contas a Pagar"),
                         {{P("DATA DE VENCIMENTO"), P("data_vencimento"), &dataColuna, 140},
                          {P("DESCRIÇÃO"), P("descricao"), {}, 400},
                          ui::ColunaGrade::dinheiro(P("VALOR"), P("valor"), 110),
                          {P("PAGA"), P("paga"), {}, 60}},
                         P("id_contas_pagar"), P("TFrmContasPagarCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumWidth(760);
}

db::Consulta TFrmContasPagarListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmContasPagarListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    Q_UNUSED(linha);
    m_store.exclui(chave);
}

void TFrmContasPagarListagem::imprimeListagem()
{
    // The rows the list shows, put in due-date order so each date is one group.
    db::Consulta linhas = modelo()->consulta();
    linhas.ordem = P("data_vencimento, descricao");
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, P("contaspagar"),
                                     reports::Dataset::fromConsulta(c.conexao, linhas));
}

} // namespace tervano::finance

/*
 * A period report screen: it declares the two dates in its constructor and previews the report
 * progressively, reading the rows slice by slice across the period instead of in one query.
 */
#include "reports/ui/tfrmrelatorioperiodo.h"

#include "core/texto.h"
#include "reports/ui/relatorioprogressivo.h"
#include "ui/base/contexto.h"

namespace tervano::reports {

TFrmRelatorioPeriodo::TFrmRelatorioPeriodo(ui::Contexto& contexto, const QString& classe,
                                           const QString& titulo, QWidget* parent)
    : TFrmRelatorioCriterios(contexto, classe, titulo, parent)
{
    // This runs before any subclass constructor body, so the dates come first in layout and in
    // Enter order.
    declaraPeriodo();
}

QString TFrmRelatorioPeriodo::mensagemSemDados() const
{
    return u"Não há dados para as datas selecionadas"_s;
}

TFrmRelatorioCriterios::Impressao TFrmRelatorioPeriodo::impressao()
{
    // The rows are read slice by slice in `imprime`.
    return {modelo(), {}, variaveis()};
}

bool TFrmRelatorioPeriodo::imprime()
{
    Impressao i = impressaoComPeriodo();
    // The dates are valid here, since Gerar's checks passed before imprime, and the final date is
    // checked by default. Each slice query is capped at `limite` rows.
    RelatorioProgressivo::Pedido pedido{i.relatorio,
                                        i.variaveis,
                                        inicial(),
                                        final(),
                                        recentePrimeiro(),
                                        [this](const QDate& de, const QDate& ate, int limite) {
                                            return Dataset::fromConsulta(contexto().conexao,
                                                                         consulta(de, ate), limite);
                                        }};
    return RelatorioProgressivo::mostra(this, contexto().conexao, contexto().sessao, std::move(pedido));
}

} // namespace tervano::reports

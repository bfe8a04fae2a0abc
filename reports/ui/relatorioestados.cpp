/*
 * Reads the states list's rows and binds them, with the active location's header block, into the
 * states report. mostra leaves the whole job to RelatorioPadrao, which also catches a failing
 * template and opens the preview.
 */
#include "reports/ui/relatorioestados.h"

#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/ui/relatoriopadrao.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

Dataset RelatorioEstados::linhas(db::Database& conexao, const QString& sql, db::Params params)
{
    return Dataset::fromSql(conexao, sql, params);
}

std::unique_ptr<Report> RelatorioEstados::monta(db::Database& conexao, const Session& sessao, Dataset linhas)
{
    auto report = CatalogoRelatorios::carrega(Relatorio::Estados);
    // The rows go under the dataset name the template reads them by.
    report->setDataset(u"frxDBDataset1"_s, std::move(linhas));
    CabecalhoRelatorio::preenche(*report, conexao, sessao);
    return report;
}

ReportPreview* RelatorioEstados::mostra(QWidget* parent, db::Database& conexao, const Session& sessao,
                                        Dataset linhas)
{
    return RelatorioPadrao::mostra(parent, conexao, sessao, Relatorio::Estados, std::move(linhas));
}

} // namespace tervano::reports

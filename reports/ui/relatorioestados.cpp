#include "reports/ui/relatorioestados.h"

#include "reports/engine/cabecalhorelatorio.h"
#include "reports/ui/relatoriopadrao.h"
#include "reports/engine/report.h"

namespace tervano::reports {

Dataset RelatorioEstados::linhas(db::Database& conexao, const QString& sql, db::Params params)
{
    return Dataset::fromSql(conexao, sql, params);
}

std::unique_ptr<Report> RelatorioEstados::monta(db::Database& conexao, const Session& sessao, Dataset linhas)
{
    auto report = Report::load(QLatin1String(kModelo));
    report->setDataset(QStringLiteral("frxDBDataset1"), std::move(linhas));
    CabecalhoRelatorio::preenche(*report, conexao, sessao);
    return report;
}

ReportPreview* RelatorioEstados::mostra(QWidget* parent, db::Database& conexao, const Session& sessao, Dataset linhas)
{
    return RelatorioPadrao::mostra(parent, conexao, sessao, QLatin1String(kModelo), std::move(linhas));
}

} // namespace tervano::reports

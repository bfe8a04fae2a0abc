/*
 * Builds any catalogued report for a list screen and opens its preview. The whole sequence runs
 * inside ui::protege: load the template, bind the rows and extra datasets, set the variables, fill
 * the header, prepare. A failure there reaches the user instead of propagating.
 */
#include "reports/ui/relatoriopadrao.h"

#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/engine/reporterror.h"
#include "reports/ui/reportpreview.h"
#include "ui/base/falha.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

ReportPreview* RelatorioPadrao::mostra(QWidget* parent, db::Database& conexao, const Session& sessao,
                                       Relatorio relatorio, Dataset linhas, const QVariantMap& variaveis,
                                       std::vector<std::pair<QString, Dataset>> outrosDados)
{
    // Stays null when protege catches a failure before the preview exists, which is how a caller
    // learns nothing opened.
    ReportPreview* preview = nullptr;
    ui::protege(parent, [&] {
        auto report = CatalogoRelatorios::carrega(relatorio);
        report->setDataset(u"frxDBDataset1"_s, std::move(linhas));
        for (auto& [nome, dados] : outrosDados)
            report->setDataset(nome, std::move(dados));
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
            report->setVariable(it.key(), it.value());
        CabecalhoRelatorio::preenche(*report, conexao, sessao);
        preview = ReportPreview::mostra(report->prepare(), parent);
    });
    return preview;
}

} // namespace tervano::reports

/*
 * Loads the student sheet template, fills its four named datasets from the store's queries for one
 * student, adds the common report header and opens the prepared report in a preview. Every step
 * runs in one guarded call, so a failure at any step leaves the result null and nothing is shown.
 */
#include "students/ui/fichaaluno.h"

#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/ui/catalogorelatorios.h"
#include "reports/ui/reportpreview.h"
#include "students/store/fichaalunostore.h"
#include "ui/base/falha.h"

namespace tervano::students {

reports::ReportPreview* mostraFichaAluno(QWidget* parent, db::Database& conexao, const Session& sessao,
                                         TFuncoes& funcoes, const QString& idAluno)
{
    // The store is built for this one call; its queries run through fromConsulta on the same
    // connection.
    const FichaAlunoStore store(conexao, funcoes, sessao);
    reports::ReportPreview* preview = nullptr;
    // A fault of the template itself is told in its own words, naming it for whoever adjusts it.
    ui::protege(parent, [&] {
        auto report = reports::CatalogoRelatorios::carrega(reports::Relatorio::FichaAluno);
        report->setDataset(u"Aluno"_s, reports::Dataset::fromConsulta(conexao, store.aluno(idAluno)));
        report->setDataset(u"Modalidades"_s,
                           reports::Dataset::fromConsulta(conexao, store.modalidades(idAluno)));
        report->setDataset(u"Pontuacoes"_s,
                           reports::Dataset::fromConsulta(conexao, store.pontuacoes(idAluno)));
        report->setDataset(u"Historico"_s,
                           reports::Dataset::fromConsulta(conexao, store.graduacoes(idAluno)));
        reports::CabecalhoRelatorio::preenche(*report, conexao, sessao);
        preview = reports::ReportPreview::mostra(report->prepare(), parent);
    });
    return preview;
}

} // namespace tervano::students

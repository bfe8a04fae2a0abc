/*
 * Opens a student's record sheet. It loads the template, fills its Aluno, Modalidades and
 * Pontuacoes datasets from the store and fills the header, then shows the preview. It returns that
 * preview, or null when anything failed.
 */
#include "students/fichaaluno.h"

#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/engine/reporterror.h"
#include "reports/engine/reportpreview.h"
#include "students/fichaalunostore.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"

namespace tervano::students {

reports::ReportPreview* mostraFichaAluno(QWidget* parent, db::Database& conexao, const Session& sessao,
                                         TFuncoes& funcoes, const QString& idAluno)
{
    const FichaAlunoStore store(conexao, funcoes, sessao);
    reports::ReportPreview* preview = nullptr;
    ui::protege(parent, [&] {
        // ReportError is caught inside the boundary so that a template fault shows its own
        // message. Any other failure is left to protege, and in both cases `preview` stays null.
        try {
            auto report = reports::Report::load(P("fichaaluno"));
            report->setDataset(P("Aluno"), reports::Dataset::fromConsulta(conexao, store.aluno(idAluno)));
            report->setDataset(P("Modalidades"),
                               reports::Dataset::fromConsulta(conexao, store.modalidades(idAluno)));
            report->setDataset(P("Pontuacoes"),
                               reports::Dataset::fromConsulta(conexao, store.pontuacoes(idAluno)));
            reports::CabecalhoRelatorio::preenche(*report, conexao, sessao);
            // The preview deletes itself when closed, so the returned pointer is valid only while
            // it is open.
            preview = reports::ReportPreview::mostra(report->prepare(), parent);
        } catch (const reports::ReportError& e) {
            // The template's own fault, named for whoever adjusts it.
            ui::Mensagem::erro(parent, e.message());
        }
    });
    return preview;
}

} // namespace tervano::students

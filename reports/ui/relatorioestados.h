#pragma once

#include "reports/engine/dataset.h"

#include <memory>
#include <QString>

class QWidget;

namespace tervano {
struct Session;
namespace db {
class Database;
}
} // namespace tervano

namespace tervano::reports {

class Report;
class ReportPreview;

// "RELATÓRIO DE ESTADOS": the rows the states list shows (its search included), columns
// "ESTADO" and "SIGLA", under the header block of the active location.
class RelatorioEstados
{
public:
    // The rows of the list's statement, for a screen that holds only its SQL text.
    static Dataset linhas(db::Database& conexao, const QString& sql, db::Params params = {});
    // The report ready to prepare (tests, PDF output).
    static std::unique_ptr<Report> monta(db::Database& conexao, const Session& sessao, Dataset linhas);
    // What the states list's "Imprimir" calls: opens the preview.
    static ReportPreview* mostra(QWidget* parent, db::Database& conexao, const Session& sessao,
                                 Dataset linhas);
};

} // namespace tervano::reports

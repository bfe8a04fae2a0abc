#pragma once

#include "reports/engine/dataset.h"
#include "reports/ui/catalogorelatorios.h"

#include <QString>
#include <QVariantMap>
#include <utility>
#include <vector>

class QWidget;

namespace tervano {
struct Session;
namespace db {
class Database;
}
} // namespace tervano

namespace tervano::reports {

class ReportPreview;

// What a list screen's "Imprimir" does: report `relatorio` over the rows the list shows
// (bound as "frxDBDataset1"), the header block filled from the active location, the
// preview opened. A template that cannot be used is told to the user, never thrown past
// the screen; then the result is null. `variaveis` are the report variables the template
// prints (a period's dates).
class RelatorioPadrao
{
public:
    static ReportPreview* mostra(QWidget* parent, db::Database& conexao, const Session& sessao,
                                 Relatorio relatorio, Dataset linhas, const QVariantMap& variaveis = {},
                                 std::vector<std::pair<QString, Dataset>> outrosDados = {});
};

} // namespace tervano::reports

#pragma once

#include <QByteArray>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano {

enum class ImagemSede
{
    Fundo,
    Relatorio
};

// The JPEG bytes of a location's background or report picture; empty when there is none.
// Errors are swallowed: a missing picture must never stop a login or a report.
QByteArray carregaImagemSede(db::Database& db, const QString& idSede, ImagemSede qual);

} // namespace tervano

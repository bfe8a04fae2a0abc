/*
 * Reads one picture column of a sede row, choosing the column by ImagemSede and binding the
 * location id.
 */
#include "core/store/imagemsedestore.h"

#include "db/dberror.h"
#include "db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano {

QByteArray carregaImagemSede(db::Database& db, const QString& idSede, ImagemSede qual)
{
    // The column is chosen between two fixed statements because a column name cannot be bound as a
    // parameter.
    const QString sql = qual == ImagemSede::Fundo ? u"SELECT img_fundo FROM sede WHERE id_sede = :sede"_s
                                                  : u"SELECT img_relatorio FROM sede WHERE id_sede = :sede"_s;
    try {
        return db::Query::scalar(db, sql, {{u":sede"_s, idSede}}).toByteArray();
    } catch (const db::DbError&) {
        return {};
    }
}

} // namespace tervano

#include "core/store/imagemsedestore.h"

#include "db/dberror.h"
#include "db/query.h"

namespace tervano {

QByteArray carregaImagemSede(db::Database& db, const QString& idSede, ImagemSede qual)
{
    const QString sql = qual == ImagemSede::Fundo
                            ? QStringLiteral("SELECT img_fundo FROM sede WHERE id_sede = :sede")
                            : QStringLiteral("SELECT img_relatorio FROM sede WHERE id_sede = :sede");
    try {
        return db::Query::scalar(db, sql, {{QStringLiteral(":sede"), idSede}}).toByteArray();
    } catch (const db::DbError&) {
        return {};
    }
}

} // namespace tervano

#pragma once

#include "db/query.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tervano {

// One entry of a look-up list: the key stored, the text shown, and the rest of its row.
struct OpcaoLookup
{
    QString chave;
    QString texto;
    QVariantMap dados;
};

using OpcoesLookup = QList<OpcaoLookup>;

// A look-up list from a statement whose first two columns are the key and the text.
inline OpcoesLookup opcoesDaConsulta(db::Query& q)
{
    OpcoesLookup lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString(), {}});
    return lista;
}

inline OpcoesLookup opcoesDaConsulta(db::Database& db, const QString& sql, const db::Params& params = {})
{
    db::Query q = db::Query::run(db, sql, params);
    return opcoesDaConsulta(q);
}

} // namespace tervano

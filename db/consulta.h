#pragma once

#include <QString>
#include <QVariantMap>

namespace tervano::db {

using namespace Qt::Literals::StringLiterals;

// How a list screen asks its store for rows: the store's default list, the one after
// "Limpar", the rows matching the typed search text, or the whole list shown again after a
// search that found nothing (the same rows as after "Limpar" unless the store orders them
// otherwise).
enum class ModoListagem
{
    Padrao,
    Limpo,
    Pesquisa,
    SemResultado
};

// A statement a store hands to a grid or a report, with its parameters already bound to
// values (the location, the search text): screens never name a placeholder.
//
// `sql` is a SELECT without ORDER BY whose select list does not start with a bare `*` (write
// `professor.*`: the grid puts a row number before it); `ordem` its sort expressions (may be
// empty), written as they are valid inside the statement. Whoever
// pages it appends `chave`, the key column the statement returns, as the last sort key, so
// rows with equal names keep one fixed order between pages.
struct Consulta
{
    QString sql;
    QString ordem;
    QString chave;
    QVariantMap parametros; // name without the colon -> value

    // The statement with its full ORDER BY, for reading every row in the order a list shows.
    QString ordenada() const { return sql + u" ORDER BY "_s + ordemCompleta(); }
    QString ordemCompleta() const
    {
        if (chave.isEmpty())
            return ordem;
        return ordem.isEmpty() ? chave : ordem + u", "_s + chave;
    }
};

} // namespace tervano::db

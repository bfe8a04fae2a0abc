#pragma once

#include <initializer_list>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <utility>

namespace tervano::db {

class Database;

// Named parameters of one statement: {":id_sede", 1}, {":nome", name}.
using Params = std::initializer_list<std::pair<QString, QVariant>>;

// A prepared statement on one connection. SQL text comes from fixed pieces only; every value
// travels as a named parameter. Failures throw DbError with the kind a screen reacts to.
class Query
{
public:
    Query(Database& db, const QString& sql);

    // Binds :name; a name the statement does not contain is a programming error and throws.
    Query& bind(const QString& name, const QVariant& value);
    Query& bind(Params params);
    // Binds the `posicao`-th "?" (from 0): for long multi-row statements built from fixed
    // "(?,?,...)" pieces, where binding by name would scan the text once per value.
    Query& bindPosicao(int posicao, const QVariant& value)
    {
        m_query.bindValue(posicao, value);
        return *this;
    }
    Query& exec();

    bool next() { return m_query.next(); }
    QVariant value(const QString& column) const;
    QVariant value(int index) const { return m_query.value(index); }
    // The current row, every column by name.
    QVariantMap linha() const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    // Only for models that take over a finished query; never for running new SQL.
    QSqlQuery& raw() { return m_query; }

    // One-line forms for the common cases.
    static Query run(Database& db, const QString& sql, Params params = {});
    // The first column of the first row, or an invalid QVariant when no row came back.
    static QVariant scalar(Database& db, const QString& sql, Params params = {});
    // Rows affected by an insert, update or delete.
    static int execute(Database& db, const QString& sql, Params params = {});
    // The key the database assigned to the inserted row.
    static qint64 insert(Database& db, const QString& sql, Params params = {});

private:
    Database& m_db;
    QString m_sql;
    QSqlQuery m_query;
};

} // namespace tervano::db

/*
 * Wraps QSqlQuery so that preparing, binding, executing and reading a column each throw instead of
 * returning a flag. The constructor prepares the statement, bind checks each name against its
 * text, and exec calls the failure-point routine before running it; the static helpers chain those
 * three steps. The failure-point routine is one global shared by every connection and does nothing
 * until a test defines it.
 */
#include "db/query.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/pontosdefalha.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tervano::db {

namespace {

bool containsPlaceholder(const QString& sql, const QString& name)
{
    // The name must stand on its own: ":id" must not match inside ":id_sede".
    const QRegularExpression re(QRegularExpression::escape(name) + u"(?![A-Za-z0-9_])"_s);
    return re.match(sql).hasMatch();
}

pontosdefalha::AntesDeExecutar g_antesDeExecutar;

} // namespace

void pontosdefalha::define(AntesDeExecutar rotina)
{
    g_antesDeExecutar = std::move(rotina);
}

void pontosdefalha::chama(Database& conexao, const QString& sql)
{
    if (g_antesDeExecutar)
        g_antesDeExecutar(conexao, sql);
}

Query::Query(Database& db, const QString& sql) : m_db(db), m_sql(sql), m_query(db.handle())
{
    if (!m_query.prepare(sql))
        throw DbError::fromSqlError(m_query.lastError());
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // The colon is required: "id" throws even when ":id" is in the statement.
    if (!name.startsWith(u':') || !containsPlaceholder(m_sql, name))
        throw std::logic_error("parameter not in statement: " + name.toStdString());
    m_query.bindValue(name, value);
    return *this;
}

Query& Query::bind(Params params)
{
    for (const auto& [name, value] : params)
        bind(name, value);
    return *this;
}

Query& Query::exec()
{
    // Runs before the statement, so a test can break the write between two statements.
    pontosdefalha::chama(m_db, m_sql);
    if (!m_query.exec())
        throw DbError::fromSqlError(m_query.lastError());
    return *this;
}

QVariant Query::value(const QString& column) const
{
    // indexOf gives -1 for an unknown column; reading it would quietly return an invalid value, so
    // it throws instead.
    const int index = m_query.record().indexOf(column);
    if (index < 0)
        throw std::logic_error("column not in result: " + column.toStdString());
    return m_query.value(index);
}

QVariantMap Query::linha() const
{
    QVariantMap l;
    const QSqlRecord r = m_query.record();
    for (int c = 0; c < r.count(); ++c)
        l.insert(r.fieldName(c), m_query.value(c));
    return l;
}

Query Query::run(Database& db, const QString& sql, Params params)
{
    // The Query returns by value, so the caller reads its rows from the returned object.
    Query q(db, sql);
    q.bind(params).exec();
    return q;
}

QVariant Query::scalar(Database& db, const QString& sql, Params params)
{
    Query q = run(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int Query::execute(Database& db, const QString& sql, Params params)
{
    return run(db, sql, params).numRowsAffected();
}

qint64 Query::insert(Database& db, const QString& sql, Params params)
{
    // An invalid id means the driver reported no generated key for this statement; that becomes a
    // DbError instead of a key of 0.
    const QVariant id = run(db, sql, params).lastInsertId();
    if (!id.isValid())
        throw DbError(DbErrorKind::Other, u"Inserção sem chave gerada"_s);
    return id.toLongLong();
}

} // namespace tervano::db

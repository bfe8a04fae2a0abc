/*
 * Wraps one named Qt SQL connection on the QMYSQL driver. The constructor picks a process-wide
 * unique name, open configures and opens the connection and sets its character set, and ping
 * probes it and reopens it. Every method looks the connection up by that name in Qt's registry
 * instead of keeping a QSqlDatabase, and the destructor removes it. The transaction depth and the
 * rollback-only flag belong to Transaction, a friend, and every close clears them, so a reopened
 * connection starts outside any transaction.
 */
#include "db/database.h"

#include "db/dberror.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tervano::db {

namespace {
// Shared by every instance and thread; fetchAndAddRelaxed gives each construction its own number,
// so the first is "tervano-0" and the next "tervano-1".
QAtomicInt g_connectionCounter;
}

Database::Database() : m_connectionName(u"tervano-%1"_s.arg(g_connectionCounter.fetchAndAddRelaxed(1))) {}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open(const ConnectionSettings& settings)
{
    // Closing first means a second open with other settings drops the old session and its
    // transaction state.
    close();
    m_settings = settings;
    // Passing false reuses a connection already registered without opening it under its old
    // settings.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(u"QMYSQL"_s, m_connectionName);
    if (!db.isValid())
        throw DbError(DbErrorKind::Other, u"Driver QMYSQL indisponível"_s);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setDatabaseName(settings.database);
    QString options = u"MYSQL_OPT_CONNECT_TIMEOUT=10"_s;
    // The options form one semicolon-separated list; with a socket the list gains ";UNIX_SOCKET="
    // and the path.
    if (!settings.socket.isEmpty())
        options += u";UNIX_SOCKET="_s + settings.socket;
    db.setConnectOptions(options);
    if (!db.open())
        throw DbError::fromSqlError(db.lastError());
    // Every text column is utf8mb4 and every date a plain local date: say so once per connection.
    QSqlQuery setup(db);
    if (!setup.exec(u"SET NAMES utf8mb4"_s))
        throw DbError::fromSqlError(setup.lastError());
}

void Database::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    // Any open Transaction scope is meaningless once the session is gone, so its bookkeeping goes
    // too.
    m_transactionDepth = 0;
    m_rollbackOnly = false;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool Database::ping()
{
    if (isOpen()) {
        QSqlQuery probe(handle());
        if (probe.exec(u"SELECT 1"_s))
            return true;
    }
    // A reopen inside a transaction would silently lose its earlier statements.
    if (m_transactionDepth > 0)
        return false;
    // The reopen uses the settings kept from the last open; a refusal comes back as false rather
    // than a throw.
    try {
        open(m_settings);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

} // namespace tervano::db

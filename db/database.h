#pragma once

#include "db/connectionsettings.h"

#include <QSqlDatabase>
#include <QString>

namespace tervano::db {

// One open connection to a MariaDB/MySQL database. Owns its QSqlDatabase under a unique
// connection name, so several can live side by side (working and central database).
class Database
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Throws DbError when the server refuses or cannot be reached.
    void open(const ConnectionSettings& settings);
    void close();
    bool isOpen() const;

    // Checks the connection with a trivial statement and reopens it once when the server
    // dropped it (idle time-out, restart). Returns whether the connection works afterwards.
    bool ping();

    const ConnectionSettings& settings() const { return m_settings; }
    QSqlDatabase handle() const;

    // Nesting depth of Transaction scopes; only the outermost one talks to the server.
    int transactionDepth() const { return m_transactionDepth; }

private:
    friend class Transaction;
    QString m_connectionName;
    ConnectionSettings m_settings;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
};

} // namespace tervano::db

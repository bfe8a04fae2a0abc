#pragma once

#include <QString>

namespace tervano::db {

// Where a connection goes. A socket, when given, wins over host and port (the private
// development server listens on one); a client's server is reached by host and port.
struct ConnectionSettings
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString socket;
    QString user;
    QString password;
    QString database;
};

} // namespace tervano::db

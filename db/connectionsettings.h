#pragma once

#include <QString>
#include <QtGlobal>

namespace tervano::db {

using namespace Qt::Literals::StringLiterals;

// Where a connection goes. A socket, when given, wins over host and port (the private
// development server listens on one); a client's server is reached by host and port.
struct ConnectionSettings
{
    QString host = u"127.0.0.1"_s;
    int port = 3306;
    QString socket;
    QString user;
    QString password;
    QString database;

    // The server named by TERVANO_DB_USER, _PASSWORD, _SOCKET, _HOST and _PORT, as the
    // scripts export it for the set-up tool, the tests and the benchmarks. The user is
    // empty when nothing was exported; each caller says what that means for it.
    static ConnectionSettings doAmbiente()
    {
        ConnectionSettings s;
        s.user = qEnvironmentVariable("TERVANO_DB_USER");
        s.password = qEnvironmentVariable("TERVANO_DB_PASSWORD");
        s.socket = qEnvironmentVariable("TERVANO_DB_SOCKET");
        if (qEnvironmentVariableIsSet("TERVANO_DB_HOST"))
            s.host = qEnvironmentVariable("TERVANO_DB_HOST");
        if (qEnvironmentVariableIsSet("TERVANO_DB_PORT"))
            s.port = qEnvironmentVariableIntValue("TERVANO_DB_PORT");
        return s;
    }
};

} // namespace tervano::db

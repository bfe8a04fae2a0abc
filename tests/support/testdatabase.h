#pragma once

#include "db/connectionsettings.h"
#include "db/database.h"

#include <QString>

namespace tervano::test {

// The private test server, as ./test.sh describes it in the environment
// (TERVANO_DB_SOCKET or TERVANO_DB_HOST/TERVANO_DB_PORT, TERVANO_DB_USER, TERVANO_DB_PASSWORD).
// Throws when it is not described: a database test must fail, never pass, without a server.
db::ConnectionSettings serverSettings();

// The folder with schema/, seed/ and migrations/ of this source tree.
QString sourceDbDir();

// This test process's own database, created on first use from the schema and the first
// content, dropped when the process ends. Each test case runs in its own process.
db::Database& testDb();
QString testDatabaseName();

// A second connection to the same database (another workstation).
db::ConnectionSettings testDbSettings();

// Drops this process's database if one was created.
void dropTestDatabase();

} // namespace tervano::test

/*
 * Builds one database per test process on first use and keeps it in file-scope state until the
 * process drops it. testDb connects to the server without a database, creates the named one,
 * reconnects to it, then loads the working schema and first content. The name is fixed on its
 * first call, so later connections and the drop use the same database. dropTestDatabase closes the
 * held connection before dropping.
 */
#include "tests/support/testdatabase.h"

#include "core/texto.h"
#include "db/schemaloader.h"

#include <memory>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

namespace {

// Null until testDb succeeds; owns the one shared connection.
std::unique_ptr<db::Database> g_db;
QString g_name;

} // namespace

db::ConnectionSettings serverSettings()
{
    db::ConnectionSettings s = db::ConnectionSettings::doAmbiente();
    // An empty user counts as no server described, so the call throws instead of connecting.
    if (s.user.isEmpty())
        throw std::runtime_error("no test database server: TERVANO_DB_USER is not set (run ./test.sh)");
    return s;
}

QString sourceDbDir()
{
    return P(TERVANO_SOURCE_DB_DIR);
}

QString testDatabaseName()
{
    // Computed once: the process id plus a random number from 0 to 999999.
    if (g_name.isEmpty())
        g_name = u"tervano_test_%1_%2"_s.arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->bounded(1000000));
    return g_name;
}

db::ConnectionSettings testDbSettings()
{
    db::ConnectionSettings s = serverSettings();
    s.database = testDatabaseName();
    return s;
}

db::Database& testDb()
{
    if (g_db)
        return *g_db;
    {
        // This connection lives only in this block and is used just to create the database.
        db::Database server;
        server.open(serverSettings());
        db::SchemaLoader::createDatabase(server, testDatabaseName(), true);
    }
    auto database = std::make_unique<db::Database>();
    database->open(testDbSettings());
    const db::SchemaLoader loader(sourceDbDir());
    loader.createWorkingSchema(*database);
    loader.loadFirstContent(*database);
    // Stored only after the schema and content loaded, so a throw leaves g_db null and the next
    // call starts over.
    g_db = std::move(database);
    return *g_db;
}

void dropTestDatabase()
{
    if (!g_db)
        return;
    // The held connection is released before the drop.
    g_db.reset();
    db::Database server;
    server.open(serverSettings());
    db::SchemaLoader::dropDatabase(server, testDatabaseName());
}

} // namespace tervano::test

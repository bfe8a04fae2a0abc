/*
 * Builds databases from the shipped SQL folders and tracks the schema version in the versao_schema
 * table. createWorkingSchema runs the schema folder and records the highest migration number, so a
 * new base skips every migration; migrate later runs only files numbered above the recorded
 * maximum, in name order, under a server-side named lock. A folder run turns foreign key checks
 * off for the whole folder and back on even when a file fails. Database names are matched against
 * a narrow pattern before being pasted into DDL, because identifiers cannot be bound.
 */
#include "db/schemaloader.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/sqlscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tervano::db {

namespace {

// "004-alunos.sql" yields 4; a file not starting with three digits and a hyphen is skipped by both
// latestVersion and migrate.
const QRegularExpression kMigrationName(u"^(\\d{3})-.*\\.sql$"_s);

void execPlain(Database& db, const QString& sql)
{
    // Runs unprepared, for session settings and DDL that cannot be prepared.
    QSqlQuery q(db.handle());
    if (!q.exec(sql))
        throw DbError::fromSqlError(q.lastError());
}

} // namespace

SchemaLoader::SchemaLoader(QString resourceDir) : m_dir(std::move(resourceDir)) {}

void SchemaLoader::runFolder(Database& db, const QString& folder, const QVariantMap& params) const
{
    const QDir dir(m_dir + u'/' + folder);
    if (!dir.exists())
        throw DbError(DbErrorKind::Other, u"Pasta de esquema não encontrada: %1"_s.arg(dir.path()));
    // Tables refer to each other in every direction; checks come back on once all exist.
    execPlain(db, u"SET FOREIGN_KEY_CHECKS = 0"_s);
    try {
        // QDir::Name sorts by file name, so the numeric prefixes set the order the files run in.
        for (const QString& file : dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name))
            runSqlFile(db, dir.filePath(file), params);
    } catch (...) {
        // Checks come back on before rethrowing, so a failed file does not leave the connection
        // without them.
        execPlain(db, u"SET FOREIGN_KEY_CHECKS = 1"_s);
        throw;
    }
    execPlain(db, u"SET FOREIGN_KEY_CHECKS = 1"_s);
}

void SchemaLoader::createWorkingSchema(Database& db) const
{
    runFolder(db, u"schema"_s);
    // Records latestVersion rather than 1: with migrations up to 007 a new base starts at 7 and
    // migrate then runs none of them.
    Query::execute(db, u"INSERT INTO versao_schema (versao, aplicada_em) VALUES (:versao, NOW())"_s,
                   {{u":versao"_s, latestVersion()}});
}

void SchemaLoader::loadFirstContent(Database& db) const
{
    runFolder(db, u"seed"_s);
}

int SchemaLoader::latestVersion() const
{
    // With no matching migration file, the result stays 1.
    int latest = 1; // the schema folder itself is version 1
    const QDir dir(m_dir + u"/migrations"_s);
    for (const QString& file : dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name)) {
        const auto m = kMigrationName.match(file);
        if (m.hasMatch())
            latest = std::max(latest, m.captured(1).toInt());
    }
    return latest;
}

int SchemaLoader::currentVersion(Database& db) const
{
    // COALESCE turns an empty table into 0, so every numbered migration counts as newer.
    return Query::scalar(db, u"SELECT COALESCE(MAX(versao), 0) FROM versao_schema"_s).toInt();
}

int SchemaLoader::migrate(Database& db) const
{
    // Desks started together after an upgrade would otherwise run the same migration twice;
    // the lock is the server's, named after the base, and the version is read under it.
    const QVariant travou =
        Query::scalar(db, u"SELECT GET_LOCK(CONCAT('tervano_migracao_', DATABASE()), 60)"_s);
    // GET_LOCK gives 1 once the lock is held; 0 after the wait and NULL on error both read as 0
    // here and refuse.
    if (travou.toInt() != 1)
        throw DbError(DbErrorKind::Other,
                      u"Outra estação está atualizando a base de dados; tente de novo em instantes."_s);
    // The release runs on every exit from migrate, including a throw from a migration.
    struct Libera
    {
        Database& db;
        ~Libera()
        {
            try {
                Query::scalar(db, u"SELECT RELEASE_LOCK(CONCAT('tervano_migracao_', DATABASE()))"_s);
            } catch (const DbError&) {
                // A lost connection has released the lock with itself.
            }
        }
    } libera{db};

    // Read only after the lock is held, so a desk that waited sees the versions the other desk
    // recorded.
    const int current = currentVersion(db);
    const QDir dir(m_dir + u"/migrations"_s);
    int ran = 0;
    for (const QString& file : dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name)) {
        const auto m = kMigrationName.match(file);
        if (!m.hasMatch() || m.captured(1).toInt() <= current)
            continue;
        // DDL commits on its own in MariaDB, so each migration is recorded right after it ran.
        runSqlFile(db, dir.filePath(file));
        Query::execute(db, u"INSERT INTO versao_schema (versao, aplicada_em) VALUES (:versao, NOW())"_s,
                       {{u":versao"_s, m.captured(1).toInt()}});
        // When a later migration throws, the earlier ones are already recorded, so the next run
        // resumes at the failed file.
        ++ran;
    }
    return ran;
}

void SchemaLoader::createCentralSchema(Database& db, const QString& publishedVersion) const
{
    runFolder(db, u"schema/central"_s);
    // The central seed scripts receive the published version as the named parameter :versao.
    runFolder(db, u"seed/central"_s, {{u"versao"_s, publishedVersion}});
}

bool SchemaLoader::isValidDatabaseName(const QString& name)
{
    // Only lower-case letters, digits and underscore, 1 to 64 of them, so no backtick or quote can
    // reach the pasted DDL.
    static const QRegularExpression re(u"^[a-z0-9_]{1,64}$"_s);
    return re.match(name).hasMatch();
}

void SchemaLoader::createDatabase(Database& server, const QString& name, bool replace)
{
    if (!isValidDatabaseName(name))
        throw DbError(DbErrorKind::Other, u"Nome de base de dados inválido: %1"_s.arg(name));
    // Without replace there is no IF NOT EXISTS, so an existing name makes CREATE fail and throw
    // DbError.
    if (replace)
        execPlain(server, u"DROP DATABASE IF EXISTS `%1`"_s.arg(name));
    execPlain(server, u"CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"_s.arg(name));
}

void SchemaLoader::dropDatabase(Database& server, const QString& name)
{
    if (!isValidDatabaseName(name))
        throw DbError(DbErrorKind::Other, u"Nome de base de dados inválido: %1"_s.arg(name));
    execPlain(server, u"DROP DATABASE IF EXISTS `%1`"_s.arg(name));
}

} // namespace tervano::db

#pragma once

#include <QString>
#include <QVariantMap>

namespace tervano::db {

class Database;

// Builds and brings forward the working and central databases from the SQL files the
// program ships (db/schema, db/seed, db/migrations under `resourceDir`).
class SchemaLoader
{
public:
    explicit SchemaLoader(QString resourceDir);

    // Creates every table of an empty working database and records it as up to date.
    void createWorkingSchema(Database& db) const;
    // First content: location 1, user 1, screens, permissions, states.
    void loadFirstContent(Database& db) const;
    // Runs the migrations newer than the recorded schema version; returns how many ran.
    int migrate(Database& db) const;
    int currentVersion(Database& db) const;
    int latestVersion() const;

    // The central configuration database with its published version row.
    void createCentralSchema(Database& db, const QString& publishedVersion) const;

    // Creates (or recreates, when `replace`) a database on the server the connection is on.
    static void createDatabase(Database& server, const QString& name, bool replace);
    static void dropDatabase(Database& server, const QString& name);
    // Database names are identifiers and cannot be bound; only this narrow form is accepted.
    static bool isValidDatabaseName(const QString& name);

private:
    void runFolder(Database& db, const QString& folder, const QVariantMap& params = {}) const;
    QString m_dir;
};

} // namespace tervano::db

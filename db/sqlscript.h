#pragma once

#include "db/query.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tervano::db {

class Database;

// Splits a file of SQL statements (separated by ';', with '--' and '#' line comments and
// /* */ blocks) into single statements, respecting quoted text.
QStringList splitSqlStatements(const QString& script);

// Runs every statement of a script file. Values a script needs (the program version, a
// password hash) are named parameters in the file and bound from `params`, never pasted in.
void runSqlFile(Database& db, const QString& path, const QVariantMap& params = {});

} // namespace tervano::db

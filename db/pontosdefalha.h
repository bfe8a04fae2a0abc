#pragma once

#include <QString>
#include <functional>

namespace tervano::db {

class Database;

// For tests of atomicity only: a routine called before every statement a Query executes and
// before every commit (with "COMMIT"), with the connection it runs on. A test breaks a
// multi-step write there, between any two of its statements, by killing that connection
// from another one or by throwing. The program never sets it.
namespace pontosdefalha {

using AntesDeExecutar = std::function<void(Database& conexao, const QString& sql)>;
void define(AntesDeExecutar rotina);
void chama(Database& conexao, const QString& sql);

} // namespace pontosdefalha
} // namespace tervano::db

#pragma once

#include <functional>
#include <QString>

namespace tervano::db {

class Database;

// For tests of atomicity only: a routine called before every statement a Query executes and
// before every commit (with "COMMIT"), with the connection it runs on. A test breaks a
// multi-step write there, between any two of its statements, by killing that connection
// from another one or by throwing, or holds it there while a second desk writes. The program
// never sets it.
namespace pontosdefalha {

using AntesDeExecutar = std::function<void(Database& conexao, const QString& sql)>;
void define(AntesDeExecutar rotina);
void chama(Database& conexao, const QString& sql);

// A named point between two steps of a write that no statement tells apart (the end of each
// slice of a long run): the routine hears `etapa` in place of a statement. Nothing happens
// unless a test defined a routine.
inline void marca(Database& conexao, const QString& etapa)
{
    chama(conexao, etapa);
}

} // namespace pontosdefalha
} // namespace tervano::db

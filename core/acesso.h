#pragma once

#include <QString>

namespace tervano::db {
class Database;
}

// Whether user key `usuario` may open the screen with code `codigoTela`, in any location.
// Database errors reach the caller as tervano::db::DbError.
bool FNCVerificaAcesso(tervano::db::Database& db, const QString& usuario, int codigoTela);

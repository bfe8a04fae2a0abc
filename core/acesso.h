#pragma once

#include <QString>

namespace tervano::db {
class Database;
}

// Whether user key `usuario` may open the screen with code `codigoTela`, in any location.
// Database errors reach the caller as tervano::db::DbError.
bool FNCVerificaAcesso(tervano::db::Database& db, const QString& usuario, int codigoTela);

namespace tervano {

// The five list-screen flags of a user's first permission row for a screen (all false when
// there is none), read with the same "first row" rule as the access check.
struct PermissoesTela
{
    bool novo = false;
    bool alterar = false;
    bool excluir = false;
    bool imprimir = false;
    bool pesquisar = false;
};

PermissoesTela permissoesTela(db::Database& db, const QString& usuario, int codigoTela);

} // namespace tervano

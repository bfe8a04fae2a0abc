#pragma once

#include "db/connectionsettings.h"

#include <QString>

// The server-side operations of tervano-setup that a club runs on its database server:
// backup and restore of a base, and the account its desks connect with.
namespace tervano::setup {

// Dumps `base` (the full database name) into `arquivo` with the server's own dump tool, in
// one consistent snapshot while desks keep working. The file is written beside its final
// name and renamed only when the dump finished, readable by its owner only.
void backup(const db::ConnectionSettings& servidor, const QString& base, const QString& arquivo);

// Loads a dump into `base`. A base that exists and holds tables is overwritten only with
// `substituir`; the dump is loaded into a scratch base first, so a failed restore leaves
// the base as it was.
void restore(const db::ConnectionSettings& servidor, const QString& base, const QString& arquivo,
             bool substituir);

// Creates (or updates) the account the desks use: data access to `base`, temporary tables
// for the reports, the structure changes a newer program version applies on start, and
// reading the central configuration base; nothing on the server as a whole.
void criaUsuarioMesa(const db::ConnectionSettings& servidor, const QString& base, const QString& login,
                     const QString& senha, const QString& origem);

// The grants criaUsuarioMesa gives, as the server writes them, for the documentation.
QStringList permissoesMesa(const db::ConnectionSettings& servidor, const QString& base, const QString& login,
                           const QString& origem);

} // namespace tervano::setup

#pragma once

#include "core/opcaolookup.h"

#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano {

// The three address look-ups every record with an address offers: states, the cities of a
// state and the neighbourhoods of a city (all of them while the level above is open).
class EnderecoStore
{
public:
    explicit EnderecoStore(db::Database& db) : m_db(db) {}

    OpcoesLookup estados() const;
    // Every city when `idEstado` is empty.
    OpcoesLookup cidades(const QString& idEstado) const;
    // Every neighbourhood when `idCidade` is empty.
    OpcoesLookup bairros(const QString& idCidade) const;

private:
    db::Database& m_db;
};

} // namespace tervano

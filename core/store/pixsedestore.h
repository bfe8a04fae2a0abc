#pragma once

#include "core/money.h"
#include "core/pixbrcode.h"
#include "core/session.h"

#include <optional>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano::pix {

// The active location's PIX receiver. Without a key the location prints no PIX code.
struct DadosPixSede
{
    QString chave;  // as the code carries it; empty: no PIX
    QString nome;   // empty: the location's name
    QString cidade; // empty: the location's city
};

class PixSedeStore
{
public:
    PixSedeStore(db::Database& db, const Session& sessao);

    DadosPixSede carrega() const;
    // An empty key removes the location's PIX; any other must be a valid key of some kind
    // (Recusa "Chave PIX inválida" otherwise). The name and city are kept as typed, cut.
    void grava(const DadosPixSede& dados);

    // The location's receiver as the codes print it (the name and city filled from the
    // location when left empty); nothing when the location has no key.
    std::optional<Cobranca> recebedor() const;
    // The code of one payment of `valor` identified by `txid` (the installment's bar code),
    // or an empty text when the location has no key.
    QString payload(Money valor, const QString& txid) const;

private:
    db::Database& m_db;
    const Session& m_sessao;
};

} // namespace tervano::pix

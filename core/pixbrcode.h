#pragma once

#include "core/money.h"

#include <optional>
#include <QByteArray>
#include <QString>

namespace tervano::pix {

// The kinds of key a PIX receiver can have; each is written into the code in one form only.
enum class TipoChave
{
    Cpf,
    Cnpj,
    Email,
    Telefone,
    Aleatoria
};

// The key as the code carries it ("12345678909", "+5511987654321", "fulano@exemplo.com.br",
// a lower-case random key) and its kind; nothing when what was typed is no valid key of any
// kind (wrong check digits, an e-mail without domain, a phone without area code ...).
struct Chave
{
    TipoChave tipo;
    QString texto;
};
std::optional<Chave> interpretaChave(const QString& digitada);

// What a static PIX code of one payment holds.
struct Cobranca
{
    QString chave;  // as typed; normalised by interpretaChave
    QString nome;   // the receiver: accents removed, upper case, at most 25 characters
    QString cidade; // the receiver's city: the same, at most 15 characters
    Money valor;    // zero: the payer types the amount
    QString txid;   // letters and digits, at most 25; empty: "***"
};

// The code's text (the "copia e cola"): EMV fields of the Central Bank's BR Code ending in
// the CRC16 of everything before it. Throws std::invalid_argument for a key that is no valid
// key, or a negative amount.
QString payload(const Cobranca& cobranca);

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF), as the code's last field carries it.
quint16 crc16(const QByteArray& dados);

} // namespace tervano::pix

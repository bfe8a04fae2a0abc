#pragma once

#include <QString>
#include <QtGlobal>

namespace tervano {

// The program's scrambling key: the stored database name and the scrambled texts of the
// settings file are all made with it.
inline constexpr quint16 kChaveCodificacao = 0xA71D;

// The two constants of the state update. Changing any of the three makes every stored
// scrambled text unreadable. An odd multiplier makes each step of the state one-to-one.
inline constexpr quint16 kMultiplicador = 0x9E37;
inline constexpr quint16 kAdicional = 0x3C6F;

} // namespace tervano

// `texto` scrambled with `chave` into upper-case hexadecimal, two digits per UTF-8 byte.
// This hides a value from a casual reader; it is not encryption.
QString FNCCodifica(const QString& texto, quint16 chave);

// The inverse of FNCCodifica. Never fails: text that is not hexadecimal gives an empty text.
QString FNCDecodifica(const QString& texto, quint16 chave);

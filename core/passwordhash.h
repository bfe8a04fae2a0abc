#pragma once

#include <QString>

namespace tervano {

// Passwords are kept as libsodium Argon2id hash strings, never in a form that gives them back.

// Longest password a user may choose or type: the login box, the password change, the user
// record and the server tool's first user all hold to it.
inline constexpr int kTamanhoMaximoSenha = 10;

// A new hash with a random salt: two hashes of one password differ.
QString hashPassword(const QString& password);

// Whether `password` produced `hash`; false for an empty or malformed hash.
bool verifyPassword(const QString& password, const QString& hash);

// Whether `hash` was made with other limits than today's (or is not a hash at all), so the
// next successful login should store a fresh one.
bool needsRehash(const QString& hash);

} // namespace tervano

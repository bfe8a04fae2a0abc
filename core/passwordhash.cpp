#include "core/passwordhash.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace tervano {

namespace {

void ensureSodium()
{
    // A function-local static is initialised once even when threads race for it.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The password's bytes, wiped when no longer needed so they do not linger in freed memory.
class SecretBytes
{
public:
    explicit SecretBytes(const QString& text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), static_cast<size_t>(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// The hash as libsodium wants it, or empty when it cannot be one (too long to be valid).
QByteArray hashBytes(const QString& hash)
{
    const QByteArray bytes = hash.toLatin1();
    return bytes.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES) ? bytes : QByteArray();
}

} // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const SecretBytes secret(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& password, const QString& hash)
{
    ensureSodium();
    const QByteArray stored = hashBytes(hash);
    if (stored.isEmpty())
        return false;
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.data(), secret.size()) == 0;
}

bool needsRehash(const QString& hash)
{
    ensureSodium();
    const QByteArray stored = hashBytes(hash);
    if (stored.isEmpty())
        return true;
    // 0 means current; 1 other limits; -1 not a valid hash string.
    return crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

} // namespace tervano

/*
 * Checks the password helpers, which write argon2id strings. A hash verifies only its own
 * password, and each call gives a different text. Malformed or cut text never verifies, and
 * needsRehash flags anything not made with the current limits.
 */
#include "core/passwordhash.h"

#include <sodium.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PasswordHash, VerifiesOnlyTheHashedPassword)
{
    // An empty password and accented letters are hashed too. The lower-case check below runs only
    // where lowering changes the text.
    const QString passwords[] = {u"SENHA123"_s, u"ção ÁVILA"_s, u""_s};
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const QString hash = tervano::hashPassword(password);
        EXPECT_TRUE(hash.startsWith(u"$argon2id$"_s));
        if (!password.isEmpty()) {
            EXPECT_FALSE(hash.contains(password));
        }
        EXPECT_TRUE(tervano::verifyPassword(password, hash));
        EXPECT_FALSE(tervano::verifyPassword(password + u"x"_s, hash));
        if (password != password.toLower()) {
            EXPECT_FALSE(tervano::verifyPassword(password.toLower(), hash));
        }
        EXPECT_FALSE(tervano::needsRehash(hash));
    }
}

TEST(PasswordHash, TwoHashesOfOnePasswordDifferAndBothVerify)
{
    const QString first = tervano::hashPassword(u"SENHA123"_s);
    const QString second = tervano::hashPassword(u"SENHA123"_s);
    // Equal passwords giving different texts shows each call draws its own salt.
    EXPECT_NE(first, second);
    EXPECT_TRUE(tervano::verifyPassword(u"SENHA123"_s, first));
    EXPECT_TRUE(tervano::verifyPassword(u"SENHA123"_s, second));
    EXPECT_FALSE(tervano::verifyPassword(u"senha123"_s, first));
}

TEST(PasswordHash, EmptyOrMalformedHashesNeverVerify)
{
    const QString valid = tervano::hashPassword(u"SENHA123"_s);
    const QString malformed[] = {u""_s, u"SENHA123"_s, u"$argon2id$"_s,
                                 // A scrambled text of the old kind is not a hash either.
                                 u"5A3C9F11"_s, valid + QString(200, u'A')};
    for (const QString& hash : malformed) {
        SCOPED_TRACE(hash.toStdString());
        EXPECT_FALSE(tervano::verifyPassword(u"SENHA123"_s, hash));
        // Any text needsRehash cannot read as a current hash is reported as needing one.
        EXPECT_TRUE(tervano::needsRehash(hash));
    }
    // Cut short, the limits may still read as today's, but nothing can match it.
    EXPECT_FALSE(tervano::verifyPassword(u"SENHA123"_s, valid.left(valid.size() - 5)));
}

TEST(PasswordHash, HashWithOtherLimitsNeedsRehashButStillVerifies)
{
    // Builds a hash directly with libsodium's minimum operation and memory limits, so it differs
    // from hashPassword output only in its limits. It must still verify while needsRehash asks for
    // it to be redone.
    ASSERT_GE(sodium_init(), 0);
    char weak[crypto_pwhash_STRBYTES];
    const QByteArray password = QByteArrayLiteral("SENHA123");
    ASSERT_EQ(crypto_pwhash_str(weak, password.constData(), static_cast<unsigned long long>(password.size()),
                                crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
              0);
    const QString hash = QString::fromLatin1(weak);
    EXPECT_TRUE(tervano::verifyPassword(u"SENHA123"_s, hash));
    EXPECT_TRUE(tervano::needsRehash(hash));
}

} // namespace

/*
 * Checks the reversible text scrambling. FNCCodifica turns text into UTF-8 bytes, mixes each byte
 * with a 16-bit state seeded from a key, and writes two upper-case hex digits per byte;
 * FNCDecodifica undoes it. The tests run several keys over one fixed set of texts and compare
 * against an independent rewrite of the steps. They also check how malformed hex input is handled.
 */
#include "core/scrambling.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Edge keys with an empty high or low byte, all bits set, or only the top bit set, next to the
// real key.
const quint16 kKeys[] = {tervano::kChaveCodificacao, 0, 1, 0x00FF, 0x8000, 0xFFFF, 12345};

QStringList sampleTexts()
{
    QStringList texts{u""_s,
                      u"academia"_s,
                      u"SENHA123"_s,
                      u"ação çé ÁVILA ñ"_s,
                      u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s,
                      u"emoji 🥋 faixa"_s,
                      QString(1, QChar(0))};
    // A fixed seed gives the same texts on every run. Characters stay below 0xD7FF, outside the
    // surrogate range, so each is a whole code point and survives the UTF-8 round trip.
    QRandomGenerator random(1234);
    for (int i = 0; i < 200; ++i) {
        QString text;
        const int length = random.bounded(0, 40);
        for (int j = 0; j < length; ++j)
            text += QChar(static_cast<char16_t>(random.bounded(0x20, 0xD7FF)));
        texts << text;
    }
    return texts;
}

TEST(Codifica, DecodificaGivesBackEveryTextUnderEveryKey)
{
    for (quint16 key : kKeys) {
        for (const QString& text : sampleTexts()) {
            SCOPED_TRACE(u"key %1, text %2"_s.arg(key).arg(text).toStdString());
            const QString scrambled = FNCCodifica(text, key);
            ASSERT_EQ(FNCDecodifica(scrambled, key), text);
            // Lower-case hexadecimal reads the same.
            ASSERT_EQ(FNCDecodifica(scrambled.toLower(), key), text);
        }
    }
}

TEST(Codifica, WritesTwoUpperCaseHexDigitsPerUtf8Byte)
{
    static const QRegularExpression upperHex(u"^[0-9A-F]*$"_s);
    for (const QString& text : sampleTexts()) {
        SCOPED_TRACE(text.toStdString());
        const QString scrambled = FNCCodifica(text, tervano::kChaveCodificacao);
        EXPECT_EQ(scrambled.size(), 2 * text.toUtf8().size());
        EXPECT_TRUE(upperHex.match(scrambled).hasMatch());
    }
}

// The steps written out once more on plain integers, so that both routines getting the
// state update wrong in the same way (for instance feeding the plain byte into it) shows up.
QString referenceScramble(const QByteArray& bytes, unsigned key, unsigned multiplier, unsigned addend)
{
    QString out;
    unsigned state = key;
    for (char ch : bytes) {
        // Only the state's high byte is mixed in: with key 0x1200 and 'A' (0x41), the first output
        // is 0x41 ^ 0x12 = 0x53. The next state adds the scrambled byte and is kept to 16 bits.
        const unsigned scrambled = (static_cast<unsigned char>(ch) ^ (state / 256)) & 0xFF;
        out += u"%1"_s.arg(scrambled, 2, 16, QChar(u'0')).toUpper();
        state = ((scrambled + state) * multiplier + addend) % 65536;
    }
    return out;
}

TEST(Codifica, FollowsTheScramblingStepsByteByByte)
{
    // The first byte depends on the key alone: XOR with the key's high byte.
    EXPECT_EQ(FNCCodifica(u"A"_s, 0x1200), u"53"_s);
    EXPECT_EQ(FNCCodifica(u"A"_s, 0x00FF), u"41"_s);
    for (quint16 key : kKeys) {
        for (const QString& text : sampleTexts()) {
            SCOPED_TRACE(u"key %1, text %2"_s.arg(key).arg(text).toStdString());
            ASSERT_EQ(FNCCodifica(text, key),
                      referenceScramble(text.toUtf8(), key, tervano::kMultiplicador, tervano::kAdicional));
        }
    }
}

TEST(Decodifica, InvalidPairsGiveEmptyTextAndAnOddLastCharacterIsIgnored)
{
    const QString scrambled = FNCCodifica(u"academia"_s, tervano::kChaveCodificacao);
    // Any pair that is not two hexadecimal digits gives an empty result for the whole text, signs,
    // spaces and non-ASCII letters included.
    const QString invalid[] = {u"G0"_s,
                               u"0G"_s,
                               scrambled.left(4) + u"ZZ"_s + scrambled.mid(6),
                               scrambled.left(6) + u" 1"_s,
                               u"BASE DE DADOS"_s,
                               u"-1"_s,
                               u"ÁB"_s};
    for (const QString& text : invalid) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(FNCDecodifica(text, tervano::kChaveCodificacao), QString());
    }
    // A lone trailing character is dropped, hex digit or not, and a single character alone gives
    // empty text.
    EXPECT_EQ(FNCDecodifica(scrambled + u"7"_s, tervano::kChaveCodificacao), u"academia"_s);
    EXPECT_EQ(FNCDecodifica(scrambled + u"X"_s, tervano::kChaveCodificacao), u"academia"_s);
    EXPECT_EQ(FNCDecodifica(u"7"_s, tervano::kChaveCodificacao), QString());
    // The wrong key never gives the text back, and never fails either.
    EXPECT_NE(FNCDecodifica(scrambled, tervano::kChaveCodificacao ^ 0x0101), u"academia"_s);
}

} // namespace

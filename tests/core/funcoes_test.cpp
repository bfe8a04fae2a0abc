/*
 * Unit tests for the helpers in core/funcoes.h, none of which needs a database. They cover money
 * text for SQL, the EAN-13 check digit, age in years, zero padding, the accent table, seconds
 * between two moments, and version text. FNCVersaoSistema is compared with the build's
 * TERVANO_VERSION.
 */
#include "core/conversionerror.h"
#include "core/funcoes.h"

#include "tervano_version.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// "1.234,56" loses its dots to become "1234,56", then the comma turns into a dot: "1234.56". Empty
// text stays empty.
TEST(ValorSQL, DropsThousandsDotsAndTurnsTheCommaIntoADot)
{
    const struct
    {
        QString typed;
        QString sql;
    } cases[] = {
        {u"1.234,56"_s, u"1234.56"_s},
        {u"1.234.567,8"_s, u"1234567.8"_s},
        {u"50"_s, u"50"_s},
        {u"0,05"_s, u"0.05"_s},
        {u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(FNCValorSQL(c.typed), c.sql);
    }
}

// The expected digit follows the EAN-13 rule. For 400638133393, weights 1,3,1,3… give a sum of 89,
// and 10 - 9 = 1, the code's last digit.
TEST(DigitoVerificador, GivesTheThirteenthDigitOfRealEan13Codes)
{
    const QString codes[] = {
        u"4006381333931"_s, u"7891000315507"_s, u"5901234123457"_s, u"9780306406157"_s,
        u"7896004006482"_s, u"7891910000197"_s, u"0000000000000"_s,
    };
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(FNCDigitoVerificador(code.left(12)), code.right(1));
        // Only the first twelve characters count, whatever follows them.
        EXPECT_EQ(FNCDigitoVerificador(code), code.right(1));
    }
}

// A non-digit anywhere in the first twelve characters, or fewer than twelve characters, throws.
TEST(DigitoVerificador, RefusesNonDigitsAndShortTextAsConversionErrors)
{
    const QString bad[] = {u"12345678901X"_s, u"A23456789012"_s, u"12345 789012"_s, u"12345678901"_s, u""_s};
    for (const QString& text : bad) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(FNCDigitoVerificador(text), tervano::ConversionError);
    }
}

// Only the years are subtracted. 31/12/2010 to 01/01/2022 gives 12, though the second date is a
// day short of the twelfth anniversary after that. A negative difference wraps modulo 65536, so
// 2022 - 2023 gives 65535 and 2020 - 2030 gives 65526.
TEST(CalculaIdade, SubtractsYearsOnSixteenUnsignedBits)
{
    const struct
    {
        QString first;
        QString second;
        int age;
    } cases[] = {
        {u"31/12/2010"_s, u"01/01/2022"_s, 12},
        {u"01/01/2010"_s, u"31/12/2010"_s, 0},
        {u"29/02/2000"_s, u"28/02/2021"_s, 21},
        // A first year later than the second wraps around.
        {u"01/01/2023"_s, u"31/12/2022"_s, 65535},
        {u"15/06/2030"_s, u"15/06/2020"_s, 65536 - 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.first + u" -> "_s + c.second).toStdString());
        EXPECT_EQ(FNCCalculaIdade(c.first, c.second), c.age);
    }
}

TEST(CalculaIdade, RefusesTextThatIsNoDate)
{
    EXPECT_THROW(FNCCalculaIdade(u"31/02/2010"_s, u"01/01/2022"_s), tervano::ConversionError);
    EXPECT_THROW(FNCCalculaIdade(u"01/01/2010"_s, u"  /  /    "_s), tervano::ConversionError);
}

// A width at or below the text's length, zero or negative returns the text unchanged; nothing is
// ever cut.
TEST(CompletaZeros, PadsOnTheLeftUpToTheWidthOnly)
{
    const struct
    {
        QString text;
        int width;
        QString padded;
    } cases[] = {
        {u"123"_s, 6, u"000123"_s},    {u"1234567"_s, 6, u"1234567"_s},
        {u"123456"_s, 6, u"123456"_s}, {u""_s, 4, u"0000"_s},
        {u"7"_s, 0, u"7"_s},           {u"7"_s, -3, u"7"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.width));
        EXPECT_EQ(FNCCompletaZeros(c.text, c.width), c.padded);
    }
}

// The table covers these lower- and upper-case vowels, ç and ü, and turns º and ª into ".".
// Letters such as è, î, ñ and È pass through unchanged.
TEST(RemoveAcentos, ReplacesExactlyTheCharactersOfTheTable)
{
    const struct
    {
        QString text;
        QString plain;
    } cases[] = {
        {u"AÇÃO"_s, u"ACAO"_s},
        {u"1º"_s, u"1."_s},
        {u"2ª TURMA"_s, u"2. TURMA"_s},
        {u"àâêôûãõáéíóúçü"_s, u"aaeouaoaeioucu"_s},
        {u"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ"_s, u"AAEOUAOAEIOUCU"_s},
        // Letters outside the table stay as they are.
        {u"èìòùîñÈÑ"_s, u"èìòùîñÈÑ"_s},
        {u"D'ÁVILA - Nº 5"_s, u"D'AVILA - N. 5"_s},
        {u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FNCRemoveAcentos(c.text), c.plain);
    }
}

TEST(SegundosEntre, CountsWholeSecondsFromTheSecondToTheFirst)
{
    // b sits half a second into 23:59:50, so the offsets test truncation and crossing midnight.
    const QDateTime b(QDate(2022, 3, 28), QTime(23, 59, 50, 500));
    const struct
    {
        qint64 msecsAfterB;
        qint64 seconds;
    } cases[] = {
        {0, 0},
        {999, 0},
        {1000, 1},
        {90'999, 90},
        // Across midnight and whole days.
        {2 * 86'400'000LL + 5'500, 2 * 86'400 + 5},
        // The first moment before the second counts down.
        {-1'500, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msecsAfterB);
        EXPECT_EQ(FNCSegundosEntre(b.addMSecs(c.msecsAfterB), b), c.seconds);
    }
}

TEST(Versao, SystemVersionIsTheBuildsProjectVersion)
{
    EXPECT_EQ(FNCVersaoSistema(), QString::fromLatin1(TERVANO_VERSION));
}

// The digits are joined as text, so "2.5.10" gives 2510 and "2.6.0" gives 260. Empty text or any
// non-numeric part gives 0.
TEST(Versao, NumberJoinsTheDigitsWithoutDots)
{
    const struct
    {
        QString version;
        int number;
    } cases[] = {
        {u"2.5.7"_s, 257}, {u"2.5.10"_s, 2510}, {u"2.6.0"_s, 260}, {u"1.0.0"_s, 100},
        {u""_s, 0},        {u"abc"_s, 0},       {u"2.5.x"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        EXPECT_EQ(FNCVersaoNumero(c.version), c.number);
    }
    // The comparison the start-up makes: a published 2.5.10 counts as newer than 2.6.0.
    EXPECT_GT(FNCVersaoNumero(u"2.5.10"_s), FNCVersaoNumero(u"2.6.0"_s));
}

} // namespace

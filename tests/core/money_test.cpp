/*
 * Checks the money type that keeps amounts as a whole count of cents. It reads Brazilian typed
 * text and database values into that count, writes it back as SQL text and through display
 * patterns, and does exact sums and percentages on it. Each table-driven test runs its cases under
 * SCOPED_TRACE, so a failure names the input behind it. The text test also reads every shown value
 * back through parse and fromVariant, so formatting and parsing must stay inverse to each other.
 */
#include "core/conversionerror.h"
#include "core/money.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;
using tervano::Money;

namespace {

// Shorthand so the tables read as cent counts: cents(123450) is 1.234,50.
Money cents(qint64 value)
{
    return Money::fromCents(value);
}

// Dots group thousands and the comma marks decimals. An optional R$ is accepted with a normal
// space, a non-breaking space or none, with a sign before or after it. "1.234" alone is read as
// 1234 reais, which is 123400 cents, and ",5" as 50 cents.
TEST(MoneyParse, ReadsBrazilianTypedAmounts)
{
    const struct
    {
        QString text;
        qint64 cents;
    } cases[] = {
        {u"1.234,56"_s, 123456},
        {u"1234,56"_s, 123456},
        {u"50"_s, 5000},
        {u"R$ 1.234,50"_s, 123450},
        {u"R$1.234,50"_s, 123450},
        {u"R$\u00a01.234,50"_s, 123450},
        {u"-3,5"_s, -350},
        {u" 0,05 "_s, 5},
        {u"-R$ 1.234,50"_s, -123450},
        {u"R$ -2,00"_s, -200},
        {u"1.234.567,89"_s, 123456789},
        {u"1.234"_s, 123400},
        {u"0"_s, 0},
        {u"-0,00"_s, 0},
        {u",5"_s, 50},
        {u"+7,01"_s, 701},
        {u"999999999999999,99"_s, 99999999999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto money = Money::parse(c.text);
        ASSERT_TRUE(money.has_value());
        EXPECT_EQ(money->cents(), c.cents);
    }
}

// These inputs are all refused: more than two decimals, a dot used as decimal point, doubled or
// trailing signs, spaces inside digits, a trailing comma, exponents and groups not of three. The
// sixteen-digit integer is also refused, although fifteen integer digits with two decimals pass.
TEST(MoneyParse, RefusesJunkAndMoreThanTwoDecimals)
{
    const QString junk[] = {
        u""_s,      u"   "_s,   u"abc"_s,     u"R$"_s,        u"-"_s,
        u"1,234"_s, u"1,2,3"_s, u"12.34"_s,   u"1.23,45"_s,   u"1234.56"_s,
        u"--5"_s,   u"+-5"_s,   u"- R$ -5"_s, u"5-"_s,        u"1 234,00"_s,
        u"50,"_s,   u"1,5x"_s,  u"1e3"_s,     u"1.2345,00"_s, u"9999999999999999"_s,
    };
    for (const QString& text : junk) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(Money::parse(text).has_value());
    }
}

TEST(MoneyFromVariant, ReadsDecimalTextExactlyAndRoundsDoubles)
{
    const struct
    {
        QVariant value;
        qint64 cents;
    } cases[] = {
        {QVariant(u"1234.56"_s), 123456},
        {QVariant(QByteArrayLiteral("1234.56")), 123456},
        {QVariant(u"-0.05"_s), -5},
        {QVariant(u"12"_s), 1200},
        {QVariant(u"0.1"_s), 10},
        {QVariant(u"2.345"_s), 235},
        {QVariant(u"-2.345"_s), -235},
        {QVariant(u"90071992547409.93"_s), 9007199254740993}, // beyond a double's precision
        {QVariant(1234.56), 123456},
        {QVariant(0.1 + 0.2), 30},
        {QVariant(-2.5), -250},
        {QVariant(7), 700},
        {QVariant(), 0},
        {QVariant(QMetaType(QMetaType::QString)), 0},
        {QVariant(QMetaType(QMetaType::Double)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(Money::fromVariant(c.value).cents(), c.cents);
    }
    // Text in the typed comma form, or with no digits, throws instead of being taken as zero.
    EXPECT_THROW(Money::fromVariant(QVariant(u"abc"_s)), tervano::ConversionError);
    EXPECT_THROW(Money::fromVariant(QVariant(u"1,50"_s)), tervano::ConversionError);
    EXPECT_THROW(Money::fromVariant(QVariant(u"-"_s)), tervano::ConversionError);
}

TEST(MoneyText, SqlTextAndDisplayPatterns)
{
    const struct
    {
        qint64 cents;
        QString sql;
        QString reais;
        QString plain;   // "##0.00"
        QString grouped; // "##,##0.00"
        QString printfN; // "%2.2n"
    } cases[] = {
        {123450, u"1234.50"_s, u"R$ 1.234,50"_s, u"1234,50"_s, u"1.234,50"_s, u"1.234,50"_s},
        {-123450, u"-1234.50"_s, u"-R$ 1.234,50"_s, u"-1234,50"_s, u"-1.234,50"_s, u"-1.234,50"_s},
        {5, u"0.05"_s, u"R$ 0,05"_s, u"0,05"_s, u"0,05"_s, u"0,05"_s},
        {-5, u"-0.05"_s, u"-R$ 0,05"_s, u"-0,05"_s, u"-0,05"_s, u"-0,05"_s},
        {0, u"0.00"_s, u"R$ 0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s},
        {100000000, u"1000000.00"_s, u"R$ 1.000.000,00"_s, u"1000000,00"_s, u"1.000.000,00"_s,
         u"1.000.000,00"_s},
        {99900, u"999.00"_s, u"R$ 999,00"_s, u"999,00"_s, u"999,00"_s, u"999,00"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cents);
        const Money money = cents(c.cents);
        EXPECT_EQ(money.toSqlText(), c.sql);
        EXPECT_EQ(money.toReais(), c.reais);
        // The %2.2m pattern must give exactly what toReais gives: R$, a space, and any minus sign
        // in front.
        EXPECT_EQ(money.format(u"%2.2m"_s), c.reais);
        EXPECT_EQ(money.format(u"##0.00"_s), c.plain);
        EXPECT_EQ(money.format(u"##,##0.00"_s), c.grouped);
        EXPECT_EQ(money.format(u"%2.2n"_s), c.printfN);
        // What is shown reads back as the same amount.
        EXPECT_EQ(Money::parse(c.reais), money);
        EXPECT_EQ(Money::fromVariant(c.sql), money);
    }
}

// Patterns with fewer decimals round half away from zero. Under "#,##0", 123450 cents is 1234,50
// and shows as 1.235, while 123449 drops to 1.234. -49 cents rounds to zero and shows no sign.
// "#.##" drops the leading zero and "%12.2m" pads on the left to twelve characters. A pattern with
// no placeholders, or an empty one, throws.
TEST(MoneyText, OtherPatternsRoundHalfAwayFromZero)
{
    const struct
    {
        qint64 cents;
        QString pattern;
        QString text;
    } cases[] = {
        {123450, u"#,##0"_s, u"1.235"_s},    {123449, u"#,##0"_s, u"1.234"_s},
        {-123450, u"#,##0"_s, u"-1.235"_s},  {-49, u"0"_s, u"0"_s},
        {123450, u"0.0"_s, u"1234,5"_s},     {123450, u"0.##"_s, u"1234,5"_s},
        {123400, u"0.##"_s, u"1234"_s},      {5, u"#.##"_s, u",05"_s},
        {5, u"000.00"_s, u"000,05"_s},       {123450, u"%12.2m"_s, u" R$ 1.234,50"_s},
        {123456, u"%.3n"_s, u"1.234,560"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.pattern + u" "_s + QString::number(c.cents)).toStdString());
        EXPECT_EQ(cents(c.cents).format(c.pattern), c.text);
    }
    EXPECT_THROW(cents(1).format(u"R$ #"_s), std::invalid_argument);
    EXPECT_THROW(cents(1).format(u""_s), std::invalid_argument);
}

TEST(MoneyArithmetic, SumsCompareAndScaleExactly)
{
    const Money a = cents(123450);
    const Money b = cents(-2505);
    EXPECT_EQ(a + b, cents(120945));
    EXPECT_EQ(a - b, cents(125955));
    EXPECT_EQ(-a, cents(-123450));
    EXPECT_EQ(b * 3, cents(-7515));
    EXPECT_LT(b, a);
    EXPECT_GT(a, Money());
    Money total;
    for (int i = 0; i < 10; ++i)
        total += cents(10); // ten times 0,10 is exactly 1,00, unlike doubles
    EXPECT_EQ(total, cents(100));
    total -= cents(100);
    EXPECT_EQ(total, Money());
}

// The rate is itself a Money, so 250 cents means 2,50 %. So 1050 x 250 / 10000 is 26,25, giving
// 26, and 123456 x -1000 / 10000 is -12345,6, giving -12346.
TEST(MoneyArithmetic, PercentRoundsHalfAwayFromZero)
{
    const struct
    {
        qint64 base;
        qint64 rate; // per cent, two decimals: 250 = 2,50 %
        qint64 result;
    } cases[] = {
        {10000, 200, 200},  {1050, 250, 26}, // 26,25 -> 26
        {10, 500, 1},       {-10, 500, -1},  // half a cent rounds away from zero
        {3333, 3333, 1111}, {0, 1000, 0},    {19999, 10000, 19999}, {123456, -1000, -12346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " x " + std::to_string(c.rate));
        EXPECT_EQ(Money::percent(cents(c.base), cents(c.rate)), cents(c.result));
    }
    // scaled(n, d) multiplies by n/d and rounds: 100 x 1/3 is 33,33, giving 33, and 100 x 2/3 is
    // 66,67, giving 67. A zero divisor throws, and so does a product beyond qint64.
    EXPECT_EQ(cents(100).scaled(1, 3), cents(33));
    EXPECT_EQ(cents(100).scaled(2, 3), cents(67));
    EXPECT_THROW(cents(1).scaled(1, 0), std::invalid_argument);
    EXPECT_THROW(cents(std::numeric_limits<qint64>::max() / 2).scaled(3, 1), std::overflow_error);
}

} // namespace

/*
 * Tests the tervano date and text helpers. parseScreenDate accepts only dd/MM/yyyy, allowing
 * spaces around it. toScreenDate, toSqlDateText and toSqlDateTimeText write dates out. monthStep
 * finds the nth due date from a first one. toStoredText and toUpperTyped upper-case typed text,
 * and the stored form also loses accents.
 */
#include "core/dates.h"
#include "core/textrules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ScreenDate, ParsesStrictDdMmYyyyOnly)
{
    const struct
    {
        QString text;
        // Since null marks a refusal, no accepted case can expect QDate().
        QDate date; // null: refused
    } cases[] = {
        {u"28/03/2022"_s, QDate(2022, 3, 28)},
        {u"29/02/2024"_s, QDate(2024, 2, 29)},
        {u"01/01/0001"_s, QDate(1, 1, 1)},
        {u" 28/03/2022 "_s, QDate(2022, 3, 28)},
        {u"29/02/2023"_s, QDate()},
        {u"31/04/2022"_s, QDate()},
        {u"00/01/2022"_s, QDate()},
        {u"01/13/2022"_s, QDate()},
        {u"  /  /    "_s, QDate()},
        {u""_s, QDate()},
        {u"1/1/2022"_s, QDate()},
        {u"28/03/22"_s, QDate()},
        {u"28-03-2022"_s, QDate()},
        {u"2022/03/28"_s, QDate()},
        {u"28/03/2022x"_s, QDate()},
        {u"28/03/0000"_s, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parsed = tervano::parseScreenDate(c.text);
        if (c.date.isNull()) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            // ASSERT stops the case before *parsed is read from an empty optional.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, c.date);
        }
    }
}

TEST(ScreenDate, TextFormsForScreenAndSql)
{
    EXPECT_EQ(tervano::toScreenDate(QDate(2022, 3, 5)), u"05/03/2022"_s);
    EXPECT_EQ(tervano::toScreenDate(QDate()), QString());
    EXPECT_EQ(tervano::toSqlDateText(QDate(2022, 3, 28)), u"2022/03/28"_s);
    // The milliseconds are dropped, not rounded: 14:05:09.999 is written as 14:05:09.
    EXPECT_EQ(tervano::toSqlDateTimeText(QDateTime(QDate(2022, 3, 28), QTime(14, 5, 9, 999))),
              u"2022/03/28 14:05:09"_s);
}

// Each due date comes from the first date and n, not from the one before. From 31 Jan 2023, n = 1
// gives 28 Feb and n = 2 gives 31 Mar, back on the 31st rather than 28 Mar. n = 13 lands on 29 Feb
// 2024, and n = -1 steps back a month.
TEST(MonthStep, KeepsTheFirstDueDaysDayAndClampsToTheMonthsEnd)
{
    const struct
    {
        QDate first;
        int n;
        QDate due;
    } cases[] = {
        {QDate(2023, 1, 31), 0, QDate(2023, 1, 31)},  {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
        {QDate(2023, 1, 31), 2, QDate(2023, 3, 31)},  {QDate(2023, 1, 31), 3, QDate(2023, 4, 30)},
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},  {QDate(2023, 11, 30), 3, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), 12, QDate(2025, 2, 28)}, {QDate(2023, 12, 15), 1, QDate(2024, 1, 15)},
        {QDate(2023, 3, 31), -1, QDate(2023, 2, 28)}, {QDate(2023, 1, 31), 13, QDate(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.first.toString(Qt::ISODate) + u" + "_s + QString::number(c.n)).toStdString());
        EXPECT_EQ(tervano::monthStep(c.first, c.n), c.due);
    }
}

// The stored form drops accents and turns ª and º into "."; the upper form keeps them. È and Ñ
// keep their accent in both forms.
TEST(TextRules, StoredTextIsUpperCaseWithoutAccents)
{
    const struct
    {
        QString typed;
        QString stored;
        QString upper;
    } cases[] = {
        {u"d'ávila"_s, u"D'AVILA"_s, u"D'ÁVILA"_s},
        {u"ção"_s, u"CAO"_s, u"ÇÃO"_s},
        {u"1ª turma"_s, u"1. TURMA"_s, u"1ª TURMA"_s},
        {u"2º"_s, u"2."_s, u"2º"_s},
        {u"joão müller"_s, u"JOAO MULLER"_s, u"JOÃO MÜLLER"_s},
        // Upper-case letters outside the accent table keep their accent.
        {u"josé è ñ"_s, u"JOSE È Ñ"_s, u"JOSÉ È Ñ"_s},
        {u"iguaçu"_s, u"IGUACU"_s, u"IGUAÇU"_s},
        {u""_s, u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(tervano::toStoredText(c.typed), c.stored);
        EXPECT_EQ(tervano::toUpperTyped(c.typed), c.upper);
    }
}

} // namespace

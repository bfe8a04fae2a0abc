#include "core/conversionerror.h"
#include "core/tfuncoes.h"
#include "db/database.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// Counting weekdays needs no connection; an unopened one shows that it is never touched.
class DifDataUtil : public testing::Test
{
protected:
    tervano::db::Database m_db;
    TFuncoes m_funcoes{m_db};

    int count(QDate from, QDate to) const
    {
        return m_funcoes.FNCDifDataUtil(from.toString(u"dd/MM/yyyy"_s), to.toString(u"dd/MM/yyyy"_s));
    }
};

// The obvious way: look at every day after the first one.
int naiveWeekdays(QDate from, QDate to)
{
    int count = 0;
    for (QDate day = from.addDays(1); day <= to; day = day.addDays(1))
        count += day.dayOfWeek() <= 5 ? 1 : 0;
    return count;
}

TEST_F(DifDataUtil, CountsWeekdaysAfterTheFirstDateUpToTheSecond)
{
    const struct
    {
        QString from;
        QString to;
        int weekdays;
    } cases[] = {
        {u"25/03/2022"_s, u"28/03/2022"_s, 1}, // Friday to Monday
        {u"28/03/2022"_s, u"25/03/2022"_s, 0}, // reversed
        {u"25/03/2022"_s, u"25/03/2022"_s, 0}, // same day
        {u"25/03/2022"_s, u"27/03/2022"_s, 0}, // only the weekend
        {u"26/03/2022"_s, u"28/03/2022"_s, 1}, // Saturday to Monday
        {u"28/03/2022"_s, u"01/04/2022"_s, 4}, // within one week
        {u"27/03/2022"_s, u"03/04/2022"_s, 5}, // Sunday to Sunday: one whole week
        {u"01/02/2022"_s, u"15/03/2022"_s, 30}, {u"31/12/2021"_s, u"31/12/2022"_s, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.from + u" -> "_s + c.to).toStdString());
        EXPECT_EQ(m_funcoes.FNCDifDataUtil(c.from, c.to), c.weekdays);
    }
}

TEST_F(DifDataUtil, AgreesWithADayByDayCountOnRandomSpans)
{
    QRandomGenerator random(20220325); // fixed, so a failure can be reproduced
    const QDate origin(2015, 1, 1);
    for (int i = 0; i < 3000; ++i) {
        const QDate from = origin.addDays(random.bounded(4000));
        const QDate to = from.addDays(random.bounded(-30, 400));
        SCOPED_TRACE((from.toString(Qt::ISODate) + u" -> "_s + to.toString(Qt::ISODate)).toStdString());
        ASSERT_EQ(count(from, to), naiveWeekdays(from, to));
    }
}

TEST_F(DifDataUtil, TextThatIsNoDateIsAConversionError)
{
    EXPECT_THROW(m_funcoes.FNCDifDataUtil(u"32/03/2022"_s, u"28/03/2022"_s), tervano::ConversionError);
    EXPECT_THROW(m_funcoes.FNCDifDataUtil(u"25/03/2022"_s, u""_s), tervano::ConversionError);
}

} // namespace

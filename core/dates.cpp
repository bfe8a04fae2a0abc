#include "core/dates.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tervano {

QString toScreenDate(QDate date)
{
    return date.toString(u"dd/MM/yyyy"_s);
}

std::optional<QDate> parseScreenDate(const QString& text)
{
    static const QRegularExpression form(u"^(\\d{2})/(\\d{2})/(\\d{4})$"_s);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString toSqlDateText(QDate date)
{
    return date.toString(u"yyyy/MM/dd"_s);
}

QString toSqlDateTimeText(const QDateTime& moment)
{
    return moment.toString(u"yyyy/MM/dd hh:mm:ss"_s);
}

QDate monthStep(QDate first, int n)
{
    // Counting from the first date each time keeps a 31st from sliding to the 28th for good.
    return first.addMonths(n);
}

int weekdaysAfter(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid() || to <= from)
        return 0;
    constexpr int kDaysPerWeek = 7;
    constexpr int kWeekdaysPerWeek = 5;
    auto isWeekday = [](QDate day) { return day.dayOfWeek() <= Qt::Friday; };
    int count = 0;
    QDate day = from.addDays(1);
    // Up to the first Monday, then whole weeks at once, then the days that are left.
    for (; day <= to && day.dayOfWeek() != Qt::Monday; day = day.addDays(1))
        count += isWeekday(day) ? 1 : 0;
    const qint64 wholeWeeks = day <= to ? (day.daysTo(to) + 1) / kDaysPerWeek : 0;
    count += static_cast<int>(wholeWeeks) * kWeekdaysPerWeek;
    for (day = day.addDays(wholeWeeks * kDaysPerWeek); day <= to; day = day.addDays(1))
        count += isWeekday(day) ? 1 : 0;
    return count;
}

} // namespace tervano

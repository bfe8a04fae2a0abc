#pragma once

#include <optional>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace tervano {

// A date as the screens show it: dd/MM/yyyy (empty for a null date).
QString toScreenDate(QDate date);

// A typed dd/mm/yyyy date, strictly (two, two and four digits); nullopt for anything else,
// an impossible calendar date or the empty mask "  /  /    ".
std::optional<QDate> parseScreenDate(const QString& text);

// The "yyyy/MM/dd" and "yyyy/MM/dd hh:mm:ss" forms of log lines and exported texts. Values
// reach SQL bound, never in these forms.
QString toSqlDateText(QDate date);
QString toSqlDateTimeText(const QDateTime& moment);

// The n-th monthly due date after `first`: the day of `first`, clamped to the month's end
// each time from `first` itself, so 31/01 gives 28/02 and then 31/03.
QDate monthStep(QDate first, int n);

// Weekdays (Monday to Friday) in the days after `from` up to and including `to`; 0 when
// `to` is not later than `from`. Holidays are not considered.
int weekdaysAfter(QDate from, QDate to);

} // namespace tervano

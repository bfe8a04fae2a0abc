#pragma once

#include "core/money.h"

#include <optional>
#include <QString>
#include <QVariant>
#include <utility>

namespace tervano::reports {

// Amounts travel through the engine as a `Money` in a QVariant (QVariant::fromValue): the
// values of a dataset's money columns (Dataset::isMoney) and any Money a screen puts into a
// dataset or a variable. They are never turned into floating point on the way: sums,
// averages, minimum and maximum, "+" and "-" with other amounts or whole numbers, "*" by a
// whole number and comparisons work in cents, so a total is exact whatever the number of
// rows. Other numbers (a literal 1.5, a division, a double a screen hands over) keep their
// floating point.

// The text a value prints as. With a display format: money and number patterns "##0.00",
// "##,##0.00", "%2.2m" (R$ 1.234,50), "%2.2n" (1.234,50), and date patterns written the
// old way ("dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss"). Without one, dates print dd/mm/yyyy and
// numbers with a decimal comma; an amount with its two places ("1234,50").
QString formatValue(const QVariant& value, const QString& format = {});

// Whether formatValue understands `format`; templates are checked when they load.
bool isKnownFormat(const QString& format);

bool isNumber(const QVariant& value);
// A number, or text holding one ("12,5" or "12.5"); nullopt otherwise. Null is zero.
std::optional<double> toNumber(const QVariant& value);

// The amount `value` holds, if it holds a Money.
std::optional<Money> moneyOf(const QVariant& value);
bool isWholeNumber(const QVariant& value);
// Both sides in cents when one is an amount and the other an amount, a whole number (reais)
// or null (zero); nullopt when either is anything else.
std::optional<std::pair<Money, Money>> asAmounts(const QVariant& a, const QVariant& b);
// Orders two numbers (null as zero): exactly when both are amounts, else as doubles.
int compareNumbers(const QVariant& a, const QVariant& b);

} // namespace tervano::reports

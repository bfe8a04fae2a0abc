#pragma once

#include <QString>
#include <QVariant>

namespace tervano::reports {

// The text a value prints as. With a display format: money and number patterns "##0.00",
// "##,##0.00", "%2.2m" (R$ 1.234,50), "%2.2n" (1.234,50), and date patterns written the
// old way ("dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss"). Without one, dates print dd/mm/yyyy and
// numbers with a decimal comma.
QString formatValue(const QVariant& value, const QString& format = {});

// Whether formatValue understands `format`; templates are checked when they load.
bool isKnownFormat(const QString& format);

bool isNumber(const QVariant& value);
// A number, or text holding one ("12,5" or "12.5"); nullopt otherwise. Null is zero.
std::optional<double> toNumber(const QVariant& value);

} // namespace tervano::reports

/*
 * Turns report values into numbers, exact amounts and printed text. Money stays in cents: moneyOf
 * and isWholeNumber feed asAmounts, which compareNumbers tries before falling back to doubles from
 * toNumber. formatValue picks its output by the value's type and by whether the format looks like
 * a date pattern; isKnownFormat accepts that same date test plus anything Money::format takes.
 */
#include "reports/engine/valueformat.h"

#include "core/money.h"

#include <cmath>
#include <QDate>
#include <QDateTime>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

bool isDatePattern(const QString& format)
{
    // Any "dd" or "yy", in either case, marks a date pattern; every other format goes to number
    // formatting.
    return format.contains(u"dd", Qt::CaseInsensitive) || format.contains(u"yy", Qt::CaseInsensitive);
}

// "dd/mm/yyyy hh:nn:ss" (months "mm", minutes "nn") into Qt's "dd/MM/yyyy hh:mm:ss".
QString qtDatePattern(const QString& format)
{
    QString out = format;
    // Months are renamed before minutes; the other order would turn "nn" into "mm" and then into
    // "MM". Example: "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:mm".
    out.replace(u"mm"_s, u"MM"_s);
    out.replace(u"nn"_s, u"mm"_s);
    return out;
}

QString plainNumber(double number)
{
    // Whole values print without decimals (3.0 gives "3"); the 1e15 bound keeps the cast inside
    // qint64. Others print two places with a comma: 2.5 gives "2,50".
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return QString::number(static_cast<qint64>(number));
    QString text = QString::number(number, 'f', 2);
    text.replace(u'.', u',');
    return text;
}

} // namespace

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<Money>();
    }
}

std::optional<Money> moneyOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<Money>())
        return std::nullopt;
    return value.value<Money>();
}

bool isWholeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

std::optional<std::pair<Money, Money>> asAmounts(const QVariant& a, const QVariant& b)
{
    const auto ma = moneyOf(a), mb = moneyOf(b);
    if (!ma && !mb)
        return std::nullopt;
    // A side already holding Money is used as is, null counts as zero, and a whole number counts
    // as reais, so 3 becomes 300 cents. A double such as 1.5 makes the whole pair nullopt.
    const auto exact = [](const QVariant& v, const std::optional<Money>& m) -> std::optional<Money> {
        if (m)
            return m;
        if (v.isNull())
            return Money();
        if (isWholeNumber(v))
            return Money::fromCents(v.toLongLong() * 100);
        return std::nullopt;
    };
    const auto x = exact(a, ma), y = exact(b, mb);
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

int compareNumbers(const QVariant& a, const QVariant& b)
{
    if (const auto amounts = asAmounts(a, b))
        return amounts->first < amounts->second ? -1 : (amounts->second < amounts->first ? 1 : 0);
    // Anything toNumber cannot read compares as zero.
    const double x = toNumber(a).value_or(0), y = toNumber(b).value_or(0);
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<double> toNumber(const QVariant& value)
{
    if (value.isNull())
        return 0.0;
    if (const auto money = moneyOf(value))
        return static_cast<double>(money->cents()) / 100.0;
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        bool ok = false;
        double number = text.toDouble(&ok);
        // The first read takes "12.5"; failing that, dots are dropped as thousand separators and
        // the comma becomes the point, so "1.234,50" reads as 1234.5.
        if (!ok) {
            text.remove(u'.');
            text.replace(u',', u'.');
            number = text.toDouble(&ok);
        }
        if (ok)
            return number;
    }
    return std::nullopt;
}

bool isKnownFormat(const QString& format)
{
    if (format.isEmpty() || isDatePattern(format))
        return true;
    // A zero amount probes the format; Money::format throwing invalid_argument marks it unknown.
    try {
        (void)Money().format(format);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return {};
    if (const auto money = moneyOf(value))
        return money->format(format.isEmpty() || isDatePattern(format) ? u"##0.00"_s : format);
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.toString(isDatePattern(format) ? qtDatePattern(format) : u"dd/MM/yyyy"_s);
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (isDatePattern(format))
            return moment.toString(qtDatePattern(format));
        // A moment exactly at midnight prints as a date alone.
        return moment.time() == QTime(0, 0) ? moment.toString(u"dd/MM/yyyy"_s)
                                            : moment.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    }
    case QMetaType::QByteArray:
        return {};
    case QMetaType::Bool:
        return value.toBool() ? u"SIM"_s : u"NAO"_s;
    default:
        break;
    }
    // With a number format, numbers and non-empty text that reads as one go through Money
    // formatting; empty text is left out so it prints empty rather than as a formatted zero.
    if (!format.isEmpty() && !isDatePattern(format)) {
        // Text that holds a number (an amount a screen passes as text) is formatted too.
        if (const auto number = toNumber(value); number && (isNumber(value) || !value.toString().isEmpty()))
            return Money::fromVariant(QVariant(*number)).format(format);
    }
    if (isNumber(value))
        return plainNumber(value.toDouble());
    return value.toString();
}

} // namespace tervano::reports

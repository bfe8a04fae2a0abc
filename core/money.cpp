/*
 * Converts money amounts held as whole cents to and from text: typed Brazilian amounts, database
 * values and display patterns. The readers (parse, fromVariant) match a regular expression, drop
 * separators and hand the whole and fraction digits to centsOf, which rounds on a third fraction
 * digit. The writers turn a pattern into a NumberStyle: format tries numberPattern first and then
 * the printf-like form. formatNumber rescales the cents to the style's decimals and then groups
 * and trims the digits. scaled and percent share divideRounded with formatNumber, so every
 * rounding is half away from zero.
 */
#include "core/money.h"

#include "core/conversionerror.h"

#include <cmath>
#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tervano {

namespace {

// More integer digits than this cannot be held in cents without overflow.
constexpr qsizetype kMaxIntegerDigits = 15;
// Patterns asking for more decimals than this are a programming error.
constexpr int kMaxDecimals = 6;

// Callers never pass more than kMaxDecimals, since both pattern readers reject more; zero gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

// numerator / denominator, a half rounded away from zero.
qint64 divideRounded(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    // The remainder takes the numerator's sign, so the nudge goes away from zero: -7 / 2 gives
    // quotient -3, remainder -1, 2 >= 2, signs differ, result -4; 5 / 3 gives 1, remainder 2, 4 >=
    // 3, result 2.
    if (remainder != 0 && 2 * std::llabs(remainder) >= std::llabs(denominator))
        quotient += (numerator < 0) != (denominator < 0) ? -1 : 1;
    return quotient;
}

// Whole units and a fraction of `decimals` digits as cents; a longer fraction rounds.
qint64 centsOf(const QString& whole, const QString& fraction)
{
    if (whole.size() > kMaxIntegerDigits)
        throw std::overflow_error("amount too large");
    // An empty whole part, as in ",50", counts as zero; the digits are unsigned, and callers apply
    // the sign afterwards.
    const qint64 reais = whole.isEmpty() ? 0 : whole.toLongLong();
    // A short fraction is padded on the right: "5" becomes "50" cents, and an empty one "00".
    if (fraction.size() <= 2)
        return reais * 100 + fraction.leftJustified(2, u'0').toLongLong();
    // Only the third digit decides the rounding: "125" gives 12 + 1 = 13 cents, and "1249" gives
    // 12.
    const bool roundUp = fraction.at(2) >= u'5';
    return reais * 100 + fraction.left(2).toLongLong() + (roundUp ? 1 : 0);
}

QString groupThousands(const QString& digits)
{
    QString grouped = digits;
    // Dots go in from the right, so positions to the left stay valid: "1234567" becomes "1234.567"
    // at i = 4 and "1.234.567" at i = 1.
    for (qsizetype i = grouped.size() - 3; i > 0; i -= 3)
        grouped.insert(i, u'.');
    return grouped;
}

// Required decimals are always shown, and optional ones only when they are not trailing zeros. The
// defaults are what the printf form uses when it gives no decimals.
struct NumberStyle
{
    int requiredDecimals = 2;
    int optionalDecimals = 0;
    int minIntegerDigits = 1;
    bool grouping = true;
};

QString formatNumber(qint64 cents, const NumberStyle& style)
{
    const int decimals = style.requiredDecimals + style.optionalDecimals;
    const qint64 units =
        decimals >= 2 ? cents * powerOfTen(decimals - 2) : divideRounded(cents, powerOfTen(2 - decimals));
    const qint64 scale = powerOfTen(decimals);
    const qint64 magnitude = std::llabs(units);
    QString integer = QString::number(magnitude / scale);
    // Lets a pattern such as "#.00" print 50 cents as ",50".
    if (integer == u"0"_s && style.minIntegerDigits == 0)
        integer.clear();
    integer = integer.rightJustified(style.minIntegerDigits, u'0');
    if (style.grouping)
        integer = groupThousands(integer);
    QString fraction = QString::number(magnitude % scale).rightJustified(decimals, u'0');
    // Trailing zeros go only down to the required count: with "0.00#", the fraction "560" becomes
    // "56". With no decimals, "0" is chopped to empty, so no comma is written.
    while (fraction.size() > style.requiredDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? integer : integer + u',' + fraction;
    // A value that rounds to zero shows no sign.
    return units < 0 ? u'-' + text : text;
}

// Number patterns made of '#', '0', ',' and one '.': "##,##0.00", "0.##".
std::optional<NumberStyle> numberPattern(const QString& pattern)
{
    static const QRegularExpression form(u"^([#0,]*)(?:\\.([0#]*))?$"_s);
    const QRegularExpressionMatch match = form.match(pattern);
    // The expression also matches the empty string, so that case is rejected explicitly; printf
    // patterns such as "%2.2m" fail the match and yield nullopt.
    if (pattern.isEmpty() || !match.hasMatch())
        return std::nullopt;
    const QString integer = match.captured(1);
    const QString fraction = match.captured(2);
    NumberStyle style;
    style.grouping = integer.contains(u',');
    style.minIntegerDigits = static_cast<int>(integer.count(u'0'));
    // The required decimals are the leading '0's before the first '#': "0.0#" gives one required
    // and one optional.
    style.requiredDecimals =
        static_cast<int>(fraction.indexOf(u'#') < 0 ? fraction.size() : fraction.indexOf(u'#'));
    style.optionalDecimals = static_cast<int>(fraction.size()) - style.requiredDecimals;
    // A '0' after a '#' in the fraction, as in "0.#0", is refused.
    if (fraction.mid(style.requiredDecimals).contains(u'0') || fraction.size() > kMaxDecimals)
        return std::nullopt;
    return style;
}

} // namespace

std::optional<Money> Money::parse(const QString& text)
{
    // The sign may come before or after "R$". The whole part is either strictly grouped by threes
    // with dots or plain digits, and at most two decimals may follow the comma.
    static const QRegularExpression form(
        u"^([+-]?)\\s*(?:R\\$)?\\s*([+-]?)\\s*(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d{1,2}))?$"_s);
    QString cleaned = text;
    cleaned.replace(QChar::Nbsp, u' ');
    const QRegularExpressionMatch match = form.match(cleaned.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString outerSign = match.captured(1);
    const QString innerSign = match.captured(2);
    QString whole = match.captured(3);
    const QString fraction = match.captured(4);
    whole.remove(u'.');
    // Rejects two signs ("-R$ -5"), a bare sign or "R$" with no digits, and digit counts that
    // would make centsOf throw. For example, "R$ 1.234,5" has whole "1234" and fraction "5",
    // giving 123450 cents.
    if ((!outerSign.isEmpty() && !innerSign.isEmpty()) || (whole.isEmpty() && fraction.isEmpty()) ||
        whole.size() > kMaxIntegerDigits)
        return std::nullopt;
    const qint64 cents = centsOf(whole, fraction);
    return Money(outerSign == u"-"_s || innerSign == u"-"_s ? -cents : cents);
}

Money Money::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double amount = value.toDouble();
        // The 1e15 bound keeps amount * 100 well inside qint64 before llround, which rounds half
        // away from zero.
        if (!std::isfinite(amount) || std::fabs(amount) >= 1e15)
            throw ConversionError(u"'%1' não é um valor monetário válido"_s.arg(amount));
        return Money(std::llround(amount * 100.0));
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers are whole units: 12 becomes 1200 cents.
        return Money(value.toLongLong() * 100);
    default:
        break;
    }
    // Database text uses a dot and any number of decimals, which centsOf rounds on the third.
    static const QRegularExpression form(u"^([+-]?)(\\d*)(?:\\.(\\d+))?$"_s);
    const QString text = value.toString().trimmed();
    const QRegularExpressionMatch match = form.match(text);
    // Empty text passes and yields zero cents, but a lone sign such as "-" is refused.
    if (!match.hasMatch() ||
        (!text.isEmpty() && match.captured(2).isEmpty() && match.captured(3).isEmpty()) ||
        match.captured(2).size() > kMaxIntegerDigits)
        throw ConversionError(u"'%1' não é um valor monetário válido"_s.arg(text));
    const qint64 cents = centsOf(match.captured(2), match.captured(3));
    return Money(match.captured(1) == u"-"_s ? -cents : cents);
}

QString Money::toSqlText() const
{
    // Padding to three digits keeps at least one integer digit: 5 cents gives "005", then "0.05";
    // -123456 gives "-1234.56".
    const QString magnitude = QString::number(std::llabs(m_cents)).rightJustified(3, u'0');
    const QString text = magnitude.left(magnitude.size() - 2) + u'.' + magnitude.right(2);
    return m_cents < 0 ? u'-' + text : text;
}

QString Money::toReais() const
{
    return format(u"%2.2m"_s);
}

QString Money::format(const QString& pattern) const
{
    // Digit patterns are tried first; anything else must match the printf form or throw.
    if (const auto style = numberPattern(pattern))
        return formatNumber(m_cents, *style);
    // printf-like money patterns: %[width][.decimals]m with "R$ ", n without.
    static const QRegularExpression printfForm(u"^%(\\d*)(?:\\.(\\d+))?([mn])$"_s);
    const QRegularExpressionMatch match = printfForm.match(pattern);
    if (!match.hasMatch())
        throw std::invalid_argument("unknown money format pattern: " + pattern.toStdString());
    // A printf style keeps the defaults of grouping on and one integer digit; decimals are only
    // required ones.
    NumberStyle style;
    if (!match.captured(2).isEmpty())
        style.requiredDecimals = match.captured(2).toInt();
    if (style.requiredDecimals > kMaxDecimals)
        throw std::invalid_argument("too many decimals in pattern: " + pattern.toStdString());
    QString text = formatNumber(m_cents, style);
    if (match.captured(3) == u"m"_s)
        text = text.startsWith(u'-') ? u"-R$ "_s + text.mid(1) : u"R$ "_s + text;
    // The width only pads on the left and never truncates, so "%2" rarely changes anything.
    return text.rightJustified(match.captured(1).toInt(), u' ');
}

Money Money::scaled(qint64 numerator, qint64 denominator) const
{
    if (denominator == 0)
        throw std::invalid_argument("money scaled by a zero denominator");
    qint64 product = 0;
    // The overflow is caught on the product, before division could bring it back in range.
    if (qMulOverflow(m_cents, numerator, &product))
        throw std::overflow_error("money scaling overflows");
    return Money(divideRounded(product, denominator));
}

Money Money::percent(const Money& base, const Money& rate)
{
    // The rate carries two decimals as cents do, and "per cent" is one more factor of 100.
    return base.scaled(rate.m_cents, 100 * 100);
}

QString Money::textoColuna(const QVariant& valor)
{
    // "##0.00" has no ',' and so no grouping: 123450 cents shows as "1234,50".
    return valor.isNull() ? QString() : fromVariant(valor).format(u"##0.00"_s);
}

} // namespace tervano

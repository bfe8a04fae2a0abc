#pragma once

#include <optional>
#include <QString>
#include <QVariant>

namespace tervano {

// An amount of money in whole cents, so sums and comparisons are exact.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // Typed text: "1.234,56", "1234,56", "50", "R$ 1.234,50", "-3,5", " 0,05 ". Thousands
    // separators must group by three; more than two decimals or anything else gives nullopt.
    static std::optional<Money> parse(const QString& text);

    // A DECIMAL column as the driver hands it over: text "1234.56" read exactly, a double
    // rounded to cents, an integer taken as whole reais, NULL as zero. Text that is not a
    // number throws ConversionError.
    static Money fromVariant(const QVariant& value);
    // A money column as grids and edit boxes show it ("1234,50"); empty for NULL.
    static QString textoColuna(const QVariant& valor);

    constexpr qint64 cents() const { return m_cents; }

    // "1234.56": the decimal text to bind for a DECIMAL column.
    QString toSqlText() const;
    // "R$ 1.234,50", "-R$ 1.234,50".
    QString toReais() const;
    // Display patterns with the Brazilian decimal comma: "##0.00" -> "1234,50",
    // "##,##0.00" -> "1.234,50", "%2.2m" -> "R$ 1.234,50", "%2.2n" -> "1.234,50". Fewer
    // decimals than two round half away from zero. An unknown pattern throws
    // std::invalid_argument.
    QString format(const QString& pattern) const;

    // This amount times numerator / denominator, rounded half away from zero to the cent.
    // Throws std::overflow_error when the intermediate product does not fit.
    Money scaled(qint64 numerator, qint64 denominator) const;
    // `rate` per cent of `base`, the rate written like an amount ("2,50" for 2.5 %).
    static Money percent(const Money& base, const Money& rate);

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money operator+(Money other) const { return Money(m_cents + other.m_cents); }
    constexpr Money operator-(Money other) const { return Money(m_cents - other.m_cents); }
    constexpr Money operator*(qint64 factor) const { return Money(m_cents * factor); }
    Money& operator+=(Money other)
    {
        m_cents += other.m_cents;
        return *this;
    }
    Money& operator-=(Money other)
    {
        m_cents -= other.m_cents;
        return *this;
    }
    friend constexpr bool operator==(const Money&, const Money&) = default;
    // Spelled out instead of <=>: Qt's moc cannot read <compare>, and screens include this.
    friend constexpr bool operator<(const Money& a, const Money& b) { return a.m_cents < b.m_cents; }
    friend constexpr bool operator>(const Money& a, const Money& b) { return a.m_cents > b.m_cents; }
    friend constexpr bool operator<=(const Money& a, const Money& b) { return a.m_cents <= b.m_cents; }
    friend constexpr bool operator>=(const Money& a, const Money& b) { return a.m_cents >= b.m_cents; }

private:
    explicit constexpr Money(qint64 cents) : m_cents(cents) {}

    qint64 m_cents = 0;
};

} // namespace tervano

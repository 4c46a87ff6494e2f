#pragma once
// Fixed-point amount: a whole count of ten-thousandths held in 64 bits.
// Costs, prices, charges and hour totals are computed with it exactly and
// stored rounded to four decimal places.
#include <QString>
#include <QVariant>
#include <cstdint>

class Fixed
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Fixed() = default;
    static constexpr Fixed fromUnits(int64_t units) { Fixed f; f.m_units = units; return f; }
    static Fixed fromInt(int64_t whole) { return fromUnits(whole * Scale); }
    // Any decimal text (as valText gives it) rounded to four places, a half to even.
    static Fixed fromDecimal(const QString &decimal);
    // The numeric value of a box's text (leading number, see TextRules::val) as an amount.
    static Fixed fromText(const QString &text);
    // A double rounded to four places on its shortest decimal form, a half to even.
    static Fixed fromDouble(double value);
    // A stored field: no value counts as 0.
    static Fixed fromField(const QVariant &value);
    // The product of two decimal texts, computed exactly and rounded to four places (half to even).
    static Fixed multiply(const QString &a, const QString &b);

    int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(Scale); }
    QVariant toVariant() const { return QVariant(toDouble()); }
    // Plain text without grouping or trailing zeros: 1500, 12.5, 0, -3.25.
    QString toText() const;
    bool isZero() const { return m_units == 0; }

    // floor(rate / 100 * base) as a whole amount, computed exactly.
    static Fixed percentOfFloor(Fixed rate, Fixed base);
    // floor((1 - cost / price) * 100) as a whole amount, computed exactly; price must not be 0.
    static Fixed marginPercentFloor(Fixed cost, Fixed price);

    // Sums beyond the 64-bit range stop at its ends instead of wrapping round.
    friend Fixed operator+(Fixed a, Fixed b) { return fromUnits(saturate(__int128(a.m_units) + b.m_units)); }
    friend Fixed operator-(Fixed a, Fixed b) { return fromUnits(saturate(__int128(a.m_units) - b.m_units)); }
    Fixed &operator+=(Fixed b) { return *this = *this + b; }
    static int64_t saturate(__int128 units);
    friend bool operator==(Fixed a, Fixed b) { return a.m_units == b.m_units; }
    friend bool operator!=(Fixed a, Fixed b) { return a.m_units != b.m_units; }
    friend bool operator<(Fixed a, Fixed b) { return a.m_units < b.m_units; }

private:
    int64_t m_units = 0;
};

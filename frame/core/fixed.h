#pragma once
// Fixed-point amount: a whole count of ten-thousandths held in 64 bits.
// Costs, prices, charges and hour totals are computed with it exactly and
// stored rounded to four decimal places.
//
// Two kinds of arithmetic: the plain one (fromText, multiply, +) stops at the
// ends of the range, which suits readers of stored values (sums for a chart or
// a listing); the checked one (checkedText, checkedMultiply, checkedAdd,
// checkedTimes) reports a result beyond the range as nothing, so that a
// writer can refuse it instead of storing another value in its place.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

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

    // The exact value rounded to four places (half to even), or nothing when
    // it lies beyond the range.
    static std::optional<Fixed> checkedDecimal(const QString &decimal);
    static std::optional<Fixed> checkedText(const QString &text);
    static std::optional<Fixed> checkedMultiply(const QString &a, const QString &b);
    static std::optional<Fixed> checkedAdd(Fixed a, Fixed b);
    static std::optional<Fixed> checkedTimes(Fixed a, int64_t n);

    // What a writer throws for a value beyond the range; the user action that
    // runs the writer (Action::run) refuses with "数値が大きすぎます。".
    struct TooLarge {};
    // The value a writer stores: the checked value, or TooLarge when there is none.
    static Fixed storable(const std::optional<Fixed> &value);

    int64_t units() const { return m_units; }
    // The double nearest to the value (a stored amount reads back as its four places).
    double toDouble() const;
    QVariant toVariant() const { return QVariant(toDouble()); }
    // Plain text without grouping or trailing zeros: 1500, 12.5, 0, -3.25.
    QString toText() const;
    bool isZero() const { return m_units == 0; }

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

// Whole-number division on 128 bits (den != 0), exact.
namespace Exact {
// Int of the quotient: the greatest whole number not above it.
__int128 divFloor(__int128 num, __int128 den);
// The quotient rounded to a whole number, a half to the even neighbour.
__int128 divHalfEven(__int128 num, __int128 den);
} // namespace Exact

// A value computed from amounts before it is stored, where it may lie beyond
// the range of Fixed (the product screen's cost sheet): exact in
// ten-thousandths over 128 bits, and only roughly known from about 10^20 on.
// The screen shows it as it is; the writer reads the shown text back and
// refuses it when it does not fit (Fixed::checkedText), so a value beyond the
// range is never shown, nor stored, as another one.
class WideAmount
{
public:
    WideAmount() = default;
    WideAmount(Fixed f) : m_units(f.units()) {}
    // The numeric value of a box's text rounded to four places, a half to even.
    static WideAmount fromText(const QString &text);
    // The product of two decimal texts rounded to four places, a half to even.
    static WideAmount product(const QString &a, const QString &b);
    // floor(rate / 100 * base) as a whole amount, computed exactly.
    static WideAmount percentOfFloor(Fixed rate, WideAmount base);
    // floor((1 - cost / price) * 100) as a whole amount, computed exactly; price must not be 0.
    static WideAmount marginPercentFloor(WideAmount cost, WideAmount price);
    friend WideAmount operator+(WideAmount a, WideAmount b);

    // The value when it fits the range of Fixed.
    std::optional<Fixed> fixed() const;
    // Plain text as Fixed::toText gives it; a rough value in its plain digits.
    QString toText() const;
    bool isZero() const { return m_rough ? m_value == 0 : m_units == 0; }

private:
    static WideAmount rough(double value);
    static WideAmount exact(__int128 units);
    double approx() const;

    __int128 m_units = 0;
    bool m_rough = false;  // far beyond the range: only m_value is known
    double m_value = 0;
};

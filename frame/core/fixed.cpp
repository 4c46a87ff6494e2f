#include "fixed.h"
#include "textrules.h"

#include <cfloat>
#include <cmath>

namespace {

using i128 = __int128;

// A value rounded to four places as ten-thousandths, or 'beyond' when it lies
// so far outside the range that its digits are not kept (negative tells which end).
struct Rounded
{
    bool beyond = false;
    bool negative = false;
    i128 units = 0;
};

bool inRange(i128 units)
{
    return units >= i128(INT64_MIN) && units <= i128(INT64_MAX);
}

std::optional<Fixed> checked(const Rounded &r)
{
    if (r.beyond || !inRange(r.units))
        return std::nullopt;
    return Fixed::fromUnits(int64_t(r.units));
}

Fixed saturated(const Rounded &r)
{
    if (r.beyond)
        return Fixed::fromUnits(r.negative ? INT64_MIN : INT64_MAX);
    return Fixed::fromUnits(Fixed::saturate(r.units));
}

// Any decimal text (the leading number of it, as valText reads it) rounded
// to four places, a half to even, exactly however many digits it has.
Rounded roundedText(const QString &text)
{
    QString t = TextRules::valText(text);  // no leading zeros, no trailing zeros in the fraction
    Rounded r;
    r.negative = t.startsWith(QLatin1Char('-'));
    if (r.negative)
        t.remove(0, 1);
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.size() > 20) {  // 10^20 and more: far beyond any amount
        r.beyond = true;
        return r;
    }
    i128 u = 0;
    for (QChar c : whole)
        u = u * 10 + c.digitValue();
    for (QChar c : fraction.left(4).leftJustified(4, QLatin1Char('0')))
        u = u * 10 + c.digitValue();
    const QString rest = fraction.mid(4);
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        bool aboveHalf = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0'))
                aboveHalf = true;
        if (first > 5 || (first == 5 && (aboveHalf || u % 2 != 0)))
            ++u;
    }
    r.units = r.negative ? -u : u;
    return r;
}

// A decimal text as mantissa and number of decimals; false when it has too many digits.
bool parseDecimal(const QString &text, i128 *mantissa, int *scale)
{
    QString t = TextRules::valText(text);
    bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString digits = dot < 0 ? t : t.left(dot) + t.mid(dot + 1);
    if (digits.size() > 30)
        return false;
    i128 m = 0;
    for (QChar c : digits)
        m = m * 10 + c.digitValue();
    *mantissa = negative ? -m : m;
    *scale = dot < 0 ? 0 : int(t.size() - dot - 1);
    return true;
}

i128 pow10(int n)
{
    i128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The product of two decimal texts rounded to four places; nothing when the
// operands carry more digits than 128 bits multiply exactly.
std::optional<Rounded> exactProduct(const QString &a, const QString &b)
{
    i128 ma, mb, product;
    int sa, sb;
    if (!parseDecimal(a, &ma, &sa) || !parseDecimal(b, &mb, &sb) || __builtin_mul_overflow(ma, mb, &product)
        || sa + sb > 36)
        return std::nullopt;
    Rounded r;
    r.negative = product < 0;
    const int scale = sa + sb;
    if (scale > 4) {
        r.units = Exact::divHalfEven(product, pow10(scale - 4));
    } else if (product > pow10(30) || product < -pow10(30)) {
        r.beyond = true;  // 10^26 and more
    } else {
        r.units = product * pow10(4 - scale);
    }
    return r;
}

} // namespace

namespace Exact {

// Divides, rounding the quotient to the nearest whole number, a half to even.
i128 divHalfEven(i128 num, i128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    const i128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += 1;
    return q;
}

// Int of the quotient: the greatest whole number not above it.
i128 divFloor(i128 num, i128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    if (num % den != 0 && num < 0)
        q -= 1;
    return q;
}

} // namespace Exact

int64_t Fixed::saturate(i128 units)
{
    if (units > i128(INT64_MAX))
        return INT64_MAX;
    if (units < i128(INT64_MIN))
        return INT64_MIN;
    return int64_t(units);
}

Fixed Fixed::fromDecimal(const QString &decimal)
{
    return saturated(roundedText(decimal));
}

Fixed Fixed::fromText(const QString &text)
{
    return fromDecimal(TextRules::valText(text));
}

Fixed Fixed::fromDouble(double value)
{
    return fromDecimal(TextRules::shortestDecimal(value));
}

Fixed Fixed::fromField(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Fixed();
    return fromDouble(value.toDouble());
}

Fixed Fixed::multiply(const QString &a, const QString &b)
{
    if (const auto exact = exactProduct(a, b))
        return saturated(*exact);
    // far beyond any amount: the product in double precision, kept within the range
    return fromDouble(TextRules::val(a) * TextRules::val(b));
}

std::optional<Fixed> Fixed::checkedDecimal(const QString &decimal)
{
    return checked(roundedText(decimal));
}

std::optional<Fixed> Fixed::checkedText(const QString &text)
{
    return checkedDecimal(TextRules::valText(text));
}

std::optional<Fixed> Fixed::checkedMultiply(const QString &a, const QString &b)
{
    if (const auto exact = exactProduct(a, b))
        return checked(*exact);
    // operands of more than 30 digits: their product is only known roughly,
    // which tells a result far beyond the range from one within it
    const double product = TextRules::val(a) * TextRules::val(b);
    if (!std::isfinite(product) || std::fabs(product) >= 1e16)
        return std::nullopt;
    return checkedDecimal(TextRules::shortestDecimal(product));
}

std::optional<Fixed> Fixed::checkedAdd(Fixed a, Fixed b)
{
    const i128 sum = i128(a.m_units) + b.m_units;
    if (!inRange(sum))
        return std::nullopt;
    return fromUnits(int64_t(sum));
}

std::optional<Fixed> Fixed::checkedTimes(Fixed a, int64_t n)
{
    const i128 product = i128(a.m_units) * n;
    if (!inRange(product))
        return std::nullopt;
    return fromUnits(int64_t(product));
}

Fixed Fixed::storable(const std::optional<Fixed> &value)
{
    if (!value)
        throw TooLarge{};
    return *value;
}

namespace {

// Ten-thousandths as plain text without grouping or trailing zeros.
QString unitsText(i128 units)
{
    const bool negative = units < 0;
    const i128 abs = negative ? -units : units;
    QString whole;
    i128 w = abs / Fixed::Scale;
    do {
        whole.prepend(QChar(u'0' + int(w % 10)));
        w /= 10;
    } while (w > 0);
    QString frac = QString::number(int(abs % Fixed::Scale)).rightJustified(4, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        whole += QLatin1Char('.') + frac;
    if (negative)
        whole.prepend(QLatin1Char('-'));
    return whole;
}

// Exact wide values stay within 10^34 ten-thousandths, so that a sum or a
// product with a percentage never leaves 128 bits.
constexpr i128 WideLimit = i128(10000000000000000LL) * i128(1000000000000000000LL);  // 10^34

} // namespace

QString Fixed::toText() const
{
    return unitsText(m_units);
}

double Fixed::toDouble() const
{
    // below 2^53 ten-thousandths the count is exact in a double and one
    // division rounds it once; beyond, the decimal text is read instead
    constexpr int64_t exact = int64_t(1) << 53;
    if (m_units > -exact && m_units < exact)
        return double(m_units) / double(Scale);
    return unitsText(m_units).toDouble();
}

WideAmount WideAmount::rough(double value)
{
    WideAmount w;
    w.m_rough = true;
    // a value too large even for a double stays the largest one, with its sign
    w.m_value = std::isnan(value) ? DBL_MAX : std::isinf(value) ? std::copysign(DBL_MAX, value) : value;
    return w;
}

WideAmount WideAmount::exact(i128 units)
{
    if (units > WideLimit || units < -WideLimit)
        return rough(double(units) / double(Fixed::Scale));
    WideAmount w;
    w.m_units = units;
    return w;
}

double WideAmount::approx() const
{
    return m_rough ? m_value : double(m_units) / double(Fixed::Scale);
}

WideAmount WideAmount::fromText(const QString &text)
{
    const Rounded r = roundedText(text);
    return r.beyond ? rough(TextRules::val(text)) : exact(r.units);
}

WideAmount WideAmount::product(const QString &a, const QString &b)
{
    const auto r = exactProduct(a, b);
    if (!r || r->beyond)
        return rough(TextRules::val(a) * TextRules::val(b));
    return exact(r->units);
}

WideAmount operator+(WideAmount a, WideAmount b)
{
    if (a.m_rough || b.m_rough)
        return WideAmount::rough(a.approx() + b.approx());
    return WideAmount::exact(a.m_units + b.m_units);
}

WideAmount WideAmount::percentOfFloor(Fixed rate, WideAmount base)
{
    // rate/100 * base in whole units: rate.units * base.units / (Scale * Scale * 100)
    const i128 bound = i128(10000000000000000000ULL);  // 10^19: the product stays within 128 bits
    if (base.m_rough || base.m_units > bound || base.m_units < -bound)
        return rough(std::floor(rate.toDouble() / 100 * base.approx()));
    const i128 whole = Exact::divFloor(i128(rate.units()) * base.m_units, i128(Fixed::Scale) * Fixed::Scale * 100);
    return exact(whole * Fixed::Scale);
}

WideAmount WideAmount::marginPercentFloor(WideAmount cost, WideAmount price)
{
    // (1 - cost/price) * 100 = (price - cost) * 100 / price
    if (cost.m_rough || price.m_rough)
        return rough(std::floor((1 - cost.approx() / price.approx()) * 100));
    const i128 whole = Exact::divFloor((price.m_units - cost.m_units) * 100, price.m_units);
    if (whole > WideLimit || whole < -WideLimit)
        return rough(double(whole));
    return exact(whole * Fixed::Scale);
}

std::optional<Fixed> WideAmount::fixed() const
{
    if (m_rough || !inRange(m_units))
        return std::nullopt;
    return Fixed::fromUnits(int64_t(m_units));
}

QString WideAmount::toText() const
{
    return m_rough ? TextRules::plainNumber(m_value) : unitsText(m_units);
}

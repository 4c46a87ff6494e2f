#include "fixed.h"
#include "textrules.h"

namespace {

using i128 = __int128;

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

Fixed fromScaled(i128 mantissa, int scale)
{
    if (scale <= 4)
        return Fixed::fromUnits(Fixed::saturate(mantissa * pow10(4 - scale)));
    return Fixed::fromUnits(Fixed::saturate(divHalfEven(mantissa, pow10(scale - 4))));
}

} // namespace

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
    i128 m;
    int scale;
    if (!parseDecimal(decimal, &m, &scale)) {
        // more digits than an exact sum can hold: beyond any amount, so it stops at the range's end
        const double units = TextRules::roundHalfEven(TextRules::val(decimal) * Scale);
        return fromUnits(units >= 9.2e18 ? INT64_MAX : units <= -9.2e18 ? INT64_MIN : int64_t(units));
    }
    return fromScaled(m, scale);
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
    i128 ma, mb;
    int sa, sb;
    i128 product;
    if (!parseDecimal(a, &ma, &sa) || !parseDecimal(b, &mb, &sb) || __builtin_mul_overflow(ma, mb, &product)
        || sa + sb > 36) {
        // far beyond any amount: the product in double precision, kept within the range
        return fromDouble(TextRules::val(a) * TextRules::val(b));
    }
    return fromScaled(product, sa + sb);
}

QString Fixed::toText() const
{
    const bool negative = m_units < 0;
    const uint64_t abs = negative ? uint64_t(-(m_units + 1)) + 1 : uint64_t(m_units);
    QString s = QString::number(abs / Scale);
    QString frac = QString::number(abs % Scale).rightJustified(4, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        s += QLatin1Char('.') + frac;
    if (negative)
        s.prepend(QLatin1Char('-'));
    return s;
}

Fixed Fixed::percentOfFloor(Fixed rate, Fixed base)
{
    // rate/100 * base in whole units: rate.units * base.units / (Scale * Scale * 100)
    const i128 whole = divFloor(i128(rate.m_units) * base.m_units, i128(Scale) * Scale * 100);
    return fromUnits(saturate(whole * Scale));
}

Fixed Fixed::marginPercentFloor(Fixed cost, Fixed price)
{
    // (1 - cost/price) * 100 = (price - cost) * 100 / price
    const i128 whole = divFloor((i128(price.m_units) - cost.m_units) * 100, price.m_units);
    return fromUnits(saturate(whole * Scale));
}

/*
 * Reads the number at the start of a box's text into normalised decimal text, shows numbers as
 * plain text or through a format picture, rounds decimal text digit by digit, and converts
 * yy/mm/dd date text. formatPicture rounds through shortestDecimal and roundDecimalText, so
 * rounding works on the decimal digits the double prints as, not on its binary value.
 */
#include "textrules.h"

#include <QLocale>
#include <cmath>

namespace TextRules {

namespace {

// Removes leading zeros of the integer part and trailing zeros of the fraction.
QString normalise(bool negative, QString intPart, QString fracPart)
{
    // Stripping stops at one digit so "000" keeps "0"; an empty integer part, as in ".5", becomes
    // "0", giving "0.5".
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    while (fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += QLatin1Char('.') + fracPart;
    // The sign is dropped when the result is zero, so "-0.00" reads "0".
    if (negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

bool isBlank(QChar c)
{
    // The ideographic space U+3000 counts as a blank as well as space and tab.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

} // namespace

QString valText(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    QString intPart, fracPart;
    bool point = false;
    // Trace "  -007.250x": blanks are skipped, the minus is noted, intPart gets "007" and fracPart
    // "250", the x ends the scan, and normalise gives "-7.25". A second point also ends it, so
    // "1.2.3" reads "1.2".
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (point ? fracPart : intPart) += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    return normalise(negative, intPart, fracPart);
}

double val(const QString &text)
{
    return valText(text).toDouble();
}

QVariant valParam(const QString &text)
{
    const QString v = valText(text);
    // Only a text without a point can become an integer; a whole number too large for qlonglong
    // fails toLongLong and falls back to a double.
    if (!v.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong whole = v.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
    }
    return QVariant(v.toDouble());
}

bool isWhole(double value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

bool isNumeric(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+'))
        ++i;
    // A sign or a point alone is not a number: "+." gives false, while "1." and ".5" are numeric.
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

QString shortestDecimal(double value)
{
    // Infinity and NaN show as "0", and a negative zero also shows as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString plainNumber(double value)
{
    const QString s = shortestDecimal(value);
    const bool negative = s.startsWith(QLatin1Char('-'));
    const QString body = negative ? s.mid(1) : s;
    const int dot = body.indexOf(QLatin1Char('.'));
    return normalise(negative, dot < 0 ? body : body.left(dot), dot < 0 ? QString() : body.mid(dot + 1));
}

QString plainField(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    // A value that does not convert to a number, such as the text "abc", comes back as its own
    // text; the text "1.50" shows as "1.5".
    if (!ok)
        return value.toString();
    return plainNumber(d);
}

QString roundDecimalText(const QString &decimal, int places, bool halfEven)
{
    bool negative = decimal.startsWith(QLatin1Char('-'));
    QString body = negative ? decimal.mid(1) : decimal;
    const int dot = body.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? body : body.left(dot);
    QString frac = dot < 0 ? QString() : body.mid(dot + 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    // The fraction is padded to one digit beyond places, so rest always has a first digit that
    // decides the rounding.
    if (frac.size() <= places)
        frac = frac.leftJustified(places + 1, QLatin1Char('0'));
    const QString kept = intPart + frac.left(places);
    const QString rest = frac.mid(places);
    bool up = false;
    const QChar first = rest.at(0);
    if (first > QLatin1Char('5')) {
        up = true;
    } else if (first == QLatin1Char('5')) {
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != QLatin1Char('0'))
                beyond = true;
        if (beyond || !halfEven)
            up = true;
        else
            up = (kept.back().digitValue() % 2) == 1;
    }
    QString digits = kept;
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        // A carry past the first digit adds a leading one: "9.99" to one place gives the digits
        // "100", which read as "10.0".
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    QString ip = digits.left(digits.size() - places);
    QString fp = digits.right(places);
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    bool zero = true;
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            zero = false;
    QString out = ip + (places > 0 ? QLatin1Char('.') + fp : QString());
    // A negative number that rounds to all zeros loses its sign: "-0.004" to two places gives
    // "0.00".
    if (negative && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString formatPicture(double value, const QString &picture)
{
    const int dot = picture.indexOf(QLatin1Char('.'));
    const QString intPic = dot < 0 ? picture : picture.left(dot);
    const QString fracPic = dot < 0 ? QString() : picture.mid(dot + 1);
    int places = 0;
    // Every '0' or '#' after the point counts as a place, so decimals are always shown at full
    // width: 2.5 with "#.##" gives "2.50".
    for (QChar c : fracPic)
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++places;
    const bool grouping = intPic.contains(QLatin1Char(','));
    const int minInt = intPic.count(QLatin1Char('0'));

    QString rounded = roundDecimalText(shortestDecimal(value), places, false);
    const bool negative = rounded.startsWith(QLatin1Char('-'));
    if (negative)
        rounded.remove(0, 1);
    const int rdot = rounded.indexOf(QLatin1Char('.'));
    QString ip = rdot < 0 ? rounded : rounded.left(rdot);
    const QString fp = rdot < 0 ? QString() : rounded.mid(rdot + 1);
    while (ip.size() > 1 && ip.startsWith(QLatin1Char('0')))
        ip.remove(0, 1);
    // A zero integer part shows only through '0's in the picture: 0.25 with "#.##" gives ".25",
    // and 0.4 with "##" gives an empty text.
    if (ip == QLatin1String("0"))
        ip.clear();
    if (ip.size() < minInt)
        ip = ip.rightJustified(minInt, QLatin1Char('0'));
    if (grouping && ip.size() > 3) {
        QString grouped;
        int count = 0;
        for (int i = ip.size() - 1; i >= 0; --i) {
            grouped.prepend(ip.at(i));
            // Commas are inserted after every third digit counted from the right, so "1234567"
            // becomes "1,234,567"; only whether the picture has a comma matters.
            if (++count % 3 == 0 && i > 0)
                grouped.prepend(QLatin1Char(','));
        }
        ip = grouped;
    }
    QString out = ip;
    if (places > 0)
        out += QLatin1Char('.') + fp;
    if (negative)
        out.prepend(QLatin1Char('-'));
    return out;
}

double intFloor(double value)
{
    return std::floor(value);
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // default rounding mode: to nearest, ties to even
}

QDate parseDateText(const QString &text)
{
    if (text.size() != 8 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return QDate();
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        const QChar a = text.at(p * 3), b = text.at(p * 3 + 1);
        // isDigit also accepts digits from other scripts, so the range test keeps only ASCII '0'
        // to '9'.
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            return QDate();
        parts[p] = a.digitValue() * 10 + b.digitValue();
    }
    const QDate d(2000 + parts[0], parts[1], parts[2]);
    // Parts that form no calendar date, such as "24/02/30", give a null date.
    return d.isValid() ? d : QDate();
}

bool isDateText(const QString &text)
{
    return parseDateText(text).isValid();
}

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Only the last two digits of the year are written; parseDateText reads "99" back as 2099.
    return QStringLiteral("%1/%2/%3")
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace TextRules

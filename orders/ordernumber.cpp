/*
 * Builds the 32-bit order key from its year part and serial through TextRules pictures, and shows
 * a key in seven digits.
 */
#include "ordernumber.h"
#include "textrules.h"

#include <limits>

namespace OrderNumber {

std::optional<qint32> build(double prefix, double serial)
{
    // Year 26 and serial 123 give "26" and "00123", so the key 2600123.
    const QString text = TextRules::formatPicture(prefix, QStringLiteral("00"))
                         + TextRules::formatPicture(serial, QStringLiteral("00000"));
    // Ten digits is the most a 32-bit key can have, so a longer text cannot fit and is refused
    // before parsing.
    if (text.size() > 10)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;   // a sign inside: no number
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(n);
}

std::optional<qint32> fromBoxes(const QString &prefixText, const QString &serialText)
{
    return build(TextRules::val(prefixText), TextRules::val(serialText));
}

QString listText(qint32 number)
{
    return TextRules::formatPicture(number, QStringLiteral("0000000"));
}

} // namespace OrderNumber

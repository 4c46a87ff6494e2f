#pragma once
// The key of an order: one 32-bit whole number made of the two-digit year
// part and the five-digit serial, prefix × 100000 + serial.
#include <QString>
#include <optional>

namespace OrderNumber {

// The number typed as a year part and a serial (the numeric values of the two
// boxes): the year part in the picture "00" followed by the serial in the
// picture "00000", read as one whole number. No number when either part is
// negative or the result does not fit a 32-bit key.
std::optional<qint32> build(double prefix, double serial);
// The same from the texts of the two boxes.
std::optional<qint32> fromBoxes(const QString &prefixText, const QString &serialText);

// The two parts of a stored number (26 and 123 for 2600123).
inline int prefixOf(qint32 number) { return number / 100000; }
inline int serialOf(qint32 number) { return number % 100000; }

// The number as the pick lists show it: seven digits, zero-padded.
QString listText(qint32 number);

} // namespace OrderNumber

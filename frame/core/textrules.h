#pragma once
// Text rules shared by every screen: how a box's text is read as a number,
// how numbers are shown, and the two-digit-year date text.
#include <QDate>
#include <QString>
#include <QVariant>

namespace TextRules {

// The number at the start of a text: leading blanks skipped, an optional sign,
// digits and one decimal point, read up to the first other character.
// Returned as a normalised decimal text ("005" -> "5", "1.50" -> "1.5",
// "12abc" -> "12", "abc" -> "0").
QString valText(const QString &text);
// valText as a double.
double val(const QString &text);
// The value of a box bound into a statement: a whole number as an integer,
// otherwise a double.
QVariant valParam(const QString &text);
// True when val() is a whole number (a code may not have a fractional part).
bool isWhole(double value);

// The whole text reads as one number (blanks around it allowed); empty is not numeric.
bool isNumeric(const QString &text);

// Plain text of a number: no grouping, no exponent, no trailing zeros (7.5, 3000, 0).
QString plainNumber(double value);
// The plain text of a stored field: empty when it holds no value.
QString plainField(const QVariant &value);

// A numeric format picture such as "##0.0", "###,###,##0", "000", "##":
// '0' forces a digit, '#' shows one only when needed, ',' groups thousands,
// the digits after '.' give the decimals. Rounds half away from zero on the
// decimal value of the number. Zero-padded pictures never truncate.
QString formatPicture(double value, const QString &picture);

// Int: the greatest whole number not above the value (-12.5 gives -13).
double intFloor(double value);
// Rounding to a whole number, a half to the even neighbour (1.5 -> 2, 2.5 -> 2).
double roundHalfEven(double value);

// Shortest decimal text that reads back as the same double ("2.675", "0.1").
QString shortestDecimal(double value);
// Rounds a plain decimal text to the given places, half away from zero or half to even.
QString roundDecimalText(const QString &decimal, int places, bool halfEven);

// yy/mm/dd with year 2000 + yy; strict: exactly eight characters, two digits
// in each part, a real calendar date. Invalid text gives a null QDate.
QDate parseDateText(const QString &text);
bool isDateText(const QString &text);
QString dateText(const QDate &date);  // yy/mm/dd; empty for a null date

} // namespace TextRules

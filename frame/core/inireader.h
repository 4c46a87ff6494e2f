#pragma once
// Reads one value of a profile file (sections in brackets, key=value lines).
// Section and key names are compared without case; the value is trimmed and
// one pair of surrounding quotes is removed; nothing else is interpreted, so a
// Windows path with backslashes comes through unchanged. A missing file,
// section or key gives an empty text.
#include <QString>

namespace IniReader {
QString value(const QString &filePath, const QString &section, const QString &key);
}

/*
 * Turns a search-list pattern into one anchored regular expression once, in the constructor, so
 * each matches() call only runs it against a text. A QVariant field is turned into text first, and
 * a field with no value or an invalid expression gives no match.
 */
#include "likematcher.h"

LikeMatcher::LikeMatcher(const QString &pattern)
{
    // The \A(?:…)\z wrapping makes the pattern match the whole text, not a part of it: "A*#"
    // becomes \A(?:A.*[0-9])\z, which matches "ab7" but not "xab7".
    QString re = QStringLiteral("\\A(?:");
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*')) {
            re += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            re += QLatin1Char('.');
        } else if (c == QLatin1Char('#')) {
            re += QStringLiteral("[0-9]");
        } else if (c == QLatin1Char('[')) {
            const int close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                re += QRegularExpression::escape(pattern.mid(i)); // an unclosed bracket matches itself
                break;
            }
            QString body = pattern.mid(i + 1, close - i - 1);
            QString cls = QStringLiteral("[");
            if (body.startsWith(QLatin1Char('!'))) {
                cls += QLatin1Char('^');
                body.remove(0, 1);
            }
            if (body.isEmpty()) {
                // "[]" matches nothing, "[!]" any character
                re += cls == QLatin1String("[^") ? QStringLiteral(".") : QStringLiteral("(?!)");
                i = close;
                continue;
            }
            for (int k = 0; k < body.size(); ++k) {
                const QChar b = body.at(k);
                // A dash is a range only when it stands between two characters of the class;
                // "[a-]" or "[-a]" takes it as a literal dash.
                if (b == QLatin1Char('-') && k > 0 && k + 1 < body.size())
                    cls += QLatin1Char('-');
                else
                    cls += QRegularExpression::escape(QString(b));
            }
            re += cls + QLatin1Char(']');
            i = close;
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    re += QStringLiteral(")\\z");
    m_re.setPattern(re);
    // DotMatchesEverything lets "*" and "?" also match line breaks inside a field.
    m_re.setPatternOptions(QRegularExpression::CaseInsensitiveOption
                           | QRegularExpression::DotMatchesEverythingOption
                           | QRegularExpression::UseUnicodePropertiesOption);
}

bool LikeMatcher::matches(const QString &text) const
{
    return m_re.isValid() && m_re.match(text).hasMatch();
}

bool LikeMatcher::matches(const QVariant &field) const
{
    if (field.isNull() || !field.isValid())
        return false;
    return matches(field.toString());
}

#pragma once
// The pattern language of the search lists: "*" any run of characters,
// "?" one character, "#" one digit, "[abc]" / "[a-z]" a class, "[!abc]" a
// negated class; case-insensitive; a field with no value never matches.
// Patterns are matched here, never spliced into a statement.
#include <QRegularExpression>
#include <QString>
#include <QVariant>

class LikeMatcher
{
public:
    explicit LikeMatcher(const QString &pattern);
    bool matches(const QString &text) const;
    bool matches(const QVariant &field) const;

private:
    QRegularExpression m_re;
};

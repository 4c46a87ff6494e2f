/*
 * Reads a key code from a box's text and shows the input error itself, so callers only test
 * whether a code came back.
 */
#include "codecheck.h"
#include "messages.h"
#include "textrules.h"

std::optional<qlonglong> checkedCode(const QString &boxText, double limit, const QString &tooLongMessage)
{
    const QString value = TextRules::valText(boxText); // "12", "-4", "12.5" (no trailing zeros)
    bool whole = false;
    const qlonglong code = value.toLongLong(&whole);  // false for a fraction or beyond 64 bits
    // The limit test comes first: with limit 9999, '12345' gets the screen's message, while '12.5'
    // passes it and falls through to the code message below.
    if (value.toDouble() > limit) {
        Messages::exclaim(tooLongMessage, QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    if (!whole || code == 0) {
        Messages::exclaim(QStringLiteral("コードを設定して下さい。"), QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    return code;
}

std::optional<qlonglong> checkedWholeCode(const QString &boxText, double limit, const QString &tooLongMessage)
{
    const QString value = TextRules::valText(boxText);
    // isNumeric is asked of the raw box text, the dot test of its normalized value.
    if (!TextRules::isNumeric(boxText) || value.contains(QLatin1Char('.'))) {
        Messages::exclaim(QStringLiteral("コードが不正です。"), QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    // Only the upper end is limited; a large negative code reaches the fit test below.
    if (value.toDouble() > limit) {
        Messages::exclaim(tooLongMessage, QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    bool fits = false;
    const qlonglong code = value.toLongLong(&fits); // a negative code beyond 64 bits has no key
    if (!fits) {
        Messages::exclaim(QStringLiteral("コードが不正です。"), QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    return code;
}

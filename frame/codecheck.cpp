#include "codecheck.h"
#include "messages.h"
#include "textrules.h"

std::optional<qlonglong> checkedCode(const QString &boxText, double limit, const QString &tooLongMessage)
{
    const double code = TextRules::val(boxText);
    if (code > limit) {
        Messages::exclaim(tooLongMessage, QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    // a code that no whole-number key can hold is refused like 0
    if (code == 0 || !TextRules::isWhole(code) || code < -9.0e18) {
        Messages::exclaim(QStringLiteral("コードを設定して下さい。"), QStringLiteral("入力エラー"));
        return std::nullopt;
    }
    return qlonglong(code);
}

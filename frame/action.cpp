/*
 * Turns the two failures a user action expects, a DbError and Fixed::TooLarge, into a message box
 * and a false result; any other exception passes on to the caller.
 */
#include "action.h"
#include "db.h"
#include "messages.h"

namespace Action {

bool run(const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const DbError &e) {
        if (e.isWrite())
            Messages::exclaim(QStringLiteral("データベースの更新に失敗しました。\n") + e.reason(),
                              QStringLiteral("更新エラー"));
        else
            Messages::exclaim(QStringLiteral("データが読み込めません。"), QStringLiteral("予期せぬエラー"));
        return false;
    } catch (const Fixed::TooLarge &) {
        refuseTooLarge();
        return false;
    }
}

void refuseTooLarge()
{
    Messages::exclaim(QStringLiteral("数値が大きすぎます。"), QStringLiteral("入力エラー"));
}

} // namespace Action

#pragma once
// The key check of the maintenance screens on write and delete: a code above
// the limit gives the screen's own message, a code of 0 (an empty or
// non-numeric box) or with a fractional part gives "コードを設定して下さい。";
// both titled "入力エラー". Negative codes pass. Returns the code when it passes.
#include <QString>
#include <optional>

std::optional<qlonglong> checkedCode(const QString &boxText, double limit, const QString &tooLongMessage);

// The key check of the partner screens: the whole text must read as a whole
// number, else "コードが不正です。"; then a code above the limit gives the
// screen's own message; both titled "入力エラー". Code 0 and negative codes pass.
std::optional<qlonglong> checkedWholeCode(const QString &boxText, double limit, const QString &tooLongMessage);

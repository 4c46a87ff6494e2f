#pragma once
// Runs the body of one user action. A failed write rolls back (the
// Transaction inside the body does that) and shows the update error with the
// database's reason; a failed query shows the read error. Returns false when
// the body failed, so the caller leaves the screen as typed. A body that
// meets a value beyond the range of the suite's amounts (Fixed::TooLarge)
// is refused the same way, before anything is committed.
#include <functional>

namespace Action {
bool run(const std::function<void()> &body);
// The refusal of a value that a writer cannot store as an amount:
// "数値が大きすぎます。" titled "入力エラー".
void refuseTooLarge();
}

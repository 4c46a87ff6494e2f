#pragma once
// Runs the body of one user action. A failed write rolls back (the
// Transaction inside the body does that) and shows the update error with the
// database's reason; a failed query shows the read error. Returns false when
// the body failed, so the caller leaves the screen as typed.
#include <functional>

namespace Action {
bool run(const std::function<void()> &body);
}

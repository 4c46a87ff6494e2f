#pragma once
// Program-wide values shared by the screens of one running program.
#include <QString>
#include <QVariant>

namespace wk_DB {
inline QString DbPath;      // the database path read from devuzo.ini
inline int ProcMode = 0;    // 1 write, 2 delete: set by the button before its routine runs
inline int MsgAnswer = 0;   // answer of the last message box: 1 OK, 6 Yes, 7 No
}

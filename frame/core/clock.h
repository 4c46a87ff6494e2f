#pragma once
// "Today" for every screen; tests set it.
#include <QDate>

namespace Clock {
QDate today();
void setToday(const QDate &date); // a null date returns to the system date
}

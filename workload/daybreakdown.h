#pragma once
// "工数内訳": the bookings of one charted day with their orders and lines, 24
// to a page, with the day's hours, the capacity and what remains of it. A
// click on a row opens the progress sheet of its order.
#include "daylist.h"
#include "monthview.h"
#include "screen.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class ProgressSheet;

class DayBreakdown : public Screen
{
    Q_OBJECT
public:
    static constexpr int Rows = 24;

    // Reads SelectedDate, SelectedDayHours and Capacity and lists the day.
    explicit DayBreakdown(QWidget *parent = nullptr);

    void loadchart_01_Clr();
    void loadchart_01_Start();
    void nextPage();
    void previousPage();
    void clickRow(int row);

    QLabel *cell(int row, int element) const { return m_cells[row][element]; }
    QLineEdit *box(const QString &name) const;
    // The progress sheet opened from a breakdown row (one for the program).
    static QPointer<ProgressSheet> &sheet();

private:
    void showPage();
    QLabel *m_cells[Rows + 1][6] = {};
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
    QList<DayList::Row> m_rows;
    Pager m_pager{Rows};
};

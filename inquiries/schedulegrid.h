#pragma once
// The schedule bar grid of the two schedules: 24 rows of four cells (order
// number, item, planned period, due date) over 31 day columns, each row with
// a planned and an actual bar, and the row store the bars are drawn from.
// Rows are filled a page at a time from a listing held in memory.
#include "monthview.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;

class ScheduleGrid : public QObject
{
    Q_OBJECT
public:
    static constexpr int Rows = 24;

    // Creates the grid's controls on the screen: day headers Text25_0..30,
    // row cells LabelN_0..3, row backgrounds Label31/32/33_(N-1), planned bars
    // Picture1..24 and actual bars Picture25..48.
    explicit ScheduleGrid(QWidget *screen);

    // Empties every caption and tooltip, resets the due cells, hides every bar
    // and empties the row store.
    void ClearScheduleGrid();
    // Puts a listed row into grid row n (1..24): its cells and its row store.
    void fillRow(int n, const ScheduleRow &row);
    // Planned bars, due colours and tooltips of the filled rows.
    void DrawPlannedBars(const MonthView &month, const QDate &today);
    // Actual bars of the filled rows.
    void DrawActualBars(const MonthView &month);

    // Clears the grid, fills it with the first 24 rows and draws them.
    void showRows(const QList<ScheduleRow> &rows, const MonthView &month, const QDate &today);

    bool isFilled(int n) const { return m_filled[n]; }
    QLabel *cell(int n, int k) const { return m_cells[n][k]; }
    QWidget *plannedBar(int n) const { return m_bars[n]; }
    QWidget *actualBar(int n) const { return m_bars[Rows + n]; }

signals:
    // A click on any of the four cells of row n.
    void rowClicked(int n);

private:
    void placeBar(QWidget *bar, const BarPlace &place);
    QLabel *m_cells[Rows + 1][4] = {};
    QWidget *m_bars[2 * Rows + 1] = {};
    bool m_filled[Rows + 1] = {};
    ScheduleRow m_store[Rows + 1];
};

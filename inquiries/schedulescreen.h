#pragma once
// What the two schedules share: the month view, the bar grid with its column
// headers, "表示開始" with paging through the listing 24 rows at a time,
// "画面印刷", "終　　了", and a click on a row opening the order's progress sheet.
#include "listings.h"
#include "monthcontrols.h"
#include "progresssheet.h"
#include "schedulegrid.h"
#include "screen.h"

#include <QPointer>

class QPushButton;

class ScheduleScreen : public Screen
{
    Q_OBJECT
public:
    // Button places in twips.
    struct Layout
    {
        QRect list, next, previous, end, back, month, forward, print;
        int headerHeight = 255;
    };

    ScheduleGrid *grid() const { return m_grid; }
    MonthControls *month() const { return m_month; }
    ProgressSheet *sheet() const { return m_sheet; }
    int listedRows() const { return int(m_rows.size()); }
    int page() const { return m_pager.page(); }

    // "表示開始": reads the listing afresh and shows its first screenful.
    void list();
    // "次 画 面" / "前 画 面".
    void nextPage();
    void previousPage();
    // A click on row n (1..24).
    void openRow(int n);

protected:
    ScheduleScreen(const QString &objectName, const QString &caption, int widthTwips, int heightTwips,
                   const Layout &layout, const QString &sheetName);
    // The start of the screen's load after the month: opens the database when
    // asked to; false when that failed (nothing may be read then).
    bool openDatabase(bool open);
    // Reads the whole listing with one query (throws DbError).
    virtual Listings::ScheduleListing readListing() = 0;

private:
    void showPage();
    void redraw();
    ScheduleGrid *m_grid;
    MonthControls *m_month;
    QPushButton *m_next;
    QPushButton *m_previous;
    QString m_sheetName;
    QPointer<ProgressSheet> m_sheet;
    Listings::ScheduleListing m_rows;
    Pager m_pager{ScheduleGrid::Rows};
};

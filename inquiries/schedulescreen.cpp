/*
 * Builds the screen both schedules share and drives its listing. The constructor places the
 * buttons, month controls, column headers and the ScheduleGrid, then connects them. "表示開始" reads
 * the whole listing through the subclass's readListing, keeps it in m_rows and resets the pager;
 * each page then shows up to 24 rows from it. Stepping the month only redraws the bars of the rows
 * already on the grid. A click on a filled row passes its order number to the wk_DB fields and
 * opens the progress sheet.
 */
#include "schedulescreen.h"
#include "listings.h"
#include "action.h"
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "messages.h"
#include "printservice.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {
// Layout rectangles are in twips, so they go through Kit::rect like the literal places below.
QRect tw(const QRect &r) { return Kit::rect(r.x(), r.y(), r.width(), r.height()); }

// The hourglass while a listing is read.
struct Hourglass
{
    // The constructor sets the wait cursor, and leaving the enclosing block restores it, whether
    // the read succeeded or not.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};
} // namespace

ScheduleScreen::ScheduleScreen(const QString &objectName, const QString &caption, int w, int h, const Layout &layout,
                               const QString &sheetName)
    : Screen(objectName, caption, w, h), m_sheetName(sheetName)
{
    Kit::frameLabel(this, QStringLiteral("Label29"), Kit::rect(120, 600, 14415, 9255));
    auto *listButton = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("表示開始"), tw(layout.list));
    m_next = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("次 画 面"), tw(layout.next));
    m_previous = Kit::button(this, QStringLiteral("Command6"), QStringLiteral("前 画 面"), tw(layout.previous));
    auto *end = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("終　　了"), tw(layout.end));
    m_month = new MonthControls(this, layout.back, layout.month, layout.forward);
    auto *print = Kit::button(this, QStringLiteral("Command7"), QStringLiteral("画面印刷"), tw(layout.print));
    // Only showPage enables the paging buttons, through Kit::setPaging.
    m_next->setEnabled(false);
    m_previous->setEnabled(false);

    // These are parallel arrays, indexed 0..3 in the order of the grid's four cells, with left and
    // width in twips.
    const int left[4] = {240, 1200, 4800, 6000};
    const int width[4] = {975, 3615, 1215, 975};
    const char *text[4] = {"受注№", "受　　注　　品　　名", "作業予定", "納　期"};
    const char *name[4] = {"Label25", "Label26", "Label27", "Label30"};
    for (int i = 0; i < 4; ++i) {
        QLabel *head = Kit::label(this, QLatin1String(name[i]), QString::fromUtf8(text[i]),
                                  Kit::rect(left[i], 720, width[i], layout.headerHeight), Qt::AlignCenter);
        head->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Only the due-date header gets a background.
        if (i == 3)
            Kit::setBackground(head, Kit::vb(0x00FFFFC0));
    }
    m_grid = new ScheduleGrid(this);

    connect(listButton, &QPushButton::clicked, this, &ScheduleScreen::list);
    connect(m_next, &QPushButton::clicked, this, &ScheduleScreen::nextPage);
    connect(m_previous, &QPushButton::clicked, this, &ScheduleScreen::previousPage);
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
    connect(print, &QPushButton::clicked, this, [this] { PrintService::printWindow(this); });
    // A month step leaves the listing and the page as they are and only recomputes the bars.
    connect(m_month, &MonthControls::stepped, this, &ScheduleScreen::redraw);
    connect(m_grid, &ScheduleGrid::rowClicked, this, &ScheduleScreen::openRow);
}

// When open is false, this only reports whether a connection already exists.
bool ScheduleScreen::openDatabase(bool open)
{
    if (!open)
        return Db::sys() != nullptr;
    return Frame::InitDatabase();
}

void ScheduleScreen::list()
{
    // The listing is read into a local, so a failed read returns with m_rows, the pager and the
    // grid still showing the previous listing.
    Listings::ScheduleListing rows;
    {
        // The hourglass ends with this block, before the rows are drawn or the empty-listing
        // message appears.
        Hourglass wait;
        if (!Action::run([&] { rows = readListing(); }))
            return;
    }
    m_rows = std::move(rows);
    m_pager.reset(m_rows.size());
    // An empty listing never reaches showPage, so the grid and both paging buttons are reset here
    // by hand.
    if (m_rows.isEmpty()) {
        m_grid->ClearScheduleGrid();
        m_next->setEnabled(false);
        m_previous->setEnabled(false);
        Messages::exclaim(QStringLiteral("表示データが存在しません。"), QStringLiteral("表示確認"));
        return;
    }
    showPage();
}

void ScheduleScreen::showPage()
{
    // This takes up to 24 rows from the pager's first index, so a last page can be shorter.
    // showRows clears the grid first, so rows from the previous page do not linger.
    m_grid->showRows(m_rows.rows(m_pager.first(), ScheduleGrid::Rows), m_month->view(), Clock::today());
    Kit::setPaging(m_next, m_previous, m_pager.hasNext(), m_pager.hasPrevious());
}

void ScheduleScreen::nextPage()
{
    // At the last page next() returns false and nothing is redrawn. previous() behaves the same
    // way at the first page.
    if (m_pager.next())
        showPage();
}

void ScheduleScreen::previousPage()
{
    if (m_pager.previous())
        showPage();
}

void ScheduleScreen::redraw()
{
    // The planned bars are drawn first, then the actual bars.
    m_grid->DrawPlannedBars(m_month->view(), Clock::today());
    m_grid->DrawActualBars(m_month->view());
}

void ScheduleScreen::openRow(int n)
{
    // The order number comes from the row's first cell. An unfilled row has it empty and is
    // ignored.
    const QString number = m_grid->cell(n, 0)->text();
    if (number.isEmpty())
        return;
    // The number is split into the two wk_DB fields before ProgressSheet::open is called.
    Listings::splitNumber(number, &wk_DB::SheetOrderPrefix, &wk_DB::SheetOrderSerial);
    ProgressSheet::open(m_sheet, this, m_sheetName);
}

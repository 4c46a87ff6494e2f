/*
 * Lays out and draws a schedule screen's month grid on the given screen widget. It places 31 day
 * headers, Rows rows of four clickable cells over three background bands, and two bar widgets per
 * row. showRows clears the grid, copies up to Rows listing rows into the cells and m_store, then
 * draws planned bars (widgets 1..Rows) and actual bars (Rows+1..2*Rows) from the stored rows.
 * m_filled marks rows holding data, so both drawing steps skip empty rows. A click on any cell of
 * row n is passed on as rowClicked(n), with n counted from 1.
 */
#include "schedulegrid.h"
#include "kit.h"

#include <QLineEdit>

namespace {
constexpr int RowTop = 1080;
constexpr int RowStep = 360;
constexpr unsigned int LightYellow = 0x00C0FFFF;
constexpr unsigned int LightGreen = 0x00C0FFC0;

// Rows are 360 units apart from 1080: row 1 starts at 1080 and row 3 at 1800.
int rowTop(int n) { return RowTop + RowStep * (n - 1); }
} // namespace

ScheduleGrid::ScheduleGrid(QWidget *screen) : QObject(screen)
{
    // day headers: the last digit of each day
    for (int d = 1; d <= 31; ++d) {
        auto *head = Kit::textBox(screen, Kit::arrayName(QStringLiteral("Text25"), d - 1),
                                  Kit::rect(DayColumns::left(d), 720, DayColumns::Width, 270), Qt::AlignCenter);
        // Only the last digit shows: day 17 shows 7 and day 20 shows 0.
        head->setText(QString::number(d % 10));
        head->setReadOnly(true);
        head->setFocusPolicy(Qt::NoFocus);
        head->setFrame(true);
        head->setTextMargins(0, 0, 0, 0);
        // Days 11 to 20 are green and the rest yellow, matching the yellow, green and yellow bands
        // laid behind each row.
        Kit::setBackground(head, Kit::vb(d >= 11 && d <= 20 ? LightGreen : LightYellow));
    }
    const int backLeft[3] = {6960, 9360, 11760};
    const int backWidth[3] = {2415, 2415, 2655};
    const unsigned int backColour[3] = {LightYellow, LightGreen, LightYellow};
    const int cellLeft[4] = {240, 1200, 4800, 6000};
    const int cellWidth[4] = {975, 3615, 1215, 975};
    for (int n = 1; n <= Rows; ++n) {
        for (int b = 0; b < 3; ++b) {
            auto *back = Kit::label(screen, Kit::arrayName(QStringLiteral("Label%1").arg(31 + b), n - 1), QString(),
                                    Kit::rect(backLeft[b], rowTop(n), backWidth[b], 375));
            Kit::setBackground(back, Kit::vb(backColour[b]));
        }
        for (int k = 0; k < 4; ++k) {
            auto *c = Kit::clickLabel(screen, Kit::arrayName(QStringLiteral("Label%1").arg(n), k), QString(),
                                      Kit::rect(cellLeft[k], rowTop(n), cellWidth[k], 375),
                                      k == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            c->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (k == 2)
                c->setFont(Kit::gothic(8.25)); // "12/25～01/15" fits the narrow period cell
            Kit::setBackground(c, Kit::vb(k == 3 ? BarColours::DueRest : BarColours::Cell));
            c->setCursor(Qt::PointingHandCursor);
            connect(c, &ClickLabel::clicked, this, [this, n] { emit rowClicked(n); });
            m_cells[n][k] = c;
        }
    }
    // Bars start hidden with no geometry; each draw sets their vertical position before placing
    // them.
    for (int i = 1; i <= 2 * Rows; ++i) {
        auto *bar = new QWidget(screen);
        bar->setObjectName(QStringLiteral("Picture%1").arg(i));
        bar->setAutoFillBackground(true);
        bar->hide();
        m_bars[i] = bar;
    }
}

void ScheduleGrid::ClearScheduleGrid()
{
    for (int n = 1; n <= Rows; ++n) {
        for (int k = 0; k < 4; ++k) {
            m_cells[n][k]->clear();
            m_cells[n][k]->setToolTip(QString());
        }
        // The due cell's background is reset because DrawPlannedBars colours it by due date.
        Kit::setBackground(m_cells[n][3], Kit::vb(BarColours::DueRest));
        m_filled[n] = false;
        // Clearing the stored row means a later draw cannot use data from the previous listing.
        m_store[n] = ScheduleRow();
    }
    for (int i = 1; i <= 2 * Rows; ++i)
        m_bars[i]->hide();
}

void ScheduleGrid::fillRow(int n, const ScheduleRow &row)
{
    m_cells[n][0]->setText(row.number);
    m_cells[n][1]->setText(row.item);
    m_cells[n][2]->setText(row.period);
    m_cells[n][3]->setText(row.due);
    m_store[n] = row;
    m_filled[n] = true;
}

void ScheduleGrid::placeBar(QWidget *bar, const BarPlace &place)
{
    if (!place.visible()) {
        bar->hide();
        return;
    }
    const QRect r = bar->geometry();
    // Only x and width come from the place; y and height keep what the caller set just before,
    // converted by Kit::px.
    bar->setGeometry(Kit::px(place.left), r.y(), Kit::px(place.width), r.height());
    Kit::setBackground(bar, Kit::vb(place.colour));
    bar->raise();
    bar->show();
}

void ScheduleGrid::DrawPlannedBars(const MonthView &month, const QDate &today)
{
    for (int n = 1; n <= Rows; ++n)
        m_bars[n]->hide();
    for (int n = 1; n <= Rows; ++n) {
        if (!m_filled[n])
            continue;
        const ScheduleRow &row = m_store[n];
        // The planned bar sits 60 below the row top and the actual bar 200 below, each 120 high:
        // for row 2 they start at 1500 and 1640.
        m_bars[n]->setGeometry(Kit::rect(0, 1140 + RowStep * (n - 1), 0, 120));
        // The global ::placeBar works out the bar's place for the month; the member overload then
        // applies it or hides the bar.
        placeBar(m_bars[n], ::placeBar(row.planStart, row.planEnd, month, BarKind::Planned));
        m_cells[n][0]->setToolTip(row.tooltip);
        // The due cell's colour comes from dueColour, comparing the row's due date with today.
        Kit::setBackground(m_cells[n][3], Kit::vb(dueColour(row.dueDate, today)));
    }
}

void ScheduleGrid::DrawActualBars(const MonthView &month)
{
    for (int n = 1; n <= Rows; ++n)
        m_bars[Rows + n]->hide();
    for (int n = 1; n <= Rows; ++n) {
        if (!m_filled[n])
            continue;
        const ScheduleRow &row = m_store[n];
        m_bars[Rows + n]->setGeometry(Kit::rect(0, 1280 + RowStep * (n - 1), 0, 120));
        placeBar(m_bars[Rows + n], ::placeBar(row.actualStart, row.actualEnd, month, BarKind::Actual));
    }
}

void ScheduleGrid::showRows(const QList<ScheduleRow> &rows, const MonthView &month, const QDate &today)
{
    ClearScheduleGrid();
    for (int n = 1; n <= Rows && n - 1 < rows.size(); ++n)
        fillRow(n, rows.at(n - 1));
    DrawPlannedBars(month, today);
    DrawActualBars(month);
}

/*
 * Builds the "工数内訳" screen from the wk_DB values the chart sets: the day, its hours, the capacity
 * and the spare capacity. The day's rows come from DayList::read, and the Pager then shows them 24
 * to a page. Each page clears every row cell, refills it and recolours the due cell. Clicking a
 * row that holds an order number stores the number in the wk_DB sheet fields and opens the one
 * progress sheet shared by the whole program.
 */
#include "daybreakdown.h"
#include "action.h"
#include "chartvalues.h"
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "listings.h"
#include "messages.h"
#include "printservice.h"
#include "progresssheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Holds a column's header label name and caption, plus the left edge and width used for both its
// header and every row cell below it.
struct Column
{
    const char *header;
    const char *caption;
    int left, width;
    Qt::Alignment align;
};

const Column Columns[6] = {
    {"Label25", "受注№", 2040, 975, Qt::AlignCenter},
    {"Label26", "受　　注　　品　　名", 3000, 3615, Qt::AlignLeft | Qt::AlignVCenter},
    {"Label27", "作業予定", 6600, 1215, Qt::AlignCenter},
    {"Label30", "納　期", 7800, 975, Qt::AlignCenter},
    {"Label31", "作業工程", 8760, 1695, Qt::AlignLeft | Qt::AlignVCenter},
    {"Label35", "工数／日", 10440, 1095, Qt::AlignRight | Qt::AlignVCenter},
};

QLabel *bordered(QLabel *l)
{
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

QLineEdit *displayBox(QWidget *parent, const QString &name, int top)
{
    QLineEdit *b = Kit::textBox(parent, name, Kit::rect(240, top, 1695, 330), Qt::AlignHCenter);
    b->setReadOnly(true);
    b->setFont(Kit::gothic(11.25));
    return b;
}

} // namespace

QPointer<ProgressSheet> &DayBreakdown::sheet()
{
    // A function-local static keeps one progress sheet pointer for all breakdowns; being a
    // QPointer, it becomes null once the sheet is destroyed.
    static QPointer<ProgressSheet> slot;
    return slot;
}

DayBreakdown::DayBreakdown(QWidget *parent)
    : Screen(QStringLiteral("loadchart_01"), QStringLiteral("工数内訳"), 11775, 9495, parent)
{
    Kit::frameLabel(this, QStringLiteral("Label29"), Kit::rect(120, 120, 11535, 9255));
    bordered(Kit::label(this, QStringLiteral("Label34"), QStringLiteral("作 業 日"), Kit::rect(240, 240, 1695, 255),
                        Qt::AlignCenter));
    QLineEdit *day = displayBox(this, QStringLiteral("Text1"), 480);
    Kit::frameLabel(this, QStringLiteral("Label36"), Kit::rect(240, 1080, 1695, 2535));
    auto *back = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("戻　　る"), Kit::rect(360, 1200, 1455, 495));
    m_next = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("次 画 面"), Kit::rect(360, 1800, 1455, 495));
    m_previous = Kit::button(this, QStringLiteral("Command6"), QStringLiteral("前 画 面"), Kit::rect(360, 2400, 1455, 495));
    auto *print = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("画面印刷"), Kit::rect(360, 3000, 1455, 495));
    bordered(Kit::label(this, QStringLiteral("Label28"), QStringLiteral("工数合計"), Kit::rect(240, 3840, 1695, 255),
                        Qt::AlignCenter));
    QLineEdit *total = displayBox(this, QStringLiteral("Text2"), 4080);
    bordered(Kit::label(this, QStringLiteral("Label32"), QStringLiteral("能 力 値"), Kit::rect(240, 4560, 1695, 255),
                        Qt::AlignCenter));
    QLineEdit *capacity = displayBox(this, QStringLiteral("Text3"), 4800);
    bordered(Kit::label(this, QStringLiteral("Label33"), QStringLiteral("工数余力"), Kit::rect(240, 5280, 1695, 255),
                        Qt::AlignCenter));
    QLineEdit *spare = displayBox(this, QStringLiteral("Text4"), 5520);

    // Column 3 is the due date; its header and cells carry the DueRest colour, and showPage later
    // recolours each filled cell by its due date.
    for (int e = 0; e < 6; ++e) {
        const Column &c = Columns[e];
        QLabel *h = bordered(Kit::label(this, QLatin1String(c.header), QString::fromUtf8(c.caption),
                                        Kit::rect(c.left, 240, c.width, 270), Qt::AlignCenter));
        if (e == 3)
            Kit::setBackground(h, Kit::vb(BarColours::DueRest));
    }
    // Rows run from 1 to 24, with index 0 unused. Row k starts at 600 + 360·(k−1), so row 24
    // starts at 8880, and each cell is 375 high, overlapping the next by 15.
    for (int k = 1; k <= Rows; ++k) {
        for (int e = 0; e < 6; ++e) {
            const Column &c = Columns[e];
            ClickLabel *l = Kit::clickLabel(this, Kit::arrayName(QStringLiteral("Label%1").arg(k), e), QString(),
                                            Kit::rect(c.left, 600 + 360 * (k - 1), c.width, 375), c.align);
            bordered(l);
            Kit::setBackground(l, Kit::vb(e == 3 ? BarColours::DueRest : BarColours::Cell));
            if (e == 2)
                l->setFont(Kit::gothic(8.25)); // mm/dd～mm/dd fits the cell
            if (e == 3)
                l->setFont(Kit::gothic(12));
            if (e == 5)
                l->setFont(Kit::gothic(11.25));
            // k is captured by value so each cell reports its own row.
            connect(l, &ClickLabel::clicked, this, [this, k] { clickRow(k); });
            m_cells[k][e] = l;
        }
    }

    setStartFocus(back);
    flow()->watchAll();
    connect(back, &QPushButton::clicked, this, [this] { Frame::closeChild(this); });
    connect(m_next, &QPushButton::clicked, this, &DayBreakdown::nextPage);
    connect(m_previous, &QPushButton::clicked, this, &DayBreakdown::previousPage);
    connect(print, &QPushButton::clicked, this, [this] { PrintService::printWindow(this); });

    day->setText(wk_DB::SelectedDate);
    capacity->setText(QString::number(wk_DB::Capacity));
    total->setText(QString::number(wk_DB::SelectedDayHours));
    // The difference is taken in 64 bits; it is negative when the day's hours exceed the capacity.
    spare->setText(QString::number(qint64(wk_DB::Capacity) - wk_DB::SelectedDayHours));
    wk_DB::PageNo = 1;
    loadchart_01_Start();
}

QLineEdit *DayBreakdown::box(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void DayBreakdown::loadchart_01_Clr()
{
    for (int k = 1; k <= Rows; ++k) {
        for (int e = 0; e < 6; ++e)
            m_cells[k][e]->setText(QString());
        Kit::setBackground(m_cells[k][3], Kit::vb(BarColours::DueRest));
    }
}

void DayBreakdown::loadchart_01_Start()
{
    wk_DB::ListRow = 1;
    wk_DB::PageNo = 1;
    m_rows.clear();
    const QDate day = QDate::fromString(wk_DB::SelectedDate, QStringLiteral("yyyy/MM/dd"));
    Action::run([&] { m_rows = DayList::read(*Db::sys(), day); });
    m_pager.reset(int(m_rows.size()));
    // With no rows, both page buttons are disabled and a message is shown instead of a page.
    if (m_rows.isEmpty()) {
        loadchart_01_Clr(); // a page shown clears the rows itself
        m_next->setEnabled(false);
        m_previous->setEnabled(false);
        Messages::exclaim(QStringLiteral("表示データが存在しません。"), QStringLiteral("表示確認"));
        return;
    }
    showPage();
}

void DayBreakdown::showPage()
{
    // Clearing first keeps a short last page from showing rows left over from the page before.
    loadchart_01_Clr();
    const QDate today = Clock::today();
    wk_DB::ListRow = 1;
    // wk_DB::ListRow is the screen row being filled. The loop stops at the end of the list or
    // after row 24, whichever comes first.
    for (int i = m_pager.first(); i < m_rows.size() && wk_DB::ListRow <= Rows; ++i, ++wk_DB::ListRow) {
        const DayList::Row &r = m_rows.at(i);
        QLabel *const *row = m_cells[wk_DB::ListRow];
        row[0]->setText(r.number);
        row[1]->setText(r.item);
        row[2]->setText(r.window);
        row[3]->setText(r.due);
        row[4]->setText(r.process);
        row[5]->setText(r.hours);
        Kit::setBackground(row[3], Kit::vb(dueColour(r.dueDate, today)));
    }
    // The page is shown counted from 1 in wk_DB::PageNo.
    wk_DB::PageNo = m_pager.page() + 1;
    Kit::setPaging(m_next, m_previous, m_pager.hasNext(), m_pager.hasPrevious());
}

void DayBreakdown::nextPage()
{
    if (m_pager.next())
        showPage();
}

void DayBreakdown::previousPage()
{
    if (m_pager.previous())
        showPage();
}

void DayBreakdown::clickRow(int row)
{
    const QString number = m_cells[row][0]->text();
    // A row with no order number is an unused row, so clicking it does nothing.
    if (number.isEmpty())
        return;
    Listings::splitNumber(number, &wk_DB::SheetOrderPrefix, &wk_DB::SheetOrderSerial);
    ProgressSheet::open(sheet(), this, QStringLiteral("loadchart_01_01"));
}

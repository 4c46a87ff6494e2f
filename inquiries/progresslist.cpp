/*
 * Shows every order's progress in blocks of six per page. Each block has a clickable header of six
 * cells and five rows of step cells (Ko, Y11, Y12, Z11, Z12), with one column per step up to
 * Listings::MaxSteps. ListOrderProgress reads the order list and resets the pager. showPage then
 * reads the steps of just that page's orders, clears the grid and fills it. Clicking a filled
 * header puts its block number into wk_DB, where showPage has already stored each block's order
 * prefix and serial, and opens the progress sheet.
 */
#include "progresslist.h"
#include "action.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "messages.h"
#include "printservice.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr unsigned int Yellow = 0x00C0FFFF;
constexpr unsigned int Green = 0x00C0FFC0;
constexpr unsigned int Grey = 0x00E0E0E0;
constexpr unsigned int Pink = 0x00C0C0FF;
const char *const StepRows[5] = {"Ko", "Y11", "Y12", "Z11", "Z12"};
// Each block is five 240-unit rows plus a 120 gap: block 1 starts at 1080, block 2 at 2400, block
// 6 at 7680.
int blockTop(int b) { return 1080 + 1320 * (b - 1); }
} // namespace

ProgressList::ProgressList(bool opensDatabase)
    : Screen(QStringLiteral("progresslist"), QStringLiteral("作業進捗一覧表"), 15000, 9150)
{
    Kit::frameLabel(this, QStringLiteral("Label29"), Kit::rect(120, 120, 14775, 8895));
    Kit::frameLabel(this, QStringLiteral("Label9_0"), Kit::rect(4680, 240, 1455, 735))->raise();
    Kit::frameLabel(this, QStringLiteral("Label8_0"), Kit::rect(7800, 240, 5415, 735))->raise();
    Kit::frameLabel(this, QStringLiteral("Label13"), Kit::rect(13320, 240, 1455, 735))->raise();

    auto *conditions = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("条件設定"), Kit::rect(4800, 360, 1215, 495));
    auto *list = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("表示開始"), Kit::rect(7920, 360, 1215, 495));
    m_next = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("次 画 面"), Kit::rect(9240, 360, 1215, 495));
    m_previous = Kit::button(this, QStringLiteral("Command6"), QStringLiteral("前 画 面"), Kit::rect(10560, 360, 1215, 495));
    auto *end = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("終　　了"), Kit::rect(11880, 360, 1215, 495));
    auto *print = Kit::button(this, QStringLiteral("Command7"), QStringLiteral("画面印刷"), Kit::rect(13440, 360, 1215, 495));
    // Paging starts disabled; Kit::setPaging enables it once a page has been shown.
    conditions->setEnabled(false);
    m_next->setEnabled(false);
    m_previous->setEnabled(false);

    struct Head { const char *name, *text; int l, t, w; unsigned int colour; };
    const Head heads[] = {
        {"Label25", "受注№", 240, 240, 975, Yellow},
        {"Label27", "予定納期", 1200, 240, 1335, 0},
        {"Label30", "客先納期", 2520, 240, 1455, Green},
        {"Label26", "   受　　注　　品　　名", 240, 480, 3735, 0},
        {"Label7_0", "   得    意    先    名", 240, 720, 3735, 0},
    };
    for (const Head &h : heads) {
        QLabel *l = Kit::label(this, QLatin1String(h.name), QString::fromUtf8(h.text), Kit::rect(h.l, h.t, h.w, 255),
                               h.colour ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        if (h.colour)
            Kit::setBackground(l, Kit::vb(h.colour));
    }

    // element is the slot in m_head[b] that showPage writes: 0 number, 1 item, 2 period, 3 due, 4
    // customer, 5 completion. The table lists them in screen order, not element order.
    struct Cell { int element, l, dy, w; unsigned int colour; };
    const Cell cells[] = {
        {0, 240, 240, 975, Yellow}, {2, 1200, 240, 1335, Grey}, {3, 2520, 240, 1455, Green},
        {1, 240, 480, 3735, Grey},  {4, 240, 720, 3735, Grey},  {5, 240, 960, 3735, Grey},
    };
    for (int b = 1; b <= Blocks; ++b) {
        const int y0 = blockTop(b);
        for (const Cell &c : cells) {
            ClickLabel *l = Kit::clickLabel(this, Kit::arrayName(QStringLiteral("Label%1").arg(b), c.element), QString(),
                                            Kit::rect(c.l, y0 + c.dy, c.w, 255),
                                            c.element == 0 || c.element == 2 || c.element == 3
                                                ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            Kit::setBackground(l, Kit::vb(c.colour));
            if (c.element == 3)
                l->setFont(Kit::gothic(11.25));
            l->setCursor(Qt::PointingHandCursor);
            // All six header cells of a block open that same block; b is captured by value, so
            // each lambda keeps its own block number.
            connect(l, &ClickLabel::clicked, this, [this, b] { openBlock(b); });
            m_head[b][c.element] = l;
        }
    }
    for (int r = 0; r < 5; ++r) {
        // Slot 0 stays null and each block takes MaxSteps consecutive slots, indexed by
        // MaxSteps*(b-1)+k; if MaxSteps were 15, block 2 step 3 would land at 18.
        QList<QLabel *> row(Blocks * Listings::MaxSteps + 1, nullptr);
        for (int b = 1; b <= Blocks; ++b) {
            for (int k = 1; k <= Listings::MaxSteps; ++k) {
                const int index = Listings::MaxSteps * (b - 1) + k;
                QLabel *l = Kit::label(this, Kit::arrayName(QLatin1String(StepRows[r]), index), QString(),
                                       Kit::rect(3960 + 720 * (k - 1), blockTop(b) + 240 * r, 735, 255),
                                       r == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
                l->setFrameStyle(QFrame::Box | QFrame::Plain);
                // The Ko row gets the button face; Y11 and Y12 are grey; Z11 and Z12 are pink.
                Kit::setBackground(l, r == 0 ? Kit::buttonFace() : Kit::vb(r <= 2 ? Grey : Pink));
                if (r == 0)
                    l->setFont(Kit::gothic(8.25));
                row[index] = l;
            }
        }
        m_steps.insert(QLatin1String(StepRows[r]), row);
    }

    connect(list, &QPushButton::clicked, this, &ProgressList::ListOrderProgress);
    connect(m_next, &QPushButton::clicked, this, &ProgressList::nextPage);
    connect(m_previous, &QPushButton::clicked, this, &ProgressList::previousPage);
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
    connect(print, &QPushButton::clicked, this, [this] { PrintService::printWindow(this); });

    flow()->watchAll();
    if (opensDatabase)
        Frame::InitDatabase();
}

QLabel *ProgressList::stepCell(const QString &row, int block, int k) const
{
    // QHash::value and QList::value return nullptr for an unknown row name or an index out of
    // range, rather than failing.
    return m_steps.value(row).value(Listings::MaxSteps * (block - 1) + k);
}

void ProgressList::ClearProgressList()
{
    for (int b = 1; b <= Blocks; ++b)
        for (QLabel *l : m_head[b])
            l->clear();
    // The null slot 0 in each row list is skipped.
    for (auto it = m_steps.cbegin(); it != m_steps.cend(); ++it)
        for (QLabel *l : it.value())
            if (l)
                l->clear();
    // The Ko cells go back to the button face because showPage paints completed steps pink;
    // without this, pink would carry over to the next page.
    for (QLabel *l : m_steps.value(QStringLiteral("Ko")))
        if (l)
            Kit::setBackground(l, Kit::buttonFace());
}

void ProgressList::ListOrderProgress()
{
    Listings::OrderListing orders;
    // The cursor is restored before the result is checked, so a failed read never leaves the wait
    // cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = Action::run([&] { orders = Listings::allOrders(); });
    QApplication::restoreOverrideCursor();
    // On a failed read, the previous list and page stay on screen unchanged.
    if (!read)
        return;
    m_orders = std::move(orders);
    // The pager is sized to the new count, so a fresh listing starts again at the first page.
    m_pager.reset(m_orders.size());
    if (m_orders.isEmpty()) {
        ClearProgressList();
        m_next->setEnabled(false);
        m_previous->setEnabled(false);
        Messages::exclaim(QStringLiteral("表示データが存在しません。"), QStringLiteral("表示確認"));
        return;
    }
    showPage();
}

void ProgressList::showPage()
{
    const int first = m_pager.first();
    // A short last page fills only its first blocks: with 14 orders and first at 12, count is 2
    // and blocks 3 to 6 stay empty after the clear.
    const int count = int(std::min<qsizetype>(Blocks, m_orders.size() - first));
    QList<Listings::ProgressOrder> orders;
    QList<qint64> numbers;
    for (int i = 0; i < count; ++i) {
        orders << m_orders.order(first + i);
        numbers << orders.last().orderNumber;
    }
    QHash<qint64, QList<Listings::ProgressStep>> steps;
    // All steps of the page are read in one call; if it fails, the method returns before clearing,
    // so the old page remains.
    if (!Action::run([&] { steps = Listings::steps(numbers); }))
        return;
    ClearProgressList();
    for (int i = 0; i < count; ++i) {
        const int b = i + 1;
        const Listings::ProgressOrder &o = orders.at(i);
        m_head[b][0]->setText(o.number);
        m_head[b][1]->setText(o.item);
        m_head[b][2]->setText(o.period);
        m_head[b][3]->setText(o.due);
        m_head[b][4]->setText(o.customer);
        m_head[b][5]->setText(o.completion);
        // Blocks beyond count keep wk_DB values from an earlier page, but their number cell is
        // cleared, so openBlock ignores them.
        wk_DB::RowOrderPrefix[b] = o.prefix;
        wk_DB::RowOrderSerial[b] = o.serial;
        // An order with no steps gets an empty list from value(), so its step columns stay blank.
        const QList<Listings::ProgressStep> list = steps.value(o.orderNumber);
        for (int k = 1; k <= list.size(); ++k) {
            const Listings::ProgressStep &s = list.at(k - 1);
            QLabel *ko = stepCell(QStringLiteral("Ko"), b, k);
            // Completed steps get a pink name cell; the others keep the button face set by the
            // clear.
            if (s.completed)
                Kit::setBackground(ko, Kit::vb(Pink));
            ko->setText(s.name);
            stepCell(QStringLiteral("Y11"), b, k)->setText(s.plannedEnd);
            stepCell(QStringLiteral("Y12"), b, k)->setText(s.plannedHours);
            stepCell(QStringLiteral("Z11"), b, k)->setText(s.actualLast);
            stepCell(QStringLiteral("Z12"), b, k)->setText(s.actualHours);
        }
    }
    Kit::setPaging(m_next, m_previous, m_pager.hasNext(), m_pager.hasPrevious());
}

void ProgressList::nextPage()
{
    if (m_pager.next())
        showPage();
}

void ProgressList::previousPage()
{
    if (m_pager.previous())
        showPage();
}

void ProgressList::openBlock(int b)
{
    // An empty number cell means this block holds no order on the current page, so the click does
    // nothing.
    if (m_head[b][0]->text().isEmpty())
        return;
    // SelectedRow must be set before the sheet is built, because its constructor reads it while it
    // loads.
    wk_DB::SelectedRow = b;
    // ThroughBoxes makes the sheet copy RowOrderPrefix and RowOrderSerial of SelectedRow into its
    // Text16 and Text17 boxes, then read the order from those boxes.
    ProgressSheet::open(m_sheet, this, QStringLiteral("progresslist_01"), ProgressSheet::HandOver::ThroughBoxes);
}

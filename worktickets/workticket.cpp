/*
 * Builds the work ticket entry screen: a header with work date, slip number and worker, and Rows
 * numbered rows of order, process line, start and end time, pause, hours and completion. Leaving a
 * box drives lookups: the slip number loads a stored slip through SlipBook, the worker code
 * fetches a name, and an order fetches its item and fills the row's line list. Per-row arrays
 * remember the order and line each row was loaded with, and which order each line list belongs to.
 * The write and delete buttons set wk_DB::ProcMode before WriteOrDeleteSlip checks the header and
 * stores or removes the slip in a transaction. The order, worker and slip lists are child windows
 * whose callbacks write back into this screen.
 */
#include "workticket.h"
#include "action.h"
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "messages.h"
#include "orderlist.h"
#include "textrules.h"
#include "ticketlists.h"
#include "wkdb.h"

#include <QEvent>
#include <limits>

using namespace TextRules;

namespace {

const QColor Blue = Kit::vb(0x00C00000);
const QColor LightYellow = Kit::vb(0x00C0FFFF);

// Row i's top edge is RowTop + RowStep*(i-1), so row 1 starts at 1320 and row 3 at 2040. The 15
// between RowStep and RowHeight leaves a gap between rows.
constexpr int RowTop = 1320;
constexpr int RowStep = 360;
constexpr int RowHeight = 345;

// Columns of the rows, in twips: left and width.
struct Column
{
    int left, width;
};
constexpr Column RowLabelCol{240, 375};
constexpr Column OrderCol{615, 1095};
constexpr Column ItemCol{1710, 2640};
constexpr Column LineCol{4350, 2535};
constexpr Column StartCol{6885, 735};
constexpr Column EndCol{7620, 735};
constexpr Column PauseCol{8355, 855};
constexpr Column HoursCol{9210, 855};
constexpr Column DoneCol{10065, 1095};

QRect cell(const Column &c, int top, int height = RowHeight)
{
    return Kit::rect(c.left, top, c.width, height);
}

QLabel *heading(QWidget *parent, const QString &name, const QString &text, int left, int width)
{
    // Headings sit 270 above the first row and are 255 tall, so they span 1050 to 1305, just above
    // row 1 at 1320.
    QLabel *l = Kit::label(parent, name, text, Kit::rect(left, RowTop - 270, width, 255), Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

// A typed order number as the 32-bit key it names; none for a fraction or a
// number beyond 32 bits.
std::optional<qint32> orderKey(const QString &text)
{
    const auto n = TicketText::whole(text);
    // For example, 3000000000 is whole but above 2147483647, so it yields none.
    if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(*n);
}

// A row is filled when its order box's numeric value is not 0.
bool filled(const QLineEdit *orderBox)
{
    // The write skips any row for which this returns false, so a row whose order box reads as 0 is
    // dropped.
    return valText(orderBox->text()) != QLatin1String("0");
}

QString lineItem(qint64 line, qint64 process, const QString &name)
{
    // Shows the line number and the process number through their pictures, with the process in
    // parentheses, then the process name. The raw values are stored separately as item data.
    return formatPicture(double(line), QStringLiteral("0000")) + QStringLiteral(" :(")
           + formatPicture(double(process), QStringLiteral("000")) + QStringLiteral(")") + name;
}

void resetCompletion(QComboBox *c)
{
    c->clear();
    c->addItems({QStringLiteral("0:未完"), QStringLiteral("1:完了")});
    // Index -1 shows no choice. The write stores mark 1 only for index 1, so having no choice
    // counts the same as 0.
    c->setCurrentIndex(-1);
}

void showTime(MaskEdBox *box, const QString &stored)
{
    // The mask is reset first, so an empty stored time leaves a blank mask rather than an earlier
    // value.
    box->resetMask();
    if (!stored.isEmpty())
        box->setShownText(stored);
}

} // namespace

WorkTicket::WorkTicket(QWidget *parent)
    : Screen(QStringLiteral("workticket"), QStringLiteral("作業票入力"), 11400, 5880, parent)
{
    buildHeader();
    buildRows();

    m_write = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("書込み"), Kit::rect(7785, 5160, 1095, 435));
    m_delete = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("削除"), Kit::rect(8925, 5160, 1095, 435));
    m_end = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("終了"), Kit::rect(10065, 5160, 1095, 435));

    // Tab order: the header left to right, the rows, the three buttons, then "伝票検索".
    QList<QWidget *> tabs{m_date, m_slip, m_worker, m_workerName};
    // Each row contributes its eight entry widgets. Since the list is then linked pairwise, the
    // tab order follows the list exactly.
    for (int i = 1; i <= Rows; ++i) {
        const TicketLine &r = m_row[i];
        tabs << r.order << r.item << r.line << r.start << r.end << r.pause << r.hours << r.done;
    }
    tabs << m_write << m_delete << m_end << m_search;
    for (QPushButton *b : {m_write, m_delete, m_end, m_search})
        b->setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs.at(i), tabs.at(i + 1));
    setStartFocus(m_slip);

    FocusFlow *f = flow();
    f->watchAll();
    f->noSelectOnEnter(m_workerName); // the name is not selected on entry, nor are the item names
    f->onLeave(m_date, [this] { dateLeft(); });
    f->onLeave(m_slip, [this] { slipLeft(); });
    f->onLeave(m_worker, [this] { workerLeft(); });

    // The Enter chain: date, slip number, worker, then row by row; a row is
    // entered at its order box while that is empty, else at its start time.
    f->chain({m_date, m_slip, m_worker});
    // setNextBy takes a function that runs on each Enter, so the target follows the order box's
    // current text, not its text at construction.
    f->setNextBy(m_worker, [this] { return firstBoxOfRow(1); });
    for (int i = 1; i <= Rows; ++i) {
        const TicketLine &r = m_row[i];
        f->noSelectOnEnter(r.item);
        f->chain({r.order, r.line, r.start, r.end, r.pause, r.hours, r.done});
        if (i < Rows)
            f->setNextBy(r.done, [this, i] { return firstBoxOfRow(i + 1); });
        else
            f->setNext(r.done, m_write);
        f->onLeave(r.order, [this, i] { orderLeft(i); });
        f->onLeave(r.end, [this, i] { computeHours(i); });
        // Pause is normalised by hoursText before the hours are recomputed from it.
        f->onLeave(r.pause, [this, i] {
            m_row[i].pause->setText(TicketText::hoursText(m_row[i].pause->text()));
            computeHours(i);
        });
        f->onLeave(r.hours, [this, i] { m_row[i].hours->setText(TicketText::hoursText(m_row[i].hours->text())); });
        // The event filter turns a double-click on this order box into the order list for its row.
        r.order->installEventFilter(this);
    }

    connect(m_workerCaption, &ClickLabel::clicked, this, &WorkTicket::openWorkerList);
    connect(m_search, &QPushButton::clicked, this, &WorkTicket::openSlipSearch);
    connect(m_write, &QPushButton::clicked, this, [this] {
        m_slip->setFocus(Qt::OtherFocusReason);
        // ProcMode is a shared static that WriteOrDeleteSlip reads to choose writing (1) or
        // deleting (2).
        wk_DB::ProcMode = 1;
        WriteOrDeleteSlip();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_slip->setFocus(Qt::OtherFocusReason);
        wk_DB::ProcMode = 2;
        WriteOrDeleteSlip();
    });
    connect(m_end, &QPushButton::clicked, this, [] { Frame::endProgram(); });

    m_date->setShownText(dateText(Clock::today()));
    ClearTicketScreen();
}

void WorkTicket::buildHeader()
{
    Kit::frameLabel(this, QStringLiteral("Label1"), Kit::rect(120, 120, 11160, 900));
    Kit::label(this, QStringLiteral("Label2"), QStringLiteral("作業日付"), Kit::rect(240, 195, 1215, 255), Qt::AlignCenter);
    m_date = Kit::maskBox(this, QStringLiteral("MaskEdBox3"), QStringLiteral("##/##/##"), Kit::rect(240, 450, 1215, 375));
    m_date->setAlignment(Qt::AlignCenter);
    Kit::label(this, QStringLiteral("Label3"), QStringLiteral("伝票№"), Kit::rect(1560, 195, 1335, 255), Qt::AlignCenter);
    m_slip = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(1560, 450, 1335, 375), Qt::AlignRight);
    m_workerCaption = Kit::clickLabel(this, QStringLiteral("Label4"), QStringLiteral("　　　作　　　　業　　　　者"),
                                      Kit::rect(3000, 195, 4335, 255), Qt::AlignLeft | Qt::AlignVCenter);
    Kit::setForeground(m_workerCaption, Blue);
    m_workerCaption->setCursor(Qt::PointingHandCursor);
    m_worker = Kit::textBox(this, QStringLiteral("Text3"), Kit::rect(3000, 450, 975, 375), Qt::AlignRight);
    m_workerName = Kit::textBox(this, QStringLiteral("Text7"), Kit::rect(3975, 450, 3360, 375));
    m_search = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("伝票検索"), Kit::rect(7665, 420, 1335, 435));
}

void WorkTicket::buildRows()
{
    heading(this, QStringLiteral("Label5"), QStringLiteral("行"), RowLabelCol.left, RowLabelCol.width);
    heading(this, QStringLiteral("Label6"), QStringLiteral("受　　　　　注　　　　　№"), OrderCol.left,
            OrderCol.width + ItemCol.width);
    heading(this, QStringLiteral("Label7"), QStringLiteral("作業工程"), LineCol.left, LineCol.width);
    heading(this, QStringLiteral("Label8"), QStringLiteral("作業時間"), StartCol.left, StartCol.width + EndCol.width);
    heading(this, QStringLiteral("Label9"), QStringLiteral("休憩時間"), PauseCol.left, PauseCol.width);
    heading(this, QStringLiteral("Label10"), QStringLiteral("作業時間"), HoursCol.left, HoursCol.width);
    heading(this, QStringLiteral("Label11"), QStringLiteral("工程完了"), DoneCol.left, DoneCol.width);

    const QStringList labels{QString(), QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                             QStringLiteral("４"), QStringLiteral("５"), QStringLiteral("６"), QStringLiteral("７"),
                             QStringLiteral("８"), QStringLiteral("９"), QStringLiteral("10")};
    for (int i = 1; i <= Rows; ++i) {
        const int top = RowTop + RowStep * (i - 1);
        TicketLine &r = m_row[i];
        r.label = Kit::label(this, Kit::arrayName(QStringLiteral("Label13"), i), labels.at(i), cell(RowLabelCol, top),
                             Qt::AlignCenter);
        r.label->setFrameStyle(QFrame::Box | QFrame::Plain);
        r.order = Kit::textBox(this, Kit::arrayName(QStringLiteral("Tzno"), i), cell(OrderCol, top), Qt::AlignRight);
        r.order->setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで一覧画面が表示されます。"));
        r.item = Kit::textBox(this, Kit::arrayName(QStringLiteral("Tzname"), i), cell(ItemCol, top));
        r.item->setReadOnly(true);
        Kit::setBackground(r.item, LightYellow);
        r.line = new QComboBox(this);
        r.line->setObjectName(Kit::arrayName(QStringLiteral("Combo2"), i));
        r.line->setGeometry(cell(LineCol, top));
        r.start = Kit::maskBox(this, Kit::arrayName(QStringLiteral("MaskEdBox1"), i), QStringLiteral("##:##"),
                               cell(StartCol, top));
        r.end = Kit::maskBox(this, Kit::arrayName(QStringLiteral("MaskEdBox2"), i), QStringLiteral("##:##"),
                             cell(EndCol, top));
        r.start->setAlignment(Qt::AlignCenter);
        r.end->setAlignment(Qt::AlignCenter);
        r.pause = Kit::textBox(this, Kit::arrayName(QStringLiteral("Kjikan"), i), cell(PauseCol, top), Qt::AlignRight);
        r.hours = Kit::textBox(this, Kit::arrayName(QStringLiteral("Sjikan"), i), cell(HoursCol, top), Qt::AlignRight);
        r.done = new QComboBox(this);
        r.done->setObjectName(Kit::arrayName(QStringLiteral("Combo1"), i));
        r.done->setGeometry(cell(DoneCol, top));
    }
}

QWidget *WorkTicket::firstBoxOfRow(int i) const
{
    // An empty order box means Enter lands on the order. Otherwise it skips to the start time.
    return m_row[i].order->text().isEmpty() ? static_cast<QWidget *>(m_row[i].order)
                                            : static_cast<QWidget *>(m_row[i].start);
}

void WorkTicket::ClearTicketScreen()
{
    m_worker->clear();
    m_workerName->clear();
    for (int i = 1; i <= Rows; ++i) {
        TicketLine &r = m_row[i];
        r.order->clear();
        r.item->clear();
        r.start->resetMask();
        r.end->resetMask();
        r.pause->clear();
        r.hours->clear();
        r.line->clear();
        resetCompletion(r.done);
        // Zero in m_loadedOrders marks a row not loaded from a stored slip, and loadedKeys stops
        // at the first such row.
        m_loadedOrders[i] = 0;
        m_loadedLines[i] = 0;
        // Resetting m_listOrder means the next order leave fills the line list without keeping a
        // choice.
        m_listOrder[i].reset();
    }
}

void WorkTicket::dateLeft()
{
    // Leaving the date always clears the slip number, even when the date is unchanged.
    m_slip->clear();
    if (!isDateText(m_date->shownText()))
        m_date->setShownText(dateText(Clock::today()));
}

void WorkTicket::slipLeft()
{
    const QDate date = parseDateText(m_date->shownText());
    if (!date.isValid())
        return;
    // a number with a fractional part names no slip, like 0
    LoadSlip(date, TicketText::whole(m_slip->text()).value_or(0));
}

void WorkTicket::LoadSlip(const QDate &date, qint64 number)
{
    // The screen is cleared first, so a slip with no stored rows, or a failed load, leaves empty
    // rows under the kept date and slip number.
    ClearTicketScreen();
    Action::run([&] {
        const Db &db = *Db::sys();
        const QList<TicketRow> rows = SlipBook::load(db, date, number);
        // Stored rows past the last screen row are not shown. The worker comes from the first
        // stored row.
        for (int k = 1; k <= qMin(Rows, int(rows.size())); ++k) {
            const TicketRow &t = rows.at(k - 1);
            TicketLine &r = m_row[k];
            if (k == 1) {
                m_worker->setText(QString::number(t.worker));
                m_workerName->setText(t.workerName);
            }
            // An order missing from zmm leaves the item name blank but still fills the order box.
            if (const auto order = db.first(QStringLiteral("SELECT zmm4 FROM zmm WHERE zmm1 = ?"), {t.order}))
                r.item->setText(order->text(QStringLiteral("zmm4")));
            r.order->setText(QString::number(t.order));
            m_loadedOrders[k] = t.order;
            showTime(r.start, t.start);
            showTime(r.end, t.end);
            r.pause->setText(formatPicture(t.breakHours.toDouble(), QStringLiteral("##0.00")));
            r.hours->setText(formatPicture(t.hours.toDouble(), QStringLiteral("##0.00")));
            // Any mark other than 1 leaves the completion combo with no choice, as reset by
            // ClearTicketScreen.
            if (t.mark == 1)
                r.done->setCurrentIndex(1);
            fillLines(k, t.order, t.line);
            // The loaded line is remembered only when the order has lines in zdl. Otherwise it
            // stays 0.
            if (r.line->count() > 0)
                m_loadedLines[k] = t.line;
        }
    });
}

void WorkTicket::fillLines(int i, qint64 order, std::optional<qint64> choose)
{
    QComboBox *c = m_row[i].line;
    c->clear();
    // Records which order this list was filled for, so orderLeft can tell a re-entered order from
    // a new one.
    m_listOrder[i] = order;
    for (const Row &l : Db::sys()->query(QStringLiteral("SELECT zdl2, zdl3, zdl10 FROM zdl WHERE zdl1 = ? ORDER BY zdl2"),
                                         {order})) {
        const qint64 line = l.value(QStringLiteral("zdl2")).toLongLong();
        const qint64 process = l.value(QStringLiteral("zdl3")).toLongLong();
        const QString name = l.text(QStringLiteral("zdl10"));
        // Item data holds line, process and name in that order, and orderLeft and the write read
        // them back by position.
        c->addItem(lineItem(line, process, name), QVariantList{line, process, name});
    }
    // No line is chosen unless choose matches a line number. With no match, the list stays
    // unselected.
    c->setCurrentIndex(-1);
    if (!choose)
        return;
    for (int n = 0; n < c->count(); ++n)
        if (c->itemData(n).toList().value(0).toLongLong() == *choose) {
            c->setCurrentIndex(n);
            break;
        }
}

void WorkTicket::workerLeft()
{
    // The name is cleared up front, so a code that is not whole, or one not found in tan, leaves
    // it empty.
    m_workerName->clear();
    const auto code = TicketText::whole(m_worker->text());
    if (!code)
        return;
    Action::run([&] {
        if (const auto r = Db::sys()->first(QStringLiteral("SELECT tan2 FROM tan WHERE tan1 = ?"), {*code}))
            m_workerName->setText(r->text(QStringLiteral("tan2")));
    });
}

void WorkTicket::orderLeft(int i)
{
    TicketLine &r = m_row[i];
    r.item->clear();
    const auto order = orderKey(r.order->text());
    // the same order as the line list holds keeps its chosen line
    std::optional<qint64> keep;
    if (order && m_listOrder[i] == *order && r.line->currentIndex() >= 0)
        keep = r.line->currentData().toList().value(0).toLongLong();
    const bool ok = Action::run([&] {
        const auto row = order ? Db::sys()->first(QStringLiteral("SELECT zmm4 FROM zmm WHERE zmm1 = ?"), {*order})
                               : std::nullopt;
        // An order that is not a 32-bit key, or is not in zmm, empties the line list and forgets
        // its order.
        if (!row) {
            r.line->clear();
            m_listOrder[i].reset();
            return;
        }
        r.item->setText(row->text(QStringLiteral("zmm4")));
        fillLines(i, *order, keep);
    });
    // A failed lookup also empties the list, so a stale line list does not survive under a changed
    // order.
    if (!ok) {
        r.line->clear();
        m_listOrder[i].reset();
    }
}

void WorkTicket::computeHours(int i)
{
    const TicketLine &r = m_row[i];
    // This runs only on leaving the end time or pause box, so editing the start time alone does
    // not update the hours.
    r.hours->setText(TicketText::workedHours(r.start->shownText(), r.end->shownText(), r.pause->text()));
}

QList<LineKey> WorkTicket::loadedKeys() const
{
    QList<LineKey> keys;
    // Keys run from row 1 up to the first row with no loaded order. A slip loaded with three rows
    // gives three keys.
    for (int k = 1; k <= Rows && m_loadedOrders[k] != 0; ++k)
        keys << LineKey{m_loadedOrders[k], m_loadedLines[k]};
    return keys;
}

void WorkTicket::WriteOrDeleteSlip()
{
    const QString inputError = QStringLiteral("入力エラー");
    // The header is checked in the order date, slip number, worker, and only the first failure is
    // reported.
    const QDate date = parseDateText(m_date->shownText());
    if (!date.isValid()) {
        Messages::exclaim(QStringLiteral("作業日付を入力して下さい。"), inputError);
        return;
    }
    // A slip number that is not whole counts as 0 and is refused.
    const qint64 number = TicketText::whole(m_slip->text()).value_or(0);
    if (number == 0) {
        Messages::exclaim(QStringLiteral("伝票№を入力して下さい。"), inputError);
        return;
    }
    const qint64 worker = TicketText::whole(m_worker->text()).value_or(0);
    if (worker == 0) {
        Messages::exclaim(QStringLiteral("作業者を入力して下さい。"), inputError);
        return;
    }

    Slip slip;
    slip.date = date;
    slip.number = number;
    slip.worker = worker;
    slip.workerName = m_workerName->text();
    // Rows are collected only for writing. Delete uses just the date and number.
    if (wk_DB::ProcMode == 1) {
        for (int i = 1; i <= Rows; ++i) {
            const TicketLine &r = m_row[i];
            if (!filled(r.order))
                continue;
            const auto order = orderKey(r.order->text());
            // A zero order only skips its row, but an order that is not a 32-bit key stops the
            // whole write before anything is stored.
            if (!order) {
                Messages::exclaim(QStringLiteral("受注№が不正です。"), inputError);
                return;
            }
            TicketRow t;
            t.order = *order;
            // With no line chosen, the row is written without setting its line, process or process
            // name here.
            if (r.line->currentIndex() >= 0) {
                const QVariantList data = r.line->currentData().toList();
                t.line = data.value(0).toLongLong();
                t.process = data.value(1).toLongLong();
                // The process name is cut to its first 10 characters.
                t.processName = data.value(2).toString().left(10);
            }
            t.start = r.start->shownText();
            t.end = r.end->shownText();
            const auto hours = Fixed::checkedText(r.hours->text());
            const auto pause = Fixed::checkedText(r.pause->text());
            // If checkedText fails for either value, the whole write is refused and nothing is
            // stored.
            if (!hours || !pause) {
                Action::refuseTooLarge();
                return;
            }
            t.hours = *hours;
            t.breakHours = *pause;
            t.mark = r.done->currentIndex() == 1 ? 1 : 0;
            slip.rows << t;
        }
    }

    Db *db = Db::sys();
    // The order and line pairs captured at load are passed to the store along with the screen's
    // rows.
    const QList<LineKey> loaded = loadedKeys();
    QList<int> missing;
    bool ok = false;
    if (wk_DB::ProcMode == 2) {
        bool stored = false;
        // If the existence query fails, nothing more happens and the screen is kept as typed.
        if (!Action::run([&] { stored = SlipBook::exists(*db, date, number); }))
            return;
        if (!stored) {
            Messages::exclaim(QStringLiteral("作業データが存在しません。"), QStringLiteral("削除エラー"));
            return;
        }
        // Declining the confirmation clears the rows but deletes nothing.
        if (!Messages::ask(QStringLiteral("削除してもよろしいですか？"), QStringLiteral("削除確認"))) {
            ClearTicketScreen();
            return;
        }
        ok = Action::run([&] {
            // commit runs only after the store call returns. An exception in the call skips it.
            Transaction txn(db);
            SlipBook::remove(*db, date, number, loaded);
            txn.commit();
        });
    } else if (wk_DB::ProcMode == 1) {
        ok = Action::run([&] {
            Transaction txn(db);
            missing = SlipBook::write(*db, slip, loaded);
            txn.commit();
        });
    }
    if (!ok)
        return; // nothing was written; the screen stays as typed
    // one message per row counted in no line, in screen order, once the write is in
    for (int n = 0; n < missing.size(); ++n)
        Messages::exclaim(QStringLiteral("受注明細データが不正です。"), QStringLiteral("更新エラー"));
    // After a successful write or delete, the worker and rows are cleared while date and slip
    // number stay.
    ClearTicketScreen();
}

void WorkTicket::showSlip(const QDate &date, qint64 number)
{
    Frame::raiseChild(this);
    // Date and slip number are set before loading, and LoadSlip keeps them, so the header shows
    // the loaded slip.
    m_date->setShownText(dateText(date));
    m_slip->setText(QString::number(number));
    LoadSlip(date, number);
}

bool WorkTicket::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on any row's order box opens the order list for that row and is consumed. All
    // other events go to Screen.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 1; i <= Rows; ++i)
            if (watched == m_row[i].order) {
                openOrderList(i);
                return true;
            }
    }
    return Screen::eventFilter(watched, event);
}

void WorkTicket::openOrderList(int i)
{
    // m_pickRow records the row to fill, so a reused order list writes into the row double-clicked
    // last.
    m_pickRow = i;
    OrderPickList::reopen(m_orderList, this, QStringLiteral("workticket_01"), [this](qint32 number) {
        if (m_pickRow >= 1 && m_pickRow <= Rows)
            m_row[m_pickRow].order->setText(QString::number(number));
        Frame::raiseChild(this); // back to the row's order box, whatever other window is open
        return true;
    });
}

void WorkTicket::openWorkerList()
{
    m_worker->setFocus(Qt::OtherFocusReason);
    ChildWindows::reopen(m_workerList, this, [this] {
        return new WorkerPickList([this](const QString &code) {
            // Both boxes are cleared before the code is set, so an old name is not shown beside
            // the new code.
            m_worker->clear();
            m_workerName->clear();
            m_worker->setText(code);
            Frame::raiseChild(this); // back to the worker code box
        });
    });
}

void WorkTicket::openSlipSearch()
{
    ChildWindows::reopen(m_slipSearch, this, [this] {
        // The search hands a picked slip to showSlip, which raises this screen and loads it.
        return new SlipSearch([this](const QDate &date, qint64 number) { showSlip(date, number); });
    });
}

ProgramSetup workTicketProgram()
{
    ProgramSetup setup;
    // The setup starts the program with the work ticket as its main screen, shown maximised.
    setup.createMainScreen = [] { return new WorkTicket; };
    setup.maximised = true;
    setup.version = VersionStyle::Separate;
    return setup;
}

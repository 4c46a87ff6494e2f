/*
 * Builds and runs a screen for scheduling one order: a header with the order number, the item and
 * three dates, a grid of process rows, and buttons. Leaving the serial box loads an order, with
 * its header from zmm and its lines from zdl; a stored start date starts an automatic plan at
 * once. Each planning step takes a Plan::Sheet snapshot of the boxes, lets m_planner change a
 * copy, and writes back only the boxes that differ, through apply. m_loaded holds the key of the
 * order loaded last and is reset whenever the screen is cleared or a load starts, so Write and
 * Delete refuse unless the number boxes still name that order. Row re-planning passes its row
 * through wk_DB::EditRow, which must be set before each planner call.
 */
#include "scheduler.h"
#include "action.h"
#include "db.h"
#include "frame.h"
#include "holiday.h"
#include "kit.h"
#include "maskedit.h"
#include "masterrecord.h"
#include "messages.h"
#include "orderlist.h"
#include "ordernumber.h"
#include "textrules.h"
#include "wkdb.h"

#include <QApplication>

using namespace TextRules;

namespace {

// These colours go through Kit::vb before use. Start and end boxes use LightCyan when idle, and a
// start box turns LightBlue while it is edited. Computed boxes are LightGreen, the predecessor
// sequence box is LightYellow and the actual box is Pink.
const unsigned int LightCyan = 0x00FFFFC0;
const unsigned int LightBlue = 0x00FFC0C0;
const unsigned int LightGreen = 0x00C0FFC0;
const unsigned int LightYellow = 0x00C0FFFF;
const unsigned int Pink = 0x00C0C0FF;
const unsigned int CaptionBlue = 0x00C00000;

// The header mask is 14 characters long, which is why entering the due or start box selects
// characters 0 to 14.
const QString HeaderMask = QStringLiteral("      ##/##/##");
const QString RowMask = QStringLiteral("  ##/##/##");

// Columns of the rows: left and width in twips.
struct Column
{
    int left;
    int width;
};
const Column Seq{240, 555};
const Column Proc{825, 2280};
const Column Hours{3135, 855};
const Column PredSeq{4020, 450};
const Column PredProc{4470, 2280};
const Column Overlap{6780, 735};
const Column Start{7545, 1140};
const Column End{8715, 1140};
const Column PerDay{9885, 855};
const Column Max{10770, 615};
const Column Days{11415, 615};
const Column Span{12060, 615};
const Column Actual{12705, 555};

// Row r's boxes sit at RowTop + r * RowHeight, which leaves 330 - 315 = 15 twips between a box and
// the next row. The buttons sit 240 twips below the last row.
const int RowTop = 1500;
const int RowHeight = 330;
const int BoxHeight = 315;
const int ButtonTop = RowTop + Plan::Rows * RowHeight + 240;

// Example: cell(Proc, 2) is the rectangle at left 825, top 1500 + 2 * 330 = 2160, width 2280 and
// height 315.
QRect cell(const Column &c, int r)
{
    return Kit::rect(c.left, RowTop + r * RowHeight, c.width, BoxHeight);
}

// "１０" .. "１５０"
QString fullWidthSequence(int r)
{
    // Example: r = 2 gives the number 30, and each of its digits is shifted into the full-width
    // digit block that starts at U+FF10, giving "３０".
    QString out;
    for (QChar c : QString::number(10 * (r + 1)))
        out += QChar(0xFF10 + c.digitValue());
    return out;
}

// Process boxes are editable, but Enter adds nothing to their list and they offer no completion. A
// typed name therefore lives only as edit text, and sheet reads that text rather than an index.
QComboBox *processCombo(QWidget *parent, const QString &name, const QRect &r)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(15);
    c->setGeometry(r);
    return c;
}

// Both the selection and the edit text are cleared, so the box shows nothing and currentText is
// empty.
void emptyCombo(QComboBox *c)
{
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// These read-only boxes show values filled in by loading or planning, and their background colour
// marks them as such.
QLineEdit *shownBox(QWidget *parent, const QString &name, const QRect &r, Qt::Alignment align, unsigned int colour)
{
    QLineEdit *e = Kit::textBox(parent, name, r, align);
    e->setReadOnly(true);
    Kit::setBackground(e, Kit::vb(colour));
    return e;
}

// A date box shows the date, or its empty mask for anything else.
void showDate(MaskEdBox *box, const QString &text)
{
    // Only text that Plan::boxDate accepts is shown. Anything else, including an empty text from
    // the planner, leaves the box showing its bare mask.
    if (Plan::boxDate(text).isValid())
        box->setShownText(text);
    else
        box->resetMask();
}

// Sets the wait cursor for the lifetime of a scope. The destructor restores it even when an
// exception leaves that scope.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// A fresh colour is returned on each call. The end boxes also take this colour when they are
// built, and a start box returns to it once its leave check passes.
QColor Scheduler::startIdleColour()
{
    return Kit::vb(LightCyan);
}

QColor Scheduler::startEditColour()
{
    return Kit::vb(LightBlue);
}

// Builds every widget in twips, fills the process lists, and then sets the Tab order and the Enter
// flow. ClearPlanScreen must run after all boxes exist, because it touches every row.
Scheduler::Scheduler(QWidget *parent)
    : Screen(QStringLiteral("scheduler"), QStringLiteral("工程納期設定"), 13500, ButtonTop + 675, parent),
      m_planner(&m_source, [](const QString &text, const QString &title) { Messages::exclaim(text, title); })
{
    Kit::frameLabel(this, QStringLiteral("Label20"), Kit::rect(120, 120, 13260, 915));
    // The height is chosen so the lower frame ends 60 twips below the last row: 1095 + (RowTop +
    // Rows * RowHeight - 1035).
    Kit::frameLabel(this, QStringLiteral("Label21"), Kit::rect(120, 1095, 13260, RowTop + Plan::Rows * RowHeight - 1035));

    // Header
    m_label1 = Kit::clickLabel(this, QStringLiteral("Label1"), QStringLiteral("受　注　№"), Kit::rect(240, 240, 1335, 255),
                               Qt::AlignCenter);
    Kit::setForeground(m_label1, Kit::vb(CaptionBlue));
    m_label1->setCursor(Qt::PointingHandCursor);
    m_text1 = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(240, 495, 495, 375), Qt::AlignHCenter);
    m_text2 = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(780, 495, 795, 375), Qt::AlignRight);
    Kit::label(this, QStringLiteral("Label2"), QStringLiteral("受　　　　　注　　　　　品　　　　　名"),
               Kit::rect(1680, 240, 5520, 255), Qt::AlignCenter);
    m_text3 = Kit::textBox(this, QStringLiteral("Text3"), Kit::rect(1680, 495, 5520, 375));
    m_text3->setReadOnly(true);
    const char *dateCaptions[3] = {"客　先　納　期", "製　造　納　期", "製造開始日"};
    MaskEdBox **dateBoxes[3] = {&m_box3, &m_box4, &m_box5};
    for (int i = 0; i < 3; ++i) {
        // The date columns sit at lefts 7320, 9240 and 11160. Their objects are named
        // Label5..Label7 and MaskEdBox3..MaskEdBox5, matching m_box3..m_box5.
        const int left = 7320 + i * 1920;
        Kit::label(this, QStringLiteral("Label%1").arg(5 + i), QString::fromUtf8(dateCaptions[i]),
                   Kit::rect(left, 240, 1800, 255), Qt::AlignCenter);
        *dateBoxes[i] = Kit::maskBox(this, QStringLiteral("MaskEdBox%1").arg(3 + i), HeaderMask,
                                     Kit::rect(left, 495, 1800, 375));
    }

    // Column captions
    struct Caption
    {
        const char *text;
        int left, width;
    };
    // The predecessor caption spans both its sequence and process columns: left 4020, width 450 +
    // 2280 = 2730.
    const Caption captions[] = {
        {"順序", Seq.left, Seq.width},
        {"工　程　名", Proc.left, Proc.width},
        {"予定工数", Hours.left, Hours.width},
        {"前　工　程", PredSeq.left, PredSeq.width + PredProc.width},
        {"同時進行", Overlap.left, Overlap.width},
        {"開始予定", Start.left, Start.width},
        {"終了予定", End.left, End.width},
        {"工数/日", PerDay.left, PerDay.width},
        {"Max", Max.left, Max.width},
        {"実働日", Days.left, Days.width},
        {"期 間", Span.left, Span.width},
        {"実績", Actual.left, Actual.width},
    };
    int captionIndex = 10;
    for (const Caption &c : captions)
        Kit::label(this, QStringLiteral("Label%1").arg(captionIndex++), QString::fromUtf8(c.text),
                   Kit::rect(c.left, RowTop - 300, c.width, 255), Qt::AlignCenter);

    // Rows
    for (int r = 0; r < Rows; ++r) {
        // All widgets of a row share a base name, and Kit::arrayName adds the row index to it.
        auto name = [r](const char *base) { return Kit::arrayName(QLatin1String(base), r); };
        Kit::label(this, name("Label4"), fullWidthSequence(r), cell(Seq, r), Qt::AlignCenter);
        m_combo1[r] = processCombo(this, name("Combo1"), cell(Proc, r));
        m_text7[r] = Kit::textBox(this, name("Text7"), cell(Hours, r), Qt::AlignRight);
        m_text4[r] = shownBox(this, name("Text4"), cell(PredSeq, r), Qt::AlignHCenter, LightYellow);
        m_combo2[r] = processCombo(this, name("Combo2"), cell(PredProc, r));
        m_text6[r] = Kit::textBox(this, name("Text6"), cell(Overlap, r), Qt::AlignHCenter);
        m_mask1[r] = Kit::maskBox(this, name("MaskEdBox1"), RowMask, cell(Start, r));
        Kit::setBackground(m_mask1[r], startIdleColour());
        m_mask2[r] = Kit::maskBox(this, name("MaskEdBox2"), RowMask, cell(End, r));
        Kit::setBackground(m_mask2[r], startIdleColour());
        m_text10[r] = Kit::textBox(this, name("Text10"), cell(PerDay, r), Qt::AlignRight);
        Kit::setBackground(m_text10[r], Kit::vb(LightGreen));
        m_text13[r] = shownBox(this, name("Text13"), cell(Max, r), Qt::AlignRight, LightGreen);
        m_text5[r] = shownBox(this, name("Text5"), cell(Days, r), Qt::AlignHCenter, LightGreen);
        m_text11[r] = shownBox(this, name("Text11"), cell(Span, r), Qt::AlignHCenter, LightGreen);
        m_text14[r] = shownBox(this, name("Text14"), cell(Actual, r), Qt::AlignHCenter, Pink);
        // These two hidden boxes share the actual cell. LoadPlanLines stores the raw process and
        // predecessor codes in them, then uses those codes to select the combo items.
        m_text8[r] = Kit::textBox(this, name("Text8"), cell(Actual, r));
        m_text8[r]->hide();
        m_text12[r] = Kit::textBox(this, name("Text12"), cell(Actual, r));
        m_text12[r]->hide();
        if (r > 0)
            m_mask1[r]->setFocusPolicy(Qt::ClickFocus);  // reached by mouse or the Enter chain only
    }
    // A hidden list that holds the raw kot1 code of each process, at the same index as that
    // process's item in the combos.
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->hide();

    m_autoPlan = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("自動算出"), Kit::rect(240, ButtonTop, 1335, 435));
    m_calendar = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("カレンダー"),
                             Kit::rect(1680, ButtonTop, 1335, 435));
    m_write = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("書込み"), Kit::rect(9720, ButtonTop, 1095, 435));
    m_delete = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("削除"), Kit::rect(10905, ButtonTop, 1095, 435));
    m_end = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("終了"), Kit::rect(12090, ButtonTop, 1095, 435));

    // Order matters here: the rows and header are emptied first, then the combos are filled and
    // left with no selection.
    ClearPlanScreen();
    buildProcessList();

    // Tab order: the number, the item, then per row the process, the end and the hours
    // (the first row's start box after its process box).
    QList<QWidget *> order{m_text1, m_text2, m_text3};
    for (int r = 0; r < Rows; ++r) {
        // the start boxes of rows 1 to 14 take no Tab stop, but Tab out of one goes on to its end box
        order << m_combo1[r] << m_mask1[r] << m_mask2[r] << m_text7[r];
    }
    order << m_box3 << m_box4 << m_box5;
    for (int r = 0; r < Rows; ++r)
        order << m_combo2[r] << m_text6[r] << m_text10[r] << m_text4[r] << m_text13[r] << m_text5[r] << m_text11[r]
              << m_text14[r];
    // Linking each pair of neighbours makes the next widget in the list the Tab successor; for
    // example, m_text3 is followed by row 0's process box.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    setStartFocus(m_text1);

    FocusFlow *f = flow();
    f->watchAll();
    // On Enter the header goes from the number boxes straight to the start box and on to the
    // auto-plan button; from the due box it goes on to the start box.
    f->chain({m_text1, m_text2, m_box5, m_autoPlan});
    f->setNext(m_box4, m_box5);
    for (int r = 0; r < Rows; ++r) {
        f->chain({m_combo1[r], m_text7[r], m_combo2[r], m_text6[r], m_mask1[r], m_mask2[r]});
        // The last row's end box leads to the auto-plan button, since there is no next row.
        f->setNext(m_mask2[r], r + 1 < Rows ? static_cast<QWidget *>(m_combo1[r + 1]) : m_autoPlan);
    }
    for (MaskEdBox *b : {m_box4, m_box5})
        f->onEnter(b, [b] { b->setSelection(0, 14); });
    // Leaving the serial box loads the order named by the two number boxes.
    f->onLeave(m_text2, [this] { loadOrder(); });
    // The first row's overlap box is set to 100 on every leave, whatever was typed into it.
    f->onLeave(m_text6[0], [this] { m_text6[0]->setText(QStringLiteral("100")); });
    for (int r = 0; r < Rows; ++r) {
        MaskEdBox *start = m_mask1[r];
        f->noSelectOnEnter(start);  // it changes colour instead, by key or by mouse
        f->onEnter(start, [start] {
            start->deselect();
            Kit::setBackground(start, startEditColour());
        });
        f->onLeave(start, [this, r] { leaveRowStart(r); });
        f->onLeave(m_mask2[r], [this, r] { leaveRowEnd(r); });
    }

    connect(m_label1, &ClickLabel::clicked, this, &Scheduler::openOrderList);
    connect(m_autoPlan, &QPushButton::clicked, this, &Scheduler::autoPlanClicked);
    connect(m_calendar, &QPushButton::clicked, this, &Scheduler::openCalendar);
    // A true result sends the focus back to the year box. False means a write was refused and the
    // focus was already placed on the box at fault.
    MasterRecord::connectButtons(m_write, m_delete, this, [this] {
        if (WriteOrDeletePlan())
            m_text1->setFocus(Qt::OtherFocusReason);
    });
    connect(m_end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
}

// Reads the process master ordered by code. On a failed query or an empty result it returns at
// once, so the lists keep whatever they held. Each combo item shows the formatted code and name,
// and m_list1 gets the raw code at the same index; LoadPlanLines relies on this pairing to map a
// stored code to a combo index.
void Scheduler::buildProcessList()
{
    QList<Row> rows;
    if (!Action::run([&] { rows = Db::sys()->query(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1")); }))
        return;
    if (rows.isEmpty())
        return;
    m_list1->clear();
    for (QComboBox *c : m_combo1)
        c->clear();
    QStringList items;
    for (const Row &r : rows) {
        items << QStringLiteral(" ") + formatPicture(r.number(QStringLiteral("kot1")), QStringLiteral("000"))
                + QStringLiteral(" : ") + r.text(QStringLiteral("kot2"));
        m_list1->addItem(r.plain(QStringLiteral("kot1")));
    }
    for (int r = 0; r < Rows; ++r) {
        m_combo1[r]->addItems(items);
        m_combo2[r]->addItems(items);
        emptyCombo(m_combo1[r]);
        emptyCombo(m_combo2[r]);
    }
}

// Clears every row box, the hidden code boxes included, and puts both date masks back to empty.
// The combos keep their items.
void Scheduler::emptyRows()
{
    for (int r = 0; r < Rows; ++r) {
        emptyCombo(m_combo1[r]);
        emptyCombo(m_combo2[r]);
        for (QLineEdit *e : {m_text7[r], m_text6[r], m_text10[r], m_text5[r], m_text11[r], m_text13[r], m_text4[r],
                             m_text14[r], m_text8[r], m_text12[r]})
            e->clear();
        m_mask1[r]->resetMask();
        m_mask2[r]->resetMask();
    }
}

void Scheduler::resetHeaderDates()
{
    m_box3->resetMask();
    m_box4->resetMask();
    m_box5->resetMask();
}

// Because m_loaded is reset here, Write and Delete are refused until another order is loaded.
void Scheduler::ClearPlanScreen()
{
    m_text1->clear();
    m_text2->clear();
    m_text3->clear();
    emptyRows();
    resetHeaderDates();
    m_loaded.reset();
}

// Takes a snapshot of the box texts the planner works on: the header's due and start dates, and
// for each row the process text, hours, predecessor sequence, overlap, dates and the four computed
// values. The predecessor process, the hidden codes and the actual mark are left out, so the
// planner cannot change them.
Plan::Sheet Scheduler::sheet() const
{
    Plan::Sheet s;
    s.due = m_box4->shownText();
    s.start = m_box5->shownText();
    for (int r = 0; r < Rows; ++r) {
        Plan::SheetRow &row = s.rows[r];
        row.process = m_combo1[r]->currentText();
        row.hours = m_text7[r]->text();
        row.predSeq = m_text4[r]->text();
        row.overlap = m_text6[r]->text();
        row.start = m_mask1[r]->shownText();
        row.end = m_mask2[r]->shownText();
        row.perDay = m_text10[r]->text();
        row.capacity = m_text13[r]->text();
        row.days = m_text5[r]->text();
        row.span = m_text11[r]->text();
    }
    return s;
}

// Writes back only what the planning changed, so a box it did not touch keeps
// exactly what the user typed.
void Scheduler::apply(const Plan::Sheet &before, const Plan::Sheet &after)
{
    // Only the header's start date is compared and written back; the due box is never rewritten
    // here.
    if (after.start != before.start)
        showDate(m_box5, after.start);
    for (int r = 0; r < Rows; ++r) {
        const Plan::SheetRow &b = before.rows[r];
        const Plan::SheetRow &a = after.rows[r];
        if (a.start != b.start)
            showDate(m_mask1[r], a.start);
        if (a.end != b.end)
            showDate(m_mask2[r], a.end);
        // Example: if the planner sets days to "3" and the box already shows "3", setText is
        // skipped and the box is left untouched.
        const std::pair<QLineEdit *, const QString *> texts[] = {
            {m_text10[r], &a.perDay}, {m_text13[r], &a.capacity}, {m_text5[r], &a.days}, {m_text11[r], &a.span}};
        for (const auto &[box, text] : texts)
            if (box->text() != *text)
                box->setText(*text);
    }
}

// Plans the whole sheet from a snapshot and shows the differences. It catches nothing, so it is
// called inside Action::run or inside the DbError handler of loadOrder.
void Scheduler::runAutoPlan()
{
    WaitCursor wait;
    const Plan::Sheet before = sheet();
    Plan::Sheet after = before;
    m_planner.autoPlan(after);
    apply(before, after);
}

// Fills rows from the order's zdl lines, ordered by zdl2. It catches no database error, so any
// such error reaches the caller. When there are no lines, all rows are emptied.
void Scheduler::LoadPlanLines(qint64 key)
{
    const QList<Row> lines =
        Db::sys()->query(QStringLiteral("SELECT * FROM zdl WHERE zdl1 = ? ORDER BY zdl2"), {key});
    if (lines.isEmpty()) {
        emptyRows();
        return;
    }
    for (const Row &line : lines) {
        const double no = line.number(QStringLiteral("zdl2"));
        // Example: zdl2 values of 2.5, -1 or Rows are skipped, while 3 fills the fourth row.
        if (!isWhole(no) || no < 0 || no >= Rows)
            continue;  // a line the screen has no row for
        const int r = int(no);
        const QDate start = line.date(QStringLiteral("zdl4"));
        const QDate end = line.date(QStringLiteral("zdl5"));
        // An invalid date leaves the box as it was; loadOrder has already emptied it.
        if (start.isValid())
            m_mask1[r]->setShownText(Plan::rowDateText(start));
        if (end.isValid())
            m_mask2[r]->setShownText(Plan::rowDateText(end));
        m_text7[r]->setText(line.plain(QStringLiteral("zdl6")));
        m_text8[r]->setText(line.plain(QStringLiteral("zdl3")));
        m_text12[r]->setText(line.plain(QStringLiteral("zdl11")));
        m_text6[r]->setText(line.plain(QStringLiteral("zdl12")));
        m_text4[r]->setText(line.plain(QStringLiteral("zdl16")));
        m_text14[r]->setText(line.number(QStringLiteral("zdl9")) != 0 ? QStringLiteral("有") : QString());
    }
    auto codeIndex = [this](const QString &code) {
        for (int i = 0; i < m_list1->count(); ++i)
            if (m_list1->item(i)->text() == code)
                return i;
        return -1;
    };
    // Combos are selected only after every line has been read, using the hidden code boxes. An
    // unknown code, or an index beyond the combo's items, leaves the selection unchanged.
    for (int r = 0; r < Rows; ++r) {
        if (val(m_text8[r]->text()) != 0) {
            const int i = codeIndex(m_text8[r]->text());
            if (i >= 0 && i < m_combo1[r]->count())
                m_combo1[r]->setCurrentIndex(i);
        }
        // The predecessor combo is also looked up when only the process code is non-zero, using
        // whatever the predecessor box holds.
        if (val(m_text12[r]->text()) != 0 || val(m_text8[r]->text()) != 0) {
            const int i = codeIndex(m_text12[r]->text());
            if (i >= 0 && i < m_combo2[r]->count())
                m_combo2[r]->setCurrentIndex(i);
        }
    }
}

void Scheduler::loadOrder()
{
    // Nothing of the order shown before is used for the next one.
    m_loaded.reset();
    // The previous order's planner state is cleared before anything new is read.
    m_planner.clear();
    resetHeaderDates();
    // After a failure the screen keeps whatever was read so far, but no order counts as loaded, so
    // Write and Delete refuse.
    auto failed = [this] {
        m_loaded.reset();
        Messages::exclaim(QStringLiteral("データが読み込めません。"), QStringLiteral("予期せぬエラー"));
        m_text1->setFocus(Qt::OtherFocusReason);
    };
    // The number boxes are read before anything is cleared. The item box and the rows are emptied
    // even when the order turns out to be missing.
    const auto key = OrderNumber::fromBoxes(m_text1->text(), m_text2->text());
    m_text3->clear();
    emptyRows();
    try {
        // a number that is no order key (a sign, too many digits) names no order either
        const auto order = key ? Db::sys()->first(QStringLiteral("SELECT * FROM zmm WHERE zmm1 = ?"), {qint64(*key)})
                               : std::nullopt;
        if (!order) {
            Messages::exclaim(QStringLiteral("受注が存在しません。"), QStringLiteral("選択エラー"));
            m_text1->setFocus(Qt::OtherFocusReason);
            return;
        }
        // A null field leaves the typed text as it is; otherwise the number boxes are replaced by
        // their stored form.
        if (!order->isNull(QStringLiteral("zmm2")))
            m_text1->setText(order->plain(QStringLiteral("zmm2")));
        if (!order->isNull(QStringLiteral("zmm3")))
            m_text2->setText(order->plain(QStringLiteral("zmm3")));
        if (!order->isNull(QStringLiteral("zmm4")))
            m_text3->setText(order->text(QStringLiteral("zmm4")));
        // The customer due date, manufacturing due date and production start come from zmm5, zmm30
        // and zmm8. An invalid date leaves the mask that was reset earlier.
        const std::pair<MaskEdBox *, const char *> dates[] = {{m_box3, "zmm5"}, {m_box4, "zmm30"}, {m_box5, "zmm8"}};
        for (const auto &[box, field] : dates) {
            const QDate d = order->date(QLatin1String(field));
            if (d.isValid())
                box->setShownText(Plan::headerDateText(d));
        }
        // key holds a value here, because an empty key led to the missing-order return above.
        LoadPlanLines(*key);
        if (Plan::boxDate(m_box5->shownText()).isValid()) {
            // a stored start is planned at once, and that needs the due date
            if (!Plan::boxDate(m_box4->shownText()).isValid()) {
                failed();
                return;
            }
            runAutoPlan();
        }
    } catch (const DbError &) {
        failed();
        return;
    }
    // Only a load that got through every step marks the order as loaded and moves the focus to the
    // start box.
    m_loaded = *key;
    m_box5->setFocus(Qt::OtherFocusReason);
}

// Returns true after a message, with the focus moved to the due box, when that box holds no valid
// date. Callers stop when it returns true.
bool Scheduler::dueDateRefused()
{
    if (Plan::boxDate(m_box4->shownText()).isValid())
        return false;
    Messages::exclaim(QStringLiteral("製造納期が不正です。"), QStringLiteral("日付エラー"));
    m_box4->setFocus(Qt::OtherFocusReason);
    return true;
}

// First lets the planner check the header on a copy, which it may change. A refusal names either
// the start box or the due box to focus. Otherwise the header changes are shown and the full plan
// runs in a second Action::run, so a planning failure comes after the header has already been
// updated.
void Scheduler::autoPlanClicked()
{
    const Plan::Sheet before = sheet();
    Plan::Sheet checked = before;
    std::optional<Plan::Planner::Refusal> refusal;
    if (!Action::run([&] { refusal = m_planner.checkHeader(checked); }))
        return;
    if (refusal) {
        Messages::exclaim(refusal->text, QStringLiteral("日付エラー"));
        (refusal->onStartBox ? m_box5 : m_box4)->setFocus(Qt::OtherFocusReason);
        return;
    }
    apply(before, checked);
    Action::run([this] { runAutoPlan(); });
}

void Scheduler::leaveRowStart(int r)
{
    MaskEdBox *start = m_mask1[r];
    if (!Plan::boxDate(start->shownText()).isValid()) {
        Messages::exclaim(QStringLiteral("作業期間が不正です。"), QStringLiteral("作業範囲エラー"));
        m_text6[r]->setFocus(Qt::OtherFocusReason);
        return;  // the box stays light blue
    }
    // The question is asked before the colour is reset, so the box keeps its edit colour while the
    // user answers.
    const bool again = Messages::ask(QStringLiteral("以降の計画を自動計算しますか？"), QStringLiteral("自動計算"));
    Kit::setBackground(start, startIdleColour());
    if (!again) {
        m_mask2[r]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (dueDateRefused())
        return;
    // The planner reads the row from wk_DB::EditRow, so it must be set before the call.
    wk_DB::EditRow = r;
    Action::run([this] {
        WaitCursor wait;
        const Plan::Sheet before = sheet();
        Plan::Sheet after = before;
        m_planner.planAfterStartChange(after, wk_DB::EditRow);
        apply(before, after);
    });
    // The focus goes to Write whether or not planning succeeded.
    m_write->setFocus(Qt::OtherFocusReason);
}

void Scheduler::leaveRowEnd(int r)
{
    const QDate start = Plan::boxDate(m_mask1[r]->shownText());
    const QDate end = Plan::boxDate(m_mask2[r]->shownText());
    // A one-day task, with start equal to end, passes. An end earlier than the start is refused,
    // and the focus returns to the start box.
    if (!start.isValid() || !end.isValid() || end < start) {
        Messages::exclaim(QStringLiteral("作業期間が不正です。"), QStringLiteral("作業範囲エラー"));
        m_mask1[r]->setFocus(Qt::OtherFocusReason);
        return;
    }
    wk_DB::EditRow = r;
    // If Action::run fails before the planner returns, the result stays Stopped and the focus is
    // left where it is.
    auto result = Plan::Planner::EndResult::Stopped;
    Action::run([&] {
        const Plan::Sheet before = sheet();
        Plan::Sheet after = before;
        result = m_planner.recalcRowAfterEnd(after, wk_DB::EditRow);
        apply(before, after);
    });
    // NoWorkingDay sends the user back to the row's start box.
    if (result == Plan::Planner::EndResult::NoWorkingDay)
        m_mask1[r]->setFocus(Qt::OtherFocusReason);
}

bool Scheduler::WriteOrDeletePlan()
{
    // Only the order that was loaded is written or cleared.
    const auto key = OrderNumber::fromBoxes(m_text1->text(), m_text2->text());
    auto missing = [] { Messages::exclaim(QStringLiteral("受注が存在しません。"), QStringLiteral("更新エラー")); };
    // Example: load order A, then type B into the number boxes without leaving the serial box. The
    // key then differs from m_loaded, and nothing is written or deleted.
    if (!m_loaded || !key || qint64(*key) != *m_loaded) {
        missing();
        return true;
    }
    const qint64 number = *key;
    Db *db = Db::sys();
    // Mode 1 writes and mode 2 deletes; any other mode does nothing and returns true.
    if (wk_DB::ProcMode == 1) {
        if (dueDateRefused())
            return false;  // the focus stays in the due date box
        const Plan::Sheet plan = sheet();
        // When Plan::Store::tooLargeRow names a row, nothing is written and that row's hours box
        // gets the focus.
        if (const auto row = Plan::Store::tooLargeRow(plan)) {
            Action::refuseTooLarge();
            m_text7[*row]->setFocus(Qt::OtherFocusReason);
            return false;  // the focus stays in the hours box that does not fit
        }
        bool gone = false;
        bool written = false;
        Action::run([&] {
            // The existence check and the write share one transaction, so an order removed in the
            // meantime is reported as missing rather than written.
            Transaction txn(db);
            if (!Plan::Store::orderExists(db, number)) {
                gone = true;
                return;
            }
            Plan::Store::write(db, number, plan);
            txn.commit();
            written = true;
        });
        // If Action::run fails, neither flag is set and the screen keeps the plan.
        if (gone)
            missing();
        if (written)
            ClearPlanScreen();
    } else if (wk_DB::ProcMode == 2) {
        bool exists = false;
        bool lines = false;
        if (!Action::run([&] {
                exists = Plan::Store::orderExists(db, number);
                lines = exists && Plan::Store::hasLines(db, number);
            }))
            return true;
        if (!exists) {
            missing();
            return true;
        }
        if (!lines) {
            Messages::exclaim(QStringLiteral("受注が存在しません。"), QStringLiteral("削除エラー"));
            return true;
        }
        // Declining the delete still clears the screen.
        if (!Messages::ask(QStringLiteral("計画を削除してもよろしいですか？"), QStringLiteral("削除確認"))) {
            ClearPlanScreen();
            return true;
        }
        bool cleared = false;
        Action::run([&] {
            Transaction txn(db);
            Plan::Store::clear(db, number);
            txn.commit();
            cleared = true;
        });
        if (cleared)
            ClearPlanScreen();
    }
    return true;
}

// The factory builds a Holiday window in CloseWindow end mode. m_holiday is a QPointer, so it
// reads null once that window is destroyed.
void Scheduler::openCalendar()
{
    ChildWindows::reopen(m_holiday, this, [] { return new Holiday(Holiday::EndMode::CloseWindow); });
}

// A picked number is passed to handOrderBack, and the callback always returns true.
void Scheduler::openOrderList()
{
    OrderPickList::reopen(m_orderList, this, QStringLiteral("scheduler_01"), [this](qint32 number) {
        handOrderBack(number);
        return true;
    });
}

void Scheduler::handOrderBack(qint32 orderNumber)
{
    // The box the user was in is left first: its leave action (a row's
    // question or error) runs before the number is written, and whatever
    // focus it chose, the serial box holds the focus afterwards.
    Frame::raiseChild(this);
    flow()->moveFocus(m_text2);
    // OrderNumber splits the picked number into its prefix and serial parts, one for each box.
    m_text1->setText(formatPicture(OrderNumber::prefixOf(orderNumber), QStringLiteral("#0")));
    m_text2->setText(formatPicture(OrderNumber::serialOf(orderNumber), QStringLiteral("####0")));
    flow()->moveFocus(m_text2);
    FocusFlow::selectText(m_text2);
}

// Each call of createMainScreen builds a new Scheduler, and the main window starts maximised.
ProgramSetup schedulerProgram()
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new Scheduler; };
    setup.maximised = true;
    setup.version = VersionStyle::Separate;
    return setup;
}

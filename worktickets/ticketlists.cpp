/*
 * Three child windows of the work ticket screen, each handing its result back through a callback
 * given at construction. WorkerPickList fills a PickList from the tan table, filtered by the typed
 * pattern, and passes the picked code on. SlipSearch lists one line per stored slip within a range
 * of dates. It keeps each line's slip number and date in two hidden lists at the same row, and
 * hands them back on a double-click. Each of its two date captions opens a DatePicker, which
 * writes the chosen day back through takeDate and names the caption with one of the target strings
 * below.
 */
#include "ticketlists.h"
#include "action.h"
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "messages.h"
#include "textrules.h"

using namespace TextRules;

namespace {
const QColor Blue = Kit::vb(0x00C00000);
const QColor Pink = Kit::vb(0x00C0C0FF);
// These are the caption names that DatePicker carries and takeDate compares against. Any other
// string is treated as the end date.
const QString FromTarget = QStringLiteral("workticket_05_label3");
const QString ToTarget = QStringLiteral("workticket_05_label4");
} // namespace

WorkerPickList::WorkerPickList(Target target)
    : PickList(QStringLiteral("workticket_02"), QStringLiteral("作業者一覧表示"), 3375), m_target(std::move(target))
{
    // the pattern box left of the two buttons
    m_pattern = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(240, 240, 1095, 375));
    m_pattern->setText(QStringLiteral("*"));
    startButton()->setGeometry(Kit::rect(1395, 240, 1050, 375));
    backButton()->setGeometry(Kit::rect(2505, 240, 1050, 375));
    setTabOrder(m_pattern, backButton());
    flow()->watch(m_pattern);
}

void WorkerPickList::fillRows()
{
    // Each fill reads the pattern box afresh, so editing it and pressing start again filters anew.
    // tan1 and tan2 are named as the key and shown columns.
    addRows(QStringLiteral("SELECT tan1, tan2 FROM tan ORDER BY tan1"), QStringLiteral("tan1"), QStringLiteral("tan2"),
            QStringLiteral("0000"), m_pattern->text());
}

bool WorkerPickList::handBack(const QString &key)
{
    // The target may be empty. The pick is still reported as handled by returning true.
    if (m_target)
        m_target(key);
    return true;
}

SlipSearch::SlipSearch(Target target)
    : Screen(QStringLiteral("workticket_06"), QStringLiteral("伝票日より検索"), 5415, 5190), m_target(std::move(target))
{
    Kit::frameLabel(this, QStringLiteral("Label1"), Kit::rect(120, 120, 5175, 4950));
    QLabel *caption = Kit::label(this, QStringLiteral("Label2"), QStringLiteral("伝票日付"), Kit::rect(240, 240, 1095, 300),
                                 Qt::AlignCenter);
    Kit::setForeground(caption, Blue);
    auto dateCaption = [this](const QString &name, int left) {
        ClickLabel *l = Kit::clickLabel(this, name, QString(), Kit::rect(left, 240, 1215, 300), Qt::AlignCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        Kit::setBackground(l, Pink);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    m_from = dateCaption(QStringLiteral("Label3"), 1440);
    Kit::label(this, QStringLiteral("Label5"), QStringLiteral("～"), Kit::rect(2655, 240, 375, 300), Qt::AlignCenter);
    m_to = dateCaption(QStringLiteral("Label4"), 3030);
    m_start = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("開　始"), Kit::rect(2640, 720, 1215, 375));
    m_back = Kit::button(this, QStringLiteral("Command1"), QStringLiteral("戻　る"), Kit::rect(3960, 720, 1215, 375));
    m_start->setFocusPolicy(Qt::StrongFocus);
    m_back->setFocusPolicy(Qt::StrongFocus);
    // List2 and List3 stay hidden and are filled in step with List1, so row n of each belongs to
    // the same slip. pick relies on this to read the number and date of the double-clicked line.
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(Kit::rect(240, 1200, 4935, 3750));
    m_list1->setFont(Kit::gothic(12));
    m_list2 = new QListWidget(this);
    m_list2->setObjectName(QStringLiteral("List2"));
    m_list2->hide();
    m_list3 = new QListWidget(this);
    m_list3->setObjectName(QStringLiteral("List3"));
    m_list3->hide();
    setTabOrder(m_start, m_back);
    setTabOrder(m_back, m_list1);
    setStartFocus(m_start);
    flow()->watchAll();

    connect(m_from, &ClickLabel::clicked, this, [this] { openPicker(FromTarget); });
    connect(m_to, &ClickLabel::clicked, this, [this] { openPicker(ToTarget); });
    connect(m_start, &QPushButton::clicked, this, &SlipSearch::fill);
    connect(m_back, &QPushButton::clicked, this, [this] { Frame::closeChild(this); });
    connect(m_list1, &QListWidget::itemDoubleClicked, this, [this] { pick(); });
}

void SlipSearch::openPicker(const QString &target)
{
    // An empty or unreadable caption yields an invalid date, which the picker replaces with today.
    const QDate shown = parseDateText((target == FromTarget ? m_from : m_to)->text());
    // The open picker is tracked in m_picker, a QPointer, so it reads as null once the picker is
    // destroyed.
    ChildWindows::reopen(m_picker, this, [&] { return new DatePicker(this, target, shown); });
}

void SlipSearch::takeDate(const QString &target, const QDate &date)
{
    (target == FromTarget ? m_from : m_to)->setText(dateText(date));
}

void SlipSearch::fill()
{
    // All three lists are cleared together, so they stay row-aligned even when the search stops
    // early.
    m_list1->clear();
    m_list2->clear();
    m_list3->clear();
    if (m_from->text().isEmpty())
        return;
    // An empty end date is copied from the start, so a single picked date searches just that day.
    if (m_to->text().isEmpty())
        m_to->setText(m_from->text());
    const QDate from = parseDateText(m_from->text());
    const QDate to = parseDateText(m_to->text());
    if (!from.isValid() || !to.isValid())
        return;
    // one line per slip (its first row), in work date and slip number order
    const bool ok = Action::run([&] {
        // The subquery keeps only the row with the lowest sgf3 for each date and slip number pair,
        // so a slip stored over several rows appears once. The LEFT JOIN keeps slips whose worker
        // code is absent from tan.
        const QList<Row> rows = Db::sys()->query(
            QStringLiteral("SELECT s.sgf1, s.sgf2, t.tan2 FROM sgf s LEFT JOIN tan t ON t.tan1 = s.sgf12 "
                           "WHERE s.sgf1 >= ? AND s.sgf1 <= ? "
                           "AND s.sgf3 = (SELECT MIN(x.sgf3) FROM sgf x WHERE x.sgf1 = s.sgf1 AND x.sgf2 = s.sgf2) "
                           "ORDER BY s.sgf1, s.sgf2"),
            {from, to});
        for (const Row &r : rows) {
            const QString date = dateText(r.date(QStringLiteral("sgf1")));
            m_list1->addItem(date + QStringLiteral(" : ")
                             + formatPicture(r.number(QStringLiteral("sgf2")), QStringLiteral("0000000"))
                             + QStringLiteral(" : ") + r.text(QStringLiteral("tan2")));
            m_list2->addItem(r.plain(QStringLiteral("sgf2")));
            m_list3->addItem(date);
        }
    });
    // The not-found message appears only when the query ran without failure and produced no rows.
    if (ok && m_list1->count() == 0)
        Messages::exclaim(QStringLiteral("見つかりませんでした。"), QStringLiteral("検索結果"));
}

void SlipSearch::pick()
{
    const int row = m_list1->currentRow();
    // No current row, or a row beyond the hidden lists, is ignored.
    if (row < 0 || row >= m_list2->count())
        return;
    const QDate date = parseDateText(m_list3->item(row)->text());
    bool whole = false;
    const qint64 number = m_list2->item(row)->text().toLongLong(&whole);
    // If the date or number fails to parse back, the window stays open and no target is called.
    if (!date.isValid() || !whole)
        return;
    if (m_target)
        m_target(date, number); // the ticket screen comes to the front and shows the slip
    Frame::closeChild(this);
}

DatePicker::DatePicker(SlipSearch *search, const QString &datePickTarget, const QDate &shown)
    : Screen(QStringLiteral("workticket_05"), QStringLiteral("日付選択"), 4200, 3300), m_search(search),
      m_targetName(datePickTarget)
{
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setGeometry(Kit::rect(120, 120, 3960, 3060));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(shown.isValid() ? shown : Clock::today());
    setStartFocus(m_calendar);
    // Both a click and an activation, such as Enter or a double-click on a day, choose the date.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DatePicker::choose);
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePicker::choose);
}

void DatePicker::choose(const QDate &date)
{
    // m_search is a QPointer, so if the search window has gone the date is dropped and only the
    // picker closes.
    if (m_search) {
        m_search->takeDate(m_targetName, date);
        Frame::raiseChild(m_search); // the search, not whatever window lies below, comes back
    }
    Frame::closeChild(this);
}

/*
 * Shows a month's planned hours per day as a grid of day columns 1..31 by levels, with level 0 as
 * the day headers and the axis labels on the left. DrawChart clears the grid, recolours the
 * headers from the calendar row and captions the axis, then builds the work table through
 * WorkTable, sums it per day and colours each day's column upward as ChartRules::paintColumn
 * decides. State is shared through wk_DB: chooseSubject sets Capacity, DrawChart fills DailyHours,
 * and clickDay turns one day into SelectedDayHours and SelectedDate before opening the day
 * breakdown. m_state mirrors which cells are painted, so clearing can skip the cells that are
 * already empty.
 */
#include "loadchart.h"
#include "action.h"
#include "chartvalues.h"
#include "daybreakdown.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "messages.h"
#include "monthcontrols.h"
#include "printservice.h"
#include "textrules.h"
#include "worktable.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using ChartRules::Cell;
using ChartRules::Levels;

namespace {

const unsigned int HolidayHeader = 0x008080FF;
const unsigned int EmptyCell = 0x00C0E0FF;
const unsigned int CellWithin = 0x00FFFF00;
const unsigned int CellOver = 0x000000FF;
const unsigned int CellBeyond = 0x0000FFFF;
const unsigned int AxisWithin = 0x00FFFFC0;
const unsigned int AxisOver = 0x00C0C0FF;
const unsigned int AxisAtRest = 0x00C0C0C0;
const unsigned int GuideLight = 0x00C0C0C0;
const unsigned int GuideDark = 0x00808080;

// Laid out like the process entries added in loadSubjects, a three-digit code then a name, so the
// code is read from both kinds of entry the same way.
const QString WholeCompany = QStringLiteral(" 000 : 全　社");

// Level 0 sits lowest and each level is 240 higher, so level 1 is at 9120 and level 2 at 8880.
int levelTop(int level) { return 9360 - 240 * level; }
// Day 1 starts at 1320 and day 31 at 12120; dayLeft(32), 12480, is the right edge of the grid.
int dayLeft(int day) { return 1320 + 360 * (day - 1); }

// The dotted guide lines along the cell boundaries, over the cells and
// through to the clicks beneath.
class GuideLines : public QWidget
{
public:
    explicit GuideLines(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int left = Kit::px(dayLeft(1)), right = Kit::px(dayLeft(32));
        const int top = Kit::px(levelTop(Levels)), bottom = Kit::px(levelTop(0));
        QPen dotted(Kit::vb(GuideLight), 1, Qt::DotLine);
        p.setPen(dotted);
        // Only the inner level boundaries are dotted; the top edge is drawn solid below, and the
        // bottom is left open above the header row.
        for (int k = 1; k < Levels; ++k)
            p.drawLine(left, Kit::px(levelTop(k)), right, Kit::px(levelTop(k)));
        for (int d = 2; d <= 31; ++d) {
            // Boundaries 11, 21 and 31 are darker, splitting the month into its tens of days.
            dotted.setColor(Kit::vb(d == 11 || d == 21 || d == 31 ? GuideDark : GuideLight));
            p.setPen(dotted);
            p.drawLine(Kit::px(dayLeft(d)), top, Kit::px(dayLeft(d)), bottom);
        }
        p.setPen(QPen(Kit::vb(GuideDark), 1));
        p.drawLine(left, top, right, top);
        p.drawLine(left, top, left, bottom);
        p.drawLine(right, top, right, bottom);
    }
};

QColor cellColour(Cell c)
{
    switch (c) {
    case Cell::Within: return Kit::vb(CellWithin);
    case Cell::Over: return Kit::vb(CellOver);
    case Cell::Beyond: return Kit::vb(CellBeyond);
    case Cell::Empty: break;
    }
    return Kit::vb(EmptyCell);
}

// The value is clamped before the cast, because converting a double outside the int range to int
// is undefined.
int wholeHalfEven(const Row &row, const QString &field)
{
    const double v = TextRules::roundHalfEven(row.number(field));
    return int(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

LoadChart::LoadChart(QWidget *parent)
    : Screen(QStringLiteral("loadchart"), QStringLiteral("工数山積み表"), 12735, 9900, parent)
{
    m_subject = new QComboBox(this);
    m_subject->setObjectName(QStringLiteral("Combo1"));
    m_subject->setGeometry(Kit::rect(240, 120, 2415, 345));
    m_subject->setFont(Kit::gothic(11.25));
    auto *draw = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("表 示"), Kit::rect(2760, 120, 855, 375));
    auto *end = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("終 了"), Kit::rect(3720, 120, 855, 375));
    m_month = new MonthControls(this, QRect(4800, 120, 615, 375), QRect(5520, 120, 1575, 375),
                                QRect(7200, 120, 615, 375));
    Kit::label(this, QStringLiteral("Label2"), QStringLiteral("縦軸"), Kit::rect(8040, 120, 735, 390), Qt::AlignCenter);
    m_step = Kit::textBox(this, QStringLiteral("Text1"), Kit::rect(8760, 120, 855, 390), Qt::AlignRight);
    Kit::label(this, QStringLiteral("Label3"), QStringLiteral("能力値"), Kit::rect(9720, 120, 855, 390), Qt::AlignCenter);
    m_capacity = Kit::textBox(this, QStringLiteral("Text2"), Kit::rect(10560, 120, 855, 390), Qt::AlignRight);
    m_capacity->setReadOnly(true);
    auto *print = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("画面印刷"), Kit::rect(11520, 120, 1095, 375));
    Kit::frameLabel(this, QStringLiteral("Label29"), Kit::rect(120, 600, 12495, 9135));

    // Labels are made for levels 0..Levels, but SetAxis and ClearChart only touch levels 1 and up,
    // so label 0 keeps its blank resting look.
    for (int k = 0; k <= Levels; ++k) {
        QLabel *a = Kit::label(this, Kit::arrayName(QStringLiteral("Label1"), k), QString(),
                               Kit::rect(240, levelTop(k), 1095, 255), Qt::AlignCenter);
        a->setFrameStyle(QFrame::Box | QFrame::Plain);
        Kit::setBackground(a, Kit::vb(AxisAtRest));
        m_axis[k] = a;
    }
    for (int d = 1; d <= 31; ++d) {
        for (int k = 0; k <= Levels; ++k) {
            // Every cell of a column, the header included, reports its day to clickDay; d is
            // captured by value per column.
            ClickLabel *c = Kit::clickLabel(this, Kit::arrayName(QStringLiteral("d%1").arg(d), k),
                                            k == 0 ? QString::number(d) : QString(),
                                            Kit::rect(dayLeft(d), levelTop(k), 375, 255), Qt::AlignCenter);
            Kit::setBackground(c, k == 0 ? Kit::buttonFace() : Kit::vb(EmptyCell));
            if (k == 0)
                c->setFrameStyle(QFrame::Box | QFrame::Plain);
            connect(c, &ClickLabel::clicked, this, [this, d] { clickDay(d); });
            m_cells[d][k] = c;
        }
    }
    // Made after the cells, so it stacks above them and its lines stay visible.
    new GuideLines(this);

    setTabOrder(m_subject, draw);
    setTabOrder(draw, end);
    setTabOrder(end, m_month->backButton());
    setTabOrder(m_month->backButton(), m_month->forwardButton());
    setTabOrder(m_month->forwardButton(), m_step);
    setTabOrder(m_step, m_capacity);
    setTabOrder(m_capacity, print);
    setStartFocus(m_subject);
    flow()->watchAll();

    connect(m_subject, &QComboBox::activated, this, &LoadChart::chooseSubject);
    connect(draw, &QPushButton::clicked, this, &LoadChart::DrawChart);
    connect(end, &QPushButton::clicked, this, [] { Frame::endProgram(); });
    connect(m_month, &MonthControls::stepped, this, &LoadChart::DrawChart);
    connect(print, &QPushButton::clicked, this, [this] { PrintService::printWindow(this); });

    // the month is set before the database opens
    if (!Db::sys() && !Frame::InitDatabase())
        return;
    // Reached only with a database open; if InitDatabase fails, the combo stays empty.
    loadSubjects();
}

void LoadChart::loadSubjects()
{
    Action::run([&] {
        WorkTable::ensureTable(*Db::sys());
        // The header colours need the month that MonthControls has already set.
        PaintDayHeaders();
        m_subject->addItem(WholeCompany);
        const auto ctl = Db::sys()->first(QStringLiteral("SELECT ctl5, ctl6 FROM ctl"));
        // Without a ctl row, the combo keeps only the whole-company entry and the two boxes stay
        // empty.
        if (!ctl)
            return;
        wk_DB::CompanyCapacity = wholeHalfEven(*ctl, QStringLiteral("ctl6"));
        wk_DB::CompanyAxisStep = wholeHalfEven(*ctl, QStringLiteral("ctl5"));
        // The box starts at 8, not at ctl5; the ctl5 value is used only when chooseSubject falls
        // back to the company values.
        m_step->setText(QStringLiteral("8"));
        m_capacity->setText(QString::number(wk_DB::CompanyCapacity));
        wk_DB::Capacity = wk_DB::CompanyCapacity;
        for (const Row &r : Db::sys()->query(QStringLiteral("SELECT kot1, kot2 FROM kot ORDER BY kot1")))
            m_subject->addItem(QStringLiteral(" %1 : %2")
                                   .arg(TextRules::formatPicture(r.number(QStringLiteral("kot1")), QStringLiteral("000")),
                                        r.text(QStringLiteral("kot2"))));
    });
}

QLabel *LoadChart::cell(int day, int level) const
{
    return m_cells[day][level];
}

QLabel *LoadChart::axis(int level) const
{
    return m_axis[level];
}

void LoadChart::ClearChart()
{
    // The header row is left to PaintDayHeaders. A cell whose m_state is Empty already has the
    // empty colour, so it is skipped.
    for (int k = 1; k <= Levels; ++k) {
        m_axis[k]->setText(QString());
        for (int d = 1; d <= 31; ++d) {
            if (m_state[d][k] != Cell::Empty) {
                Kit::setBackground(m_cells[d][k], Kit::vb(EmptyCell));
                m_cells[d][k]->setToolTip(QString());
                m_state[d][k] = Cell::Empty;
            }
        }
    }
    // After a clear, clickDay reads 0 for every day and opens no breakdown.
    wk_DB::DailyHours.fill(0);
}

void LoadChart::PaintDayHeaders()
{
    const MonthView &view = m_month->view();
    // The calendar is keyed by the full year, so a shownYear of 3 with month 6 looks up cal1 =
    // 2003, cal2 = 6; with no row, the headers keep their previous colours.
    const auto row = Db::sys()->first(QStringLiteral("SELECT cal3 FROM cal WHERE cal1 = ? AND cal2 = ?"),
                                      {2000 + view.shownYear(), view.shownMonth()});
    if (!row)
        return;
    const QString flags = row->text(QStringLiteral("cal3"));
    for (int d = 1; d <= 31 && d <= flags.size(); ++d)
        Kit::setBackground(m_cells[d][0], flags.at(d - 1) == QLatin1Char('0') ? Kit::buttonFace() : Kit::vb(HolidayHeader));
}

void LoadChart::SetAxis()
{
    Fixed step = ChartRules::stepOf(m_step->text());
    if (step.isZero()) {
        // The box is rewritten as well, because DrawChart reads the step from the box again after
        // this call.
        m_step->setText(QStringLiteral("1"));
        step = Fixed::fromInt(1);
    }
    for (int k = 1; k <= Levels; ++k) {
        m_axis[k]->setText(ChartRules::levelCaption(k, step));
        Kit::setBackground(m_axis[k],
                           Kit::vb(ChartRules::levelOverCapacity(k, step, wk_DB::Capacity) ? AxisOver : AxisWithin));
    }
}

void LoadChart::DrawChart()
{
    // The cursor is restored before any return or message, so a failure never leaves the wait
    // cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WorkTable::BuildResult built;
    const MonthView &view = m_month->view();
    const bool ok = Action::run([&] {
        ClearChart();
        PaintDayHeaders();
        SetAxis();
        const int code = int(TextRules::val(m_subject->currentText()));
        built = WorkTable::BuildWorkTable(*Db::sys(), code, view.first(), view.last());
    });
    QApplication::restoreOverrideCursor();
    // A failed run has still cleared the chart, so the grid stays empty.
    if (!ok)
        return;
    wk_DB::AbortFlag = built.aborted ? 1 : 0;
    if (built.aborted) {
        // DailyHours is still zero from ClearChart, so no day opens a breakdown after an aborted
        // build.
        Messages::exclaim(WorkTable::missingCalendarMessage(built.missing), QStringLiteral("設定エラー"));
        return;
    }
    wk_DB::DailyHours = WorkTable::sumMonth(built.bookings, view.first(), view.last());
    const Fixed step = ChartRules::stepOf(m_step->text());
    for (int d = 1; d <= 31; ++d) {
        const int total = wk_DB::DailyHours[d];
        // Days with no hours stay empty, and so do days past the month's end, because sumMonth
        // counts only the month's bookings.
        if (total == 0)
            continue;
        const auto column = ChartRules::paintColumn(total, step, wk_DB::Capacity);
        const QString tip = ChartRules::cellTooltip(view.shownYear(), view.shownMonth(), d, total);
        // Painting stops at the first Empty level, and each painted cell is recorded in m_state so
        // that ClearChart resets it.
        for (int k = 1; k <= Levels && column[k] != Cell::Empty; ++k) {
            m_state[d][k] = column[k];
            Kit::setBackground(m_cells[d][k], cellColour(column[k]));
            m_cells[d][k]->setToolTip(tip);
        }
    }
}

void LoadChart::chooseSubject(int index)
{
    if (index < 0)
        return;
    // Capacity and step change here, so the old columns would no longer match the axis; the chart
    // shows nothing until it is drawn again.
    ClearChart();
    Action::run([&] {
        const int code = int(TextRules::val(m_subject->itemText(index)));
        const auto kot = Db::sys()->first(QStringLiteral("SELECT kot3, kot6 FROM kot WHERE kot1 = ?"), {code});
        if (kot) {
            wk_DB::Capacity = wholeHalfEven(*kot, QStringLiteral("kot3"));
            m_step->setText(kot->plain(QStringLiteral("kot6")));
        } else {
            m_step->setText(QString::number(wk_DB::CompanyAxisStep));
            wk_DB::Capacity = wk_DB::CompanyCapacity;
        }
        m_capacity->setText(QString::number(wk_DB::Capacity));
    });
}

void LoadChart::clickDay(int day)
{
    const MonthView &view = m_month->view();
    wk_DB::SelectedDayHours = wk_DB::DailyHours[day];
    // For example, shownYear 3, month 6 and day 9 give "2003/06/09".
    wk_DB::SelectedDate = QStringLiteral("%1/%2/%3")
                              .arg(2000 + view.shownYear())
                              .arg(view.shownMonth(), 2, 10, QLatin1Char('0'))
                              .arg(day, 2, 10, QLatin1Char('0'));
    // m_breakdown is a QPointer, so it is null here if that window has already been deleted
    // elsewhere.
    if (m_breakdown) {
        Frame::closeChild(m_breakdown);
        m_breakdown = nullptr;
    }
    if (wk_DB::SelectedDayHours != 0) {
        // Both wk_DB values are set before the breakdown is created.
        m_breakdown = new DayBreakdown;
        Frame::showChild(m_breakdown, this);
    }
}

DayBreakdown *LoadChart::breakdown() const
{
    return m_breakdown;
}

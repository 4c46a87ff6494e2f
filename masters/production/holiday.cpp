/*
 * Builds the working-day calendar screen and keeps three things in step: the month grid, the
 * per-button colour array and the cal table. "確認" reads the year and month boxes and clears the
 * grid. It then lays the month's days into consecutive buttons, starting from the weekday column
 * of the 1st, and colours each from the stored cal3 flags or, with no row, marks Sundays. A click
 * on a day button flips it between the button face and the holiday colour. A write turns the
 * buttons back into a flag string and stores it only under the month last shown; a successful
 * write or delete clears the grid again.
 */
#include "holiday.h"
#include "action.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "masterrecord.h"
#include "messages.h"
#include "textrules.h"
#include "wkdb.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionComplex>

using namespace TextRules;

namespace {

const unsigned int Silver = 0x00C0C0C0;
const unsigned int Pink = 0x00C0C0FF;
const unsigned int Purple = 0x00C000C0;
const unsigned int Red = 0x000000FF;
const unsigned int Blue = 0x00C00000;

// Left edges of the seven weekday columns and top edges of the six week rows, in the units
// Kit::rect takes; each day button spans DayWidth by DayHeight from one of these corners.
const int ColumnLeft[7] = {480, 1200, 1920, 2640, 3360, 4080, 4800};
const int RowTop[6] = {1440, 2040, 2640, 3240, 3840, 4440};
const int DayWidth = 735;
const int DayHeight = 615;

// isHoliday compares a button's stored colour with this value, so the grid's holiday state lives
// only in m_colour and the matching button styles.
QColor holidayColour() { return Kit::vb(Red); }

// The look of a day button: its background as a style sheet, so that the
// colour shows whatever the widget style, with a raised border that sinks
// while pressed.
QString dayStyle(const QColor &background)
{
    return QStringLiteral("QPushButton { background-color: %1; color: black;"
                          " border: 2px outset #a0a0a0; }"
                          "QPushButton:pressed { border-style: inset; }"
                          "QPushButton:disabled { color: #808080; }")
        .arg(background.name());
}

// The year and month boxes are as narrow as their prompts: a slimmer
// drop-down button leaves the whole prompt visible in the box.
class NarrowArrowStyle : public QProxyStyle
{
public:
    // Moves the arrow's left edge right by gain and stretches the edit field's right edge by the
    // same amount, so the arrow narrows and the text area grows; other controls keep the base
    // style's rectangles.
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subControlRect(cc, opt, sc, widget);
        if (cc == CC_ComboBox) {
            const int gain = Kit::px(90);
            if (sc == SC_ComboBoxArrow)
                r.setLeft(r.left() + gain);
            else if (sc == SC_ComboBoxEditField)
                r.setRight(r.right() + gain);
        }
        return r;
    }
};

QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &r, const QStringList &items,
                    const QString &prompt)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // A widget does not own a style set on it, so parenting the style to the combo box makes it go
    // away together with the box.
    auto *style = new NarrowArrowStyle;
    style->setParent(c);
    c->setStyle(style);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);  // a typed text never joins the list
    c->setCompleter(nullptr);                 // nor is it completed from the list
    c->setMaxVisibleItems(12);
    c->addItems(items);
    // With no item chosen, the prompt stands as the edit text until the user picks or types a
    // value; wholeValue then reads whatever text is there.
    c->setCurrentIndex(-1);
    c->setEditText(prompt);
    c->setGeometry(r);
    return c;
}

} // namespace

Holiday::Holiday(EndMode endMode, QWidget *parent)
    : Screen(QStringLiteral("holiday"), QStringLiteral("稼働日設定"), 6015, 6255, parent), m_endMode(endMode)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Kit::vb(Silver));
    setPalette(p);
    setAutoFillBackground(true);

    Kit::frameLabel(this, QStringLiteral("Label1"), Kit::rect(240, 120, 5535, 6015));
    Kit::frameLabel(this, QStringLiteral("Label4"), Kit::rect(2400, 5400, 3255, 615));

    // The items cover FirstYear through LastYear, the same range showMonth accepts.
    QStringList years;
    for (int y = FirstYear; y <= LastYear; ++y)
        years << QString::number(y) + QStringLiteral("年");
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QString::number(m) + QStringLiteral("月");
    m_year = comboBox(this, QStringLiteral("Combo1"), Kit::rect(480, 360, 1935, 300), years,
                      QStringLiteral("年を選択して下さい"));
    m_month = comboBox(this, QStringLiteral("Combo2"), Kit::rect(2520, 360, 1935, 300), months,
                       QStringLiteral("月を選択して下さい"));
    auto *show = Kit::button(this, QStringLiteral("Command5"), QStringLiteral("確認"), Kit::rect(4680, 360, 855, 300));

    m_stored = Kit::label(this, QStringLiteral("Label3"), QStringLiteral("修　　正"), Kit::rect(480, 720, 1935, 300),
                          Qt::AlignCenter);
    Kit::setBackground(m_stored, Kit::vb(Pink));
    Kit::setForeground(m_stored, Kit::vb(Purple));
    m_stored->setFont(Kit::gothic(9, true));

    const char *weekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 0; c < 7; ++c) {
        auto *heading = Kit::label(this, Kit::arrayName(QStringLiteral("Label2"), c), QString::fromUtf8(weekdays[c]),
                                   Kit::rect(ColumnLeft[c], 1080, DayWidth, 255), Qt::AlignCenter);
        // Sunday's heading is red and Saturday's blue, matching the column order that puts Sunday
        // first.
        if (c == 0)
            Kit::setForeground(heading, Kit::vb(Red));
        else if (c == 6)
            Kit::setForeground(heading, Kit::vb(Blue));
    }

    const QFont dayFont = Kit::gothic(14.25, true);
    // Buttons are numbered from 1 and fill seven per row: button 9 gives week 1 and column 1, so
    // it sits at ColumnLeft[1], RowTop[1].
    for (int i = 1; i <= ButtonCount; ++i) {
        const int week = (i - 1) / 7;
        const int column = (i - 1) % 7;
        QPushButton *b = Kit::button(this, Kit::arrayName(QStringLiteral("Command1"), i), QString(),
                                     Kit::rect(ColumnLeft[column], RowTop[week], DayWidth, DayHeight));
        b->setFont(dayFont);
        m_day[i] = b;
        // Each lambda keeps its own index, so toggleDay learns which of the slots was clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { toggleDay(i); });
    }

    auto *write = Kit::button(this, QStringLiteral("Command2"), QStringLiteral("書込み"), Kit::rect(2520, 5520, 975, 375));
    auto *del = Kit::button(this, QStringLiteral("Command3"), QStringLiteral("削除"), Kit::rect(3540, 5520, 975, 375));
    auto *end = Kit::button(this, QStringLiteral("Command4"), QStringLiteral("終了"), Kit::rect(4560, 5520, 975, 375));

    setTabOrder(m_year, m_month);
    setStartFocus(m_year);
    flow()->watchAll();

    connect(show, &QPushButton::clicked, this, &Holiday::showMonth);
    MasterRecord::connectButtons(write, del, this, [this] { WriteOrDeleteMonth(); });
    connect(end, &QPushButton::clicked, this, [this] {
        if (m_endMode == EndMode::EndProgram)
            Frame::endProgram();
        else
            Frame::closeChild(this);
    });

    // Starts with every slot showing "--", disabled, and no month recorded as shown.
    ClearCalendar();
}

bool Holiday::isDay(int index) const
{
    // Empty slots carry "--" from ClearCalendar, so only slots filled by showMonth count as days.
    return isNumeric(m_day[index]->text());
}

bool Holiday::isHoliday(int index) const
{
    return m_colour[index] == holidayColour();
}

void Holiday::setDay(int index, const QString &caption, bool enabled, const QColor &colour)
{
    QPushButton *b = m_day[index];
    b->setText(caption);
    b->setEnabled(enabled);
    b->setToolTip(QStringLiteral("赤色は休日です"));
    // The style sheet is rebuilt only when the colour changes, or on the first call, when the
    // button has none yet.
    if (m_colour[index] != colour || b->styleSheet().isEmpty()) {
        m_colour[index] = colour;
        b->setStyleSheet(dayStyle(colour));
    }
}

int Holiday::wholeValue(const QComboBox *box)
{
    // Values that are not whole or lie beyond ±1e9 give 0 before the int conversion, so callers
    // only need to range-check the result.
    const double v = val(box->currentText());
    if (!isWhole(v) || v < -1e9 || v > 1e9)
        return 0;
    return int(v);
}

void Holiday::ClearCalendar()
{
    for (int i = 1; i <= ButtonCount; ++i)
        setDay(i, QStringLiteral("--"), false, Kit::buttonFace());
    m_stored->hide();
    // Zeroing the shown month makes WriteOrDeleteMonth refuse a write until "確認" shows a month
    // again.
    m_shownYear = 0;
    m_shownMonth = 0;
}

QString Holiday::BuildDayFlags() const
{
    QString flags;
    // Day slots are consecutive from the 1st's column, so the string runs in day order with one
    // character per day: a 30-day month gives 30 characters, '1' for each red day.
    for (int i = 1; i <= ButtonCount; ++i) {
        if (isDay(i))
            flags += isHoliday(i) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
}

void Holiday::showMonth()
{
    // The grid is cleared first, so an unusable year or month, or a failed query, leaves an empty
    // calendar with no shown month.
    ClearCalendar();
    const int y = wholeValue(m_year);
    const int m = wholeValue(m_month);
    if (y < FirstYear || y > LastYear || m < 1 || m > 12)
        return;

    std::optional<Row> row;
    if (!Action::run([&] {
            row = Db::sys()->first(QStringLiteral("SELECT cal3 FROM cal WHERE cal1 = ? AND cal2 = ?"), {y, m});
        }))
        return;

    const QString flags = row ? row->text(QStringLiteral("cal3")) : QString();
    const QDate first(y, m, 1);
    // QDate numbers Monday 1 to Sunday 7, so the modulo puts Sunday first: a month whose 1st is a
    // Wednesday (3) starts at button 4, and its day d lands on button 3 + d.
    const int column = first.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const int b = column + d - 1;
        // With a stored row, day d is red only when flag d exists and is '1', so a shorter flag
        // string leaves the later days as working days. With no row, the Sunday column (buttons 1,
        // 8, 15, 22, 29, 36) starts red.
        const bool red = row ? (d <= flags.size() && flags.at(d - 1) == QLatin1Char('1')) : (b % 7 == 1);
        setDay(b, QString::number(d), true, red ? holidayColour() : Kit::buttonFace());
    }
    m_stored->setVisible(bool(row));
    m_shownYear = y;
    m_shownMonth = m;
}

void Holiday::toggleDay(int index)
{
    // Slots outside the month keep their "--" caption and ignore clicks.
    if (!isDay(index))
        return;
    setDay(index, m_day[index]->text(), true, isHoliday(index) ? Kit::buttonFace() : holidayColour());
}

void Holiday::WriteOrDeleteMonth()
{
    const int y = wholeValue(m_year);
    const int m = wholeValue(m_month);
    // A write stores the flags of the month on screen, and only under that month.
    const bool unusable = y == 0 || m == 0
        || (wk_DB::ProcMode == 1 && (m_shownYear == 0 || y != m_shownYear || m != m_shownMonth));
    // A delete needs only that both boxes give a non-zero whole number; it does not require a
    // shown month.
    if (unusable) {
        Messages::exclaim(QStringLiteral("日付を設定して下さい。"), QStringLiteral("入力エラー"));
        return;
    }
    // The cal row is keyed by cal1 = year and cal2 = month.
    const MasterRecord month{QStringLiteral("cal"), {QStringLiteral("cal1"), QStringLiteral("cal2")}, {y, m},
                             QStringLiteral("登録情報が存在しません。")};
    // The flag string is built whether the mode writes or deletes; on success the grid is cleared,
    // so the next write needs another "確認".
    if (month.writeOrDelete({QStringLiteral("cal3")}, {BuildDayFlags()}))
        ClearCalendar();
}

/*
 * Plans one order's rows on a working-day calendar, and stores or clears the result. Planner reads
 * a Sheet's process, hours, predecessor and overlap texts and turns hours into working days
 * through capacities from a Source. It lays the rows backward from the due date, squeezed into a
 * start..due window when a start is known and then shifted for overlaps, and writes dates, day
 * counts and hours per day back into the sheet. The per-row arrays, the cursor and the span end
 * are state that each step leaves for the next, so autoPlan and planAfterStartChange call the
 * steps in a fixed order. Calendar lookups throw MissingMonth, which guarded turns into one
 * message that ends only the current step.
 */
#include "planengine.h"
#include "db.h"
#include "fixed.h"
#include "textrules.h"
#include "workcalendar.h"

#include <climits>
#include <cmath>

using namespace TextRules;

namespace Plan {

namespace {

using i128 = __int128;

// Title of the message guarded shows when a month has no calendar row.
const QString Title = QStringLiteral("日付エラー");

// Whole numbers read from boxes or fields stop at 10^30: far beyond any count
// or capacity a plan can use.
constexpr i128 WholeCap = i128(1000000000000000LL) * 1000000000000000LL;

// A computed count kept within range; the walks end long before such counts.
int clampCount(i128 value)
{
    // Half the int range lets two clamped counts still add up within an int: INT_MAX / 2 twice is
    // INT_MAX - 1.
    if (value > INT_MAX / 2)
        return INT_MAX / 2;
    if (value < INT_MIN / 2)
        return INT_MIN / 2;
    return int(value);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A whole-number text ("-12", "4000") as a number, its size capped.
i128 wholeOf(const QString &text)
{
    i128 v = 0;
    for (QChar c : text) {
        // Every non-digit is skipped, so the text must already be whole ("12.5" would read as
        // 125); callers pass texts rounded to 0 places.
        if (!isDigit(c))
            continue;  // the sign
        v = v * 10 + c.digitValue();
        // Past 10^30 the value stays at the cap, so very long digit strings keep within the
        // 128-bit range.
        if (v > WholeCap) {
            v = WholeCap;
            break;
        }
    }
    return text.startsWith(QLatin1Char('-')) ? -v : v;
}

QString wholeText(i128 value)
{
    const bool negative = value < 0;
    QString digits;
    do {
        // For a negative value % 10 lies between -9 and 0, so the digit is flipped instead of
        // negating the value itself.
        const int d = int(value % 10);
        digits.prepend(QChar(QLatin1Char('0').unicode() + (d < 0 ? -d : d)));
        value /= 10;
    } while (value != 0);
    return negative ? QLatin1Char('-') + digits : digits;
}

// The numeric value of a box rounded to a whole number, a half to the even
// neighbour, on its decimal digits.
int roundedCount(const QString &text)
{
    // valText normalises the box first; half to even turns "2.5" into 2 and "3.5" into 4, then
    // clampCount bounds the result.
    return clampCount(wholeOf(roundDecimalText(valText(text), 0, true)));
}

// How the decimal fraction 0.<digits> compares with one half: -1, 0 or 1.
int fractionVersusHalf(const QString &digits)
{
    // An empty digit string counts as zero, below half; "5" and "500" are exactly half, "501" is
    // above and "49" below.
    const int first = digits.isEmpty() ? 0 : digits.at(0).digitValue();
    if (first != 5)
        return first > 5 ? 1 : -1;
    for (int i = 1; i < digits.size(); ++i)
        if (digits.at(i) != QLatin1Char('0'))
            return 1;
    return 0;
}

// The quotient of a decimal text (as valText gives it) by a whole number
// above 0, made for rounding: its digits cut off after `places` decimals,
// followed by digits that tell only where the rest lies against half a unit
// of the last place (none: below it, "5": exactly on it, "51": above it).
// Rounding this text to `places` decimals rounds the exact quotient.
QString quotientForRounding(const QString &decimal, i128 divisor, int places)
{
    // The sign is set aside and the magnitude divided, so a negative quotient is the negated
    // quotient of its magnitude.
    const bool negative = decimal.startsWith(QLatin1Char('-'));
    const QString body = negative ? decimal.mid(1) : decimal;
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString fraction = dot < 0 ? QString() : body.mid(dot + 1);
    // The whole part and the first `places` decimals, padded with zeros, form one digit string
    // divided as an integer; the remaining decimals only decide the guard.
    const QString digits =
        (dot < 0 ? body : body.left(dot)) + fraction.left(places).leftJustified(places, QLatin1Char('0'));
    const QString beyond = fraction.mid(places);

    QString quotient;
    i128 rest = 0;
    for (QChar c : digits) {
        rest = rest * 10 + c.digitValue();
        const int digit = int(rest / divisor);
        rest %= divisor;
        // Leading zeros are dropped here and restored below by padding.
        if (!quotient.isEmpty() || digit != 0)
            quotient += QChar(QLatin1Char('0').unicode() + digit);
    }
    // Padding to places + 1 digits keeps a digit before the point: 5 / 3 with 2 places gives
    // "166", read as 1.66.
    quotient = quotient.rightJustified(places + 1, QLatin1Char('0'));

    // the rest is (rest + 0.<beyond>) / divisor of a unit: compare twice it with the divisor
    int versusHalf = -1;
    // When 2 * rest + 1 equals the divisor, the rest is half a unit minus half of 1/divisor, so
    // 0.<beyond> against one half decides; any smaller rest stays below half whatever beyond
    // holds.
    if (2 * rest > divisor)
        versusHalf = 1;
    else if (2 * rest == divisor)
        versusHalf = beyond.count(QLatin1Char('0')) == beyond.size() ? 0 : 1;
    else if (2 * rest + 1 == divisor)
        versusHalf = fractionVersusHalf(beyond);
    const QString guard = versusHalf < 0 ? QString() : versusHalf == 0 ? QStringLiteral("5") : QStringLiteral("51");

    // Example: "7.5" / 2 with 0 places divides "7", leaving rest 1 and beyond "5"; twice the rest
    // equals 2 and beyond is not all zeros, so the text is "3.51", which rounds to 4 as 3.75 does.
    QString out = quotient.left(quotient.size() - places);
    const QString decimals = quotient.right(places) + guard;
    // Without decimal places and guard no point is written: 6 / 2 with 0 places gives "3".
    if (!decimals.isEmpty())
        out += QLatin1Char('.') + decimals;
    return negative ? QLatin1Char('-') + out : out;
}

// The decimal value of a stored number: a REAL by its shortest decimal form
// (which rounds to a whole number as the stored value itself does), a text
// by its digits.
QString decimalOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("0");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Doubles take their shortest decimal form, so a stored 0.1 reads as "0.1".
        return shortestDecimal(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        break;
    }
    // Other types go through their text: numeric text is normalised, anything else falls back to a
    // double conversion, and a failed conversion gives "0".
    const QString text = value.toString().trimmed();
    if (isNumeric(text))
        return valText(text);
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? shortestDecimal(d) : QStringLiteral("0");
}

// The capacity of a process: kot3 rounded to a whole number, a half to the
// even neighbour; no value, 0 or anything below 1 counts as 1.
i128 capacityOf(const QVariant &kot3)
{
    // Positive infinity maps to the cap before any decimal text is made of it.
    if (kot3.typeId() == QMetaType::Double && std::isinf(kot3.toDouble()) && kot3.toDouble() > 0)
        return WholeCap;
    const i128 c = wholeOf(roundDecimalText(decimalOf(kot3), 0, true));
    // Example: 0.4 rounds to 0 and 1.5 to 2; anything below 1, negatives included, counts as 1.
    return c < 1 ? 1 : c;
}

// Working days of a row: Int(planned hours / capacity + 0.5), 0 becoming 1.
int rowDaysOf(const QString &hours, i128 capacity)
{
    const QString h = valText(hours);
    if (h.startsWith(QLatin1Char('-')))
        return 1;  // below 0 hours the count is at most 0
    // for a value of 0 or more, Int(q + 0.5) rounds q half away from zero
    const int days = clampCount(wholeOf(roundDecimalText(quotientForRounding(h, capacity, 0), 0, false)));
    return days < 1 ? 1 : days;
}

} // namespace

QString emptyHeaderDate()
{
    return QStringLiteral("      __/__/__");
}

QString emptyRowDate()
{
    return QStringLiteral("  __/__/__");
}

QString headerDateText(const QDate &date)
{
    return date.isValid() ? QStringLiteral("      ") + dateText(date) : emptyHeaderDate();
}

QString rowDateText(const QDate &date)
{
    return date.isValid() ? QStringLiteral("  ") + dateText(date) : emptyRowDate();
}

QDate boxDate(const QString &shown)
{
    // Leading blanks are trimmed first, so header and row boxes parse alike.
    return parseDateText(shown.trimmed());
}

QString perDayText(const QString &hours, int days)
{
    if (days < 1)
        return QStringLiteral("0");
    // "##0.00" rounds half away from zero; the text keeps at least "0" before the point
    QString text = roundDecimalText(quotientForRounding(valText(hours), days, 2), 2, false);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);  // "##0"
    return text;
}

Db *DbSource::db() const
{
    return m_db ? m_db : Db::sys();
}

std::optional<QString> DbSource::dayFlags(int year, int month)
{
    // A month without a row yields nullopt, which working turns into MissingMonth.
    const auto row = db()->first(QStringLiteral("SELECT cal3 FROM cal WHERE cal1 = ? AND cal2 = ?"), {year, month});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("cal3"));
}

std::optional<QVariant> DbSource::capacity(qint64 code)
{
    const auto row = db()->first(QStringLiteral("SELECT kot3 FROM kot WHERE kot1 = ?"), {code});
    if (!row)
        return std::nullopt;
    // A null kot3 becomes an invalid QVariant, so a process without capacity differs from no
    // process row.
    return row->isNull(QStringLiteral("kot3")) ? QVariant() : row->value(QStringLiteral("kot3"));
}

MemorySource::MemorySource(Db *db)
{
    // Lookups read only these maps, so months or capacities stored after construction are not
    // seen.
    for (const Row &r : db->query(QStringLiteral("SELECT cal1, cal2, cal3 FROM cal"))) {
        // the first row of a month wins
        const int year = int(r.number(QStringLiteral("cal1")));
        const int month = int(r.number(QStringLiteral("cal2")));
        if (!m_calendar.hasMonth(year, month))
            m_calendar.setMonth(year, month, r.text(QStringLiteral("cal3")));
    }
    for (const Row &r : db->query(QStringLiteral("SELECT kot1, kot3 FROM kot"))) {
        const qint64 code = qint64(r.number(QStringLiteral("kot1")));
        // As with months, a process code read twice keeps its first capacity.
        if (!m_capacity.contains(code))
            m_capacity.insert(code, r.isNull(QStringLiteral("kot3")) ? QVariant() : r.value(QStringLiteral("kot3")));
    }
}

std::optional<QString> MemorySource::dayFlags(int year, int month)
{
    if (!m_calendar.hasMonth(year, month))
        return std::nullopt;
    return m_calendar.dayFlags(year, month);
}

std::optional<QVariant> MemorySource::capacity(qint64 code)
{
    const auto it = m_capacity.constFind(code);
    if (it == m_capacity.constEnd())
        return std::nullopt;
    return *it;
}

Planner::Planner(Source *source, Notify notify) : m_source(source), m_notify(std::move(notify)) {}

// Unlike resetRows, every row is marked not computed, so predecessorDays reads rows before a
// re-plan from their date boxes.
void Planner::clear()
{
    for (int k = 0; k <= Rows; ++k) {
        m_days[k] = 0;
        m_start[k] = QDate();
        m_end[k] = QDate();
        m_overlapPct[k] = 0;
        m_predSeq[k] = 0;
        m_computed[k] = false;
    }
    m_needed = 0;
    m_lastRow = 0;
    m_overlapFlag = false;
    m_cursor = QDate();
    m_spanEnd = QDate();
}

bool Planner::working(const QDate &date)
{
    // A null date or a year outside 2000..2099 is treated like a month without calendar.
    if (!date.isValid() || date.year() < 2000 || date.year() > 2099)
        throw MissingMonth();
    const auto flags = m_source->dayFlags(date.year(), date.month());
    if (!flags)
        throw MissingMonth();
    return WorkCalendar::isWorkingDay(*flags, date.day());
}

int Planner::windowCount(const QDate &a, const QDate &b)
{
    if (!a.isValid() || !b.isValid())
        throw MissingMonth();
    // Passes is 0 when a is the day after b, giving a count of 0; a more reversed window throws.
    const qint64 passes = a.daysTo(b) + 1;
    if (passes < 0)
        throw MissingMonth();  // reversed by more than one day: no end of its own
    int count = 0;
    QDate d = b;
    // The walk runs from b back to a; Monday to Friday with all five days working counts 5.
    for (qint64 i = 0; i < passes; ++i) {
        if (i > 0)
            d = d.addDays(-1);
        if (working(d))
            ++count;
    }
    return count;
}

bool Planner::guarded(const std::function<void()> &routine)
{
    try {
        // Only MissingMonth is caught; any other exception leaves both the routine and the caller.
        routine();
        return true;
    } catch (const MissingMonth &) {
        m_notify(QStringLiteral("社内暦が存在しません。\n処理を中断します。"), Title);
        return false;
    }
}

std::optional<Planner::Refusal> Planner::checkHeader(Sheet &sheet)
{
    auto refuse = [](const char *text, bool onStart) {
        return std::optional<Refusal>(Refusal{QString::fromUtf8(text), onStart});
    };
    // The due date is checked first and the first failing check is returned.
    const QDate due = boxDate(sheet.due);
    if (!due.isValid())
        return refuse("製造納期が不正です。", false);
    const auto dueFlags = m_source->dayFlags(due.year(), due.month());
    if (!dueFlags)
        return refuse("指定された製造納期に対する社内暦が存在しません。", false);
    if (!WorkCalendar::isWorkingDay(*dueFlags, due.day()))
        return refuse("指定された製造納期は休日です。", false);
    const QDate start = boxDate(sheet.start);
    // An unreadable start is reset to the empty mask and passes, so autoPlan treats the plan as
    // having no given start.
    if (!start.isValid()) {
        sheet.start = emptyHeaderDate();
        return std::nullopt;
    }
    // A start after the due date is refused before its calendar is looked up.
    if (start > due)
        return refuse("製造開始日が不正です。", true);
    const auto startFlags = m_source->dayFlags(start.year(), start.month());
    if (!startFlags)
        return refuse("指定された製造開始日に対する社内暦が存在しません。", true);
    if (!WorkCalendar::isWorkingDay(*startFlags, start.day()))
        return refuse("指定された製造開始日は休日です。", true);
    return std::nullopt;
}

void Planner::resetRows(int first)
{
    // Rows from first on are marked computed, so predecessorDays takes their days from this run.
    for (int k = first; k <= Rows; ++k) {
        m_days[k] = 0;
        m_start[k] = QDate();
        m_end[k] = QDate();
        m_overlapPct[k] = 0;
        m_predSeq[k] = 0;
        m_computed[k] = true;
    }
    // The overlap flag and last row are reset for the whole plan; readRows sets them again from
    // first on.
    m_overlapFlag = false;
    m_lastRow = 0;
}

int Planner::predecessorRow(int k) const
{
    // the sequence number / 10, rounded half to even
    const i128 p = Exact::divHalfEven(m_predSeq[k], 10);
    // Example: 30 names row 3, 25 rounds to row 2 and 35 to row 4; 0, negatives or anything above
    // 154 name none.
    return (p >= 1 && p <= Rows) ? int(p) : 0;  // a number outside the rows names none
}

// Int((1 - overlap / 100) * predecessor days + 0.5), on whole numbers.
int Planner::overlapDays(int k, int predDays) const
{
    // Example: overlap 50 on a predecessor of 5 days gives (250 + 50) / 100 = 3; overlap 100
    // always gives 0.
    return clampCount(Exact::divFloor((100 - i128(m_overlapPct[k])) * predDays + 50, 100));
}

// The days of row k's predecessor. A row before the re-planned ones whose
// days were not computed since the order was loaded is counted from the
// start and end it shows.
int Planner::predecessorDays(int k, int first, const Sheet &sheet)
{
    const int p = predecessorRow(k);
    if (p == 0)
        return 0;
    // Rows re-planned in this run, or computed since loading, use their stored days.
    if (p >= first || m_computed[p])
        return m_days[p];
    const QDate s = boxDate(sheet.rows[p - 1].start);
    const QDate e = boxDate(sheet.rows[p - 1].end);
    if (!s.isValid() || !e.isValid())
        return 0;
    // A row starting and ending on one day counts 1 even when that day is not working.
    if (s == e)
        return 1;
    const int n = windowCount(s, e);
    return n == 0 ? 1 : n;
}

void Planner::readRows(Sheet &sheet, int first, bool countNeeded)
{
    for (int k = first; k <= Rows; ++k) {
        SheetRow &row = sheet.rows[k - 1];
        // Rows without a process keep 0 days from resetRows and leave m_lastRow where it was.
        if (row.process.trimmed().isEmpty())
            continue;
        i128 capacity = 1;
        const QString code = valText(row.process);
        // Only whole codes of at most 15 digits are looked up, keeping toLongLong within qint64.
        const int codeDigits = int(code.size()) - (code.startsWith(QLatin1Char('-')) ? 1 : 0);
        const auto kot3 = !code.contains(QLatin1Char('.')) && codeDigits <= 15
                              ? m_source->capacity(code.toLongLong())
                              : std::optional<QVariant>();
        // A process without a kot row keeps capacity 1 and leaves the capacity box unchanged.
        if (kot3) {
            capacity = capacityOf(*kot3);  // no usable capacity counts as 1
            row.capacity = wholeText(capacity);
        }
        // After the loop m_lastRow is the last row with a process, where backwardPass begins.
        m_lastRow = k;
        const int days = rowDaysOf(row.hours, capacity);
        m_days[k] = days;
        // Any row whose overlap does not read as exactly 100 turns on the overlap steps for the
        // whole plan.
        if (valText(row.overlap) != QLatin1String("100"))
            m_overlapFlag = true;
        m_overlapPct[k] = roundedCount(row.overlap);
        m_predSeq[k] = roundedCount(row.predSeq);
        if (countNeeded) {
            if (k == 1) {
                m_needed = clampCount(i128(m_needed) + days);
            } else {
                const int p = predecessorRow(k);
                // Example: row 1 of 5 days, row 2 of 4 days naming row 1 with overlap 40:
                // overlapDays is (60 * 5 + 50) / 100 = 3, so row 2 adds 1 and 6 days are needed. A
                // predecessor further down still holds 0 days here.
                const i128 diff = i128(days) - overlapDays(k, p == 0 ? 0 : m_days[p]);
                if (diff > 0)
                    m_needed = clampCount(m_needed + diff);
            }
        }
    }
}

QDate Planner::countBack(const QDate &end, int n)
{
    if (n < 0)
        throw MissingMonth();
    // The result is also left in m_cursor, which backwardPass reads right after.
    m_cursor = end;
    // The end counts when working; each further step moves back a day, then past non-working days:
    // Friday with 3 days in a Monday-to-Friday week ends on Wednesday, and 0 returns end.
    for (int remaining = n; remaining != 0; --remaining) {
        if (remaining != n)
            m_cursor = m_cursor.addDays(-1);
        while (!working(m_cursor))
            m_cursor = m_cursor.addDays(-1);
    }
    return m_cursor;
}

QDate Planner::forwardWalk(const QDate &start, int n)
{
    if (n < 0)
        throw MissingMonth();
    QDate d = start;
    int remaining = n;
    // Start is counted: Monday with 3 ends on Wednesday, a Saturday start first moves on to
    // Monday, and 0 returns start.
    while (remaining != 0) {
        if (!working(d)) {
            d = d.addDays(1);
        } else {
            --remaining;
            if (remaining != 0)
                d = d.addDays(1);
        }
    }
    return d;
}

QDate Planner::adjustStart(QDate date)
{
    while (!working(date))
        date = date.addDays(-1);
    return date;
}

void Planner::computeStartDate(Sheet &sheet)
{
    const QDate due = boxDate(sheet.due);
    int count = m_needed;
    if (count < 0)
        throw MissingMonth();
    QDate d = due;
    // The due date counts as the first day: 3 needed days before a Friday due date in a
    // Monday-to-Friday week start on Wednesday; 0 needed keeps the due date.
    if (count > 0) {
        for (;;) {
            if (working(d) && --count == 0)
                break;
            d = d.addDays(-1);
        }
    }
    sheet.start = headerDateText(d);
}

void Planner::fitDays(const QDate &windowStart, const QDate &due, int first)
{
    const int w = windowCount(windowStart, due);
    i128 t = 0;
    // t sums every row from first on, while the fitting loops stop at the first row with 0 days.
    for (int k = first; k <= Rows; ++k)
        t += m_days[k];

    // Int(W / T * days + offset / 10) = Int((10 * W * days + offset * T) / (10 * T)), at least 1
    auto attempted = [&](int days, int offset) {
        // With t of 0 each row gets 1 day.
        const int a = t > 0 ? clampCount(Exact::divFloor(10 * i128(w) * days + offset * t, 10 * t)) : 1;
        return a < 1 ? 1 : a;
    };
    int offset = 0;
    i128 best = 33333;
    // Offsets 0..9 add 0.0 to 0.9 before truncation; the first exact sum wins, else the smallest
    // distance, earlier offsets winning ties. Example: w 10, rows of 3 and 4 days: offsets 0 to 2
    // give 4 + 5, offset 3 gives 4 + 6 and is taken.
    for (int n = 0; n <= 9; ++n) {
        i128 sum = 0;
        for (int k = first; k <= Rows && m_days[k] != 0; ++k)
            sum += attempted(m_days[k], n);
        if (sum == w) {
            offset = n;
            break;
        }
        const i128 distance = sum > w ? sum - w : w - sum;
        if (distance < best) {
            best = distance;
            offset = n;
        }
    }

    i128 total = 0;
    int noted = 0;
    for (int k = first; k <= Rows && m_days[k] != 0; ++k) {
        m_days[k] = attempted(m_days[k], offset);
        total += m_days[k];
        // Strict > keeps the earliest of the rows with the most days.
        if (noted == 0 || m_days[k] > m_days[noted])
            noted = k;
    }
    // The leftover goes to that row, never leaving it below 1 day.
    if (total != w && noted != 0) {
        m_days[noted] = clampCount(m_days[noted] + (w - total));
        if (m_days[noted] < 1)
            m_days[noted] = 1;
    }
}

void Planner::backwardPass(const QDate &lowerBound, int first)
{
    // Rows go from the last with a process back to first, each ending at m_spanEnd, the row above
    // ending the day before its start.
    for (int k = m_lastRow; k >= first; --k) {
        countBack(m_spanEnd, m_days[k]);
        if (!lowerBound.isValid()) {
            // Example: three rows of 2 days, due Friday, Monday-to-Friday week: row 3
            // Thursday–Friday, row 2 Tuesday–Wednesday, row 1 the previous Friday to Monday.
            m_start[k] = m_cursor;
            m_end[k] = m_spanEnd;
            m_spanEnd = m_cursor.addDays(-1);
        } else {
            // No start falls before the window; a start past the span end shrinks the row to that
            // day, so rows above pile onto the window's first day.
            if (lowerBound > m_cursor)
                m_cursor = lowerBound;
            m_start[k] = m_cursor;
            m_end[k] = m_spanEnd;
            if (m_cursor > m_spanEnd) {
                m_spanEnd = m_cursor;
                m_end[k] = m_cursor;
            } else {
                m_spanEnd = m_cursor.addDays(-1);
            }
        }
    }
}

void Planner::applyOverlaps(const QDate &lowerBound, const QDate &due, int first, const Sheet &sheet)
{
    for (int k = first; k <= Rows; ++k) {
        if (!m_start[k].isValid())
            break;
        // The first row and rows with overlap 100 keep their place, though an earlier row may have
        // moved their start.
        if (k == first || m_overlapPct[k] == 100)
            continue;
        // The shift is in calendar days; the start is then held at the window start and moved back
        // to a working day.
        const int x = overlapDays(k, predecessorDays(k, first, sheet));
        QDate start = m_start[k].addDays(-x);
        if (lowerBound.isValid() && start < lowerBound)
            start = lowerBound;
        start = adjustStart(start);
        const QDate end = m_days[k] == 0 ? start : forwardWalk(start, m_days[k]);
        m_start[k] = start;
        m_end[k] = end;
        // The next laid row starts the day after this end, no later than the due date, before its
        // own overlap applies.
        if (k < Rows && m_start[k + 1].isValid()) {
            const QDate next = end.addDays(1);
            m_start[k + 1] = next > due ? due : next;
        }
    }
}

void Planner::recount(int first)
{
    for (int k = first; k <= Rows; ++k) {
        if (!m_start[k].isValid())
            break;
        // A one-day row, or a window without working days, counts 1.
        if (m_start[k] == m_end[k]) {
            m_days[k] = 1;
            continue;
        }
        const int n = windowCount(m_start[k], m_end[k]);
        m_days[k] = n == 0 ? 1 : n;
    }
}

void Planner::showRows(Sheet &sheet, int first)
{
    for (int k = first; k <= Rows; ++k) {
        if (!m_start[k].isValid())
            break;
        SheetRow &row = sheet.rows[k - 1];
        row.start = rowDateText(m_start[k]);
        row.end = rowDateText(m_end[k]);
        // A row still at 0 days shows and keeps 1.
        if (m_days[k] == 0)
            m_days[k] = 1;
        row.days = QString::number(m_days[k]);
        // The span counts calendar days with both ends included.
        row.span = QString::number(m_start[k].daysTo(m_end[k]) + 1);
        row.perDay = perDayText(row.hours, m_days[k]);
    }
}

void Planner::autoPlan(Sheet &sheet)
{
    const QDate due = boxDate(sheet.due);
    if (!due.isValid())
        return;
    // Needed days and span end start fresh; every row is reset and read with needed days counted.
    m_needed = 0;
    m_spanEnd = due;
    resetRows(1);
    readRows(sheet, 1, true);
    // A start is computed only with overlaps and no start given; any start then turns on fitting.
    if (m_overlapFlag && !boxDate(sheet.start).isValid())
        guarded([&] { computeStartDate(sheet); });
    const QDate start = boxDate(sheet.start);
    if (start.isValid())
        guarded([&] { fitDays(start, due, 1); });
    // Only a failed backward pass ends the run; other steps meeting a missing month are skipped
    // and the rest still run.
    if (!guarded([&] { backwardPass(start, 1); }))
        return;
    if (m_overlapFlag)
        guarded([&] { applyOverlaps(start, due, 1, sheet); });
    guarded([&] { recount(1); });
    showRows(sheet, 1);
    // Without a given or computed start the header takes row 1's start.
    if (!boxDate(sheet.start).isValid() && m_start[1].isValid())
        sheet.start = headerDateText(m_start[1]);
}

void Planner::planAfterStartChange(Sheet &sheet, int editRow)
{
    if (editRow < 0 || editRow >= Rows)
        return;
    const int e = editRow + 1;
    const QDate edited = boxDate(sheet.rows[editRow].start);
    const QDate due = boxDate(sheet.due);
    if (!edited.isValid() || !due.isValid())
        return;
    m_spanEnd = due;
    // Rows before the edited one keep their state; from it on they are reset and read without
    // needed days, which fitting does not use.
    resetRows(e);
    readRows(sheet, e, false);
    guarded([&] { fitDays(edited, due, e); });
    if (!guarded([&] { backwardPass(edited, e); }))
        return;
    if (m_overlapFlag)
        guarded([&] { applyOverlaps(edited, due, e, sheet); });
    guarded([&] { recount(e); });
    showRows(sheet, e);
}

Planner::EndResult Planner::recalcRowAfterEnd(Sheet &sheet, int editRow)
{
    if (editRow < 0 || editRow >= Rows)
        return EndResult::Stopped;
    const int e = editRow + 1;
    SheetRow &row = sheet.rows[editRow];
    const QDate start = boxDate(row.start);
    const QDate end = boxDate(row.end);
    if (!start.isValid() || !end.isValid() || end < start)
        return EndResult::Stopped;
    // The row is marked computed and zeroed before counting, so a stopped count leaves it at 0
    // days.
    m_computed[e] = true;
    m_days[e] = 0;
    const bool counted = guarded([&] {
        QDate d = end;
        const qint64 passes = start.daysTo(end) + 1;
        for (qint64 i = 0; i < passes; ++i) {
            if (i > 0)
                d = d.addDays(-1);
            if (working(d))
                ++m_days[e];
        }
    });
    if (!counted)
        return EndResult::Stopped;
    // With no working day the dates stay unstored and the boxes unchanged.
    if (m_days[e] == 0) {
        m_notify(QStringLiteral("実働日が存在しません。"), QStringLiteral("入力エラー"));
        return EndResult::NoWorkingDay;
    }
    m_start[e] = start;
    m_end[e] = end;
    row.days = QString::number(m_days[e]);
    row.span = QString::number(start.daysTo(end) + 1);
    row.perDay = perDayText(row.hours, m_days[e]);
    return EndResult::Recomputed;
}

namespace Store {

bool orderExists(Db *db, qint64 key)
{
    return db->exists(QStringLiteral("SELECT zmm1 FROM zmm WHERE zmm1 = ?"), {key});
}

bool hasLines(Db *db, qint64 key)
{
    return db->exists(QStringLiteral("SELECT zdl1 FROM zdl WHERE zdl1 = ?"), {key});
}

namespace {

// The running total with one row's hours added and rounded to a whole number
// at once, a half to the even neighbour; nothing when it does not fit the
// range of the suite's amounts.
std::optional<qint64> addToTotal(qint64 total, Fixed hours)
{
    // Example: a total of 3 plus 1.5 hours rounds 4.5 to 4; plus 2.5 hours rounds 5.5 to 6.
    const __int128 whole = Exact::divHalfEven(__int128(total) * Fixed::Scale + hours.units(), Fixed::Scale);
    // The whole total must still fit int64 once multiplied by Fixed::Scale.
    if (whole > INT64_MAX / Fixed::Scale || whole < INT64_MIN / Fixed::Scale)
        return std::nullopt;
    return qint64(whole);
}

} // namespace

qint64 hoursTotal(const Sheet &sheet)
{
    qint64 total = 0;
    for (const SheetRow &row : sheet.rows)
        total = addToTotal(total, Fixed::fromText(row.hours)).value_or(total);
    return total;
}

std::optional<int> tooLargeRow(const Sheet &sheet)
{
    qint64 total = 0;
    for (int i = 0; i < Rows; ++i) {
        const auto hours = Fixed::checkedText(sheet.rows[i].hours);
        const auto sum = hours ? addToTotal(total, *hours) : std::nullopt;
        if (!sum)
            return i;
        total = *sum;
    }
    return std::nullopt;
}

void write(Db *db, qint64 key, const Sheet &sheet)
{
    // The check comes first, so a too large row writes nothing.
    if (tooLargeRow(sheet))
        throw Fixed::TooLarge{};
    // An order without lines gets 15 lines keyed 0..14 before they are updated.
    if (!hasLines(db, key)) {
        for (int i = 0; i < Rows; ++i)
            db->exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2) VALUES (?, ?)"), {key, i});
    }
    for (int i = 0; i < Rows; ++i) {
        const SheetRow &row = sheet.rows[i];
        db->exec(QStringLiteral("UPDATE zdl SET zdl4 = ?, zdl5 = ?, zdl6 = ? WHERE zdl1 = ? AND zdl2 = ?"),
                 {boxDate(row.start), boxDate(row.end), Fixed::fromText(row.hours).toVariant(), key, i});
    }
    // Lines are written even without an order; only the header needs it.
    if (!orderExists(db, key))
        return;
    const QDate due = boxDate(sheet.due);
    // Planned end and production due date both take the due date; the planned start is row 1's
    // start.
    db->exec(QStringLiteral("UPDATE zmm SET zmm8 = ?, zmm9 = ?, zmm30 = ?, zmm15 = ? WHERE zmm1 = ?"),
             {boxDate(sheet.rows[0].start), due, due, hoursTotal(sheet), key});
}

void clear(Db *db, qint64 key)
{
    db->exec(QStringLiteral("UPDATE zdl SET zdl4 = NULL, zdl5 = NULL WHERE zdl1 = ? AND zdl2 >= 0 AND zdl2 <= 14"),
             {key});
    if (!orderExists(db, key))
        return;
    // The production due date zmm30 stays and the hours total becomes 0.
    db->exec(QStringLiteral("UPDATE zmm SET zmm8 = NULL, zmm9 = NULL, zmm15 = 0 WHERE zmm1 = ?"), {key});
}

} // namespace Store

} // namespace Plan

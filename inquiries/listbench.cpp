// listbench: times the three inquiry listings against the floor that SQLite
// itself sets for them, measures a listing's peak memory, and dumps every page
// of the listings for comparing two builds.
//
//   listbench [--runs N] [--cpu] [--only LISTING] DATABASE
//       For procplan (the process with the most open lines), orderplan and
//       progresslist: from "表示開始" until the first page's rows are filled
//       (in the process, drawing left out), against the listing's own query
//       prepared, bound and stepped to its end through SQLite's C interface on
//       the listings' own connection; runs taken in turn (7 by default),
//       medians and their ratio. Then the time of paging forward and back. With --cpu the times
//       taken are the processor time of the thread instead of the time on the
//       clock; --only times one listing.
//   listbench --peak LISTING DATABASE
//       Opens the program's screen in its main window, lists once, draws, and
//       prints the peak resident memory of the process (VmHWM).
//   listbench --dump [--today YYYY-MM-DD] DATABASE
//       Prints what every page of the three listings shows (procplan for every
//       process): cell texts, tooltips, colours and bars, the schedules' bars
//       in the month before, the month of today and the month after.
#include "clock.h"
#include "db.h"
#include "frame.h"
#include "kit.h"
#include "listings.h"
#include "messages.h"
#include "orderplan.h"
#include "procplan.h"
#include "progresslist.h"
#include "schedulegrid.h"
#include "statement.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <time.h>

namespace {

const char kUsage[] =
    "usage: listbench [--runs N] [--cpu] [--only LISTING] DATABASE\n"
    "       listbench --peak procplan|orderplan|progresslist DATABASE\n"
    "       listbench --dump [--today YYYY-MM-DD] DATABASE\n"
    "Times each inquiry listing from \"表示開始\" to its first page filled against its\n"
    "own query stepped through SQLite's C interface; --peak prints the peak memory\n"
    "of a process that lists once; --dump prints every page of the listings.\n";

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// A message box is written to the output instead of waiting for a click.
class PrintedMessages : public Messages::Backend
{
public:
    int show(Messages::Kind, const QString &text, const QString &title) override
    {
        out() << "message " << title << ": " << text << "\n";
        return 1;
    }
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The floor: the listing's query prepared, bound and stepped to its end
// through SQLite's C interface, on the listings' own connection (Qt's handle),
// so that it shares the listings' page cache and every setting.
class Floor
{
public:
    Floor() : m_db(sqliteHandle(*Db::sys()))
    {
        if (!m_db) {
            fprintf(stderr, "listbench: the database has no SQLite handle\n");
            exit(1);
        }
    }

    // Rows stepped through.
    qint64 run(const QString &sql, const QVariantList &args)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            fail("prepare");
        for (int i = 0; i < args.size(); ++i) {
            const QVariant &a = args.at(i);
            if (a.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, a.toDouble());
            else
                sqlite3_bind_int64(st, i + 1, a.toLongLong());
        }
        qint64 rows = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            fail("step");
        return rows;
    }

private:
    [[noreturn]] void fail(const char *what)
    {
        fprintf(stderr, "listbench: %s: %s\n", what, sqlite3_errmsg(m_db));
        exit(1);
    }
    sqlite3 *m_db = nullptr;
};

// One listing on its screen, held in a main window as its program holds it.
struct Bench
{
    QString name;
    QWidget *screen = nullptr;
    std::function<void()> list;       // "表示開始"
    std::function<bool()> next;       // "次 画 面"; false when there is none
    std::function<bool()> previous;   // "前 画 面"
    QString sql;
    QVariantList args;
};

QPushButton *button(QWidget *screen, const char *name)
{
    return screen->findChild<QPushButton *>(QLatin1String(name));
}

bool press(QWidget *screen, const char *name)
{
    QPushButton *b = button(screen, name);
    if (!b->isEnabled())
        return false;
    b->click();
    return true;
}

// The process with the most open lines of open orders.
QString busiestProcess()
{
    const std::optional<Row> r = Db::sys()->first(
        QStringLiteral("SELECT zdl3, COUNT(*) AS n FROM zdl LEFT JOIN zmm ON zdl1 = zmm1 WHERE zdl18 = 0 AND ")
        + StoredDate::holdsNone(QStringLiteral("zmm6")) + QStringLiteral(" GROUP BY zdl3 ORDER BY n DESC, zdl3 LIMIT 1"));
    return r ? r->plain(QStringLiteral("zdl3")) : QStringLiteral("0");
}

// Chooses the process of the given code in procplan's combo box; false when
// it has no such item.
bool chooseProcess(QWidget *screen, qint64 code)
{
    auto *combo = screen->findChild<QComboBox *>(QStringLiteral("Combo1"));
    for (int i = 0; i < combo->count(); ++i)
        if (Listings::processCode(combo->itemText(i)).toLongLong() == code) {
            combo->setCurrentIndex(i);
            return true;
        }
    return false;
}

Bench makeBench(const QString &name, MDIForm1 *main)
{
    Bench b;
    b.name = name;
    if (name == QLatin1String("procplan")) {
        auto *s = new ProcPlan(false);
        b.screen = s;
        b.list = [s] { s->list(); };
        b.sql = Listings::byProcessQuery();
    } else if (name == QLatin1String("orderplan")) {
        auto *s = new OrderPlan(false);
        b.screen = s;
        b.list = [s] { s->list(); };
        b.sql = Listings::openOrdersQuery();
    } else {
        auto *s = new ProgressList(false);
        b.screen = s;
        b.list = [s] { s->ListOrderProgress(); };
        b.sql = Listings::allOrdersQuery();
    }
    QWidget *screen = b.screen;
    b.next = [screen] { return press(screen, "Command5"); };
    b.previous = [screen] { return press(screen, "Command6"); };
    QMdiSubWindow *sub = main->addScreen(b.screen);
    main->area()->setActiveSubWindow(sub);
    if (name == QLatin1String("procplan")) {
        const qint64 code = busiestProcess().toLongLong();
        if (!chooseProcess(b.screen, code)) {
            fprintf(stderr, "listbench: no process %lld in the process list\n", code);
            exit(1);
        }
        b.args = {Listings::processCode(b.screen->findChild<QComboBox *>(QStringLiteral("Combo1"))->currentText())};
    }
    return b;
}

void showMain(MDIForm1 &main)
{
    if (QScreen *area = main.screen())
        main.setGeometry(area->availableGeometry());
    main.showMaximized();
    QApplication::processEvents();
}

// Wall time, or with --cpu the processor time of this thread (steadier on a
// machine that others share).
bool g_cpuTime = false;

class Timer
{
public:
    void start() { m_start = now(); }
    double ms() const { return double(now() - m_start) / 1e6; }

private:
    static qint64 now()
    {
        timespec ts;
        clock_gettime(g_cpuTime ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    qint64 m_start = 0;
};

int timeListings(int runs, const QString &only)
{
    const qint64 orders = Db::sys()->first(QStringLiteral("SELECT COUNT(*) AS n FROM zmm"))->number(QStringLiteral("n"));
    Floor floor;
    for (const char *name : {"procplan", "orderplan", "progresslist"}) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        MDIForm1 main(VersionStyle::Child);
        Bench b = makeBench(QLatin1String(name), &main);
        showMain(main);
        // one of each first, so that both read the file from the system's cache
        b.list();
        QApplication::processEvents();
        const qint64 rows = floor.run(b.sql, b.args);
        QList<double> listed, queried;
        for (int i = 0; i < runs; ++i) {
            Timer t;
            t.start();
            b.list();
            listed << t.ms();
            QApplication::processEvents();   // the screen is drawn, outside the time taken
            t.start();
            floor.run(b.sql, b.args);
            queried << t.ms();
        }
        const double l = median(listed), q = median(queried);
        out() << QStringLiteral("ratio %1 %2 orders: %3 (list %4 ms, query %5 ms, median of %6; %7 rows%8)\n")
                     .arg(b.name)
                     .arg(orders)
                     .arg(l / q, 0, 'f', 2)
                     .arg(l, 0, 'f', 1)
                     .arg(q, 0, 'f', 1)
                     .arg(runs)
                     .arg(rows)
                     .arg(b.args.isEmpty() ? QString()
                                           : QStringLiteral(", process %1").arg(b.args.first().toString()));
        out().flush();

        // paging: up to 20 pages forward, then back to the first
        QList<double> paged;
        for (const auto &step : {b.next, b.previous}) {
            for (int i = 0; i < 20; ++i) {
                Timer t;
                t.start();
                if (!step())
                    break;
                paged << t.ms();
                QApplication::processEvents();
            }
        }
        if (!paged.isEmpty())
            out() << QStringLiteral("paging %1 %2 orders: median %3 ms, slowest %4 ms (%5 pages)\n")
                         .arg(b.name)
                         .arg(orders)
                         .arg(median(paged), 0, 'f', 1)
                         .arg(*std::max_element(paged.begin(), paged.end()), 0, 'f', 1)
                         .arg(paged.size());
        out().flush();
    }
    return 0;
}

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

int peak(const QString &name)
{
    const qint64 orders = Db::sys()->first(QStringLiteral("SELECT COUNT(*) AS n FROM zmm"))->number(QStringLiteral("n"));
    MDIForm1 main(VersionStyle::Child);
    Bench b = makeBench(name, &main);
    showMain(main);
    b.list();
    QApplication::processEvents();
    const qint64 kib = peakKiB();
    out() << QStringLiteral("peak %1 %2 orders: %3 MB\n").arg(name).arg(orders).arg(double(kib) / 1024, 0, 'f', 1);
    return kib < 0 ? 1 : 0;
}

// ---- the dump ----

QString colour(const QWidget *w)
{
    return w->palette().color(QPalette::Window).name();
}

QString bar(const QWidget *b)
{
    if (b->isHidden())
        return QStringLiteral("-");
    return QStringLiteral("%1+%2 %3").arg(b->x()).arg(b->width()).arg(colour(b));
}

void dumpSchedulePage(ScheduleScreen *s, const QString &title)
{
    out() << title << " page " << s->page() << "\n";
    ScheduleGrid *g = s->grid();
    for (int n = 1; n <= ScheduleGrid::Rows; ++n) {
        QStringList cells;
        for (int k = 0; k < 4; ++k)
            cells << g->cell(n, k)->text();
        out() << "  " << n << " | " << cells.join(QStringLiteral(" | ")) << " | tip " << g->cell(n, 0)->toolTip()
              << " | due " << colour(g->cell(n, 3));
        // bars in the month before, this month and the month after
        s->month()->stepBack();
        out() << " | bars " << bar(g->plannedBar(n)) << " / " << bar(g->actualBar(n));
        s->month()->stepForward();
        out() << " ; " << bar(g->plannedBar(n)) << " / " << bar(g->actualBar(n));
        s->month()->stepForward();
        out() << " ; " << bar(g->plannedBar(n)) << " / " << bar(g->actualBar(n)) << "\n";
        s->month()->stepBack();
    }
}

void dumpSchedule(ScheduleScreen *s, const QString &title)
{
    s->list();
    dumpSchedulePage(s, title);
    while (press(s, "Command5"))
        dumpSchedulePage(s, title);
    // and back again, which reads nothing
    while (press(s, "Command6")) {
    }
    dumpSchedulePage(s, title + QStringLiteral(" (back)"));
}

void dumpProgressPage(ProgressList *s)
{
    out() << "progresslist page " << s->page() << "\n";
    for (int b = 1; b <= ProgressList::Blocks; ++b) {
        QStringList head;
        for (int e = 0; e < 6; ++e)
            head << s->headerCell(b, e)->text();
        out() << "  " << b << " | " << head.join(QStringLiteral(" | ")) << "\n";
        for (int k = 1; k <= Listings::MaxSteps; ++k) {
            QStringList step;
            for (const char *r : {"Ko", "Y11", "Y12", "Z11", "Z12"})
                step << s->stepCell(QLatin1String(r), b, k)->text();
            out() << "    " << k << " " << colour(s->stepCell(QStringLiteral("Ko"), b, k)) << " | "
                  << step.join(QStringLiteral(" | ")) << "\n";
        }
    }
}

int dump()
{
    MDIForm1 main(VersionStyle::Child);
    {
        Bench b = makeBench(QStringLiteral("procplan"), &main);
        auto *s = static_cast<ProcPlan *>(b.screen);
        auto *combo = s->findChild<QComboBox *>(QStringLiteral("Combo1"));
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            dumpSchedule(s, QStringLiteral("procplan %1").arg(combo->itemText(i)));
        }
    }
    {
        Bench b = makeBench(QStringLiteral("orderplan"), &main);
        dumpSchedule(static_cast<OrderPlan *>(b.screen), QStringLiteral("orderplan"));
    }
    {
        Bench b = makeBench(QStringLiteral("progresslist"), &main);
        auto *s = static_cast<ProgressList *>(b.screen);
        s->ListOrderProgress();
        dumpProgressPage(s);
        while (press(s, "Command5"))
            dumpProgressPage(s);
        while (press(s, "Command6")) {
        }
        dumpProgressPage(s);
    }
    out().flush();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // the offscreen platform's notes would only clutter the figures
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Kit::setupApplication();
    const QStringList args = app.arguments().mid(1);
    int runs = 7;
    QString mode = QStringLiteral("time"), listing, path;
    QDate today;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--cpu"))
            g_cpuTime = true;
        else if (a == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (a == QLatin1String("--only") && i + 1 < args.size())
            listing = args.at(++i);
        else if (a == QLatin1String("--peak") && i + 1 < args.size()) {
            mode = QStringLiteral("peak");
            listing = args.at(++i);
        } else if (a == QLatin1String("--dump"))
            mode = QStringLiteral("dump");
        else if (a == QLatin1String("--today") && i + 1 < args.size())
            today = QDate::fromString(args.at(++i), Qt::ISODate);
        else if (a.startsWith(QLatin1Char('-')) || !path.isEmpty()) {
            fputs(kUsage, stderr);
            return 2;
        } else
            path = a;
    }
    if (path.isEmpty()
        || ((mode == QLatin1String("peak") || !listing.isEmpty())
            && !QStringList{QStringLiteral("procplan"), QStringLiteral("orderplan"), QStringLiteral("progresslist")}
                    .contains(listing))) {
        fputs(kUsage, stderr);
        return 2;
    }
    if (today.isValid())
        Clock::setToday(today);
    PrintedMessages messages;
    Messages::setBackend(&messages);
    QString reason;
    if (!Db::openSys(path, &reason)) {
        fprintf(stderr, "listbench: %s\n", qPrintable(reason));
        return 1;
    }
    if (mode == QLatin1String("peak"))
        return peak(listing);
    if (mode == QLatin1String("dump"))
        return dump();
    return timeListings(runs, listing);
}

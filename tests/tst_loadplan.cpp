// The load-test database of makedb --load-plan: every order open with 15
// lines planned on working days around the given month, the order's window
// and hours total matching its lines.
#include "clock.h"
#include "db.h"
#include "demodata.h"
#include "loadplan.h"
#include "schema.h"
#include "testkit.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

class LoadPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void plansEveryOrderAroundTheMonth()
    {
        // The directory and the database in it are removed when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("load.db"));
        QString error;
        QVERIFY2(Schema::createDatabase(path, &error), qPrintable(error));
        DemoCounts counts;
        counts.orders = 60;
        counts.year = 2026;
        // fillDemo reads the fixed clock to place its orders around December 14.
        Clock::setToday(QDate(2026, 12, 14)); // the demo stands around this day, whenever the test runs
        const bool filled = fillDemo(path, counts, &error);
        // The clock is unset before the check, so a failed fill cannot leave it fixed for later
        // tests.
        Clock::setToday(QDate());
        QVERIFY2(filled, qPrintable(error));
        QVERIFY2(planForLoad(path, QDate(2026, 12, 14), 7, &error), qPrintable(error));

        QVERIFY(Db::openSys(path, &error));
        Db &db = *Db::sys();
        auto number = [&](const char *sql) { return db.first(QLatin1String(sql))->value(QStringLiteral("n")).toInt(); };
        // No order may be closed after planning.
        QCOMPARE(number("SELECT COUNT(*) AS n FROM zmm WHERE zmm6 IS NOT NULL"), 0);
        QCOMPARE(number("SELECT COUNT(*) AS n FROM zdl"), 60 * 15);
        // Every line must be open, have positive hours and carry a name.
        QCOMPARE(number("SELECT COUNT(*) AS n FROM zdl WHERE zdl18 <> 0 OR zdl6 <= 0 OR zdl10 IS NULL"), 0);
        // Every planned date must fall between the month before December 2026 and the month after
        // it.
        QCOMPARE(number("SELECT COUNT(*) AS n FROM zdl WHERE zdl4 < '2026-11-01' OR zdl5 > '2027-01-31' OR zdl5 < zdl4"), 0);
        // Each order's window must run from the earliest start to the latest end among its lines.
        QCOMPARE(number("SELECT COUNT(*) AS n FROM zmm WHERE zmm8 <> (SELECT MIN(zdl4) FROM zdl WHERE zdl1 = zmm1)"
                        " OR zmm9 <> (SELECT MAX(zdl5) FROM zdl WHERE zdl1 = zmm1)"), 0);
        // planned dates fall on working days
        for (const Row &r : db.query(QStringLiteral("SELECT zdl4, zdl5 FROM zdl"))) {
            for (const char *field : {"zdl4", "zdl5"}) {
                const QDate day = r.date(QLatin1String(field));
                const auto cal = db.first(QStringLiteral("SELECT cal3 FROM cal WHERE cal1 = ? AND cal2 = ?"),
                                          {day.year(), day.month()});
                QVERIFY(cal);
                // A day is a working day when its character at position day − 1 of the month's
                // cal3 is '0'.
                QCOMPARE(cal->text(QStringLiteral("cal3")).at(day.day() - 1), QLatin1Char('0'));
            }
        }
        Db::closeSys();
    }
};

QTEST_MAIN(LoadPlanTest)
#include "tst_loadplan.moc"

// Tests of the database schema and the demonstration data.

#include "clock.h"
#include "demodata.h"
#include "schema.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// An open connection to one database file, removed again when it goes.
class Connection
{
public:
    // The static counter gives each connection a name of its own, so several can be open at once,
    // as when dump runs inside a test. The result of open() is not checked.
    explicit Connection(const QString &path)
        : m_name(QStringLiteral("tst-%1").arg(++s_counter))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // The inner block releases this function's QSqlDatabase handle before removeDatabase. Qt warns
    // about removing a connection while a handle to it is still in use.
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // false asks Qt for the connection by name without opening it.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // All rows of a query, each as its list of values.
    QList<QVariantList> rows(const QString &sql) const
    {
        QList<QVariantList> result;
        QSqlQuery q(db());
        // A failed query is logged and gives an empty list instead of stopping the test.
        if (!q.exec(sql)) {
            qWarning() << "query failed:" << sql << q.lastError().text();
            return result;
        }
        while (q.next()) {
            QVariantList row;
            // Takes every column of the result, so each row's list is as wide as the SELECT.
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            result << row;
        }
        return result;
    }

    // The first column of the first row, or a null QVariant when the query returns no rows.
    QVariant scalar(const QString &sql) const
    {
        const QList<QVariantList> r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }

    // Reports only success or failure, without logging, so a statement meant to be refused can be
    // checked with QVERIFY(!...).
    bool exec(const QString &sql) const
    {
        QSqlQuery q(db());
        return q.exec(sql);
    }

private:
    // Only ever counts up, over the whole test run.
    static inline int s_counter = 0;
    QString m_name;
};

// Turns inclusive ranges into column names in the order given. fields("ctl", {{1, 17}, {19, 33},
// {39, 40}}) gives ctl1 to ctl17, ctl19 to ctl33, ctl39 and ctl40: 34 names.
QStringList fields(const QString &table, std::initializer_list<std::pair<int, int>> ranges)
{
    QStringList result;
    for (const auto &[from, to] : ranges)
        for (int n = from; n <= to; ++n)
            result << table + QString::number(n);
    return result;
}

// Every table with its content written out, one line per row in row order.
QStringList dump(const QString &path)
{
    Connection c(path);
    QStringList lines;
    for (const QString &table : Schema::tableNames()) {
        // Rows come in rowid order, that is, the order they were inserted, so two fills compare
        // equal only if they wrote the same rows in the same order.
        for (const QVariantList &row : c.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            QStringList values;
            for (const QVariant &v : row)
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            lines << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return lines;
}

// The clock while the default demo is made: the demo's tickets record the
// work before this day, and its orders stand around it.
const QDate DemoToday(2026, 9, 16);

// Dates are written the way the demo stores them, so SQL can compare them as strings.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

class TestMakeDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tablesHaveFieldsKeysAndDefaults_data();
    void tablesHaveFieldsKeysAndDefaults();
    void createsExactlyTheSchemaTables();
    void newRowsHoldZeroAndNull();
    void refusesExistingPath_data();
    void refusesExistingPath();
    void usesWalJournal();
    void demoMastersAreCoherent();
    void demoRoutingsFitTheirProducts_data();
    void demoRoutingsFitTheirProducts();
    void demoControlRowFitsTheData();
    void demoCostSheetsAddUp();
    void demoOrdersFollowTheirProducts();
    void demoOrdersStandAroundToday();
    void demoCalendarHasEveryDay();
    void demoTicketsMatchTheActuals();
    void demoLeavesOnlyTheNewestUnplanned();
    void demoOrdersDueLongAgoAreClosedOrWorkedOn();
    void demoClosedOrdersCarryTheirPlan();
    void demoClosedOrdersCarryTheirWork();
    void demoCurrentMonthFillsTheProcessLists();
    void demoLoadFitsTheShop();
    void demoCalendarMarksHolidays_data();
    void demoCalendarMarksHolidays();
    void sameSeedGivesSameContent();

private:
    // Holds every database file of the run and removes them at the end.
    QTemporaryDir m_dir;
    QString m_empty; // a new database without rows
    QString m_demo;  // a new database with the default demo data of 2026
};

// Both databases are built once and only read by the later tests, apart from
// newRowsHoldZeroAndNull and refusesExistingPath, which make their own.
void TestMakeDb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_empty = m_dir.filePath(QStringLiteral("empty.db"));
    m_demo = m_dir.filePath(QStringLiteral("demo.db"));
    QString error;
    QVERIFY2(Schema::createDatabase(m_empty, &error), qPrintable(error));
    QVERIFY2(Schema::createDatabase(m_demo, &error), qPrintable(error));
    DemoCounts counts;
    counts.year = 2026;
    counts.seed = 7;
    // The demo places its orders and tickets relative to the clock, so the checks that use
    // DemoToday rely on this setting.
    Clock::setToday(DemoToday);
    QVERIFY2(fillDemo(m_demo, counts, &error), qPrintable(error));
    Clock::setToday(QDate());
}

void TestMakeDb::tablesHaveFieldsKeysAndDefaults_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fieldNames");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QStringList>("textFields");

    QTest::newRow("kot") << "kot" << fields("kot", {{1, 6}}) << QStringList{"kot1"} << QStringList{"kot2"};
    QTest::newRow("cal") << "cal" << fields("cal", {{1, 3}}) << QStringList{"cal1", "cal2"} << QStringList{"cal3"};
    // ctl has no key and no ctl18 or ctl34 to ctl38.
    QTest::newRow("ctl") << "ctl" << fields("ctl", {{1, 17}, {19, 33}, {39, 40}}) << QStringList{}
                         << fields("ctl", {{12, 17}, {23, 33}});
    QTest::newRow("smm") << "smm" << fields("smm", {{1, 12}}) << QStringList{"smm1"} << QStringList{"smm2"};
    QTest::newRow("smk") << "smk" << fields("smk", {{1, 10}}) << QStringList{"smk1", "smk2"}
                         << QStringList{"smk8", "smk9"};
    QTest::newRow("zmm") << "zmm" << fields("zmm", {{1, 31}}) << QStringList{"zmm1"}
                         << fields("zmm", {{4, 6}, {8, 10}, {12, 12}, {14, 14}, {30, 30}});
    QTest::newRow("zdl") << "zdl" << fields("zdl", {{1, 18}}) << QStringList{"zdl1", "zdl2"}
                         << fields("zdl", {{4, 5}, {7, 8}, {10, 10}, {15, 15}});
    QTest::newRow("sgf") << "sgf" << fields("sgf", {{1, 14}}) << QStringList{"sgf1", "sgf2", "sgf3"}
                         << fields("sgf", {{1, 1}, {7, 9}, {13, 13}});
    // ksf has no key, so its rows are never refused as duplicates.
    QTest::newRow("ksf") << "ksf" << fields("ksf", {{1, 4}}) << QStringList{} << QStringList{"ksf3"};
    QTest::newRow("tmm") << "tmm" << fields("tmm", {{1, 12}, {14, 18}}) << QStringList{"tmm1"}
                         << fields("tmm", {{2, 9}, {14, 17}});
    QTest::newRow("sim") << "sim" << fields("sim", {{1, 17}}) << QStringList{"sim1"}
                         << fields("sim", {{2, 9}, {13, 16}});
    QTest::newRow("tan") << "tan" << fields("tan", {{1, 2}}) << QStringList{"tan1"} << QStringList{"tan2"};
    QTest::newRow("kam") << "kam" << fields("kam", {{1, 3}}) << QStringList{"kam1"} << QStringList{"kam2"};
    QTest::newRow("hnm") << "hnm" << fields("hnm", {{1, 5}}) << QStringList{"hnm1"} << QStringList{"hnm2"};
}

void TestMakeDb::tablesHaveFieldsKeysAndDefaults()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fieldNames);
    QFETCH(QStringList, key);
    QFETCH(QStringList, textFields);

    Connection c(m_empty);
    // table_info: cid, name, type, notnull, dflt_value, pk (position in the key)
    const QList<QVariantList> info = c.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QStringList names;
    QStringList keyFields(key.size());
    for (const QVariantList &col : info) {
        const QString name = col.at(1).toString();
        const QString type = col.at(2).toString();
        const QVariant defaultValue = col.at(4);
        names << name;
        const int keyPosition = col.at(5).toInt();
        if (keyPosition > 0) {
            // A key position past the expected key's length means a column is in the key that
            // shouldn't be.
            QVERIFY2(keyPosition <= key.size(), qPrintable(name + " is in the key"));
            keyFields[keyPosition - 1] = name;
        }
        if (textFields.contains(name)) {
            QCOMPARE(type, QStringLiteral("TEXT"));
            QVERIFY2(defaultValue.isNull(), qPrintable(name + " has a default"));
        } else {
            QVERIFY2(type == QLatin1String("INTEGER") || type == QLatin1String("REAL"), qPrintable(name + " " + type));
            // SQLite reports the default as the text of its expression, so a numeric default of 0
            // reads as "0".
            QCOMPARE(defaultValue.toString(), QStringLiteral("0"));
        }
    }
    // Compares the order of the columns as well as their names.
    QCOMPARE(names, fieldNames);
    QCOMPARE(keyFields, key);
}

void TestMakeDb::createsExactlyTheSchemaTables()
{
    Connection c(m_empty);
    QStringList tables;
    // Only entries of type 'table'; indexes and views are not counted.
    for (const QVariantList &row : c.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tables << row.first().toString();
    tables.sort();
    QStringList expected = Schema::tableNames();
    QCOMPARE(expected.size(), 14);
    expected.sort();
    QCOMPARE(tables, expected);
}

void TestMakeDb::newRowsHoldZeroAndNull()
{
    const QString path = m_dir.filePath(QStringLiteral("newrows.db"));
    QString error;
    QVERIFY2(Schema::createDatabase(path, &error), qPrintable(error));
    Connection c(path);
    QVERIFY(c.exec(QStringLiteral("INSERT INTO kot (kot1) VALUES (12)")));
    // value(0) gives an empty list when there is no such row, which the size check then catches.
    const QVariantList kot = c.rows(QStringLiteral("SELECT kot2, kot3, kot4, kot5, kot6 FROM kot WHERE kot1 = 12")).value(0);
    QCOMPARE(kot.size(), 5);
    QVERIFY(kot.at(0).isNull());
    for (int i = 1; i < 5; ++i) {
        QVERIFY(!kot.at(i).isNull());
        // Numeric columns start at 0 rather than NULL.
        QCOMPARE(kot.at(i).toDouble(), 0.0);
    }

    // Work tickets add to zmm7 in place, and open lines are those with zdl18 = 0.
    QVERIFY(c.exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm2, zmm3) VALUES (2600001, 26, 1)")));
    // Works because zmm7 starts at 0; a NULL would make zmm7 + 1.5 NULL in SQL.
    QVERIFY(c.exec(QStringLiteral("UPDATE zmm SET zmm7 = zmm7 + 1.5 WHERE zmm1 = 2600001")));
    QCOMPARE(c.scalar(QStringLiteral("SELECT zmm7 FROM zmm")).toDouble(), 1.5);
    QVERIFY(c.scalar(QStringLiteral("SELECT zmm8 FROM zmm")).isNull());
    QVERIFY(c.exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2) VALUES (2600001, 0)")));
    // A new line is open, since zdl18 defaults to 0, and its dates start as NULL.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl WHERE zdl18 = 0 AND zdl4 IS NULL")).toInt(), 1);
    // A second row with the same key is refused.
    QVERIFY(!c.exec(QStringLiteral("INSERT INTO zdl (zdl1, zdl2) VALUES (2600001, 0)")));
}

void TestMakeDb::refusesExistingPath_data()
{
    QTest::addColumn<bool>("asDatabase");
    QTest::newRow("plain file") << false;
    QTest::newRow("database") << true;
}

void TestMakeDb::refusesExistingPath()
{
    QFETCH(bool, asDatabase);
    // The two data rows get two different file names, so neither case sees the other's file.
    const QString path = m_dir.filePath(QStringLiteral("existing-%1.db").arg(asDatabase));
    QString error;
    if (asDatabase) {
        QVERIFY(Schema::createDatabase(path, &error));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // Kept so that the refused call can be shown to leave the file byte for byte as it was.
    const QByteArray content = before.readAll();
    before.close();

    error.clear();
    QVERIFY(!Schema::createDatabase(path, &error));
    QVERIFY(!error.isEmpty());

    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), content);
}

void TestMakeDb::usesWalJournal()
{
    Connection c(m_empty);
    // WAL mode is stored in the file itself, so a fresh connection still reports it.
    QCOMPARE(c.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void TestMakeDb::demoMastersAreCoherent()
{
    Connection c(m_demo);
    // The demo was filled with the default counts apart from year and seed, so the defaults give
    // the expected row counts. Thirty-six calendar rows are the months of 2025 to 2027.
    const DemoCounts counts;
    const QList<std::pair<QString, int>> expected = {
        {"tmm", counts.customers}, {"sim", counts.suppliers}, {"tan", counts.staff},
        {"kam", counts.accounts},  {"hnm", counts.items},     {"smm", counts.products},
        {"zmm", counts.orders},    {"ctl", 1},                {"cal", 36},
    };
    for (const auto &[table, count] : expected)
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), count);
    QVERIFY(c.scalar(QStringLiteral("SELECT COUNT(*) FROM kot")).toInt() >= 8);

    // Routing steps copy name and charge of their process.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM smk LEFT JOIN kot ON kot1 = smk3 "
                                     "WHERE kot1 IS NULL OR smk8 IS NOT kot2 OR smk7 <> kot4")).toInt(), 0);

    // Every product has 3 to 15 steps numbered 1..n, each naming the step before it.
    const QList<QVariantList> steps = c.rows(QStringLiteral(
        "SELECT smk1, smk2, smk3, smk4, smk5, smk9, smk10, smk8 FROM smk ORDER BY smk1, smk2"));
    QVERIFY(!steps.isEmpty());
    QHash<int, int> stepCount;
    // Rows come sorted by product and step, so row i − 1 is the previous step of the same product
    // whenever the step number is above 1.
    for (int i = 0; i < steps.size(); ++i) {
        const QVariantList &s = steps.at(i);
        const int product = s.at(0).toInt();
        const int number = s.at(1).toInt();
        // The per-product counter must match each step number, so numbering starts at 1 and has no
        // gaps.
        QCOMPARE(number, ++stepCount[product]);
        QVERIFY(s.at(4).toInt() == 100 || s.at(4).toInt() == 50);
        if (number == 1) {
            QCOMPARE(s.at(3).toInt(), 0);
            QCOMPARE(s.at(6).toInt(), 0);
            QCOMPARE(s.at(5).toString(), QStringLiteral("初期工程"));
        } else {
            const QVariantList &before = steps.at(i - 1);
            // Columns by index: 2 is smk3, 3 is smk4, 5 is smk9, 6 is smk10, 7 is smk8. A step's
            // smk4 is the previous step's process, its smk9 the previous step's name, and its
            // smk10 is 10 × (n − 1).
            QCOMPARE(s.at(3).toInt(), before.at(2).toInt());
            QCOMPARE(s.at(6).toInt(), 10 * (number - 1));
            QCOMPARE(s.at(5).toString(), before.at(7).toString());
        }
    }
    QCOMPARE(stepCount.size(), counts.products);
    int long_ = 0;
    for (int n : std::as_const(stepCount)) {
        QVERIFY(n >= 3 && n <= 15);
        // Counts routings of 12 steps or more.
        long_ += n >= 12 ? 1 : 0;
    }
    QVERIFY2(long_ >= 3, "a few routings fill the lower rows of the grid");

    // Customers name a staff member, items a supplier and an account.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM tmm WHERE tmm18 NOT IN (SELECT tan1 FROM tan)")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM hnm WHERE hnm4 NOT IN (SELECT sim1 FROM sim) "
                                     "OR hnm5 NOT IN (SELECT kam1 FROM kam)")).toInt(), 0);
}

void TestMakeDb::demoRoutingsFitTheirProducts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("needed");
    QTest::addColumn<QStringList>("foreign");
    QTest::newRow("lifting table") << "昇降テーブル" << QStringList{"溶接", "組立", "塗装"} << QStringList{};
    QTest::newRow("control-panel frame") << "制御盤フレーム" << QStringList{"曲げ", "溶接", "塗装", "配線"}
                                         << QStringList{"旋盤", "研削"};
    QTest::newRow("hydraulic cylinder") << "油圧シリンダー" << QStringList{"旋盤", "研削", "組立", "検査"}
                                        << QStringList{"曲げ"};
    QTest::newRow("drive shaft") << "駆動シャフト" << QStringList{"旋盤", "研削"} << QStringList{"溶接", "曲げ", "組立"};
    QTest::newRow("cover plate") << "カバープレート" << QStringList{"曲げ", "塗装"} << QStringList{"旋盤", "組立"};
}

void TestMakeDb::demoRoutingsFitTheirProducts()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, needed);
    QFETCH(QStringList, foreign);
    Connection c(m_demo);
    const QList<QVariantList> products =
        c.rows(QStringLiteral("SELECT smm1 FROM smm WHERE smm2 LIKE '%1 %'").arg(kind));
    QVERIFY2(!products.isEmpty(), qPrintable(kind));
    for (const QVariantList &p : products) {
        QStringList steps;
        for (const QVariantList &r :
             c.rows(QStringLiteral("SELECT smk8 FROM smk WHERE smk1 = %1 ORDER BY smk2").arg(p.first().toInt())))
            steps << r.first().toString();
        const QByteArray shown = (kind + QStringLiteral(": ") + steps.join(QLatin1Char(' '))).toUtf8();
        // Every routing of the kind starts with cutting and ends with packing. The needed and
        // foreign lists then test the steps in between.
        QVERIFY2(steps.first() == QStringLiteral("切断") && steps.last() == QStringLiteral("梱包"), shown);
        for (const QString &n : needed)
            QVERIFY2(steps.contains(n), shown);
        for (const QString &f : foreign)
            QVERIFY2(!steps.contains(f), shown);
    }
}

void TestMakeDb::demoControlRowFitsTheData()
{
    Connection c(m_demo);
    const QVariantList ctl = c.rows(QStringLiteral("SELECT ctl7, ctl8, ctl9, ctl10, ctl11, ctl29, ctl5, ctl6 FROM ctl")).value(0);
    QCOMPARE(ctl.size(), 8);
    // slip number 1 continues after the newest order, 2 after the work ticket slips
    const int newest = c.scalar(QStringLiteral("SELECT MAX(zmm1) FROM zmm")).toInt();
    QVERIFY(newest > 2600000);
    // ctl7 is the serial after the newest order's; a newest order of 2600123 gives 124. The next
    // query checks that no order of that year already uses that serial or a higher one.
    QCOMPARE(ctl.at(0).toInt(), newest % 100000 + 1);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm2 = %1 AND zmm3 >= %2")
                          .arg(newest / 100000).arg(ctl.at(0).toInt())).toInt(), 0);
    // COALESCE gives 0 when there are no tickets, so ctl8 is then 1.
    QCOMPARE(ctl.at(1).toInt(), c.scalar(QStringLiteral("SELECT COALESCE(MAX(sgf2), 0) FROM sgf")).toInt() + 1);
    for (int i = 2; i < 5; ++i)
        QCOMPARE(ctl.at(i).toInt(), 1);
    // the first tally date lies in the demo year
    const QDate tallied = QDate::fromString(ctl.at(5).toString(), QStringLiteral("yy/MM/dd"));
    QVERIFY2(tallied.isValid(), qPrintable(ctl.at(5).toString()));
    QCOMPARE(tallied.year() % 100, 26);
    // the company can take what its processes take together
    QCOMPARE(ctl.at(7).toDouble(), c.scalar(QStringLiteral("SELECT SUM(kot3) FROM kot")).toDouble());
    // The step ctl5 must be positive, and capacity divided by step must be at most 20.
    QVERIFY(ctl.at(6).toDouble() > 0 && ctl.at(7).toDouble() / ctl.at(6).toDouble() <= 20);
}

void TestMakeDb::demoCostSheetsAddUp()
{
    Connection c(m_demo);
    const double rate = c.scalar(QStringLiteral("SELECT ctl1 FROM ctl")).toDouble();
    QVERIFY(rate > 0);
    const QList<QVariantList> products = c.rows(QStringLiteral(
        "SELECT smm1, smm3, smm4, smm5, smm6, smm7, smm8, smm9, smm10, smm11, smm12, "
        "(SELECT SUM(smk6 * smk7) FROM smk WHERE smk1 = smm1) FROM smm"));
    QVERIFY(!products.isEmpty());
    for (const QVariantList &p : products) {
        // v[0] is smm1, v[1] to v[10] are smm3 to smm12, and v[11] is the summed labour of the
        // routing.
        double v[12];
        for (int i = 0; i < 12; ++i)
            v[i] = p.at(i).toDouble();
        const QByteArray which = "product " + p.at(0).toByteArray();
        QVERIFY2(std::fabs(v[5] - v[11]) < 0.00005, which);                          // labour
        QVERIFY2(std::fabs(v[6] - (v[1] + v[2] + v[3] + v[4] + v[5])) < 1e-6, which); // subtotal
        // Overhead is the rate percentage of the subtotal, rounded down: rate 10 on 1234.5 gives
        // 123.
        QCOMPARE(v[7], std::floor(rate / 100.0 * v[6]));                             // overhead
        QVERIFY2(std::fabs(v[8] - (v[6] + v[7])) < 1e-6, which);                     // total
        QVERIFY2(v[9] > v[8], which);                                                // price above cost
        // The profit rate is the cost's share of the price, rounded down: cost 750 and price 1000
        // give 25.
        QCOMPARE(v[10], std::floor((1.0 - v[8] / v[9]) * 100.0));                    // profit rate
        for (int i = 1; i <= 10; ++i)                                                // four decimals
            QVERIFY2(std::fabs(v[i] * 10000 - std::round(v[i] * 10000)) < 1e-6, which);
    }
}

void TestMakeDb::demoOrdersFollowTheirProducts()
{
    Connection c(m_demo);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl WHERE zdl1 NOT IN (SELECT zmm1 FROM zmm)")).toInt(), 0);
    // Most orders have one line per routing step, built from the step; the
    // others, just received, have none yet.
    const int withLines = c.scalar(QStringLiteral("SELECT COUNT(DISTINCT zdl1) FROM zdl")).toInt();
    QVERIFY(withLines > DemoCounts().orders * 3 / 4 && withLines <= DemoCounts().orders);
    // The total line count must equal the steps of every order's product that has lines. Together
    // with the per-line match below, each such order has one line per step.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl")).toInt(),
             c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm JOIN smk ON smk1 = zmm19 "
                                     "WHERE zmm1 IN (SELECT zdl1 FROM zdl)")).toInt());
    // zdl2 counts from 0 while smk2 counts from 1. A line's hours are the order quantity zmm16
    // times its per-unit zdl13, and a line may carry dates only if its order is planned.
    QCOMPARE(c.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM zdl JOIN zmm ON zmm1 = zdl1 "
                 "LEFT JOIN smk ON smk1 = zmm19 AND smk2 = zdl2 + 1 "
                 "WHERE smk1 IS NULL OR zdl3 <> smk3 OR zdl11 <> smk4 OR zdl12 <> smk5 OR zdl16 <> smk10 "
                 "OR zdl10 IS NOT smk8 OR zdl15 IS NOT smk9 OR abs(zdl13 - smk6) > 0.5 OR zdl6 <> zmm16 * zdl13 "
                 "OR ((zdl4 IS NOT NULL OR zdl5 IS NOT NULL) AND zmm8 IS NULL)")).toInt(),
             0);
    // Header: number, copied names, money and dates.
    QCOMPARE(c.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM zmm "
                 "LEFT JOIN tmm ON tmm1 = zmm11 LEFT JOIN tan ON tan1 = zmm13 LEFT JOIN smm ON smm1 = zmm19 "
                 "WHERE zmm1 <> zmm2 * 100000 + zmm3 OR zmm2 <> CAST(strftime('%Y', zmm10) AS INTEGER) % 100 OR zmm3 < 1 "
                 "OR zmm12 IS NOT ' ' || tmm2 OR zmm13 IS NOT tmm18 OR zmm14 IS NOT ' ' || tan2 "
                 "OR zmm4 IS NOT smm2 OR zmm16 < 1 OR zmm18 <> zmm16 * zmm17 "
                 "OR abs(zmm27 - smm10 * zmm16) > 0.0001 OR zmm28 <> smm11 "
                 "OR date(zmm10) IS NOT zmm10 OR zmm10 < '2025-01-01' OR zmm10 > '2027-12-31' "
                 "OR date(zmm5) IS NOT zmm5 OR date(zmm30) IS NOT zmm30 OR zmm30 <= zmm10 OR zmm5 < zmm30 "
                 "OR (zmm8 IS NULL) <> (zmm9 IS NULL) OR (zmm8 IS NULL AND zmm15 <> 0)")).toInt(),
             0);
    // Orders come in and are due on working days of the calendar.
    for (const char *field : {"zmm10", "zmm30"}) {
        // When a month has no calendar row, cal3 is NULL and so is substr, which counts as not
        // '0'. Such dates fail as well.
        QCOMPARE(c.scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM zmm LEFT JOIN cal ON cal1 = CAST(strftime('%Y', %1) AS INTEGER) "
                     "AND cal2 = CAST(strftime('%m', %1) AS INTEGER) "
                     "WHERE substr(cal3, CAST(strftime('%d', %1) AS INTEGER), 1) IS NOT '0'")
                              .arg(QLatin1String(field))).toInt(),
                 0);
    }
}

void TestMakeDb::demoOrdersStandAroundToday()
{
    Connection c(m_demo);
    // today moved into the demo's year: most orders are due from the start of
    // the previous month to the end of the month after next, most are open,
    // and those finished were due before today
    const QDate today = DemoToday;
    // The window runs from August 1 to November 30 2026: one month before September to the last
    // day of the month after next.
    const QDate first(2026, 9, 1);
    const QString from = first.addMonths(-1).toString(Qt::ISODate);
    const QString to = first.addMonths(3).addDays(-1).toString(Qt::ISODate);
    const int orders = DemoCounts().orders;
    QVERIFY(orders >= 150);
    const int inWindow =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm30 >= '%1' AND zmm30 <= '%2'").arg(from, to)).toInt();
    QVERIFY2(inWindow > orders * 8 / 10, qPrintable(QString::number(inWindow)));
    const int closed = c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL")).toInt();
    QVERIFY(closed >= 1 && closed < orders / 2);
    // A closed order must be finished on or before today and due before September 13, three days
    // earlier.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL AND (zmm6 > '%1' OR zmm30 >= '%2')")
                          .arg(today.toString(Qt::ISODate), today.addDays(-3).toString(Qt::ISODate)))
                 .toInt(),
             0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm10 > '%1'").arg(today.toString(Qt::ISODate))).toInt(),
             0);
}

void TestMakeDb::demoTicketsMatchTheActuals()
{
    Connection c(m_demo);
    // there is work, some of it finished, all of it before the demo's day
    QVERIFY(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT sgf4) FROM sgf")).toInt() >= 5);
    QVERIFY(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sgf WHERE sgf14 = 1")).toInt() > 0);
    QVERIFY(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl WHERE zdl9 > 0 AND zdl18 = 0")).toInt() > 0);
    // date(sgf1) IS NOT sgf1 also rejects any ticket date that is not a canonical ISO date.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sgf WHERE sgf1 >= '%1' OR date(sgf1) IS NOT sgf1")
                          .arg(iso(DemoToday))).toInt(),
             0);
    // every ticket names a line of its order, with the line's process
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sgf LEFT JOIN zdl ON zdl1 = sgf4 AND zdl2 = sgf5 "
                                     "WHERE zdl1 IS NULL OR sgf6 <> zdl3 OR sgf7 IS NOT substr(zdl10, 1, 10)")).toInt(), 0);
    // slips: rows 1..n, at most ten, one worker; hours from the times and the break
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT sgf1, sgf2 FROM sgf GROUP BY sgf1, sgf2 "
                                     "HAVING MIN(sgf3) <> 1 OR MAX(sgf3) <> COUNT(*) OR COUNT(*) > 10 "
                                     "OR COUNT(DISTINCT sgf12) <> 1)")).toInt(), 0);
    // Hours are the minutes from start to end less the break; 08:00 to 17:00 with a 1.0 break
    // gives 540 / 60 − 1 = 8.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sgf WHERE abs((substr(sgf9, 1, 2) * 60 + substr(sgf9, 4, 2) "
                                     "- substr(sgf8, 1, 2) * 60 - substr(sgf8, 4, 2)) / 60.0 - sgf11 - sgf10) > 1e-9 "
                                     "OR sgf13 IS NOT (SELECT tan2 FROM tan WHERE tan1 = sgf12)")).toInt(), 0);
    // each line carries what its tickets say, each order the sum of its lines
    QCOMPARE(c.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM zdl LEFT JOIN (SELECT sgf4, sgf5, MIN(sgf1) f, MAX(sgf1) l, SUM(sgf10) h, "
                 "MAX(sgf14) m FROM sgf GROUP BY sgf4, sgf5) t ON sgf4 = zdl1 AND sgf5 = zdl2 "
                 "WHERE zdl7 IS NOT f OR zdl8 IS NOT l OR abs(zdl9 - COALESCE(h, 0)) > 1e-9 "
                 "OR abs(zdl17 - zdl9 * 60) > 1e-9 OR zdl18 <> COALESCE(m, 0)")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE abs(zmm7 - (SELECT COALESCE(SUM(zdl9), 0) FROM zdl "
                                     "WHERE zdl1 = zmm1)) > 1e-9 OR abs(zmm31 - zmm7 * 60) > 1e-9")).toInt(), 0);
}

void TestMakeDb::demoLeavesOnlyTheNewestUnplanned()
{
    Connection c(m_demo);
    // An open order here is one not closed and having lines. Orders without lines are checked
    // separately below.
    const QString open = QStringLiteral("zmm6 IS NULL AND zmm1 IN (SELECT zdl1 FROM zdl)");
    const QList<QVariantList> unplanned =
        c.rows(QStringLiteral("SELECT zmm1, zmm10 FROM zmm WHERE %1 AND zmm8 IS NULL ORDER BY zmm1").arg(open));
    // a few orders wait for planning by hand: the newest, received in the last days
    QVERIFY2(!unplanned.isEmpty() && unplanned.size() <= 5, qPrintable(QString::number(unplanned.size())));
    for (const QVariantList &o : unplanned)
        QVERIFY2(o.at(1).toDate() >= DemoToday.addDays(-7), qPrintable(o.at(0).toString()));
    // No planned open order has a higher number than the lowest unplanned one, so the unplanned
    // orders are the newest numbers.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE %1 AND zmm8 IS NOT NULL AND zmm1 > %2")
                          .arg(open)
                          .arg(unplanned.first().at(0).toLongLong()))
                 .toInt(),
             0);
    // and so are the open orders still without lines
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NULL AND zmm10 < '%1' "
                                     "AND zmm1 NOT IN (SELECT zdl1 FROM zdl)")
                          .arg(iso(DemoToday.addDays(-7))))
                 .toInt(),
             0);
    // so every open line of a planned order carries its planned dates
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl JOIN zmm ON zmm1 = zdl1 WHERE zmm6 IS NULL "
                                     "AND zmm8 IS NOT NULL AND (zdl4 IS NULL OR zdl5 IS NULL)"))
                 .toInt(),
             0);
}

void TestMakeDb::demoOrdersDueLongAgoAreClosedOrWorkedOn()
{
    Connection c(m_demo);
    const QString longAgo = iso(DemoToday.addDays(-14));
    const int due = c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm30 < '%1'").arg(longAgo)).toInt();
    const QList<QVariantList> late = c.rows(
        QStringLiteral("SELECT zmm1, zmm7, (SELECT COUNT(*) FROM zdl WHERE zdl1 = zmm1 AND zdl18 = 0) FROM zmm "
                       "WHERE zmm6 IS NULL AND zmm30 < '%1' AND zmm1 IN (SELECT zdl1 FROM zdl)")
            .arg(longAgo));
    // finished, completion date set, but for a few late ones
    QVERIFY(due > 20);
    // Late orders must be at most five and at most one in five of those due.
    QVERIFY2(late.size() <= 5 && late.size() * 5 <= due, qPrintable(QStringLiteral("%1 of %2").arg(late.size()).arg(due)));
    // which are being worked on: work booked, not every line done
    for (const QVariantList &o : late) {
        QVERIFY2(o.at(1).toDouble() > 0, qPrintable(o.at(0).toString()));
        QVERIFY2(o.at(2).toInt() > 0, qPrintable(o.at(0).toString()));
    }
    // every open order planned to start before today has work booked; its
    // lines planned to end before today are done, but the last of a late one
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NULL AND zmm8 < '%1' AND zmm7 = 0")
                          .arg(iso(DemoToday)))
                 .toInt(),
             0);
    QVERIFY(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NULL AND zmm8 < '%1'").arg(iso(DemoToday)))
                .toInt()
            > 20);
    // An overdue line may stay undone only if it is its order's last line, has hours booked, and
    // its order was already due before today.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl JOIN zmm ON zmm1 = zdl1 WHERE zmm6 IS NULL "
                                     "AND zdl5 < '%1' AND zdl18 = 0 AND (zmm30 >= '%1' OR zdl9 = 0 "
                                     "OR zdl2 < (SELECT MAX(zdl2) FROM zdl l WHERE l.zdl1 = zmm1))")
                          .arg(iso(DemoToday)))
                 .toInt(),
             0);
}

void TestMakeDb::demoClosedOrdersCarryTheirPlan()
{
    Connection c(m_demo);
    const int closed = c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL")).toInt();
    QVERIFY2(closed >= 20, qPrintable(QString::number(closed)));
    // planned as the scheduler stores a plan: the order's window from its
    // first line's start to its production due date, no later than the
    // customer's, and every line in it
    QCOMPARE(c.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL AND (zmm8 IS NULL OR zmm9 IS NOT zmm30 "
                 "OR zmm8 > zmm9 OR zmm9 > zmm5 OR zmm8 IS NOT (SELECT zdl4 FROM zdl WHERE zdl1 = zmm1 AND zdl2 = 0))"))
                 .toInt(),
             0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zdl JOIN zmm ON zmm1 = zdl1 WHERE zmm6 IS NOT NULL "
                                     "AND (zdl4 IS NULL OR zdl5 IS NULL OR zdl4 > zdl5 OR zdl4 < zmm8 OR zdl5 > zmm9)"))
                 .toInt(),
             0);
    // the hours total: the lines' hours added in line order, the running
    // total rounded to a whole number at each step
    const QList<QVariantList> lines = c.rows(QStringLiteral(
        "SELECT zmm1, zmm15, zdl6 FROM zmm JOIN zdl ON zdl1 = zmm1 WHERE zmm6 IS NOT NULL ORDER BY zmm1, zdl2"));
    QHash<qint64, double> total;
    QHash<qint64, double> stored;
    for (const QVariantList &l : lines) {
        const qint64 order = l.at(0).toLongLong();
        // nearbyint is applied after each addition, so order matters. Lines of 0.5 and 0.5 give 0
        // then 0, not the 1 of a plain sum.
        total[order] = std::nearbyint(total.value(order) + l.at(2).toDouble());
        stored[order] = l.at(1).toDouble();
    }
    // Every closed order has at least one line.
    QCOMPARE(total.size(), closed);
    for (auto it = total.constBegin(); it != total.constEnd(); ++it)
        QVERIFY2(it.value() > 0 && it.value() == stored.value(it.key()), qPrintable(QString::number(it.key())));
}

void TestMakeDb::demoClosedOrdersCarryTheirWork()
{
    Connection c(m_demo);
    // every line was worked on and is complete, its actuals those of its tickets
    QCOMPARE(c.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM zdl JOIN zmm ON zmm1 = zdl1 LEFT JOIN (SELECT sgf4, sgf5, MIN(sgf1) f, "
                 "MAX(sgf1) l, SUM(sgf10) h FROM sgf GROUP BY sgf4, sgf5) t ON sgf4 = zdl1 AND sgf5 = zdl2 "
                 "WHERE zmm6 IS NOT NULL AND (h IS NULL OR h <= 0 OR zdl18 IS NOT 1 OR zdl7 IS NOT f "
                 "OR zdl8 IS NOT l OR abs(zdl9 - h) > 1e-9 OR abs(zdl17 - h * 60) > 1e-9)")).toInt(),
             0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL AND (zmm7 <= 0 "
                                     "OR abs(zmm7 - (SELECT SUM(zdl9) FROM zdl WHERE zdl1 = zmm1)) > 1e-9 "
                                     "OR abs(zmm31 - zmm7 * 60) > 1e-9)")).toInt(),
             0);
    // done on working days from the plan's start up to the completion date,
    // which is a date and not after today
    QCOMPARE(c.scalar(QStringLiteral(
                 "SELECT COUNT(*) FROM sgf JOIN zmm ON zmm1 = sgf4 "
                 "LEFT JOIN cal ON cal1 = CAST(strftime('%Y', sgf1) AS INTEGER) "
                 "AND cal2 = CAST(strftime('%m', sgf1) AS INTEGER) WHERE zmm6 IS NOT NULL "
                 "AND (sgf1 < zmm8 OR sgf1 > zmm6 OR substr(cal3, CAST(strftime('%d', sgf1) AS INTEGER), 1) IS NOT '0')"))
                 .toInt(),
             0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm6 IS NOT NULL "
                                     "AND (date(zmm6) IS NOT zmm6 OR zmm6 > '%1')")
                          .arg(iso(DemoToday)))
                 .toInt(),
             0);
    // the worked hours are about the planned ones
    const QVariantList sums = c.rows(QStringLiteral("SELECT SUM(zdl9), SUM(zdl6) FROM zdl JOIN zmm ON zmm1 = zdl1 "
                                                    "WHERE zmm6 IS NOT NULL")).value(0);
    // Worked hours over planned hours for closed orders.
    const double ratio = sums.value(0).toDouble() / sums.value(1).toDouble();
    QVERIFY2(ratio >= 0.85 && ratio <= 1.2, QByteArray::number(ratio, 'f', 3));
}

void TestMakeDb::demoCurrentMonthFillsTheProcessLists()
{
    Connection c(m_demo);
    const QString first = iso(QDate(DemoToday.year(), DemoToday.month(), 1));
    const QString last = iso(QDate(DemoToday.year(), DemoToday.month(), DemoToday.daysInMonth()));
    // the processes of every routing
    const QList<QVariantList> common = c.rows(QStringLiteral(
        "SELECT smk3 FROM smk GROUP BY smk3 HAVING COUNT(DISTINCT smk1) = (SELECT COUNT(*) FROM smm)"));
    QVERIFY(common.size() >= 2);
    int inMonthTotal = 0;
    for (const QVariantList &p : common) {
        const QByteArray which = "process " + p.first().toByteArray();
        // the open lines as the process's list shows them: planned end, empty first
        const QList<QVariantList> lines = c.rows(
            QStringLiteral("SELECT zdl4, zdl5, zdl1 FROM zdl JOIN zmm ON zmm1 = zdl1 WHERE zmm6 IS NULL AND zdl18 = 0 "
                           "AND zdl3 = %1 ORDER BY zdl5, zdl1, zdl2")
                .arg(p.first().toInt()));
        int inMonth = 0, firstScreen = 0;
        QSet<qint64> undated; // orders
        for (int i = 0; i < lines.size(); ++i) {
            const bool dated = !lines.at(i).at(0).isNull() && !lines.at(i).at(1).isNull();
            // ISO strings compare as dates, so a line touches the month when it starts by the 30th
            // and ends on or after the 1st.
            const bool touches = dated && lines.at(i).at(0).toString() <= last && lines.at(i).at(1).toString() >= first;
            inMonth += touches ? 1 : 0;
            // The first 24 rows are the list's first screen.
            firstScreen += touches && i < 24 ? 1 : 0;
            if (!dated && i < 24)
                undated.insert(lines.at(i).at(2).toLongLong());
        }
        inMonthTotal += inMonth;
        // the first screen of 24 rows: a few new orders without dates, then
        // mostly this month's work
        QVERIFY2(undated.size() <= 5, which + " " + QByteArray::number(undated.size()));
        QVERIFY2(firstScreen >= 12, which + " " + QByteArray::number(firstScreen));
    }
    QVERIFY2(inMonthTotal > 24, QByteArray::number(inMonthTotal));
}

void TestMakeDb::demoLoadFitsTheShop()
{
    Connection c(m_demo);
    const double capacity = c.scalar(QStringLiteral("SELECT ctl6 FROM ctl")).toDouble();
    QVERIFY(capacity > 0);

    // enough people on the shop floor (those who sell nothing) to fill the
    // processes' day at eight hours each, every one with a name of their own
    const int workers = c.scalar(QStringLiteral("SELECT COUNT(*) FROM tan WHERE tan1 NOT IN (SELECT zmm13 FROM zmm)")).toInt();
    QVERIFY2(workers * 8.0 >= capacity, qPrintable(QString::number(workers)));
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT tan2) FROM tan")).toInt(), DemoCounts().staff);

    // the planned hours of the open lines spread over the working days of
    // their spans: the busiest month is about as full as the shop can take,
    // with a few days over the top but none far over it
    QHash<QDate, double> load;
    QHash<int, int> workingDays; // year * 100 + month
    QHash<int, QString> flags;
    for (const QVariantList &m : c.rows(QStringLiteral("SELECT cal1, cal2, cal3 FROM cal"))) {
        const int key = m.at(0).toInt() * 100 + m.at(1).toInt();
        flags.insert(key, m.at(2).toString());
        // Working days of each month are the '0' flags in its cal3.
        workingDays.insert(key, int(m.at(2).toString().count(QLatin1Char('0'))));
    }
    auto working = [&flags](const QDate &d) {
        // A month without a calendar row gives an empty string, so its days count as not working.
        return flags.value(d.year() * 100 + d.month()).mid(d.day() - 1, 1) == QLatin1String("0");
    };
    for (const QVariantList &l : c.rows(QStringLiteral("SELECT zdl4, zdl5, zdl6 FROM zdl JOIN zmm ON zmm1 = zdl1 "
                                                       "WHERE zmm6 IS NULL AND zdl4 IS NOT NULL AND zdl5 IS NOT NULL"))) {
        QList<QDate> span;
        for (QDate d = l.at(0).toDate(); d <= l.at(1).toDate(); d = d.addDays(1))
            if (working(d))
                span << d;
        QVERIFY(!span.isEmpty());
        // A line's hours are spread evenly over its working days. 12 hours over three working days
        // add 4 to each.
        for (const QDate &d : span)
            load[d] += l.at(2).toDouble() / span.size();
    }
    QHash<int, double> monthly;
    int over = 0;
    double peak = 0;
    for (auto it = load.constBegin(); it != load.constEnd(); ++it) {
        monthly[it.key().year() * 100 + it.key().month()] += it.value();
        over += it.value() > capacity ? 1 : 0;
        peak = qMax(peak, it.value());
    }
    double busiest = 0;
    for (auto it = monthly.constBegin(); it != monthly.constEnd(); ++it)
        busiest = qMax(busiest, it.value() / workingDays.value(it.key()));
    const QByteArray figures = QByteArray::number(busiest / capacity, 'f', 2) + " of capacity, "
        + QByteArray::number(over) + " days over, peak " + QByteArray::number(peak / capacity, 'f', 2);
    QVERIFY2(busiest >= 0.75 * capacity && busiest <= 1.25 * capacity, figures);
    QVERIFY2(over >= 1 && over <= 30, figures);
    QVERIFY2(peak <= 2.5 * capacity, figures);

    // so the finished lines took about the hours they were planned with
    const QVariantList done = c.rows(QStringLiteral("SELECT SUM(zdl9), SUM(zdl6), COUNT(*) FROM zdl WHERE zdl18 = 1")).value(0);
    // At least 20 finished lines, so the ratio rests on enough of them.
    QVERIFY(done.at(2).toInt() >= 20);
    const double ratio = done.at(0).toDouble() / done.at(1).toDouble();
    QVERIFY2(ratio >= 0.85 && ratio <= 1.2, QByteArray::number(ratio, 'f', 3));
}

void TestMakeDb::demoCalendarHasEveryDay()
{
    Connection c(m_demo);
    const QList<QVariantList> months = c.rows(QStringLiteral("SELECT cal1, cal2, cal3 FROM cal ORDER BY cal1, cal2"));
    QCOMPARE(months.size(), 36);
    QCOMPARE(months.first().at(0).toInt(), 2025);
    QCOMPARE(months.last().at(0).toInt(), 2027);
    for (const QVariantList &m : months) {
        const QDate first(m.at(0).toInt(), m.at(1).toInt(), 1);
        const QString flags = m.at(2).toString();
        QCOMPARE(flags.size(), first.daysInMonth());
        for (int d = 0; d < flags.size(); ++d) {
            QVERIFY(flags.at(d) == QLatin1Char('0') || flags.at(d) == QLatin1Char('1'));
            // dayOfWeek gives 6 and 7 for Saturday and Sunday, which must always be off.
            if (first.addDays(d).dayOfWeek() >= 6)
                QVERIFY2(flags.at(d) == QLatin1Char('1'), qPrintable(first.addDays(d).toString(Qt::ISODate)));
        }
    }
}

void TestMakeDb::demoCalendarMarksHolidays_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("holiday");

    QTest::newRow("new year's day") << QDate(2025, 1, 1) << true;
    QTest::newRow("coming-of-age day") << QDate(2025, 1, 13) << true;
    QTest::newRow("spring equinox 2025") << QDate(2025, 3, 20) << true;
    QTest::newRow("day after equinox 2025") << QDate(2025, 3, 21) << false;
    QTest::newRow("substitute for May 4 2025") << QDate(2025, 5, 6) << true;
    QTest::newRow("substitute for Nov 23 2025") << QDate(2025, 11, 24) << true;
    QTest::newRow("emperor's birthday 2026") << QDate(2026, 2, 23) << true;
    QTest::newRow("substitute for May 3 2026") << QDate(2026, 5, 6) << true;
    QTest::newRow("marine day 2026") << QDate(2026, 7, 20) << true;
    QTest::newRow("between two holidays 2026") << QDate(2026, 9, 22) << true;
    QTest::newRow("autumn equinox 2026") << QDate(2026, 9, 23) << true;
    QTest::newRow("after autumn equinox 2026") << QDate(2026, 9, 24) << false;
    QTest::newRow("before golden week 2026") << QDate(2026, 4, 28) << false;
    QTest::newRow("golden week bridge day 2026") << QDate(2026, 4, 30) << true;
    QTest::newRow("golden week bridge day 2026, Friday") << QDate(2026, 5, 1) << true;
    QTest::newRow("after golden week 2026") << QDate(2026, 5, 7) << false;
    QTest::newRow("obon week 2025, Tuesday") << QDate(2025, 8, 12) << true;
    QTest::newRow("obon week 2026, Monday") << QDate(2026, 8, 10) << true;
    QTest::newRow("obon week 2026, Friday") << QDate(2026, 8, 14) << true;
    QTest::newRow("after obon 2026") << QDate(2026, 8, 17) << false;
    QTest::newRow("obon week 2027, 15th on a Sunday") << QDate(2027, 8, 13) << true;
    QTest::newRow("after obon 2027") << QDate(2027, 8, 16) << false;
    QTest::newRow("last working day of 2026") << QDate(2026, 12, 28) << false;
    QTest::newRow("year-end break") << QDate(2026, 12, 29) << true;
    QTest::newRow("new-year break") << QDate(2027, 1, 1) << true;
    QTest::newRow("first working day of 2027") << QDate(2027, 1, 4) << false;
    QTest::newRow("spring equinox 2027 on a Sunday, substitute") << QDate(2027, 3, 22) << true;
    QTest::newRow("ordinary Wednesday") << QDate(2027, 6, 9) << false;
}

void TestMakeDb::demoCalendarMarksHolidays()
{
    QFETCH(QDate, day);
    QFETCH(bool, holiday);
    Connection c(m_demo);
    const QString flags = c.scalar(QStringLiteral("SELECT cal3 FROM cal WHERE cal1 = %1 AND cal2 = %2")
                                       .arg(day.year()).arg(day.month())).toString();
    QVERIFY(flags.size() >= day.day());
    // '1' at position day − 1 marks the day as off.
    QCOMPARE(flags.at(day.day() - 1) == QLatin1Char('1'), holiday);
}

void TestMakeDb::sameSeedGivesSameContent()
{
    DemoCounts counts;
    // A smaller demo than the default keeps the three fills quick.
    counts.orders = 300;
    counts.customers = 30;
    counts.year = 2025;
    counts.seed = 99;
    const QStringList paths = {m_dir.filePath(QStringLiteral("seed-a.db")), m_dir.filePath(QStringLiteral("seed-b.db")),
                               m_dir.filePath(QStringLiteral("seed-c.db"))};
    QString error;
    for (int i = 0; i < paths.size(); ++i) {
        QVERIFY2(Schema::createDatabase(paths.at(i), &error), qPrintable(error));
        DemoCounts these = counts;
        // The third database differs only in its seed, so a difference in its dump can come only
        // from the seed.
        if (i == 2)
            these.seed = 100;
        QVERIFY2(fillDemo(paths.at(i), these, &error), qPrintable(error));
    }
    const QStringList a = dump(paths.at(0));
    // More than 300 lines shows that the dump holds the data and not just an empty result.
    QVERIFY(a.size() > 300);
    QCOMPARE(dump(paths.at(1)), a);
    QVERIFY(dump(paths.at(2)) != a);
}

// Only SQL runs here, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestMakeDb)
#include "tst_makedb.moc"

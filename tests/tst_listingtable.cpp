// The compact rows a listing is held in must give back every value exactly
// as the database layer's rows read it, however many rows and texts there are.
#include "db.h"
#include "listingtable.h"
#include "statement.h"
#include "testkit.h"

#include <QTest>

using Listings::Table;
using Kind = Table::Kind;

class ListingTableTest : public QObject
{
    Q_OBJECT
private slots:
    void readsEveryValueAsARowDoes_data()
    {
        QTest::addColumn<QString>("stored");   // an SQL literal
        const char *values[] = {"NULL", "''", "'abc'", "'12abc'", "' 12 '", "12", "-7", "12.9", "-0.5", "2147483647",
                                "2147483648", "-2147483647", "-2147483648", "-2147483649", "1e12", "922337203685477",
                                "'2003-02-28'", "'2003-02-30'", "'2003-02-28 10:00'", "'2003-2-3'", "'0001-01-01'",
                                "'9999-12-31'", "2451545.5", "x'41'", "'山田<B>商事'", "CAST(x'418042' AS TEXT)",
                                "CAST(x'EFBBBF41' AS TEXT)", "CAST('2003-02-28' AS BLOB)"};
        for (const char *v : values)
            QTest::newRow(v) << QString::fromUtf8(v);
    }
    // Each value read as a number, a date and a text, beside a row of plain
    // values that must not be disturbed by it.
    void readsEveryValueAsARowDoes()
    {
        QFETCH(QString, stored);
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm4, zmm6, zmm16) VALUES (1, %1, %1, %1)").arg(stored));
        db.exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm4, zmm6, zmm16) VALUES (2, '品', '2003-04-05', 5)"));
        const QString sql = QStringLiteral("SELECT zmm16, zmm6, zmm4, zmm1 FROM zmm ORDER BY zmm1");
        const QList<Row> rows = Db::sys()->query(sql);
        Statement st(*Db::sys(), sql);
        const Table t(st, {Kind::Number, Kind::Date, Kind::Text, Kind::Number});
        QCOMPARE(t.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Row &r = rows.at(i);
            QCOMPARE(t.number(i, 0), qint64(r.number(QStringLiteral("zmm16"))));
            QCOMPARE(t.date(i, 1), r.date(QStringLiteral("zmm6")));
            QCOMPARE(t.text(i, 2), r.text(QStringLiteral("zmm4")));
            QCOMPARE(t.text(i, 2).isNull(), r.text(QStringLiteral("zmm4")).isNull());
            QCOMPARE(t.number(i, 3), i + 1);
        }
    }

    // Enough rows to fill several blocks, more distinct texts than are told
    // apart, texts repeated long after they were first seen, a text longer
    // than a text block, numbers beyond 32 bits among small ones.
    void holdsALongListing()
    {
        TestDb db;
        const int n = 10000;
        db.exec(QStringLiteral(
            "INSERT INTO zmm (zmm1, zmm2, zmm4, zmm12, zmm5) "
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
            "SELECT i, CASE WHEN i % 3 = 0 THEN i * 1000000 ELSE i END, '品名 ' || i, "
            "CASE WHEN i % 5 = 0 THEN NULL WHEN i <= 8000 THEN '得意先 ' || i ELSE '得意先 ' || (i % 7) END, "
            "CASE WHEN i % 11 = 0 THEN NULL ELSE date('2026-01-01', '+' || (i % 400) || ' days') END FROM k")
                    .arg(n));
        const QString longText = QString(20000, QLatin1Char('x')) + QStringLiteral("末");
        db.exec(QStringLiteral("UPDATE zmm SET zmm4 = ? WHERE zmm1 = 5000"), {longText});
        Statement st(*Db::sys(), QStringLiteral("SELECT zmm1, zmm2, zmm4, zmm12, zmm5 FROM zmm ORDER BY zmm1"));
        const Table t(st, {Kind::Number, Kind::Number, Kind::Text, Kind::Text, Kind::Date});
        QCOMPARE(t.size(), n);
        for (int r = 0; r < n; ++r) {
            const qint64 i = r + 1;
            QCOMPARE(t.number(r, 0), i);
            QCOMPARE(t.number(r, 1), i % 3 == 0 ? i * 1000000 : i);
            QCOMPARE(t.text(r, 2), i == 5000 ? longText : QStringLiteral("品名 %1").arg(i));
            if (i % 5 == 0)
                QVERIFY(t.text(r, 3).isNull());
            else
                QCOMPARE(t.text(r, 3), QStringLiteral("得意先 %1").arg(i <= 8000 ? i : i % 7));
            QCOMPARE(t.date(r, 4), i % 11 == 0 ? QDate() : QDate(2026, 1, 1).addDays(i % 400));
        }
    }

    // A statement that fails while it is stepped throws as the database layer
    // does, and no rows are kept.
    void aFailedReadThrows()
    {
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm4) VALUES (1, 'a'), (2, 'b')"));
        Statement st(*Db::sys(), QStringLiteral("SELECT zmm1, CASE WHEN zmm1 = 2 THEN abs(-9223372036854775807 - 1) "
                                                "ELSE zmm4 END FROM zmm ORDER BY zmm1"));
        try {
            const Table t(st, {Kind::Number, Kind::Text});
            QFAIL("a failed step was not reported");
        } catch (const DbError &e) {
            QVERIFY(!e.isWrite());
            QVERIFY(!e.reason().isEmpty());
        }
    }
};

QTEST_MAIN(ListingTableTest)
#include "tst_listingtable.moc"

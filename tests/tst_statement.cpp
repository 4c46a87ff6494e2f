// The statement run on the connection's own handle: it must read every stored
// value exactly as the rows of the database layer read it, bind values as the
// layer binds them, and fail the way the layer fails.
#include "db.h"
#include "statement.h"
#include "testkit.h"

#include <QTest>

class StatementTest : public QObject
{
    Q_OBJECT
private slots:
    void readsEveryValueAsARowDoes_data()
    {
        QTest::addColumn<QString>("stored");   // an SQL literal
        const char *values[] = {"NULL", "''", "'abc'", "'12abc'", "' 12 '", "'1,200'", "12", "-7", "12.5",
                                "0.1", "1e20", "-0.0", "922337203685477.5807", "'2003-02-28'", "'2003-02-30'",
                                "'2003-02-28 10:00'", "'2003-2-3'", "' 2003-02-28'", "'2003/02/28'", "'２００３-02-28'",
                                "'未定'", "'now'", "20030228", "2451545.5", "x'41'", "'山田<B>商事'", "'12.34567'", "7.25",
                                "-3.33335", "0.00005", "1.5", "-2.5", "5000000000", "123456789012.3456",
                                "549677034358.09015", "-648849118298.41895", "'2003-02-28T08:00'", "'2004-02-29'",
                                "x'323030332d30322d3238'",
                                // texts that are no plain UTF-8: a stray byte, a surrogate, a non-character,
                                // an overlong form, a cut sequence; then four bytes, a byte order mark, a NUL
                                "CAST(x'418042' AS TEXT)", "CAST(x'41EDA08042' AS TEXT)", "CAST(x'EFBFBF' AS TEXT)",
                                "CAST(x'C0AF' AS TEXT)", "CAST(x'41E382' AS TEXT)", "CAST(x'F09F988041' AS TEXT)",
                                "CAST(x'EFBBBF41' AS TEXT)", "CAST(x'410042' AS TEXT)",
                                // dates by the stored-date rule
                                "'0000-01-01'", "'0001-01-01'", "'+2003-02-28'", "'2003-02-28x'", "'２００３-０２-２８'",
                                "'2003-02-2８'", "'2003-13-01'", "'2003-02-2'"};
        for (const char *v : values)
            QTest::newRow(v) << QString::fromUtf8(v);
    }
    void readsEveryValueAsARowDoes()
    {
        QFETCH(QString, stored);
        TestDb db;
        db.exec(QStringLiteral("INSERT INTO zmm (zmm1, zmm4, zmm6, zmm16) VALUES (1, %1, %1, %1)").arg(stored));
        const QString sql = QStringLiteral("SELECT zmm4, zmm6, zmm16 FROM zmm");
        const Row row = *Db::sys()->first(sql);
        Statement st(*Db::sys(), sql);
        QVERIFY(st.next());
        const char *fields[] = {"zmm4", "zmm6", "zmm16"};
        for (int c = 0; c < 3; ++c) {
            const QString f = QLatin1String(fields[c]);
            QCOMPARE(st.isNull(c), row.isNull(f));
            QCOMPARE(st.value(c), row.value(f));
            QCOMPARE(st.text(c), row.text(f));
            QString made;
            QCOMPARE(st.textView(c, &made).toString(), row.text(f));
            QCOMPARE(st.number(c), row.number(f));
            QCOMPARE(st.amount(c), row.amount(f));
            QCOMPARE(st.date(c), row.date(f));
            QCOMPARE(st.intValue(c), row.value(f).toInt());
        }
        QVERIFY(!st.next());
    }

    void bindsAsTheLayerBinds()
    {
        TestDb db;
        Statement ins(*Db::sys(), QStringLiteral("INSERT INTO zmm (zmm1, zmm4, zmm6, zmm12, zmm16) VALUES (?, ?, ?, ?, ?)"),
                      Statement::Use::Write);
        ins.bindAll({1, QStringLiteral("O'Brien'); DROP TABLE zmm;--"), QDate(2026, 4, 1), QString(), 2.5});
        ins.execute();
        ins.bindAll({2, QVariant(), QDate(), QStringLiteral(""), QVariant()});
        ins.execute();
        QCOMPARE(db.value(QStringLiteral("SELECT zmm4 FROM zmm WHERE zmm1 = 1")).toString(),
                 QStringLiteral("O'Brien'); DROP TABLE zmm;--"));
        QCOMPARE(db.value(QStringLiteral("SELECT zmm6 FROM zmm WHERE zmm1 = 1")).toString(), QStringLiteral("2026-04-01"));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm12 = ''")), 2);   // an empty box is empty text
        QCOMPARE(db.value(QStringLiteral("SELECT zmm16 FROM zmm WHERE zmm1 = 1")).toDouble(), 2.5);
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm1 = 2 AND zmm4 IS NULL AND zmm6 IS NULL"
                                         " AND zmm16 IS NULL")), 1);

        // a text bound in place, without a copy
        const QByteArray name = QStringLiteral("山田'商事").toUtf8();
        Statement named(*Db::sys(), QStringLiteral("INSERT INTO zmm (zmm1, zmm4) VALUES (?, ?)"), Statement::Use::Write);
        named.bindInt(0, 3);
        named.bindStaticText(1, name.constData(), int(name.size()));
        named.execute();
        QCOMPARE(db.value(QStringLiteral("SELECT zmm4 FROM zmm WHERE zmm1 = 3")).toString(), QStringLiteral("山田'商事"));
    }

    // A statement runs again with new values whatever its last run left
    // behind: rows unread, its last row read, a failed step.
    void runsAgainWithNewValues()
    {
        TestDb db;
        Statement ins(*Db::sys(), QStringLiteral("INSERT INTO zmm (zmm1, zmm4) VALUES (?, ?)"), Statement::Use::Write);
        for (int i = 1; i <= 5; ++i)
            ins.execute({i, QStringLiteral("n%1").arg(i)});
        QVERIFY_THROWS_EXCEPTION(DbError, ins.execute({3, QStringLiteral("again")}));   // the key is taken
        ins.execute({6, QString()});
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM zmm")), 6);
        QCOMPARE(db.value(QStringLiteral("SELECT zmm4 FROM zmm WHERE zmm1 = 3")).toString(), QStringLiteral("n3"));
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM zmm WHERE zmm1 = 6 AND zmm4 = ''")), 1);

        Statement sel(*Db::sys(), QStringLiteral("SELECT zmm1 FROM zmm WHERE zmm1 > ? ORDER BY zmm1"));
        auto rest = [&sel] {
            QList<qint64> keys;
            while (sel.next())
                keys << sel.integer(0);
            return keys;
        };
        sel.start({1});
        QVERIFY(sel.next());
        QCOMPARE(sel.integer(0), 2);   // 3 .. 6 left unread
        sel.start({4});
        QCOMPARE(rest(), (QList<qint64>{5, 6}));
        sel.start({2});
        QCOMPARE(rest(), (QList<qint64>{3, 4, 5, 6}));
        sel.start({6});
        QCOMPARE(rest(), QList<qint64>{});
    }

    void failsAsTheLayerFails()
    {
        TestDb db;
        // a statement that cannot be prepared
        try {
            Statement bad(*Db::sys(), QStringLiteral("SELECT nothere FROM zmm"));
            QFAIL("prepared a statement on a missing column");
        } catch (const DbError &e) {
            QVERIFY(e.reason().contains(QStringLiteral("nothere")));
            QVERIFY(!e.isWrite());
        }
        // a step the database refuses, with its own reason
        db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kot BEGIN SELECT RAISE(ABORT, 'kot is closed'); END"));
        Statement ins(*Db::sys(), QStringLiteral("INSERT INTO kot (kot1) VALUES (?)"), Statement::Use::Write);
        ins.bindInt(0, 1);
        try {
            ins.execute();
            QFAIL("the refused insert went through");
        } catch (const DbError &e) {
            QCOMPARE(e.reason(), QStringLiteral("kot is closed"));
            QVERIFY(e.isWrite());
        }
        // a read inside a write action fails the write
        {
            Transaction txn(Db::sys());
            try {
                Statement bad(*Db::sys(), QStringLiteral("SELECT nothere FROM zmm"));
                QFAIL("prepared a statement on a missing column");
            } catch (const DbError &e) {
                QVERIFY(e.isWrite());
            }
        }
        // the statement can run again after a failure once the cause is gone
        db.exec(QStringLiteral("DROP TRIGGER refuse"));
        ins.execute();
        QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM kot")), 1);
    }
};

QTEST_MAIN(StatementTest)
#include "tst_statement.moc"

// The text rules, amounts, the search pattern matcher and the profile reader.
#include "fixed.h"
#include "inireader.h"
#include "likematcher.h"
#include "textrules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace TextRules;

// Table-driven checks of the text rules, the fixed-point amounts, the LIKE-style matcher and the
// profile reader. These are plain functions, so no widget is involved.
class TextRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // These cases expect valText to skip leading blanks, read an optional minus, digits and at
    // most one point, and stop at the first character that does not fit. A comma, a second point
    // or a letter ends the number, and text with no number reads as 0.
    void valueOfBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("leading zeros") << "005" << "5";
        QTest::newRow("trailing zeros") << "1.50" << "1.5";
        QTest::newRow("stops at letters") << "12abc" << "12";
        QTest::newRow("grouping ends it") << "1,200" << "1";
        QTest::newRow("month caption") << "4月" << "4";
        QTest::newRow("year caption") << "2003年" << "2003";
        QTest::newRow("blanks skipped") << "   42" << "42";
        QTest::newRow("negative") << "-7.25x" << "-7.25";
        QTest::newRow("second point stops") << "1.2.3" << "1.2";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("prompt text") << "年を選択して下さい" << "0";
        QTest::newRow("bare point") << ".5" << "0.5";
        // The sign of a zero result is dropped, so "-0" reads as "0".
        QTest::newRow("minus zero") << "-0" << "0";
    }
    void valueOfBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        // The text form and the double form must agree with the same expected value.
        QCOMPARE(valText(text), value);
        QCOMPARE(val(text), value.toDouble());
    }

    // Unlike valText, isNumeric judges the whole text. Blanks around a number are allowed, but
    // anything left over, an empty or blank text, or a point alone fails.
    void numericText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("digits") << "12" << true;
        QTest::newRow("decimal") << "-1.5" << true;
        QTest::newRow("blanks around") << " 7 " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("trailing letters") << "12a" << false;
        QTest::newRow("dashes") << "--" << false;
        QTest::newRow("point only") << "." << false;
    }
    void numericText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(isNumeric(text), numeric);
    }

    // plainNumber never uses an exponent, and it prints the shortest digits that give back the
    // same double. For example, 1e16 is written out in full, and 0.1 + 0.2 shows its binary error
    // as 0.30000000000000004.
    void plainNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3000.0 << "3000";
        QTest::newRow("half") << 7.5 << "7.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("large, no exponent") << 1e16 << "10000000000000000";
        QTest::newRow("small, no exponent") << 0.0001 << "0.0001";
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.30000000000000004";
    }
    void plainNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(plainNumber(value), text);
    }

    // In these pictures # is an optional digit and 0 a forced one, and commas group by thousands.
    // A zero under an all-# picture prints nothing, as "##" does for 0. A value wider than its
    // picture is never cut, so 1000 under "000" stays 1000. Grouping carries on past the picture,
    // so 1234567 under "##,###" gives 1,234,567.
    void pictures_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal") << 5.0 << "##0.0" << "5.0";
        QTest::newRow("one decimal rounds") << 8.26 << "##0.0" << "8.3";
        QTest::newRow("half away from zero") << 8.25 << "##0.0" << "8.3";
        QTest::newRow("half away, negative") << -8.25 << "##0.0" << "-8.3";
        // As a double, 2.675 lies just below 2.675, yet the result is 2.68. Rounding works half
        // away from zero on the decimal value, not on the stored binary one.
        QTest::newRow("decimal value, not binary") << 2.675 << "##0.00" << "2.68";
        QTest::newRow("zero with decimals") << 0.0 << "##0.0" << "0.0";
        QTest::newRow("grouping") << 1234567.0 << "###,###,##0" << "1,234,567";
        QTest::newRow("grouping rounds") << 999.5 << "###,###,##0" << "1,000";
        QTest::newRow("short grouping") << 12345.0 << "##,###" << "12,345";
        QTest::newRow("short grouping beyond") << 1234567.0 << "##,###" << "1,234,567";
        QTest::newRow("day number") << 7.0 << "##" << "7";
        QTest::newRow("day number zero") << 0.0 << "##" << "";
        QTest::newRow("padded") << 5.0 << "000" << "005";
        QTest::newRow("padded never truncates") << 1000.0 << "000" << "1000";
        QTest::newRow("four") << 7.0 << "0000" << "0007";
        QTest::newRow("order number") << 312.0 << "0000000" << "0000312";
        QTest::newRow("year part") << 3.0 << "#0" << "3";
        QTest::newRow("serial") << 12.0 << "####0" << "12";
    }
    void pictures()
    {
        QFETCH(double, value);
        QFETCH(QString, picture);
        QFETCH(QString, text);
        QCOMPARE(formatPicture(value, picture), text);
    }

    void wholeNumbers()
    {
        // intFloor goes toward minus infinity, so -12.5 gives -13. roundHalfEven sends ties to the
        // even neighbour: 1.5 and 2.5 both give 2, and -12.5 gives -12.
        const struct { double v, floorV, even; } cases[] = {
            {1.5, 1, 2}, {2.5, 2, 2}, {-12.5, -13, -12}, {-0.5, -1, -0}, {3.49, 3, 3}, {19.64, 19, 20}};
        for (const auto &c : cases) {
            QCOMPARE(intFloor(c.v), c.floorV);
            QCOMPARE(roundHalfEven(c.v), c.even);
        }
    }

    // Dates are two-digit yy/MM/dd with the year taken as 20yy, so "24/02/29" is 2024-02-29.
    // Impossible days, an unfilled mask, a four-digit year and full-width digits all give a null
    // QDate.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("ordinary") << "03/04/05" << QDate(2003, 4, 5);
        QTest::newRow("leap day") << "24/02/29" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "23/02/29" << QDate();
        QTest::newRow("month 13") << "99/13/01" << QDate();
        QTest::newRow("all nines") << "99/99/99" << QDate();
        QTest::newRow("zero date") << "00/00/00" << QDate();
        QTest::newRow("partial mask") << "03/04/0_" << QDate();
        QTest::newRow("empty mask") << "__/__/__" << QDate();
        QTest::newRow("four-digit year") << "2003/04/05" << QDate();
        QTest::newRow("full-width digits") << "０３/04/05" << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseDateText(text), date);
        // For valid dates the format must round-trip to exactly the input text.
        if (date.isValid())
            QCOMPARE(dateText(date), text);
    }

    // fromText keeps four decimal places with ties to even: 0.00005 gives 0 and 0.00015 gives
    // 0.0002. Anything past the tie rounds up, so 0.000051 gives 0.0001. toText drops trailing
    // zeros, so 12.50 shows as 12.5.
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::newRow("plain") << "1500" << "1500";
        QTest::newRow("twelve and a half") << "12.50" << "12.5";
        QTest::newRow("half to even down") << "0.00005" << "0";
        QTest::newRow("half to even up") << "0.00015" << "0.0002";
        QTest::newRow("beyond half") << "0.000051" << "0.0001";
        QTest::newRow("negative") << "-3.25" << "-3.25";
        QTest::newRow("grouping ends it") << "1,200" << "1";
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QCOMPARE(Fixed::fromText(text).toText(), amount);
    }

    void exactCostArithmetic()
    {
        auto f = [](const char *t) { return Fixed::fromText(QString::fromLatin1(t)); };
        // floor(29 % of 100) is 29, not the 28 that binary floating point gives
        QCOMPARE(WideAmount::percentOfFloor(f("29"), f("100")).toText(), QStringLiteral("29"));
        // 12.5 % of 1001 is 125.125, which floors to 125. Of -1001 it is -125.125, which floors
        // toward minus infinity to -126.
        QCOMPARE(WideAmount::percentOfFloor(f("12.5"), f("2000")).toText(), QStringLiteral("250"));
        QCOMPARE(WideAmount::percentOfFloor(f("12.5"), f("1001")).toText(), QStringLiteral("125"));
        QCOMPARE(WideAmount::percentOfFloor(f("12.5"), f("-1001")).toText(), QStringLiteral("-126"));
        // a total of 900 at a price of 1000 is 10 %, not 9
        QCOMPARE(WideAmount::marginPercentFloor(f("900"), f("1000")).toText(), QStringLiteral("10"));
        // These cases fit the floor of (price − total) / price × 100. For 2250 and 2800 that is
        // 550/2800 = 19.64 %, giving 19. For 1255 and 1000 it is -25.5 %, giving -26.
        QCOMPARE(WideAmount::marginPercentFloor(f("2250"), f("2800")).toText(), QStringLiteral("19"));
        QCOMPARE(WideAmount::marginPercentFloor(f("1255"), f("1000")).toText(), QStringLiteral("-26"));
        QCOMPARE(Fixed::multiply(QStringLiteral("1.5"), QStringLiteral("3000")).toText(), QStringLiteral("4500"));
        // 0.333 × 0.333 = 0.110889, which rounds to 0.1109. 0.00025 is a tie at four places, and
        // its last kept digit 2 is even, so the result stays 0.0002.
        QCOMPARE(Fixed::multiply(QStringLiteral("0.333"), QStringLiteral("0.333")).toText(), QStringLiteral("0.1109"));
        QCOMPARE(Fixed::multiply(QStringLiteral("0.00025"), QStringLiteral("1")).toText(), QStringLiteral("0.0002"));
        // amounts beyond the 64-bit range stop at its end instead of wrapping to the other sign
        const Fixed huge = f("1000000000000000");
        // The limits follow from 64-bit ten-thousandths. Each result keeps its true sign however
        // far past the range it goes.
        QVERIFY((huge + huge).units() > 0);
        QVERIFY((f("-1000000000000000") - huge).units() < 0);
        QVERIFY(f("99999999999999999999999999999999999999").units() > 0);
        QVERIFY(Fixed::multiply(QStringLiteral("100000000000000000000"), QStringLiteral("100000000000000000000")).units() > 0);
        QVERIFY(Fixed::multiply(QStringLiteral("-100000000000000000000"), QStringLiteral("3.5")).units() < 0);
    }

    // The checked arithmetic a writer stores with: the exact value rounded to
    // four places, or nothing ("-") when it does not fit 64-bit ten-thousandths.
    // A wide value keeps its exact digits beyond the range ("beyond").
    void checkedAmounts_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        // The largest signed 64-bit count of ten-thousandths, 9223372036854775807, reads as
        // 922337203685477.5807. The negative end is one unit further, at -922337203685477.5808.
        QTest::newRow("the largest amount") << "text" << "922337203685477.5807" << "" << "922337203685477.5807";
        QTest::newRow("one past it") << "text" << "922337203685477.5808" << "" << "-";
        QTest::newRow("rounded down into the range") << "text" << "922337203685477.58074999" << "" << "922337203685477.5807";
        // 5807 followed by 5 is a tie, and 7 is odd, so ties to even round up to 5808. That falls
        // outside the range, whereas 58074999 rounds down and stays inside.
        QTest::newRow("a half rounded out of it") << "text" << "922337203685477.58075" << "" << "-";
        QTest::newRow("the smallest amount") << "text" << "-922337203685477.5808" << "" << "-922337203685477.5808";
        QTest::newRow("below it") << "text" << "-922337203685477.5809" << "" << "-";
        QTest::newRow("twenty digits") << "text" << "99999999999999999999" << "" << "-";
        // The digit 1 far down makes this just above half, so it rounds up.
        QTest::newRow("forty digits of fraction") << "text" << "0.0000500000000000000000000000000000000001" << ""
                                                  << "0.0001";
        QTest::newRow("a product that fits") << "times" << "922337203685477" << "1" << "922337203685477";
        QTest::newRow("a product one past") << "times" << "922337203685478" << "1" << "-";
        // The product lands exactly on the negative end, which is one unit further out than the
        // positive one, so it fits.
        QTest::newRow("a negative product at the end") << "times" << "-1" << "922337203685477.5808"
                                                       << "-922337203685477.5808";
        QTest::newRow("a product of huge numbers") << "times" << "100000000000000000000" << "100000000000000000000"
                                                   << "-";
        // Zero times anything is 0 even when the other factor is out of range.
        QTest::newRow("a huge number times 0") << "times" << "100000000000000000000" << "0" << "0";
        QTest::newRow("a sum at the end") << "plus" << "922337203685477.5806" << "0.0001" << "922337203685477.5807";
        QTest::newRow("a sum past it") << "plus" << "922337203685477.5807" << "0.0001" << "-";
        // 15372286728091 × 60 = 922337203685460, which fits. One more gives 922337203685520, which
        // is past 922337203685477.5807.
        QTest::newRow("minutes that fit") << "x60" << "15372286728091" << "" << "922337203685460";
        QTest::newRow("minutes past the end") << "x60" << "15372286728092" << "" << "-";
        // A WideAmount keeps exact digits beyond the range, and fixed() is empty there, which adds
        // " beyond". 99999999999999999999 − 99999999999999999998.5 comes back into range as 0.5.
        QTest::newRow("a wide sum") << "wide" << "600000000000000" << "600000000000000" << "1200000000000000 beyond";
        QTest::newRow("a wide sum back in the range") << "wide" << "99999999999999999999" << "-99999999999999999998.5"
                                                      << "0.5";
    }
    void checkedAmounts()
    {
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, result);
        // An empty optional shows as "-", the expected text for a value that does not fit.
        auto shown = [](const std::optional<Fixed> &f) { return f ? f->toText() : QStringLiteral("-"); };
        QString got;
        if (op == QLatin1String("text")) {
            got = shown(Fixed::checkedText(a));
        } else if (op == QLatin1String("times")) {
            got = shown(Fixed::checkedMultiply(a, b));
        } else if (op == QLatin1String("plus")) {
            got = shown(Fixed::checkedAdd(Fixed::fromText(a), Fixed::fromText(b)));
        } else if (op == QLatin1String("x60")) {
            got = shown(Fixed::checkedTimes(Fixed::fromText(a), 60));
        } else {
            const WideAmount sum = WideAmount::fromText(a) + WideAmount::fromText(b);
            got = sum.toText() + (sum.fixed() ? QString() : QStringLiteral(" beyond"));
        }
        QCOMPARE(got, result);
        // a large amount goes into a statement as the double nearest to its four places
        if (op == QLatin1String("text") && result != QLatin1String("-"))
            QCOMPARE(Fixed::checkedText(a)->toDouble(), result.toDouble());
        // a writer's value throws instead of coming back as another one
        if (op == QLatin1String("text")) {
            bool thrown = false;
            try {
                // storable must throw Fixed::TooLarge exactly for the cases whose expected text is
                // "-".
                Fixed::storable(Fixed::checkedText(a));
            } catch (const Fixed::TooLarge &) {
                thrown = true;
            }
            QCOMPARE(thrown, result == QLatin1String("-"));
        }
    }

    // In these patterns * is any run, ? is one character, # is one digit, and [..] and [!..] are a
    // class and its negation. Matching ignores case and must cover the whole text, and regex
    // characters and quotes are plain.
    void likePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match");
        QTest::newRow("star") << "*工業*" << "山田工業株式会社" << true;
        QTest::newRow("star alone") << "*" << "" << true;
        QTest::newRow("prefix") << "山*" << "中山" << false;
        QTest::newRow("question") << "A?C" << "ABC" << true;
        QTest::newRow("question needs one") << "A?C" << "AC" << false;
        QTest::newRow("digit") << "No.#" << "No.5" << true;
        QTest::newRow("digit refuses letter") << "No.#" << "No.x" << false;
        QTest::newRow("class") << "[abc]x" << "bx" << true;
        QTest::newRow("range") << "[a-c]x" << "dx" << false;
        QTest::newRow("negated") << "[!a-c]x" << "dx" << true;
        QTest::newRow("case-insensitive") << "abc*" << "ABCdef" << true;
        QTest::newRow("regex characters are plain") << "a.b(c)" << "a.b(c)" << true;
        QTest::newRow("dot is not any") << "a.b" << "axb" << false;
        QTest::newRow("quote is plain") << "O'*" << "O'Brien" << true;
        QTest::newRow("whole text only") << "abc" << "abcd" << false;
    }
    void likePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, match);
        QCOMPARE(LikeMatcher(pattern).matches(text), match);
    }

    // A null QVariant matches nothing, not even "*", while an empty string is matched by "*".
    void likeNeverMatchesNull()
    {
        QVERIFY(!LikeMatcher(QStringLiteral("*")).matches(QVariant()));
        QVERIFY(LikeMatcher(QStringLiteral("*")).matches(QVariant(QString())));
    }

    // The section and key names ignore case. Blanks and surrounding double quotes are removed, a
    // UTF-8 BOM is skipped, and backslashes are kept. The first key wins, and only the first
    // section with the wanted name is read.
    void profileReader_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("[DatabaseName]\nDBDir=/data/devuzo.db\n") << "/data/devuzo.db";
        QTest::newRow("windows path unchanged")
            << QByteArray("[DatabaseName]\r\nDBDir=C:\\data\\new\\devuzo.mdb\r\n") << "C:\\data\\new\\devuzo.mdb";
        QTest::newRow("case and blanks") << QByteArray("[databasename]\n  dbdir =  x.db  \n") << "x.db";
        QTest::newRow("quotes removed") << QByteArray("[DatabaseName]\nDBDir=\"/a b/c.db\"\n") << "/a b/c.db";
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF[DatabaseName]\nDBDir=/生産/db\n") << "/生産/db";
        QTest::newRow("other section") << QByteArray("[Other]\nDBDir=/x\n[DatabaseName]\nX=1\n") << "";
        QTest::newRow("no section") << QByteArray("DBDir=/x\n") << "";
        QTest::newRow("first one wins") << QByteArray("[DatabaseName]\nDBDir=a\nDBDir=b\n") << "a";
        QTest::newRow("first section only") << QByteArray("[DatabaseName]\nX=1\n[Other]\n[DatabaseName]\nDBDir=b\n") << "";
    }
    void profileReader()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        // The temporary directory and the profile written into it are removed when the function
        // returns.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("devuzo.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QCOMPARE(IniReader::value(f.fileName(), QStringLiteral("DatabaseName"), QStringLiteral("DBDir")), value);
        // A missing file reads as an empty string.
        QCOMPARE(IniReader::value(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("DatabaseName"),
                                  QStringLiteral("DBDir")),
                 QString());
    }
};

// No QApplication is created, since nothing here needs one.
QTEST_APPLESS_MAIN(TextRulesTest)
#include "tst_textrules.moc"

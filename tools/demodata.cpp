#include "demodata.h"
#include "clock.h"
#include "demoplans.h"
#include "demotickets.h"
#include "filetransaction.h"
#include "schema.h"
#include "statement.h"

#include <QAtomicInteger>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace {

// ---------------------------------------------------------------------------
// Small helpers

// Pseudo-random numbers from a seeded Mersenne twister. The ranges are taken
// by plain modulo so that the sequence does not depend on the standard
// library's distribution classes.
class Random
{
public:
    explicit Random(quint32 seed) : m_gen(seed) {}

    // A whole number from lo to hi, both included.
    int range(int lo, int hi)
    {
        if (hi <= lo)
            return lo;
        const quint32 span = quint32(hi - lo) + 1;
        return lo + int(m_gen() % span);
    }

    // True in about percent cases out of a hundred.
    bool chance(int percent) { return range(1, 100) <= percent; }

private:
    std::mt19937 m_gen;
};

// An amount: a value rounded to four decimals, halves to the even neighbour.
double amount(double value)
{
    return std::nearbyint(value * 10000.0) / 10000.0;
}

// A whole number, halves to the even neighbour.
qint64 whole(double value)
{
    return qint64(std::nearbyint(value));
}

QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The 'yy/mm/dd' form of the control table's dates.
QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("yy/MM/dd"));
}

// ---------------------------------------------------------------------------
// Working-day calendar

// The n-th given weekday (1 Monday .. 7 Sunday) of a month.
QDate nthWeekday(int year, int month, int n, int weekday)
{
    const QDate first(year, month, 1);
    const int offset = (weekday - first.dayOfWeek() + 7) % 7;
    return first.addDays(offset + 7 * (n - 1));
}

// Day of March (spring) or September (autumn) of the equinox holiday, by the
// usual approximation valid from 1980 to 2099.
int equinoxDay(int year, double base)
{
    const int y = year - 1980;
    return int(base + 0.242194 * y - int(y / 4));
}

// Japanese public holidays of one year under the rules in force since 2007,
// including substitute holidays and days between two holidays.
QSet<QDate> publicHolidays(int year)
{
    QSet<QDate> base;
    auto add = [&base, year](int month, int day) { base.insert(QDate(year, month, day)); };

    add(1, 1);
    base.insert(nthWeekday(year, 1, 2, 1));           // 成人の日
    add(2, 11);                                        // 建国記念の日
    if (year >= 2020)
        add(2, 23);                                    // 天皇誕生日
    add(3, equinoxDay(year, 20.8431));                 // 春分の日
    add(4, 29);                                        // 昭和の日
    add(5, 3);
    add(5, 4);
    add(5, 5);
    // 海の日, 山の日 and スポーツの日 were moved for the Olympic games.
    if (year == 2020) {
        add(7, 23);
        add(7, 24);
        add(8, 10);
    } else if (year == 2021) {
        add(7, 22);
        add(7, 23);
        add(8, 8);
    } else {
        base.insert(nthWeekday(year, 7, 3, 1));       // 海の日
        if (year >= 2016)
            add(8, 11);                                // 山の日
        base.insert(nthWeekday(year, 10, 2, 1));      // スポーツの日
    }
    base.insert(nthWeekday(year, 9, 3, 1));           // 敬老の日
    add(9, equinoxDay(year, 23.2488));                 // 秋分の日
    add(11, 3);                                        // 文化の日
    add(11, 23);                                       // 勤労感謝の日
    if (year <= 2018)
        add(12, 23);                                   // 天皇誕生日 until 2018
    if (year == 2019) {
        add(5, 1);                                     // 即位の日
        add(10, 22);                                   // 即位礼正殿の儀
    }

    QSet<QDate> result = base;
    // A weekday between two holidays is a holiday as well.
    for (QDate d(year, 1, 2); d < QDate(year, 12, 31); d = d.addDays(1)) {
        if (!base.contains(d) && d.dayOfWeek() != 7 && base.contains(d.addDays(-1))
            && base.contains(d.addDays(1)))
            result.insert(d);
    }
    // A holiday on a Sunday moves to the next day that is no holiday.
    for (const QDate &d : base) {
        if (d.dayOfWeek() != 7)
            continue;
        QDate next = d.addDays(1);
        while (result.contains(next))
            next = next.addDays(1);
        result.insert(next);
    }
    return result;
}

// Open orders due more than this many days before today are late.
constexpr int LateDays = 14;

// The company's own breaks besides the public holidays: Golden Week with its
// bridge days (every day from 昭和の日 on 29 April to こどもの日 on 5 May),
// the お盆 week (Monday to Friday of the week that holds 15 August) and the
// year-end break from 29 December to 3 January.
bool isCompanyBreak(const QDate &d)
{
    const int m = d.month();
    const int day = d.day();
    if ((m == 4 && day >= 29) || (m == 5 && day <= 5))
        return true;
    const QDate obon(d.year(), 8, 15);
    const QDate obonMonday = obon.addDays(1 - obon.dayOfWeek());
    if (d >= obonMonday && d <= obonMonday.addDays(4))
        return true;
    return (m == 12 && day >= 29) || (m == 1 && day <= 3);
}

// The factory is closed on Saturdays, Sundays, public holidays and during the
// company's breaks.
bool isOffDay(const QDate &d, const QSet<QDate> &holidays)
{
    return d.dayOfWeek() >= 6 || holidays.contains(d) || isCompanyBreak(d);
}

// cal3 of one month: '1' for a day off, '0' for a working day.
QString dayFlags(int year, int month, const QSet<QDate> &holidays)
{
    const QDate first(year, month, 1);
    QString flags;
    for (int day = 1; day <= first.daysInMonth(); ++day)
        flags += isOffDay(QDate(year, month, day), holidays) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// ---------------------------------------------------------------------------
// Fixed master data

struct Process {
    int code;
    const char *name;
    double capacity;     // kot3, hours per working day
    double charge;       // kot4, in-house charge per hour
    double outsourcing;  // kot5, outsourcing charge per hour
    double chartStep;    // kot6
    bool outside = false; // done by a subcontractor: the product carries an outsourcing cost
};

// The codes follow roughly the order in which work flows through the shop.
const Process kProcesses[] = {
    {10, "切断", 16, 3500, 4500, 2},
    {15, "曲げ", 8, 4000, 5000, 2},
    {20, "旋盤", 16, 5000, 6000, 2},
    {30, "フライス", 16, 5500, 6500, 2},
    {35, "穴あけ", 8, 4000, 5000, 2},
    {40, "研削", 8, 5000, 6000, 2},
    {45, "外注熱処理", 16, 3000, 4500, 4, true},
    {50, "溶接", 16, 4500, 5500, 2},
    {60, "外注メッキ", 24, 3000, 4500, 4, true},
    {70, "塗装", 8, 4000, 5000, 2},
    {80, "組立", 24, 3500, 4500, 4},
    {85, "配線", 8, 4000, 5000, 2},
    {90, "検査", 8, 4000, 5000, 2},
    {100, "梱包", 8, 3000, 3500, 2},
};
constexpr int kProcessCount = int(sizeof(kProcesses) / sizeof(kProcesses[0]));

// The index in kProcesses of a process code.
int processIndex(int code)
{
    for (int i = 0; i < kProcessCount; ++i) {
        if (kProcesses[i].code == code)
            return i;
    }
    Q_ASSERT_X(false, "processIndex", "a routing names a process the shop does not have");
    return 0;
}

constexpr double kOverheadRate = 12.5; // ctl1, percent

struct NamePart {
    const char *kanji;
    const char *kana;
};

const NamePart kCompanyStems[] = {
    {"東海", "トウカイ"}, {"中部", "チュウブ"}, {"三河", "ミカワ"}, {"尾張", "オワリ"},
    {"丸山", "マルヤマ"}, {"大和", "ヤマト"}, {"旭", "アサヒ"}, {"富士", "フジ"},
    {"日進", "ニッシン"}, {"協和", "キョウワ"}, {"昭和", "ショウワ"}, {"太陽", "タイヨウ"},
    {"北陸", "ホクリク"}, {"三栄", "サンエイ"}, {"大同", "ダイドウ"}, {"明和", "メイワ"},
    {"関東", "カントウ"}, {"信州", "シンシュウ"}, {"浜松", "ハママツ"}, {"豊和", "ホウワ"},
};

const NamePart kCustomerTrades[] = {
    {"精機", "セイキ"}, {"工業", "コウギョウ"}, {"製作所", "セイサクショ"},
    {"機械", "キカイ"}, {"電機", "デンキ"}, {"産業", "サンギョウ"},
};

const NamePart kSupplierTrades[] = {
    {"鋼材", "コウザイ"}, {"商事", "ショウジ"}, {"メッキ工業", "メッキコウギョウ"},
    {"塗装", "トソウ"}, {"ベアリング", "ベアリング"}, {"熱処理", "ネツショリ"},
    {"金属", "キンゾク"}, {"電装", "デンソウ"},
};

struct Place {
    const char *city;
    const char *postal; // first three digits
    const char *areaCode;
};

const Place kPlaces[] = {
    {"愛知県名古屋市中区", "460", "052"}, {"愛知県名古屋市港区", "455", "052"},
    {"愛知県豊田市", "471", "0565"},     {"愛知県岡崎市", "444", "0564"},
    {"愛知県刈谷市", "448", "0566"},     {"愛知県一宮市", "491", "0586"},
    {"岐阜県岐阜市", "500", "058"},      {"岐阜県大垣市", "503", "0584"},
    {"三重県四日市市", "510", "059"},    {"静岡県浜松市中央区", "430", "053"},
};

const char *const kTowns[] = {"栄", "本町", "緑町", "旭町", "幸町", "港町", "中央", "東新町"};

const char *const kSurnames[] = {
    "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
    "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "斎藤", "清水",
};
const char *const kGivenNames[] = {
    "一郎", "健太", "誠", "浩二", "大輔", "直樹", "和也", "翔太", "美咲", "由美",
    "恵子", "裕子", "拓也", "亮", "修", "明美", "隆", "聡", "陽子", "真一",
};
const char *const kDepartments[] = {"資材部", "購買部", "技術部", "生産管理課", "設計課", "品質保証部"};
const char *const kTitles[] = {"部長", "課長", "係長", "主任", "担当"};

// A product kind with the process codes of its routing in the order of work
// (at most 15 steps; the unused places hold 0).
struct ProductKind {
    const char *name;
    const char *model;
    int routing[15];
};

const ProductKind kProductKinds[] = {
    // tube and rod turned, rod ground and hard-chromed, ports welded, assembled and pressure-tested
    {"油圧シリンダー", "HC", {10, 20, 20, 40, 60, 30, 50, 20, 40, 80, 90, 70, 90, 100}},
    // housing milled and drilled, shafts turned, gears cut and hardened, ground, assembled and run in
    {"ギヤボックス", "GB", {10, 30, 35, 20, 30, 45, 20, 40, 80, 90, 70, 90, 100}},
    {"駆動シャフト", "DS", {10, 20, 30, 45, 40, 90, 100}},
    {"取付ブラケット", "BR", {10, 15, 35, 50, 70, 90, 100}},
    {"ベアリングハウジング", "BH", {10, 20, 30, 35, 20, 70, 90, 100}},
    {"搬送ローラー", "CR", {10, 20, 50, 20, 60, 80, 90, 100}},
    {"制御盤フレーム", "CF", {10, 15, 35, 50, 70, 80, 85, 90, 100}},
    {"プーリー", "PL", {10, 20, 30, 35, 70, 90, 100}},
    {"スプロケット", "SP", {10, 20, 30, 35, 45, 90, 100}},
    // welded casing, stress-relieved, machined, seal faces ground, leak-tested
    {"ポンプケーシング", "PC", {10, 50, 45, 30, 20, 35, 30, 40, 90, 70, 90, 100}},
    {"機械架台", "MS", {10, 35, 50, 45, 30, 35, 70, 90, 100}},
    {"カバープレート", "CP", {10, 15, 35, 70, 90, 100}},
    {"ジョイントフランジ", "JF", {10, 20, 35, 60, 90, 100}},
    {"チェーンガイド", "CG", {10, 30, 35, 45, 40, 90, 100}},
    // frame bent and welded, pins turned, ground and plated, painted, assembled, wired, tested twice
    {"昇降テーブル", "LT", {10, 15, 35, 20, 30, 50, 40, 60, 70, 80, 85, 90, 80, 90, 100}},
};

struct Account {
    const char *name;
    int kind; // kam3: 0 material, 1 outsourcing, 2 purchased items, 3 expenses
};

const Account kAccounts[] = {
    {"鋼材", 0},       {"非鉄金属", 0}, {"樹脂材料", 0},     {"メッキ加工", 1},
    {"熱処理加工", 1}, {"外注塗装", 1}, {"ボルト・ナット", 2}, {"ベアリング", 2},
    {"モーター", 2},   {"電装部品", 2}, {"消耗工具", 3},     {"油脂・薬品", 3},
};

struct Item {
    const char *name;
    int kind; // the account class it is booked on
    double price;
};

const Item kItems[] = {
    {"SS400 平鋼 9×50", 0, 1200},    {"S45C 丸棒 φ50", 0, 2800},
    {"SUS304 板 t3", 0, 5400},       {"A5052 板 t5", 0, 4600},
    {"MCナイロン 丸棒 φ80", 0, 3900}, {"六角ボルト M8×30", 2, 12},
    {"六角ナット M8", 2, 5},          {"平ワッシャー M8", 2, 2.5},
    {"ベアリング 6204ZZ", 2, 450},    {"ベアリング 6305ZZ", 2, 780},
    {"ギヤードモーター 0.4kW", 2, 38000}, {"近接センサー", 2, 6500},
    {"リレー 24V", 2, 1200},         {"端子台 10P", 2, 900},
    {"エンドミル φ10", 3, 4800},      {"切削油 18L", 3, 9800},
    {"溶接棒 5kg", 3, 3600},          {"研削砥石", 3, 7200},
    {"メッキ 亜鉛 一式", 1, 1500},    {"梱包用木枠", 2, 3500},
};

template <typename T, int N>
constexpr int countOf(const T (&)[N])
{
    return N;
}

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A name taken from a list by index; past the end of the list a running
// number keeps it apart from the earlier ones.
template <typename T, int N>
QString numbered(const T (&list)[N], int index, const char *T::*field)
{
    QString name = u(list[index % N].*field);
    if (index >= N)
        name += QStringLiteral(" %1").arg(index / N + 1);
    return name;
}

QString personName(int index)
{
    const int s = countOf(kSurnames);
    const int g = countOf(kGivenNames);
    return u(kSurnames[index % s]) + QStringLiteral(" ")
        + u(kGivenNames[(index / s + index * 7) % g]);
}

// ---------------------------------------------------------------------------
// Writing

// A prepared insert whose values are bound by position, each as Qt's driver
// binds it: a null value, null text included, as no value.
class Insert
{
public:
    Insert(QSqlDatabase &db, const QString &table, const QStringList &fields)
        : m_db(db.connectionName()), m_table(table), m_count(int(fields.size()))
    {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        try {
            m_query.emplace(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, fields.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                            Statement::Use::Write);
        } catch (const DbError &e) {
            m_prepareError = e.reason();
        }
    }

    bool run(std::initializer_list<QVariant> values, QString *error)
    {
        if (!m_query) {
            *error = QStringLiteral("cannot prepare the insert into %1: %2").arg(m_table, m_prepareError);
            return false;
        }
        Q_ASSERT(int(values.size()) == m_count);
        try {
            int i = 0;
            for (const QVariant &v : values) {
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()))
                    m_query->bindNull(i++);
                else
                    m_query->bind(i++, v);
            }
            m_query->execute();
        } catch (const DbError &e) {
            *error = QStringLiteral("insert into %1 failed: %2").arg(m_table, e.reason());
            return false;
        }
        return true;
    }

private:
    Db m_db;
    std::optional<Statement> m_query;
    QString m_table;
    QString m_prepareError;
    int m_count = 0;
};

QStringList fieldList(const QString &table, std::initializer_list<int> numbers)
{
    QStringList fields;
    for (int n : numbers)
        fields << table + QString::number(n);
    return fields;
}

struct Address {
    QString postal, line1, line2, tel, fax;
};

Address makeAddress(Random &rnd)
{
    const Place &place = kPlaces[rnd.range(0, countOf(kPlaces) - 1)];
    Address a;
    a.postal = QStringLiteral("%1-%2").arg(u(place.postal)).arg(rnd.range(0, 9999), 4, 10, QLatin1Char('0'));
    a.line1 = u(place.city) + u(kTowns[rnd.range(0, countOf(kTowns) - 1)])
        + QStringLiteral("%1-%2-%3").arg(rnd.range(1, 5)).arg(rnd.range(1, 30)).arg(rnd.range(1, 20));
    a.line2 = rnd.chance(30) ? QStringLiteral("第%1工場").arg(rnd.range(1, 3)) : QStringLiteral("");
    // Area code and local number make ten digits together.
    const QString area = u(place.areaCode);
    const int localDigits = 10 - int(area.size()) - 4;
    const int exchange = rnd.range(localDigits == 3 ? 200 : 20, localDigits == 3 ? 999 : 99);
    const int line = rnd.range(1000, 9998);
    a.tel = QStringLiteral("%1-%2-%3").arg(area).arg(exchange).arg(line);
    a.fax = QStringLiteral("%1-%2-%3").arg(area).arg(exchange).arg(line + 1);
    return a;
}

struct Contact {
    QString first, second;
};

Contact makeContact(Random &rnd)
{
    Contact c;
    c.first = u(kDepartments[rnd.range(0, countOf(kDepartments) - 1)]) + QStringLiteral(" ")
        + u(kTitles[rnd.range(0, countOf(kTitles) - 1)]);
    c.second = personName(rnd.range(0, 399)) + QStringLiteral(" 様");
    return c;
}

struct Step {
    int process;       // index into kProcesses
    int overlap;       // smk5
    double hours;      // smk6
};

struct Product {
    int code;
    QString name;
    double cost[10];   // smm3 .. smm12
    QVector<Step> steps;
};

struct Customer {
    int code;
    QString name;
    int staff;
};

class DemoWriter
{
public:
    DemoWriter(QSqlDatabase &db, const DemoCounts &counts, int year, QString *error)
        : m_db(db), m_counts(counts), m_year(year), m_rnd(counts.seed), m_error(error)
    {
    }

    bool run()
    {
        return processes() && calendar() && staff() && customers()
            && suppliers() && accounts() && items() && products() && orders()
            && planDemoOrders(m_db.connectionName(), today(), m_error)
            && postDemoTickets(m_db.connectionName(), today(), m_error) && control();
    }

private:
    bool processes()
    {
        Insert ins(m_db, QStringLiteral("kot"), fieldList(QStringLiteral("kot"), {1, 2, 3, 4, 5, 6}));
        for (const Process &p : kProcesses) {
            if (!ins.run({p.code, u(p.name), p.capacity, p.charge, p.outsourcing, p.chartStep}, m_error))
                return false;
        }
        return true;
    }

    bool calendar()
    {
        Insert ins(m_db, QStringLiteral("cal"), fieldList(QStringLiteral("cal"), {1, 2, 3}));
        for (int y = m_year - 1; y <= m_year + 1; ++y) {
            const QSet<QDate> holidays = publicHolidays(y);
            m_holidays.unite(holidays);
            for (int m = 1; m <= 12; ++m) {
                if (!ins.run({y, m, dayFlags(y, m, holidays)}, m_error))
                    return false;
            }
        }
        return true;
    }

    // The company's settings come last: their slip numbers continue after the
    // highest numbers the other steps have used.
    bool control()
    {
        // 伝票№1 numbers the orders: the serial after the one of the newest
        // order number. 伝票№2 numbers the work ticket slips. The other three
        // are not in use and start at 1.
        qint64 nextOrder = 1;
        qint64 nextSlip = 1;
        if (!highest(QStringLiteral("SELECT MAX(zmm1) % 100000 FROM zmm"), &nextOrder)
            || !highest(QStringLiteral("SELECT MAX(sgf2) FROM sgf"), &nextSlip))
            return false;

        // The whole company can take what its processes can take together;
        // its chart shows about ten cells of a round number of hours.
        double capacity = 0;
        for (const Process &p : kProcesses)
            capacity += p.capacity;
        const double chartStep = std::ceil(capacity / 10.0 / 5.0) * 5.0;

        const int fiscalStart = 4;
        QStringList fields = fieldList(QStringLiteral("ctl"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19,
                                                               20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 39, 40});
        Insert ins(m_db, QStringLiteral("ctl"), fields);
        const QString none = QStringLiteral("00/00/00");
        return ins.run({kOverheadRate, 3000.0, 10.0, 4000.0, chartStep, capacity,
                        nextOrder, nextSlip, 1, 1, 1,
                        none, none, none, none, none,
                        shortDate(QDate(2019, 10, 1)),
                        8.0,
                        8.0, 2.0, 0.0,
                        QStringLiteral("453-0015"), u("株式会社 山田製作所"),
                        u("愛知県名古屋市中村区椿町1-15"), u("山田ビル2F"),
                        QStringLiteral("052-451-2301"), QStringLiteral("052-451-2302"),
                        // the last closing tallied: the end of the fiscal year before the demo's
                        shortDate(QDate(m_year, fiscalStart, 1).addDays(-1)), none, none, none, none,
                        fiscalStart, 20},
                       m_error);
    }

    // *next := the highest number the query finds, plus one (stays as it is
    // when the table holds none).
    bool highest(const QString &sql, qint64 *next)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql)) {
            *m_error = QStringLiteral("%1 failed: %2").arg(sql, q.lastError().text());
            return false;
        }
        if (q.next() && !q.value(0).isNull())
            *next = q.value(0).toLongLong() + 1;
        return true;
    }

    bool staff()
    {
        Insert ins(m_db, QStringLiteral("tan"), fieldList(QStringLiteral("tan"), {1, 2}));
        for (int i = 0; i < m_counts.staff; ++i) {
            m_staffNames << personName(i);
            if (!ins.run({i + 1, m_staffNames.last()}, m_error))
                return false;
        }
        // The first quarter of the staff works in sales.
        m_salesStaff = qMax(1, m_counts.staff / 4);
        return true;
    }

    bool customers()
    {
        Insert ins(m_db, QStringLiteral("tmm"),
                   fieldList(QStringLiteral("tmm"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18}));
        return partners(ins, m_counts.customers, kCustomerTrades, countOf(kCustomerTrades), true);
    }

    bool suppliers()
    {
        Insert ins(m_db, QStringLiteral("sim"),
                   fieldList(QStringLiteral("sim"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
        return partners(ins, m_counts.suppliers, kSupplierTrades, countOf(kSupplierTrades), false);
    }

    // Customers and suppliers share their layout: code, name, kana, short
    // name, postal code, two address lines, telephone, fax, closing day,
    // collection or payment class and day, two contacts of two lines, staff.
    bool partners(Insert &ins, int count, const NamePart *trades, int tradeCount, bool customers)
    {
        const int stems = countOf(kCompanyStems);
        const int combinations = stems * tradeCount;
        for (int i = 0; i < count; ++i) {
            const NamePart &stem = kCompanyStems[i % stems];
            const NamePart &trade = trades[(i / stems + i % stems) % tradeCount];
            QString core = u(stem.kanji) + u(trade.kanji);
            QString kana = u(stem.kana) + u(trade.kana);
            if (i >= combinations) {
                core += QString::number(i / combinations + 1);
                kana += QString::number(i / combinations + 1);
            }
            const QString name = m_rnd.chance(70) ? u("株式会社") + core : core + u("株式会社");
            const Address a = makeAddress(m_rnd);
            const Contact c1 = makeContact(m_rnd);
            const Contact c2 = m_rnd.chance(50) ? makeContact(m_rnd) : Contact{QStringLiteral(""), QStringLiteral("")};
            const int closing = QList<int>{15, 20, 25, 31}.at(m_rnd.range(0, 3));
            const int kind = m_rnd.range(0, 9) < 6 ? 1 : m_rnd.range(0, 2);
            const int day = QList<int>{10, 15, 25, 31}.at(m_rnd.range(0, 3));
            const int staff = customers ? m_rnd.range(1, m_salesStaff) : m_rnd.range(1, m_counts.staff);
            if (!ins.run({i + 1, name, kana, core, a.postal, a.line1, a.line2, a.tel, a.fax,
                          closing, kind, day, c1.first, c1.second, c2.first, c2.second, staff},
                         m_error))
                return false;
            if (customers)
                m_customers.append({i + 1, name, staff});
        }
        return true;
    }

    bool accounts()
    {
        Insert ins(m_db, QStringLiteral("kam"), fieldList(QStringLiteral("kam"), {1, 2, 3}));
        for (int i = 0; i < m_counts.accounts; ++i) {
            const int kind = kAccounts[i % countOf(kAccounts)].kind;
            m_accountKinds.append(kind);
            if (!ins.run({i + 1, numbered(kAccounts, i, &Account::name), kind}, m_error))
                return false;
        }
        return true;
    }

    bool items()
    {
        Insert ins(m_db, QStringLiteral("hnm"), fieldList(QStringLiteral("hnm"), {1, 2, 3, 4, 5}));
        for (int i = 0; i < m_counts.items; ++i) {
            const Item &item = kItems[i % countOf(kItems)];
            // The account is one of the item's class when there is such an account.
            QVector<int> fitting;
            for (int a = 0; a < m_accountKinds.size(); ++a) {
                if (m_accountKinds.at(a) == item.kind)
                    fitting.append(a + 1);
            }
            int account = 0;
            if (!fitting.isEmpty())
                account = fitting.at(m_rnd.range(0, int(fitting.size()) - 1));
            else if (m_counts.accounts > 0)
                account = m_rnd.range(1, m_counts.accounts);
            const int supplier = m_counts.suppliers > 0 ? m_rnd.range(1, m_counts.suppliers) : 0;
            if (!ins.run({i + 1, numbered(kItems, i, &Item::name), item.price, supplier, account}, m_error))
                return false;
        }
        return true;
    }

    bool products()
    {
        Insert head(m_db, QStringLiteral("smm"),
                    fieldList(QStringLiteral("smm"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        Insert route(m_db, QStringLiteral("smk"),
                     fieldList(QStringLiteral("smk"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        const int kinds = countOf(kProductKinds);
        for (int i = 0; i < m_counts.products; ++i) {
            Product p;
            p.code = i + 1;
            const ProductKind &kind = kProductKinds[i % kinds];
            p.name = QStringLiteral("%1 %2-%3").arg(u(kind.name), u(kind.model))
                         .arg(100 + 10 * (i / kinds) + 5 * m_rnd.range(0, 1));

            // The routing is the one of the product's kind.
            double labour = 0;
            bool outside = false;
            for (int code : kind.routing) {
                if (code == 0)
                    break;
                const int k = int(p.steps.size());
                Step s;
                s.process = processIndex(code);
                s.overlap = (k > 0 && m_rnd.chance(15)) ? 50 : 100;
                s.hours = m_rnd.chance(50) ? m_rnd.range(5, 40) / 10.0 : m_rnd.range(50, 400) / 100.0;
                labour += s.hours * kProcesses[s.process].charge;
                outside = outside || kProcesses[s.process].outside;
                p.steps.append(s);
            }

            double *c = p.cost;
            c[0] = m_rnd.range(5, 200) * 100.0;                          // material
            c[1] = m_rnd.chance(60) ? m_rnd.range(1, 80) * 100.0 : 0.0;  // purchased parts
            c[2] = outside ? m_rnd.range(5, 50) * 100.0 : 0.0;           // outsourcing
            c[3] = m_rnd.range(1, 20) * 50.0;                            // expenses
            c[4] = amount(labour);                                       // labour
            c[5] = amount(c[0] + c[1] + c[2] + c[3] + c[4]);             // subtotal
            c[6] = std::floor(kOverheadRate / 100.0 * c[5]);             // overhead
            c[7] = amount(c[5] + c[6]);                                  // total cost
            c[8] = std::ceil(c[7] * (110 + m_rnd.range(0, 30)) / 100.0 / 100.0) * 100.0; // unit price
            c[9] = std::floor((1.0 - c[7] / c[8]) * 100.0);              // profit rate

            if (!head.run({p.code, p.name, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]}, m_error))
                return false;
            for (int k = 0; k < p.steps.size(); ++k) {
                const Step &s = p.steps.at(k);
                const Process &proc = kProcesses[s.process];
                const bool first = k == 0;
                const int predecessor = first ? 0 : kProcesses[p.steps.at(k - 1).process].code;
                const QString predecessorName = first ? u("初期工程") : u(kProcesses[p.steps.at(k - 1).process].name);
                if (!route.run({p.code, k + 1, proc.code, predecessor, s.overlap, s.hours, proc.charge,
                                u(proc.name), predecessorName, first ? 0 : 10 * k},
                               m_error))
                    return false;
            }
            m_products.append(p);
        }
        return true;
    }

    bool orders()
    {
        // Fields of a new order as order entry writes them; the planned and
        // actual fields keep their defaults.
        Insert head(m_db, QStringLiteral("zmm"),
                    fieldList(QStringLiteral("zmm"), {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 16, 17, 18, 19,
                                                      20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
        Insert line(m_db, QStringLiteral("zdl"),
                    fieldList(QStringLiteral("zdl"), {1, 2, 3, 6, 10, 11, 12, 13, 14, 15, 16}));

        // The orders stand around today (moved into the demo's year): most of
        // them are due in the previous, the current and the next two months,
        // a few earlier. Those due more than two weeks before today are
        // finished but for a few late ones, those due in the days just before
        // today often are; the earliest always is. Orders due far ahead came
        // in over the last weeks.
        const QDate today = this->today();
        const QDate windowStart = QDate(today.year(), today.month(), 1).addMonths(-1);
        const QDate windowEnd = QDate(today.year(), today.month(), 1).addMonths(3).addDays(-1);
        const int windowDays = int(windowStart.daysTo(windowEnd));

        struct Planned {
            QDate ordered, customerDue, makeDue;
            bool finished;
            bool withLines;
            int product, customer, quantity;
        };
        QVector<Planned> planned;
        for (int i = 0; i < m_counts.orders; ++i) {
            Planned o;
            // a few earlier ones, and more of them due in the next weeks,
            // whose work fills the current month
            QDate due = windowStart.addDays(m_rnd.range(0, windowDays));
            if (m_rnd.chance(10))
                due = windowStart.addDays(-m_rnd.range(1, 60));
            else if (m_rnd.chance(35))
                due = today.addDays(m_rnd.range(7, 60));
            o.makeDue = workingDay(due, -1);
            o.customerDue = workingDay(o.makeDue.addDays(m_rnd.range(2, 7)), 1);
            const QDate ordered = o.makeDue.addDays(-m_rnd.range(20, 60));
            o.ordered = workingDay(ordered <= today ? ordered : today.addDays(-m_rnd.range(0, 30)), -1);
            if (o.makeDue < today.addDays(-LateDays))
                o.finished = !m_rnd.chance(4);
            else
                o.finished = o.makeDue < today.addDays(-3) && m_rnd.chance(60);
            o.withLines = m_rnd.chance(90);
            o.product = m_rnd.range(0, int(m_products.size()) - 1);
            o.customer = m_rnd.range(0, int(m_customers.size()) - 1);
            // small lots mostly, now and then a larger one: together about
            // what the shop's processes can take in a day
            o.quantity = m_rnd.chance(75) ? m_rnd.range(1, 4) : m_rnd.range(5, 12);
            planned.append(o);
        }
        // numbered in the order they came in, each year from serial 1
        std::stable_sort(planned.begin(), planned.end(),
                         [](const Planned &a, const Planned &b) { return a.ordered < b.ordered; });
        if (!planned.isEmpty()) {
            auto earliest = std::min_element(planned.begin(), planned.end(),
                                             [](const Planned &a, const Planned &b) { return a.makeDue < b.makeDue; });
            earliest->finished = true;
        }
        // An open order without process lines yet is one just received; a
        // closed one was planned and worked through its lines.
        for (Planned &o : planned)
            o.withLines = o.withLines || o.finished || o.ordered < today.addDays(-4);

        QHash<int, int> serials;
        for (const Planned &o : planned) {
            const int prefix = o.ordered.year() % 100;
            const int serial = ++serials[prefix];
            const int number = prefix * 100000 + serial;
            const Product &p = m_products.at(o.product);
            const Customer &customer = m_customers.at(o.customer);
            const QString staffName = m_staffNames.at(customer.staff - 1);
            // a finished order was completed on its manufacturing due date or
            // a few days before it; its plan and the work that closed it
            // follow (planDemoOrders, postDemoTickets)
            const QVariant completed =
                o.finished ? QVariant(isoDate(workingDay(o.makeDue.addDays(-m_rnd.range(0, 3)), -1))) : nullText();

            const int quantity = o.quantity;
            const qint64 price = whole(p.cost[8]);
            const double *c = p.cost;
            if (!head.run({number, prefix, serial, p.name, isoDate(o.customerDue), completed, isoDate(o.ordered),
                           customer.code, QStringLiteral(" ") + customer.name,
                           customer.staff, QStringLiteral(" ") + staffName,
                           quantity, price, price * quantity, p.code,
                           amount(c[0] * quantity), amount(c[1] * quantity), amount(c[2] * quantity),
                           amount(c[3] * quantity), amount(c[4] * quantity), amount(c[5] * quantity),
                           amount(c[6] * quantity), amount(c[7] * quantity), c[8], c[9],
                           isoDate(o.makeDue)},
                          m_error))
                return false;
            if (!o.withLines)
                continue; // left for scheduling to give its lines

            for (int k = 0; k < p.steps.size(); ++k) {
                const Step &s = p.steps.at(k);
                const Process &proc = kProcesses[s.process];
                const bool first = k == 0;
                const int predecessor = first ? 0 : kProcesses[p.steps.at(k - 1).process].code;
                const QString predecessorName = first ? u("初期工程") : u(kProcesses[p.steps.at(k - 1).process].name);
                if (!line.run({number, k, proc.code, amount(quantity * whole(s.hours)), u(proc.name), predecessor,
                               s.overlap, whole(s.hours), whole(proc.charge), predecessorName,
                               first ? 0 : 10 * k},
                              m_error))
                    return false;
            }
        }
        return true;
    }

    // The demo's "today": the clock's day moved into the demo's year.
    QDate today() const
    {
        const QDate clock = Clock::today();
        return QDate(m_year, clock.month(), qMin(clock.day(), QDate(m_year, clock.month(), 1).daysInMonth()));
    }

    // The first working day from d on, walking forward (step 1) or back (-1).
    QDate workingDay(QDate d, int step) const
    {
        while (isOffDay(d, m_holidays))
            d = d.addDays(step);
        return d;
    }

    QSqlDatabase &m_db;
    const DemoCounts &m_counts;
    int m_year;
    Random m_rnd;
    QString *m_error;

    QSet<QDate> m_holidays; // public holidays of the calendar's three years
    QStringList m_staffNames;
    int m_salesStaff = 1;
    QVector<Customer> m_customers;
    QVector<int> m_accountKinds;
    QVector<Product> m_products;
};

QString checkCounts(const DemoCounts &c, int year)
{
    struct Limit {
        const char *name;
        int value, lo, hi;
    };
    const Limit limits[] = {
        {"customers", c.customers, 1, 99999}, {"suppliers", c.suppliers, 0, 99999},
        {"staff", c.staff, 1, 999},           {"accounts", c.accounts, 0, 9999},
        {"items", c.items, 0, 9999},          {"products", c.products, 1, 9999},
        {"orders", c.orders, 0, 99999},       {"year", year, 2008, 2098},
    };
    for (const Limit &l : limits) {
        if (l.value < l.lo || l.value > l.hi)
            return QStringLiteral("%1 must be from %2 to %3, not %4")
                .arg(QLatin1String(l.name)).arg(l.lo).arg(l.hi).arg(l.value);
    }
    return QString();
}

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("demo-fill-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

bool fillDemo(const QString &path, const DemoCounts &counts, QString *error)
{
    QString localError;
    QString &err = error ? *error : localError;

    const int year = counts.year == 0 ? Clock::today().year() : counts.year;
    err = checkCounts(counts, year);
    if (!err.isEmpty())
        return false;
    if (!QFileInfo(path).isFile()) {
        err = QStringLiteral("%1 is no database file").arg(path);
        return false;
    }

    const QString connection = nextConnectionName();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            err = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
        } else {
            ok = true;
            {
                QSqlQuery query(db);
                for (const QString &table : Schema::tableNames()) {
                    if (!query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table))) {
                        err = QStringLiteral("%1 lacks table %2: %3")
                                  .arg(path, table, query.lastError().text());
                        ok = false;
                        break;
                    }
                    if (query.next()) {
                        err = QStringLiteral("%1 is not empty: table %2 holds rows").arg(path, table);
                        ok = false;
                        break;
                    }
                }
            }
            if (ok) {
                ok = inOneTransaction(db, err, [&] {
                    DemoWriter writer(db, counts, year, &err);
                    return writer.run();
                });
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

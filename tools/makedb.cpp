// makedb: creates a new database file of the suite and can fill it with
// demonstration data.

#include "clock.h"
#include "demodata.h"
#include "loadplan.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Printed to stdout for --help and to stderr after every usage error.
const char kUsage[] =
    "usage: makedb [--demo] [--orders N] [--products N] [--customers N] [--staff N]\n"
    "              [--year YYYY] [--seed N] PATH\n"
    "Creates the database file PATH with the tables of the suite; PATH must not exist.\n"
    "  --demo          fill the new database with demonstration data\n"
    "  --orders N      orders to make (default 150)\n"
    "  --products N    products with routing (default 15)\n"
    "  --customers N   customers (default 12)\n"
    "  --staff N       staff members (default 30)\n"
    "  --year YYYY     year of the orders, 2008 to 2098 (default: the current year)\n"
    "  --seed N        seed of the random data (default 1)\n"
    "  --load-plan     then give every order 15 open lines planned around the current\n"
    "                  month (a database for load tests of the workload chart)\n"
    "The count, year and seed options need --demo.\n";

// Exit code 2 marks bad arguments; main uses 1 for failures after the arguments were accepted and
// 0 for success or help.
int badUsage(const QString &why)
{
    QTextStream err(stderr);
    err << "makedb: " << why << "\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    bool demo = false;
    // Set by any count, year, seed or --load-plan option, so they can be rejected without --demo
    // wherever --demo appears.
    bool demoOptions = false;
    bool loadPlan = false;
    DemoCounts counts;
    QString path;

    struct NumberOption {
        const char *name;
        int *target;
    };
    // Each entry points at the DemoCounts field its option sets, so one loop parses them all;
    // suppliers, accounts and items keep their defaults.
    const NumberOption numberOptions[] = {
        {"--orders", &counts.orders},       {"--products", &counts.products},
        {"--customers", &counts.customers}, {"--staff", &counts.staff},
        {"--year", &counts.year},
    };

    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Help ends the run with code 0 as soon as it is reached; arguments after it are never
        // checked.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            fputs(kUsage, stdout);
            return 0;
        }
        if (arg == QLatin1String("--demo")) {
            demo = true;
            continue;
        }
        if (arg == QLatin1String("--load-plan")) {
            loadPlan = true;
            demoOptions = true;
            continue;
        }
        bool matched = false;
        for (const NumberOption &option : numberOptions) {
            if (arg != QLatin1String(option.name))
                continue;
            matched = true;
            // The next argument is always taken as the value, so "--orders --demo" fails as not a
            // number instead of enabling the demo.
            if (i + 1 >= args.size())
                return badUsage(QStringLiteral("%1 needs a number").arg(arg));
            bool ok = false;
            // toUInt rejects text and signs such as -5, and values above 1000000 are refused. Zero
            // passes, which for --year means the current year.
            const uint value = args.at(++i).toUInt(&ok);
            if (!ok || value > 1000000)
                return badUsage(QStringLiteral("%1 needs a number, not %2").arg(arg, args.at(i)));
            *option.target = int(value);
        }
        // Handled separately because the seed takes the full unsigned 32-bit range with no upper
        // limit and is stored as a quint32.
        if (!matched && arg == QLatin1String("--seed")) {
            matched = true;
            if (i + 1 >= args.size())
                return badUsage(QStringLiteral("--seed needs a number"));
            bool ok = false;
            counts.seed = args.at(++i).toUInt(&ok);
            if (!ok)
                return badUsage(QStringLiteral("--seed needs a number, not %1").arg(args.at(i)));
        }
        if (matched) {
            demoOptions = true;
            continue;
        }
        // Any other argument starting with '-' is unknown; anything else is the single PATH, which
        // may come before or after the options.
        if (arg.startsWith(QLatin1Char('-')))
            return badUsage(QStringLiteral("unknown option %1").arg(arg));
        if (!path.isEmpty())
            return badUsage(QStringLiteral("only one PATH may be given"));
        path = arg;
    }
    if (path.isEmpty())
        return badUsage(QStringLiteral("no PATH given"));
    // Checked after the loop so that --demo may follow the options it enables.
    if (demoOptions && !demo)
        return badUsage(QStringLiteral("the count, year and seed options need --demo"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    if (!Schema::createDatabase(path, &error)) {
        err << "makedb: " << error << "\n";
        return 1;
    }
    // Without --demo the file keeps its empty tables; --load-plan cannot reach this point because
    // it needs --demo.
    if (!demo) {
        out << "makedb: created " << path << " with " << Schema::tableNames().size()
            << " empty tables\n";
        return 0;
    }
    // The load plan runs only after fillDemo succeeds, as a second transaction using the same seed
    // and Clock's today; whichever call fails leaves its message in error.
    if (!fillDemo(path, counts, &error)
        || (loadPlan && !planForLoad(path, Clock::today(), counts.seed, &error))) {
        // The new file is of no use half made: remove it.
        QFile::remove(path);
        // SQLite may leave write-ahead-log and shared-memory files beside the database, so they
        // are removed as well.
        QFile::remove(path + QLatin1String("-wal"));
        QFile::remove(path + QLatin1String("-shm"));
        err << "makedb: " << error << "\n";
        return 1;
    }
    // Resolves year 0 to the current year, as DemoCounts defines, so the message names a real
    // year; a year Y is reported with a calendar from Y-1 to Y+1.
    const int year = counts.year == 0 ? Clock::today().year() : counts.year;
    out << "makedb: created " << path << " with demo data of " << year << ": " << counts.orders
        << " orders, " << counts.products << " products, " << counts.customers << " customers, "
        << counts.suppliers << " suppliers, " << counts.staff << " staff, " << counts.accounts
        << " accounts, " << counts.items << " items, calendar " << year - 1 << "-" << year + 1
        << " (seed " << counts.seed << ")\n";
    return 0;
}

// Reading a desk order list reply into GetInfo records, against two baselines on the same bytes:
// QJsonDocument::fromJson alone, and a floor scanner that turns every value of every order into a
// QString with no checks and no key look-up (the least work that yields the records' texts).
// Every timing includes freeing what was made. Goals for 50,000 orders: reading costs at most
// 0.5 times the bare parse and at most 1.3 times the floor, the first reading in a fresh process
// at most 2 times a warm one, and the peak memory above the reply at most 1.2 times its size.
//
//   bench_orderlist             timings for 1,000, 10,000 and 50,000 orders (repeated, randomly
//                               interleaved; minimum and median), then the ratios
//   bench_orderlist --first     the first reading in fresh processes against a warm one
//   bench_orderlist --memory    peak memory of reading 50,000 orders, each way in a fresh process

#include "OrderReplyGenerator.h"

#include "service/OrderListReply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLargeList = 50000;

// A reply as Http hands it over: the body with some free capacity after it, as a buffer
// reserved from Content-Length has.
QByteArray asReceived(const QByteArray& bytes) {
    QByteArray body;
    body.reserve(bytes.size() + 64);
    body.append(bytes);
    return body;
}

const QByteArray& reply(int count) {
    static std::map<int, QByteArray> cache;
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, asReceived(makeDeskListReply(count))).first;
    return it->second;
}

HttpResponse okResponse(const QByteArray& body) {
    HttpResponse response;
    response.status = 200;
    response.body = body;
    return response;
}

// The floor: every value of every order as a QString, found by the punctuation alone.
qsizetype floorScan(const QByteArray& bytes) {
    QList<QString> values;
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    bool value = false;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            const char* start = ++p;
            while (*p != '"')
                p += *p == '\\' ? 2 : 1;
            if (value)
                values.append(QString::fromUtf8(start, p - start));
            value = false;
            ++p;
        } else if (c == ':') {
            value = true;
            ++p;
        } else if (value && c != ' ' && c != '{' && c != '[') {
            const char* start = p;
            while (*p != ',' && *p != '}' && *p != ']')
                ++p;
            values.append(QString::fromLatin1(start, p - start));
            value = false;
        } else {
            value = value && c == ' ';
            ++p;
        }
    }
    return values.size();
}

qsizetype bareParse(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return doc.object().value(QStringLiteral("infoData")).toArray().size();
}

qsizetype readRecords(const QByteArray& bytes) {
    const Result<QList<GetInfo>> orders = readOrderListReply(okResponse(bytes));
    return orders.ok() ? orders.value().size() : -1;
}

// Each round makes its result and frees it again: both are part of the cost of a reading.
void BM_Floor(benchmark::State& state) {
    const QByteArray& bytes = reply(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(floorScan(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BareParse(benchmark::State& state) {
    const QByteArray& bytes = reply(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadRecords(benchmark::State& state) {
    const int count = int(state.range(0));
    const QByteArray& bytes = reply(count);
    for (auto _ : state) {
        if (readRecords(bytes) != count) {
            state.SkipWithError("reply not read");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

double minimum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

#define DD_SIZES ->Arg(1000)->Arg(10000)->Arg(kLargeList)->Unit(benchmark::kMillisecond)
#define DD_STATS ->ComputeStatistics("min", minimum)
BENCHMARK(BM_Floor) DD_SIZES DD_STATS;
BENCHMARK(BM_BareParse) DD_SIZES DD_STATS;
BENCHMARK(BM_ReadRecords) DD_SIZES DD_STATS;

// The console report, plus the minimum and median of each benchmark kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that the figures can be piped into a file.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate)
                continue;
            const Key key{run.run_name.function_name, std::atoi(run.run_name.args.c_str())};
            if (run.aggregate_name == "min")
                m_min[key] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median")
                m_median[key] = run.GetAdjustedRealTime();
        }
    }

    void printRatios() const {
        std::printf("\nmedian (min) in ms; ratios of the medians\n");
        std::printf("%8s  %17s  %17s  %17s  %13s  %13s\n", "orders", "floor", "bare parse",
                    "records", "/parse <=0.5", "/floor <=1.3");
        for (int orders : {1000, 10000, kLargeList}) {
            const Key floor{"BM_Floor", orders}, parse{"BM_BareParse", orders},
                read{"BM_ReadRecords", orders};
            if (!m_median.count(floor) || !m_median.count(parse) || !m_median.count(read))
                continue;
            const double toParse = m_median.at(read) / m_median.at(parse);
            const double toFloor = m_median.at(read) / m_median.at(floor);
            std::printf(
                "%8d  %8.2f (%6.2f)  %8.2f (%6.2f)  %8.2f (%6.2f)  %6.2f %-6s  %6.2f %-6s\n",
                orders, m_median.at(floor), m_min.at(floor), m_median.at(parse), m_min.at(parse),
                m_median.at(read), m_min.at(read), toParse, toParse <= 0.5 ? "met" : "MISSED",
                toFloor, toFloor <= 1.3 ? "met" : "MISSED");
        }
    }

    double medianMs(const char* name, int orders) const {
        const auto it = m_median.find({name, orders});
        return it == m_median.end() ? 0 : it->second;
    }

private:
    using Key = std::pair<std::string, int>;
    std::map<Key, double> m_min;
    std::map<Key, double> m_median;
};

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return asReceived(file.readAll());
}

qsizetype readOneWay(const QString& mode, const QByteArray& bytes) {
    if (mode == QLatin1String("records"))
        return readRecords(bytes);
    if (mode == QLatin1String("floor"))
        return floorScan(bytes);
    return bareParse(bytes);
}

// Child process: load the reply from `path`, read it one way, and report the peak resident
// memory that the reading added on top of the loaded reply. The result is kept until the peak is
// taken.
int measureMemory(const QString& mode, const QString& path) {
    const QByteArray bytes = load(path);
    const long loadedKb = maxRssKb();
    const double replyMb = bytes.size() / 1048576.0;
    qsizetype rows = 0;
    long peakKb = 0;
    if (mode == QLatin1String("records")) {
        const Result<QList<GetInfo>> orders = readOrderListReply(okResponse(bytes));
        rows = orders.ok() ? orders.value().size() : -1;
        peakKb = maxRssKb();
    } else if (mode == QLatin1String("floor")) {
        rows = floorScan(bytes);
        peakKb = maxRssKb();
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        rows = doc.object().value(QStringLiteral("infoData")).toArray().size();
        peakKb = maxRssKb();
    }
    const double peakMb = (peakKb - loadedKb) / 1024.0;
    std::printf("%-10s %8lld values/orders, reply %6.1f MB: peak %6.1f MB above the reply = "
                "%4.2fx its size\n",
                qPrintable(mode), static_cast<long long>(rows), replyMb, peakMb, peakMb / replyMb);
    return 0;
}

// Child process: the time of the first reading in this process, in ms.
int measureFirst(const QString& mode, const QString& path) {
    const QByteArray bytes = load(path);
    QElapsedTimer timer;
    timer.start();
    const qsizetype rows = readOneWay(mode, bytes);
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f %lld\n", ms, static_cast<long long>(rows));
    return 0;
}

int runInChildren(const char* what) {
    QTemporaryFile file;
    if (!file.open())
        return 2;
    file.write(makeDeskListReply(kLargeList));
    file.flush();
    const QString program = QCoreApplication::applicationFilePath();
    if (qstrcmp(what, "--memory") == 0) {
        std::printf("Peak memory, each measured in a fresh process (getrusage maxrss):\n");
        std::fflush(stdout);
        int rc = 0;
        for (const char* mode : {"parse", "floor", "records"})
            rc |= QProcess::execute(program, {QStringLiteral("--measure-memory"),
                                              QLatin1String(mode), file.fileName()});
        std::printf("goal: reading into records peaks at most 1.2x the reply's size above it\n");
        return rc;
    }
    // The first reading in fresh processes, against the same reading warmed up in this one.
    std::vector<double> first;
    for (int i = 0; i < 7; ++i) {
        QProcess child;
        child.start(program, {QStringLiteral("--measure-first"), QStringLiteral("records"),
                              file.fileName()});
        child.waitForFinished(-1);
        first.push_back(child.readAllStandardOutput().split(' ').value(0).toDouble());
    }
    const QByteArray bytes = load(file.fileName());
    std::vector<double> warm;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(readRecords(bytes));
        warm.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(first.begin(), first.end());
    std::sort(warm.begin(), warm.end());
    const double ratio = first[first.size() / 2] / warm[warm.size() / 2];
    std::printf("50,000 orders, median (min) of 7 fresh processes: first reading %.1f (%.1f) ms; "
                "warm %.1f (%.1f) ms; ratio %.2f (goal <= 2: %s)\n",
                first[first.size() / 2], first.front(), warm[warm.size() / 2], warm.front(), ratio,
                ratio <= 2 ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Timestamps are shown in Korean time, as on the office machines.
    qputenv("TZ", "Asia/Seoul");
    tzset();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--measure-memory"))
        return measureMemory(args.at(2), args.at(3));
    if (args.size() == 4 && args.at(1) == QLatin1String("--measure-first"))
        return measureFirst(args.at(2), args.at(3));
    if (args.contains(QStringLiteral("--memory")))
        return runInChildren("--memory");
    if (args.contains(QStringLiteral("--first")))
        return runInChildren("--first");

    // Steady figures: every benchmark repeated, the repetitions of all of them shuffled so that
    // a slow moment of the machine does not fall on one reading only, and the minimum and median
    // reported. Options given on the command line come after these and win.
    std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {interleave, repetitions, aggregates});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

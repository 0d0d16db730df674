// Reading a desk order list reply into GetInfo records, against parsing the same bytes with
// QJsonDocument::fromJson alone. Goals: reading costs at most 1.5 times the bare parse, and the
// peak memory for 50,000 orders stays under 4 times the reply's size.
//
//   bench_orderlist            timings for 1,000, 10,000 and 50,000 orders, then the ratios
//   bench_orderlist --memory   peak memory of reading 50,000 orders, each way in a fresh process

#include "OrderReplyGenerator.h"

#include "service/OrderListReply.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kMemoryOrders = 50000;

const QByteArray& reply(int count) {
    static std::map<int, QByteArray> cache;
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, makeDeskListReply(count)).first;
    return it->second;
}

HttpResponse okResponse(const QByteArray& body) {
    HttpResponse response;
    response.status = 200;
    response.body = body;
    return response;
}

// Both measure producing their result; releasing it (one document, or the records and their
// texts) happens outside the measured time.
void BM_BareParse(benchmark::State& state) {
    const QByteArray& bytes = reply(int(state.range(0)));
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        doc = QJsonDocument();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadRecords(benchmark::State& state) {
    const int count = int(state.range(0));
    const HttpResponse response = okResponse(reply(count));
    for (auto _ : state) {
        Result<QList<GetInfo>> orders = readOrderListReply(response);
        if (!orders.ok() || orders.value().size() != count) {
            state.SkipWithError(qPrintable(QStringLiteral("reply not read: ") + orders.error()));
            break;
        }
        benchmark::DoNotOptimize(orders);
        state.PauseTiming();
        orders = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * response.body.size());
}

BENCHMARK(BM_BareParse)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecords)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The console report, plus the mean time of each run kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that the figures can be piped into a file.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the size; otherwise the one run.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
                continue;
            const Key key{run.run_name.function_name, std::atoi(run.run_name.args.c_str())};
            if (median || !m_median.count(key))
                m_ms[key] = run.GetAdjustedRealTime(); // in the run's unit: ms
            if (median)
                m_median.insert(key);
        }
    }

    void printRatios() const {
        std::printf("\n%8s  %13s  %13s  %6s  %s\n", "orders", "bare parse", "reading", "ratio",
                    "goal <= 1.5");
        for (int orders : {1000, 10000, 50000}) {
            const auto parse = m_ms.find({"BM_BareParse", orders});
            const auto read = m_ms.find({"BM_ReadRecords", orders});
            if (parse == m_ms.end() || read == m_ms.end())
                continue;
            const double ratio = read->second / parse->second;
            std::printf("%8d  %10.2f ms  %10.2f ms  %6.2f  %s\n", orders, parse->second,
                        read->second, ratio, ratio <= 1.5 ? "met" : "MISSED");
        }
    }

private:
    using Key = std::pair<std::string, int>;
    std::map<Key, double> m_ms;
    std::set<Key> m_median;
};

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Resident memory now, from /proc (getrusage only gives the peak).
long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Child process: load the reply from `path`, then read it one way, and report the peak resident
// memory that the reading added on top of the loaded reply, and what it keeps afterwards.
int measureMemory(const QString& mode, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.readAll();
    file.close();
    const long loadedKb = maxRssKb();
    const long residentBeforeKb = residentKb();
    const double replyMb = bytes.size() / 1048576.0;

    qsizetype rows = 0;
    long peakKb = 0;
    long keptKb = 0;
    if (mode == QLatin1String("read")) {
        const Result<QList<GetInfo>> orders = readOrderListReply(okResponse(bytes));
        rows = orders.value().size();
        peakKb = maxRssKb();
        keptKb = residentKb() - residentBeforeKb;
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        rows = doc.object().value(QStringLiteral("infoData")).toArray().size();
        peakKb = maxRssKb();
        keptKb = residentKb() - residentBeforeKb;
    }
    const double peakMb = (peakKb - loadedKb) / 1024.0;
    std::printf("%-10s %6lld orders, reply %6.1f MB: peak %6.1f MB above the reply = %4.2fx "
                "(%4.2fx counting the reply), %6.1f MB held afterwards\n",
                mode == QLatin1String("read") ? "records" : "bare parse",
                static_cast<long long>(rows), replyMb, peakMb, peakMb / replyMb,
                peakMb / replyMb + 1.0, keptKb / 1024.0);
    return 0;
}

int runMemoryComparison() {
    QTemporaryFile file;
    if (!file.open())
        return 2;
    file.write(makeDeskListReply(kMemoryOrders));
    file.flush();
    std::printf("Peak memory, each measured in a fresh process (getrusage maxrss):\n");
    std::fflush(stdout);
    int rc = 0;
    for (const char* mode : {"parse", "read"})
        rc |= QProcess::execute(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--measure-memory"), QLatin1String(mode), file.fileName()});
    std::printf("goal: reading into records peaks under 4x the reply's size\n");
    return rc;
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
    if (args.contains(QStringLiteral("--memory")))
        return runMemoryComparison();

    // Each reading runs many rounds. Let the allocator keep what it was given, so that both are
    // measured in the same steady state: otherwise whichever frees many small blocks hands its
    // pages back to the system after each round and pays page faults for them in the next.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

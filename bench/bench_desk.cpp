// The dispatch desk's refresh against the bare QJsonDocument::fromJson of the same reply.
// Goals: a refresh of 10,000 and of 50,000 orders (the reply read into records, the rows rebuilt,
// the model reset and the selected order found again) at most 2 times the bare parse; a search
// over 50,000 orders at most 0.2 times it; the grid's first screen touches only the rows it
// shows; the desk holding 50,000 orders peaks under 4 times the reply's size.
//
//   bench_desk            timings, then the ratios
//   bench_desk --screen   rows the grid asks for while it paints its first screen of 50,000
//   bench_desk --memory   peak memory of a refresh of 50,000 orders, in a fresh process

#include "OrderReplyGenerator.h"

#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "service/OrderListReply.h"
#include "view/GridView.h"

#include <QApplication>
#include <QFile>
#include <QIdentityProxyModel>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace {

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

// A desk as the page holds it: the controller with an order selected in the middle of the list.
GetInfoListController& desk(int count) {
    static std::map<int, std::unique_ptr<GetInfoListController>> desks;
    auto& held = desks[count];
    if (!held) {
        held = std::make_unique<GetInfoListController>();
        held->applyFetchedList(readOrderListReply(okResponse(reply(count))).value(), false);
        held->selectedInfo.set(*held->getInfoForSelectedRow(count / 2));
    }
    return *held;
}

void BM_BareParse(benchmark::State& state) {
    const QByteArray& bytes = reply(int(state.range(0)));
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
}

void BM_DeskRefresh(benchmark::State& state) {
    const int count = int(state.range(0));
    const HttpResponse response = okResponse(reply(count));
    GetInfoListController& list = desk(count);
    for (auto _ : state) {
        Result<QList<GetInfo>> orders = readOrderListReply(response);
        list.applyFetchedList(std::move(orders.value()), false);
        if (list.dataGridController.selectedIndex() != count / 2) {
            state.SkipWithError("the selected order was not found again");
            break;
        }
    }
}

void BM_Search(benchmark::State& state) {
    GetInfoListController& list = desk(int(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        // A term that most orders lack, as a dispatcher types a car number or a name.
        list.searchGetInfo(++round % 2 ? QStringLiteral("34가") : QStringLiteral("강남구"), false);
        benchmark::DoNotOptimize(list.filteredInfoList.size());
    }
    list.searchGetInfo(QString(), false);
}

BENCHMARK(BM_BareParse)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeskRefresh)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(50000)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_ms[{run.run_name.function_name, std::atoi(run.run_name.args.c_str())}] =
                    run.GetAdjustedRealTime();
    }
    void printRatios() const {
        const auto ms = [this](const char* name, int n) {
            const auto it = m_ms.find({name, n});
            return it == m_ms.end() ? 0.0 : it->second;
        };
        for (int n : {10000, 50000}) {
            const double ratio = ms("BM_DeskRefresh", n) / ms("BM_BareParse", n);
            std::printf("refresh of %d orders / bare parse: %.2f (goal <= 2) %s\n", n, ratio,
                        ratio <= 2 ? "met" : "MISSED");
        }
        const double search = ms("BM_Search", 50000) / ms("BM_BareParse", 50000);
        std::printf("search over 50000 orders / bare parse: %.3f (goal <= 0.2) %s\n", search,
                    search <= 0.2 ? "met" : "MISSED");
    }

private:
    std::map<std::pair<std::string, int>, double> m_ms;
};

// Counts the rows the view asks the model about.
class RowCounter : public QIdentityProxyModel {
public:
    mutable QSet<int> rows;
    QVariant data(const QModelIndex& index, int role) const override {
        rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
};

int firstScreen() {
    GetInfoListController& list = desk(50000);
    GridView grid(&list.employeeDataSource());
    grid.enableSorting(GetInfoListController::sortableColumns());
    RowCounter counter;
    counter.setSourceModel(grid.proxy());
    grid.QTableView::setModel(&counter);
    grid.verticalHeader()->setDefaultSectionSize(40);
    grid.resize(1500, 800);
    grid.grab();
    std::printf("first screen of 50000 orders: the grid asked for %lld rows\n",
                static_cast<long long>(counter.rows.size()));
    return counter.rows.size() < 100 ? 0 : 1;
}

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int measureMemory(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    QByteArray bytes = file.readAll();
    const double replyMb = bytes.size() / 1048576.0;
    const long before = maxRssKb();
    GetInfoListController list;
    {
        Result<QList<GetInfo>> orders = readOrderListReply(okResponse(std::exchange(bytes, {})));
        list.applyFetchedList(std::move(orders.value()), false);
    }
    list.searchGetInfo(QStringLiteral("강남구"), false);
    const double peakMb = (maxRssKb() - before) / 1024.0;
    std::printf("desk of %lld orders, reply %.1f MB: peak %.1f MB above the loaded reply "
                "= %.2f times the reply (goal < 4)\n",
                static_cast<long long>(list.infoList.size()), replyMb, peakMb, peakMb / replyMb);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The bench never reads or writes the user's own preferences.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("dd-bench"));
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--measure-memory"))
        return measureMemory(args.at(2));
    if (args.contains(QStringLiteral("--memory"))) {
        QTemporaryFile file;
        if (!file.open())
            return 2;
        file.write(makeDeskListReply(50000));
        file.flush();
        return QProcess::execute(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--measure-memory"), file.fileName()});
    }
    if (args.contains(QStringLiteral("--screen")))
        return firstScreen();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

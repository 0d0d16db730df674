// The dispatch desk's refresh against the bare QJsonDocument::fromJson of the same reply.
// Goals: a refresh of 10,000 and of 50,000 orders (the reply read into records, the rows rebuilt,
// the model reset and the selected order found again) at most 2 times the bare parse; a search
// over 50,000 orders at most 0.2 times it; the grid's first screen touches only the rows it
// shows; the desk holding 50,000 orders peaks under 4 times the reply's size.
//
//   bench_desk [rounds]   timings in a plain loop (every way warmed, then the rounds interleaved;
//                         minimum and median), then the ratios
//   bench_desk --screen   rows the grid asks for while it paints its first screen of 50,000
//   bench_desk --memory   peak memory of a refresh of 50,000 orders, in a fresh process

#include "BuildPaths.h"
#include "Interleaved.h"
#include "OrderReplyGenerator.h"
#include "ReplyMemory.h"

#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "platform/PluginFile.h"
#include "service/OrderListReply.h"
#include "view/GridView.h"

#include <QApplication>
#include <QIdentityProxyModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <cstdio>
#include <map>

namespace {

const QByteArray& reply(int count) {
    static std::map<int, QByteArray> cache;
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, makeDeskListReply(count)).first;
    return it->second;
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

qsizetype bareParse(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return doc.object().value(QStringLiteral("infoData")).toArray().size();
}

// The bare parse of each size and what is compared with it, in one interleaved loop, each warmed
// once before the measured rounds: a first parse of 50,000 orders, as the process's first large
// allocation, costs several times a warm one.
int timeDesk(int rounds) {
    Interleaved timings;
    for (int count : {10000, 50000}) {
        // Appended, not prepended: GCC 12 at -O3 takes "/" + std::to_string() for an overlapping
        // copy (-Wrestrict, a false warning).
        std::string n = "/";
        n += std::to_string(count);
        const QByteArray& bytes = reply(count);
        timings.add("parse" + n, [&bytes, count] { return bareParse(bytes) == count; });
        timings.add("refresh" + n, [count] {
            GetInfoListController& list = desk(count);
            Result<QList<GetInfo>> orders = readOrderListReply(okResponse(reply(count)));
            if (!orders.ok())
                return false;
            list.applyFetchedList(std::move(orders.value()), false);
            return list.dataGridController.selectedIndex() == count / 2;
        });
    }
    // A term that most orders lack, as a dispatcher types a car number or a name.
    timings.add("search/50000", [round = 0]() mutable {
        GetInfoListController& list = desk(50000);
        list.searchGetInfo(++round % 2 ? QStringLiteral("34가") : QStringLiteral("강남구"), false);
        return true;
    });
    if (!timings.run(rounds))
        return 1;
    desk(50000).searchGetInfo(QString(), false);
    timings.print();
    const auto ratio = [&](const std::string& a, const std::string& b, double goal) {
        const Timings &x = timings[a], &y = timings[b];
        const double median = x.median() / y.median();
        std::printf("%-14s / %-12s %.3f median, %.3f minimum (goal <= %.1f) %s\n", a.c_str(),
                    b.c_str(), median, x.min() / y.min(), goal, median <= goal ? "met" : "MISSED");
    };
    ratio("refresh/10000", "parse/10000", 2);
    ratio("refresh/50000", "parse/50000", 2);
    ratio("search/50000", "parse/50000", 0.2);
    return 0;
}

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

int measureMemory(const QString& path) {
    QByteArray bytes = loadReplyOnce(path);
    if (bytes.isEmpty())
        return 2;
    const double replyMb = bytes.size() / 1048576.0;
    const long before = peakRssKb();
    GetInfoListController list;
    {
        Result<QList<GetInfo>> orders = readOrderListReply(okResponse(std::exchange(bytes, {})));
        list.applyFetchedList(std::move(orders.value()), false);
    }
    list.searchGetInfo(QStringLiteral("강남구"), false);
    const double peakMb = (peakRssKb() - before) / 1024.0;
    std::printf("desk of %lld orders, reply %.1f MB: peak %.1f MB above the loaded reply "
                "= %.2f times the reply (goal < 4)\n",
                static_cast<long long>(list.infoList.size()), replyMb, peakMb, peakMb / replyMb);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The benchmarks run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(BuildPaths::plugins());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The bench never reads or writes the user's own preferences.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("dd-bench"));
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--measure-memory"))
        return measureMemory(args.at(2));
    if (args.contains(QStringLiteral("--memory")))
        return measureMemoryInFreshProcess({makeDeskListReply(50000)});
    if (args.contains(QStringLiteral("--screen")))
        return firstScreen();
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 9;
    return timeDesk(rounds);
}

// Reading a desk order list reply into GetInfo records, against two baselines on the same bytes:
// QJsonDocument::fromJson alone, and a floor scanner that turns every value of every order into a
// QString with no checks and no key look-up (the least work that yields the records' texts).
// Every timing includes freeing what was made. Goals for 50,000 orders: reading costs at most
// 0.5 times the bare parse and at most 1.3 times the floor, the first reading in a fresh process
// at most 2 times a warm one, and the peak memory above the reply at most 1.2 times its size.
//
//   bench_orderlist [rounds] [--filter=TEXT]
//                               timings for 1,000, 10,000 and 50,000 orders in a plain loop
//                               (every way warmed, then the rounds interleaved; minimum and
//                               median), then the ratios
//   bench_orderlist --first     the first reading in fresh processes against a warm one
//   bench_orderlist --memory    memory of reading 50,000 orders, each way in a fresh process,
//                               above the reply held once

#include "Interleaved.h"
#include "OrderReplyGenerator.h"
#include "ReplyMemory.h"

#include "service/OrderListReply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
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

// Every timing makes its result and frees it again: both are part of the cost of a reading.
bool addReadings(Interleaved& timings, int orders, const QString& filter) {
    // Short readings are repeated within one sample, so that a sample lasts some 50 ms.
    const int repeat = std::max(1, 50000 / orders);
    bool any = false;
    const auto add = [&](const char* way, std::function<bool(const QByteArray&)> read) {
        const std::string name = std::string(way) + "/" + std::to_string(orders);
        if (!filter.isEmpty() && !QString::fromStdString(name).contains(filter))
            return;
        const QByteArray& bytes = reply(orders);
        timings.add(
            name, [&bytes, read = std::move(read)] { return read(bytes); }, repeat);
        any = true;
    };
    add("floor", [values = qsizetype(-1)](const QByteArray& bytes) mutable {
        const qsizetype found = floorScan(bytes);
        return std::exchange(values, found) < 0 || found == values;
    });
    add("parse", [orders](const QByteArray& bytes) { return bareParse(bytes) == orders; });
    add("records", [orders](const QByteArray& bytes) { return readRecords(bytes) == orders; });
    return any;
}

void printRatios(const Interleaved& timings) {
    std::printf("\nmedian (min) in ms; ratios of the medians\n");
    std::printf("%8s  %17s  %17s  %17s  %13s  %13s\n", "orders", "floor", "bare parse", "records",
                "/parse <=0.5", "/floor <=1.3");
    for (int orders : {1000, 10000, kLargeList}) {
        // Appended, not prepended: GCC 12 at -O3 takes "/" + std::to_string() for an overlapping
        // copy (-Wrestrict, a false warning).
        std::string n = "/";
        n += std::to_string(orders);
        const Timings &floor = timings["floor" + n], &parse = timings["parse" + n],
                      &read = timings["records" + n];
        if (floor.ms.empty() || parse.ms.empty() || read.ms.empty())
            continue;
        const double toParse = read.median() / parse.median();
        const double toFloor = read.median() / floor.median();
        std::printf("%8d  %8.2f (%6.2f)  %8.2f (%6.2f)  %8.2f (%6.2f)  %6.2f %-6s  %6.2f %-6s\n",
                    orders, floor.median(), floor.min(), parse.median(), parse.min(), read.median(),
                    read.min(), toParse, toParse <= 0.5 ? "met" : "MISSED", toFloor,
                    toFloor <= 1.3 ? "met" : "MISSED");
    }
}

qsizetype readOneWay(const QString& mode, const QByteArray& bytes) {
    if (mode == QLatin1String("records"))
        return readRecords(bytes);
    if (mode == QLatin1String("floor"))
        return floorScan(bytes);
    return bareParse(bytes);
}

// Child process: load the reply from `path` (held once), read it one way, and report the peak
// resident memory that the reading added on top of the loaded reply, and what is still held
// above it once read (the result is kept until both are taken).
int measureMemory(const QString& mode, const QString& path) {
    const QByteArray bytes = loadReplyOnce(path);
    if (bytes.isEmpty())
        return 2;
    const long loadedPeakKb = peakRssKb();
    const long loadedKb = currentRssKb();
    const double replyMb = bytes.size() / 1048576.0;
    qsizetype rows = 0;
    long peakKb = 0, heldKb = 0;
    if (mode == QLatin1String("records")) {
        const Result<QList<GetInfo>> orders = readOrderListReply(okResponse(bytes));
        rows = orders.ok() ? orders.value().size() : -1;
        peakKb = peakRssKb();
        heldKb = currentRssKb();
    } else if (mode == QLatin1String("floor")) {
        rows = floorScan(bytes);
        peakKb = peakRssKb();
        heldKb = loadedKb;
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        rows = doc.object().value(QStringLiteral("infoData")).toArray().size();
        peakKb = peakRssKb();
        heldKb = currentRssKb();
    }
    const double peakMb = (peakKb - loadedPeakKb) / 1024.0;
    const double heldMb = (heldKb - loadedKb) / 1024.0;
    std::printf("%-8s %8lld values/orders, reply %5.1f MB: peak %6.1f MB above the reply "
                "(%4.2fx its size), held once read %6.1f MB\n",
                qPrintable(mode), static_cast<long long>(rows), replyMb, peakMb, peakMb / replyMb,
                heldMb);
    return 0;
}

// Child process: the time of the first reading in this process, in ms.
int measureFirst(const QString& mode, const QString& path) {
    const QByteArray bytes = loadReplyOnce(path);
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
        std::printf("Memory, each way in a fresh process, above the reply held once (peak from "
                    "VmHWM, held from /proc/self/statm):\n");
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
    // Warmed once, unmeasured, like every baseline.
    const QByteArray bytes = loadReplyOnce(file.fileName());
    Interleaved warm;
    warm.add("records", [&bytes] { return readRecords(bytes) == kLargeList; });
    if (!warm.run(9))
        return 1;
    std::sort(first.begin(), first.end());
    const Timings& warmed = warm["records"];
    const double ratio = first[first.size() / 2] / warmed.median();
    std::printf("50,000 orders, median (min) of 7 fresh processes: first reading %.1f (%.1f) ms; "
                "warm %.1f (%.1f) ms; ratio %.2f (goal <= 2: %s)\n",
                first[first.size() / 2], first.front(), warmed.median(), warmed.min(), ratio,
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

    // bench_orderlist [rounds] [--filter=TEXT]: TEXT picks the ways and sizes by name, as in
    // "records" or "/50000".
    int rounds = 9;
    QString filter;
    for (const QString& arg : args.mid(1)) {
        if (arg.startsWith(QLatin1String("--filter=")))
            filter = arg.mid(9);
        else if (arg.toInt() > 0)
            rounds = arg.toInt();
    }
    Interleaved timings;
    bool any = false;
    for (int orders : {1000, 10000, kLargeList})
        any |= addReadings(timings, orders, filter);
    if (!any || !timings.run(rounds))
        return 1;
    timings.print();
    printRatios(timings);
    return 0;
}

// The dispatch desk's refresh as the window lives through it: the order list is fetched from a
// loopback server, read and compared with the shown rows on the lists' thread, and only the change
// reaches the window's thread. Measured on the desk page the user sees (EmployeesPage1 with the
// program's look: Fusion, the style sheet, the shipped faces; 1500 x 800, scrolled down, an order
// selected and open in the detail pane), unsorted and sorted by a column, and on the bare grid.
//
//   bench_refresh [rounds]   (default 9) for 10,000 and 50,000 orders, the ways interleaved:
//       - the longest the window's thread stays away from its event loop during a refresh, seen
//         by a timer firing every millisecond on it (goal: 16 ms at 10,000, 33 ms at 50,000):
//         the page unsorted, refreshed with its desktop notifications as the countdown does it
//         (none; a day's 200, one more or one fewer at each refresh, with the panel closed and
//         open), the panel opened for the first time over a day's notifications until its last
//         card is shown, the page sorted by the driver's name, the page refreshed with every order
//         as it was (and a day's notifications), a click on the driver's header of the unsorted
//         page until the sorted rows are shown, the idle page (the floor of the measure) and the
//         bare grid unsorted;
//       - the row signals of a refresh of 10,000 orders where 1 % changed, and where 100 came and
//         100 went (goal: exactly those);
//       - the reply's last byte to the changed rows painted (bare grid), against the bare
//         QJsonDocument::fromJson of the same bytes, interleaved (goal: at most 1.5 times).
//   bench_refresh --memory   peak memory of refreshes of 50,000 orders in a fresh process, the
//                            second by a reply that differs as above, above a baseline that
//                            holds each reply once (goal: at most 2.5 times the reply).
//   bench_refresh --memory-network   the same, each reply fetched through the program's network
//                            layer (the transport's plugin and Http) from a loopback server in
//                            the launching process, so that the measured process holds a reply
//                            only as it received it: the peak is given above the start and above
//                            the received reply held once (goal: at most 2.5 times the reply).
//   bench_refresh --profile N [sorted]   refreshes the page of N orders 20 times, for a profiler.
//   bench_refresh --profile-panel N   opens the notification panel N times over a day's
//                            notifications with none of its cards made, for a profiler.
//
// Each refresh alternates between two replies that differ by 1 % of their orders changed and
// 100 orders in and 100 out, so that every refresh has rows to change.

#include "BuildPaths.h"
#include "Interleaved.h"
#include "OrderReplyGenerator.h"
#include "ReplyMemory.h"

#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/EmployeeDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/EmployeesPage1.h"
#include "platform/Config.h"
#include "platform/PluginFile.h"
#include "platform/Registry.h"
#include "service/OrderListReply.h"
#include "view/Appearance.h"
#include "view/GridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutex>
#include <QScrollBar>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Takes one whole HTTP request off the front of what a connection has received: its head, or
// nothing while the request has not all arrived.
std::optional<QByteArray> takeRequest(QByteArray& pending) {
    const qsizetype head = pending.indexOf("\r\n\r\n");
    if (head < 0)
        return std::nullopt;
    const qsizetype at = pending.toLower().indexOf("content-length:");
    const qsizetype length =
        at < 0 ? 0
               : pending.mid(at + 15, pending.indexOf('\r', at) - at - 15).trimmed().toLongLong();
    if (pending.size() < head + 4 + length)
        return std::nullopt;
    QByteArray taken = pending.left(head);
    pending.remove(0, head + 4 + length);
    return taken;
}

// The orders of a reply as texts: the text before the first order, each order's object, the rest.
struct Split {
    QByteArray head;
    QList<QByteArray> orders;
    QByteArray tail;
};

Split splitOrders(const QByteArray& reply) {
    Split out;
    const qsizetype list = reply.indexOf("\"infoData\":[") + 12;
    out.head = reply.left(list);
    int depth = 0;
    bool inText = false;
    qsizetype start = -1;
    qsizetype i = list;
    for (; i < reply.size(); ++i) {
        const char c = reply.at(i);
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (depth++ == 0)
                start = i;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                break; // the end of the list
            if (--depth == 0)
                out.orders.append(reply.mid(start, i - start + 1));
        }
    }
    out.tail = reply.mid(i);
    return out;
}

QByteArray joined(const Split& split) {
    QByteArray out = split.head;
    for (qsizetype i = 0; i < split.orders.size(); ++i) {
        if (i)
            out += ',';
        out += split.orders.at(i);
    }
    return out + split.tail;
}

QByteArray withId(QByteArray order, int id) {
    const qsizetype at = order.indexOf("\"regi_id\":") + 10;
    qsizetype end = at;
    while (end < order.size() && order.at(end) >= '0' && order.at(end) <= '9')
        ++end;
    return order.replace(at, end - at, QByteArray::number(id));
}

enum class Turn { Changes, InAndOut, Both };

// `reply` with every hundredth order's departure changed, and/or the 100 orders at i % 100 == 50
// gone and 100 new ones spread over the list.
QByteArray turned(const QByteArray& reply, Turn turn) {
    Split split = splitOrders(reply);
    if (turn != Turn::InAndOut)
        for (qsizetype i = 0; i < split.orders.size(); i += 100)
            split.orders[i].replace("\"regi_d_address\":\"", "\"regi_d_address\":\"(변경) ");
    if (turn != Turn::Changes) {
        QList<QByteArray> kept;
        for (qsizetype i = 0; i < split.orders.size(); ++i)
            if (i % 100 != 50)
                kept.append(split.orders.at(i));
        const qsizetype step = kept.size() / 100;
        for (int n = 0; n < 100; ++n)
            kept.insert(n * (step + 1), withId(kept.at(n * (step + 1)), 900000000 + n));
        split.orders = kept;
    }
    return joined(split);
}

// Answers every request with the body set last. Runs on a thread of its own.
class LoopbackServer : public QTcpServer {
public:
    void setBody(const QByteArray& body) {
        QMutexLocker lock(&m_mutex);
        m_reply = ok(body);
    }
    // The desktop notifications' reply.
    void setNotifications(const QByteArray& body) {
        QMutexLocker lock(&m_mutex);
        m_notifications = ok(body);
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto* pending = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
            *pending += socket->readAll();
            const std::optional<QByteArray> head = takeRequest(*pending);
            if (!head)
                return;
            const bool list = head->contains("getInfoForDesktop");
            const bool notifications = head->contains("getDesktopNotification");
            QMutexLocker lock(&m_mutex);
            // Only the order list and the notifications are served; what the detail pane asks
            // for fails quietly.
            socket->write(list            ? m_reply
                          : notifications ? m_notifications
                                          : QByteArray("HTTP/1.1 404 Not Found\r\n"
                                                       "Content-Length: 0\r\n\r\n"));
        });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, pending] {
            delete pending;
            socket->deleteLater();
        });
    }

private:
    static QByteArray ok(const QByteArray& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
               "Content-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    QMutex m_mutex;
    QByteArray m_reply;
    QByteArray m_notifications = ok("{\"success\":true,\"infoData\":[]}");
};

template <typename T> T runTask(QCoro::Task<T>&& task) {
    QEventLoop loop;
    std::optional<T> result;
    auto runner = [&](QCoro::Task<T> t) -> QCoro::Task<void> {
        result.emplace(co_await std::move(t));
        loop.quit();
    };
    auto running = runner(std::move(task));
    if (!result)
        loop.exec();
    return std::move(*result);
}

// The desk as a dispatcher has it: the grid sorted by nothing yet (sortable and filterable as the
// page makes it), shown, scrolled two thousand rows down, an order selected on screen.
struct Desk {
    GetInfoListController list;
    GridView grid{&list.employeeDataSource()};

    Desk() {
        grid.enableSorting(GetInfoListController::sortableColumns());
        grid.enableFiltering(GetInfoListController::sortableColumns());
        grid.verticalHeader()->setDefaultSectionSize(40);
        grid.resize(1500, 800);
        grid.show();
    }
    void lookAtTheMiddle() {
        const int row = std::min(2000, list.employeeDataSource().rowCount() / 2);
        grid.scrollTo(grid.viewIndex(row), QAbstractItemView::PositionAtTop);
        list.selectRow(row + 3);
        grid.selectId(list.selectedInfo()->regi_id);
        grid.grab();
    }
};

// The longest gap between two ticks of a 1 ms timer on the window's thread while `work` runs
// and the window paints what it brought.
template <typename Work> double longestGap(Work work) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    work();
    // The paint of what changed comes on the next turns of the event loop.
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    ticker.stop();
    return longest / 1e6;
}

// The desk page as a dispatcher has it: signed in, shown at the window's default size with the
// program's look, the list fetched, scrolled two thousand rows down, an order selected and open
// in the detail pane. One at a time: the page's controllers are the registry's.
struct PageDesk {
    std::unique_ptr<EmployeesPage1> page;
    GetInfoListController* list = nullptr;
    DesktopNotificationController* notifications = nullptr;
    GridView* grid = nullptr;

    PageDesk() {
        Registry::instance().put<UpdateInfoController>()->setSignedInUser(2, 0);
        page = std::make_unique<EmployeesPage1>();
        list = Registry::instance().find<GetInfoListController>();
        notifications = Registry::instance().find<DesktopNotificationController>();
        list->setTickInterval(3600 * 1000);
        grid = page->grid();
        page->resize(1500, 800);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            std::fprintf(stderr, "the page was not shown\n");
    }
    ~PageDesk() {
        page.reset();
        Registry::instance().clear();
    }
    void lookAtTheMiddle() {
        const int row = std::min(2000, list->employeeDataSource().rowCount() / 2);
        grid->scrollTo(grid->viewIndex(row), QAbstractItemView::PositionAtTop);
        grid->selectRow(grid->viewIndex(row + 3).row()); // as a click would
        settle(100);
    }
    int driverColumn() const {
        return list->employeeDataSource().columnOf(QStringLiteral("담당기사"));
    }
    // Sorted by the driver's name, or by nothing; the rows shown before it returns.
    void sortByDriver(bool sorted) {
        grid->proxy()->sortBy(sorted ? QList<GridSortKey>{{driverColumn(), Qt::AscendingOrder}}
                                     : QList<GridSortKey>{});
        while (grid->proxy()->isSorting())
            settle(5);
        settle(30);
    }
    // A click on the driver's header, as the user gives it.
    void clickDriverHeader() {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(driverColumn()) +
                      header->sectionSize(driverColumn()) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    static void settle(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The open notifications' cards the panel has made.
    qsizetype openCards() const {
        auto* box = page->findChild<QWidget*>(QStringLiteral("openNotifications"));
        qsizetype made = 0;
        for (QWidget* card : box->findChildren<QWidget*>(QStringLiteral("notificationCard")))
            made += card->isVisibleTo(box) ? 1 : 0;
        return made;
    }
    // Until the panel shows a card for every open notification.
    void waitForCards() const {
        while (openCards() != notifications->openNotifications.size())
            settle(2);
    }
    // The notification panel open or closed, slid to its place with all its cards.
    void openNotifications(bool open) {
        if (notifications->isPanelOpen() == open)
            return;
        notifications->isPanelOpen.set(open);
        settle(200);
        if (open)
            waitForCards();
    }
};

// One desk's alternating replies: each refresh of it brings the other one.
struct Alternation {
    const QByteArray* replies[2];
    int next = 1;
    const QByteArray& take() { return *replies[next++ % 2]; }
    // The one taken last: what the desk shows.
    const QByteArray& current() const { return *replies[(next + 1) % 2]; }
};

bool refresh(GetInfoListController& list) {
    return runTask(list.fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false));
}

// `task` as one that answers true once it is done, for `runTask`.
QCoro::Task<bool> finished(QCoro::Task<void> task) {
    co_await std::move(task);
    co_return true;
}

// A refresh as the desk's countdown makes it: the order list and the notifications, both asked
// for at once; done when both are shown.
bool refreshWithNotifications(PageDesk& page) {
    QCoro::Task<bool> notified = finished(page.notifications->fetchNotifications());
    const bool listed = refresh(*page.list);
    return runTask(std::move(notified)) && listed;
}

// The desk's notifications fetched alone, as they are at the moment.
bool fetchNotifications(PageDesk& page) {
    return runTask(finished(page.notifications->fetchNotifications()));
}

void busyStretches(int count, int rounds, LoopbackServer& server) {
    const QByteArray base = makeDeskListReply(count);
    const QByteArray other = turned(base, Turn::Both);
    server.setBody(base);
    Desk bare; // first: its selection must not reach the page's order editor
    refresh(bare.list);
    bare.lookAtTheMiddle();
    PageDesk page;
    refresh(*page.list);
    page.lookAtTheMiddle();
    const int scrolled = page.grid->verticalScrollBar()->value();
    const QVariant selected = page.grid->selectedId();
    const int selectedRow = page.grid->currentIndex().row();

    // A day's notifications, one more or one fewer at each refresh; or none.
    const QByteArray noNotifications = makeNotificationsReply(0);
    const QByteArray day = makeNotificationsReply(200), dayAndOne = makeNotificationsReply(201);
    Alternation pageReplies{{&base, &other}}, bareReplies{{&base, &other}};
    Alternation notificationReplies{{&day, &dayAndOne}};
    bool lost = false;
    auto pageRefresh = [&](bool sorted, bool notifications, bool panelOpen, bool same = false) {
        page.sortByDriver(sorted);
        // A desk has held a day's notifications since the morning (the ways without any leave it
        // with none): the panel has its cards before the refresh that brings one more or fewer.
        if (notifications) {
            server.setNotifications(notificationReplies.current());
            fetchNotifications(page);
        }
        page.openNotifications(panelOpen);
        server.setBody(same ? pageReplies.current() : pageReplies.take());
        server.setNotifications(!notifications ? noNotifications
                                : same         ? notificationReplies.current()
                                               : notificationReplies.take());
        const double gap = longestGap([&] {
            if (!refreshWithNotifications(page))
                std::fprintf(stderr, "a refresh failed\n");
        });
        lost = lost || page.grid->selectedId() != selected || !page.list->selectedInfo();
        const qsizetype held = page.notifications->openNotifications.size() +
                               page.notifications->removedNotifications.size();
        if (held != (notifications ? 200 : 0) && held != (notifications ? 201 : 0))
            std::fprintf(stderr, "the notifications were not shown (%lld)\n",
                         static_cast<long long>(held));
        page.openNotifications(false);
        return gap;
    };
    Interleaved ways;
    ways.addMeasured("page", [&] { return pageRefresh(false, false, false); });
    ways.addMeasured("page, 200 notes", [&] { return pageRefresh(false, true, false); });
    ways.addMeasured("page, 200 open", [&] { return pageRefresh(false, true, true); });
    // The panel opened for the first time over a day's notifications, until its last card.
    ways.addMeasured("open 200", [&] {
        page.sortByDriver(false);
        // No card made yet: the panel opened once over none.
        server.setNotifications(noNotifications);
        fetchNotifications(page);
        page.openNotifications(true);
        page.openNotifications(false);
        server.setNotifications(notificationReplies.current());
        fetchNotifications(page);
        PageDesk::settle(50);
        const double gap = longestGap([&] {
            page.notifications->isPanelOpen.set(true);
            page.waitForCards();
        });
        page.openNotifications(false);
        return gap;
    });
    ways.addMeasured("page sorted", [&] { return pageRefresh(true, false, false); });
    // A refresh that finds every order as it was, as on a quiet desk.
    ways.addMeasured("page, no change", [&] { return pageRefresh(false, true, false, true); });
    ways.addMeasured("header click", [&] {
        page.sortByDriver(false);
        return longestGap([&] {
            page.clickDriverHeader();
            while (page.grid->proxy()->isSorting())
                PageDesk::settle(1);
        });
    });
    // The floor of the measure: the same page and timer with nothing to do but paint what is due.
    ways.addMeasured("idle page", [&] {
        page.sortByDriver(false);
        return longestGap([] {});
    });
    ways.addMeasured("bare grid", [&] {
        server.setBody(bareReplies.take());
        return longestGap([&] {
            if (!refresh(bare.list))
                std::fprintf(stderr, "a refresh failed\n");
        });
    });
    if (!ways.run(rounds))
        return;
    const int goal = count <= 10000 ? 16 : 33;
    std::printf("%d orders (%.1f MB), longest stretch of the window's thread (goal <= %d ms):\n",
                count, base.size() / 1e6, goal);
    for (const char* way : {"page", "page, 200 notes", "page, 200 open", "open 200", "page sorted",
                            "page, no change", "header click", "idle page", "bare grid"}) {
        const Timings& t = ways[way];
        std::printf("  %-15s max %6.1f  median %6.1f  min %6.1f ms  %s\n", way, t.max(), t.median(),
                    t.min(), t.median() <= goal ? "met" : "MISSED");
    }
    page.sortByDriver(false);
    std::printf("  page: selection %s (row %d), scroll %d -> %d\n", lost ? "LOST" : "kept",
                selectedRow, scrolled, page.grid->verticalScrollBar()->value());
}

// Refreshes of the page for a profiler (callgrind or perf): nothing else runs meanwhile.
int profile(int count, bool sorted, LoopbackServer& server) {
    const QByteArray base = makeDeskListReply(count);
    const QByteArray other = turned(base, Turn::Both);
    PageDesk page;
    server.setBody(base);
    refresh(*page.list);
    page.lookAtTheMiddle();
    page.sortByDriver(sorted);
    Alternation replies{{&base, &other}};
    for (int i = 0; i < 20; ++i) {
        server.setBody(replies.take());
        refresh(*page.list);
        PageDesk::settle(50);
    }
    return 0;
}

// The notification panel opened over a day's notifications, each time with none of its cards
// made yet, for a profiler; prints the longest stop of each opening.
int profilePanel(int openings, LoopbackServer& server) {
    server.setBody(makeDeskListReply(100));
    PageDesk page;
    refresh(*page.list);
    const QByteArray none = makeNotificationsReply(0), day = makeNotificationsReply(200);
    for (int i = 0; i < openings; ++i) {
        server.setNotifications(none);
        fetchNotifications(page);
        page.openNotifications(true);
        page.openNotifications(false);
        server.setNotifications(day);
        fetchNotifications(page);
        PageDesk::settle(50);
        QElapsedTimer filled;
        qint64 filledMs = 0;
        const double gap = longestGap([&] {
            filled.start();
            page.notifications->isPanelOpen.set(true);
            page.waitForCards();
            filledMs = filled.elapsed();
        });
        std::printf(
            "first opening over 200: longest stop %.1f ms, every card shown after %lld ms\n", gap,
            static_cast<long long>(filledMs));
        page.openNotifications(false);
    }
    return 0;
}

void signalCounts(LoopbackServer& server) {
    const QByteArray base = makeDeskListReply(10000);
    for (Turn turn : {Turn::Changes, Turn::InAndOut}) {
        Desk desk;
        server.setBody(base);
        runTask(desk.list.fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false));
        desk.lookAtTheMiddle();
        EmployeeDataSource* model = &desk.list.employeeDataSource();
        int changed = 0, inserted = 0, removed = 0, moved = 0, layouts = 0, resets = 0;
        using M = QAbstractItemModel;
        QObject::connect(model, &M::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
            changed += b.row() - a.row() + 1;
        });
        QObject::connect(model, &M::rowsInserted,
                         [&](const QModelIndex&, int a, int b) { inserted += b - a + 1; });
        QObject::connect(model, &M::rowsRemoved,
                         [&](const QModelIndex&, int a, int b) { removed += b - a + 1; });
        QObject::connect(model, &M::rowsMoved, [&] { ++moved; });
        QObject::connect(model, &M::layoutChanged, [&] { ++layouts; });
        QObject::connect(model, &M::modelReset, [&] { ++resets; });
        server.setBody(turned(base, turn));
        runTask(desk.list.fetchDataWithSelectedRow(GetInfoListController::kDeskMode, false));
        std::printf("10000 orders, %s: rows changed %d, inserted %d, removed %d, moves %d, "
                    "layout changes %d, resets %d\n",
                    turn == Turn::Changes ? "1 % changed" : "100 in and 100 out", changed, inserted,
                    removed, moved, layouts, resets);
    }
}

void lastByteToPaint(int count, int rounds) {
    const QByteArray replies[2] = {makeDeskListReply(count),
                                   turned(makeDeskListReply(count), Turn::Both)};
    Desk desk;
    desk.list.applyFetchedList(readOrderListReply(okResponse(replies[0])).value(), false);
    desk.lookAtTheMiddle();
    // Each way takes the two replies in turn, so every refresh has rows to change and the bare
    // parse reads what the refresh of its round reads.
    int refreshes = 0, parses = 0;
    Interleaved timings;
    timings.add("refresh", [&] {
        const QByteArray& bytes = replies[++refreshes % 2];
        auto run = [&]() -> QCoro::Task<bool> {
            Result<QList<GetInfo>> orders = co_await readOrderListReplyOffThread(
                okResponse(bytes), nullptr, desk.list.infoList.value());
            co_return co_await desk.list.applyFetchedListOffThread(std::move(orders.value()),
                                                                   false);
        };
        if (!runTask(run()))
            return false;
        desk.grid.viewport()->repaint();
        return true;
    });
    timings.add("bare parse",
                [&] { return !QJsonDocument::fromJson(replies[++parses % 2]).isNull(); });
    if (!timings.run(rounds))
        return;
    const Timings &refresh = timings["refresh"], &bare = timings["bare parse"];
    // The bare parse's own times spread widely (its large blocks are mapped afresh each time),
    // so the goal is judged on the worse of the two ratios.
    const double byMedian = refresh.median() / bare.median(), byMin = refresh.min() / bare.min();
    std::printf("%d orders: last byte to the changed rows painted min %.1f ms, median %.1f ms; "
                "bare parse min %.1f ms, median %.1f ms; %.2f times the median, %.2f the minimum "
                "(goal <= 1.5) %s\n",
                count, refresh.min(), refresh.median(), bare.min(), bare.median(), byMedian, byMin,
                std::max(byMedian, byMin) <= 1.5 ? "met" : "MISSED");
}

// The first reply fills the desk; the refresh by the second, which differs as every refresh of
// the other figures does (1 % changed, 100 in and 100 out), holds the old and the new list for a
// moment. Both replies are loaded before the baseline, each once.
int measureMemory(const QString& firstPath, const QString& secondPath) {
    const QByteArray replies[2] = {loadReplyOnce(firstPath), loadReplyOnce(secondPath)};
    if (replies[0].isEmpty() || replies[1].isEmpty())
        return 2;
    const double replyMb = replies[1].size() / 1048576.0;
    GetInfoListController list;
    const long before = peakRssKb();
    for (const QByteArray& bytes : replies) {
        auto run = [&]() -> QCoro::Task<bool> {
            Result<QList<GetInfo>> orders = co_await readOrderListReplyOffThread(
                okResponse(bytes), nullptr, list.infoList.value());
            co_return co_await list.applyFetchedListOffThread(std::move(orders.value()), false);
        };
        runTask(run());
    }
    const double peakMb = (peakRssKb() - before) / 1024.0;
    std::printf("refreshes of %lld orders, reply %.1f MB: peak %.1f MB above the held reply = "
                "%.2f times the reply (goal <= 2.5) %s\n",
                static_cast<long long>(list.infoList.size()), replyMb, peakMb, peakMb / replyMb,
                peakMb / replyMb <= 2.5 ? "met" : "MISSED");
    return 0;
}

// Serves one body after another, each request the next, streamed from the bytes held: the
// server keeps no copy of its own (a socket would buffer a whole body written at once).
class StreamingServer : public QTcpServer {
public:
    explicit StreamingServer(QList<QByteArray> bodies) : m_bodies(std::move(bodies)) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        auto* pending = new QByteArray;
        auto* sent = new qsizetype(-1); // bytes of the body written; -1 while none is due
        auto* body = new QByteArray;
        auto pump = [socket, sent, body] {
            constexpr qsizetype kChunk = 1 << 20;
            while (*sent >= 0 && *sent < body->size() && socket->bytesToWrite() < kChunk) {
                const qsizetype n = std::min(kChunk, body->size() - *sent);
                socket->write(body->constData() + *sent, n);
                *sent += n;
            }
            if (*sent >= body->size()) {
                *sent = -1;
                *body = QByteArray();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending, sent, body, pump] {
            *pending += socket->readAll();
            if (!takeRequest(*pending))
                return;
            *body = m_next < m_bodies.size() ? m_bodies.at(m_next++) : QByteArray("{}");
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                          "Content-Length: " +
                          QByteArray::number(body->size()) + "\r\n\r\n");
            *sent = 0;
            pump();
        });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, pending, sent, body] {
            delete pending;
            delete sent;
            delete body;
            socket->deleteLater();
        });
    }

private:
    QList<QByteArray> m_bodies;
    qsizetype m_next = 0;
};

// The replies of --memory-network, served one after another from a thread of the launching
// process: a small list first, so that the transport's plugin and its libraries are loaded before
// the measured process takes its baseline, then each reply of the refreshes.
class ServedReplies {
public:
    explicit ServedReplies(const QList<QByteArray>& replies)
        : m_server(new StreamingServer(QList<QByteArray>{makeDeskListReply(10)} + replies)) {
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return;
        m_address = QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
        m_server->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
        m_thread.start();
    }
    ~ServedReplies() {
        if (m_thread.isRunning()) {
            m_thread.quit();
            m_thread.wait();
        } else {
            delete m_server;
        }
    }
    // Empty when the server could not listen.
    QString address() const { return m_address; }

private:
    QThread m_thread;
    StreamingServer* m_server;
    QString m_address;
};

// As measureMemory, each reply fetched through the network layer from the server at `address`
// (another process). The process holds no reply before its baseline; a refresh holds the reply
// it received while it reads it, which is the reply held once of the other figures.
int measureNetworkMemory(const QString& address, qint64 replyBytes, int refreshes) {
    Config::setValue(QStringLiteral("API_HOST"), address);
    const double replyMb = replyBytes / 1048576.0;
    int status = 0;
    GetInfoListController list;
    refresh(list); // the small list
    const long before = peakRssKb();
    for (int i = 0; i < refreshes; ++i)
        if (!refresh(list))
            status = 1;
    const double peakMb = (peakRssKb() - before) / 1024.0;
    const double overHeld = (peakMb - replyMb) / replyMb;
    std::printf("refreshes of %lld orders through the network layer, reply %.1f MB: peak %.1f MB "
                "above the start (%.2f times the reply), %.2f times the reply above the received "
                "reply held once (goal <= 2.5) %s\n",
                static_cast<long long>(list.infoList.size()), replyMb, peakMb, peakMb / replyMb,
                overHeld, overHeld <= 2.5 ? "met" : "MISSED");
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // The benchmarks run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(BuildPaths::plugins());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's look: Fusion, the palette, the style sheet, the shipped faces, the icons.
    Appearance::installLook(app);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName(QStringLiteral("dd-bench"));
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--measure-memory"))
        return measureMemory(args.at(2), args.at(3));
    if (args.size() == 5 && args.at(1) == QLatin1String("--measure-network-memory"))
        return measureNetworkMemory(args.at(2), args.at(3).toLongLong(), args.at(4).toInt());
    if (args.contains(QStringLiteral("--memory-network"))) {
        const QByteArray base = makeDeskListReply(50000);
        const QList<QByteArray> replies{base, turned(base, Turn::Both)};
        int status = 0;
        for (int run = 0; run < 5; ++run) { // the spread from run to run
            const ServedReplies served(replies);
            if (served.address().isEmpty())
                return 2;
            status |= QProcess::execute(QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--measure-network-memory"),
                                         served.address(), QString::number(replies.last().size()),
                                         QString::number(replies.size())});
        }
        return status;
    }
    if (args.contains(QStringLiteral("--memory"))) {
        const QByteArray base = makeDeskListReply(50000);
        return measureMemoryInFreshProcess({base, turned(base, Turn::Both)});
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QThread serverThread;
    auto* server = new LoopbackServer;
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    Config::setValue(QStringLiteral("API_HOST"),
                     QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort()));
    server->moveToThread(&serverThread);
    QObject::connect(&serverThread, &QThread::finished, server, &QObject::deleteLater);
    serverThread.start();

    if (args.size() >= 3 && args.at(1) == QLatin1String("--profile-panel")) {
        const int status = profilePanel(args.at(2).toInt(), *server);
        serverThread.quit();
        serverThread.wait();
        return status;
    }
    if (args.size() >= 3 && args.at(1) == QLatin1String("--profile")) {
        const int status =
            profile(args.at(2).toInt(), args.contains(QStringLiteral("sorted")), *server);
        serverThread.quit();
        serverThread.wait();
        return status;
    }
    for (int count : {10000, 50000})
        busyStretches(count, rounds, *server);
    signalCounts(*server);
    for (int count : {10000, 50000})
        lastByteToPaint(count, rounds);

    serverThread.quit();
    serverThread.wait();
    return 0;
}

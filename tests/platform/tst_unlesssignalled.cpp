#include "TestMain.h"

#include "platform/UnlessSignalled.h"

#include <QCoroSignal>
#include <memory>
#include <optional>

namespace {
// Opens once, with a number: the work waits for it.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened(int number);
};

// Says the caller no longer needs the work.
class Caller : public QObject {
    Q_OBJECT
public:
    // Connections to its signals: what a wait leaves behind.
    int listeners() const {
        return receivers(SIGNAL(stopped())) + receivers(SIGNAL(destroyed(QObject*)));
    }
Q_SIGNALS:
    void stopped();
};

// The number the gate opens with, also kept in `seen` when the work ends.
QCoro::Task<int> numberAtOpening(Gate* gate, std::shared_ptr<std::optional<int>> seen) {
    QCoro::Task<int> opening = qCoro(gate, &Gate::opened);
    const int number = co_await opening;
    *seen = number;
    co_return number;
}
} // namespace

// A wait for work that a signal can make pointless: it ends with whichever comes first, the work
// runs to its end either way, and nothing stays connected.
class TestUnlessSignalled : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endsWithWhicheverComesFirst_data() {
        QTest::addColumn<QString>("first");
        QTest::newRow("the work") << QStringLiteral("work");
        QTest::newRow("the signal") << QStringLiteral("signal");
        QTest::newRow("the caller's going") << QStringLiteral("gone");
        QTest::newRow("no caller") << QStringLiteral("none");
    }
    void endsWithWhicheverComesFirst() {
        QFETCH(QString, first);
        Gate gate;
        auto caller = std::make_unique<Caller>();
        auto seen = std::make_shared<std::optional<int>>();
        QCoro::Task<int> work = numberAtOpening(&gate, seen);
        Caller* asking = first == QLatin1String("none") ? nullptr : caller.get();
        QCoro::Task<std::optional<int>> waiting =
            unlessSignalled(std::move(work), asking, &Caller::stopped);
        if (asking)
            QCOMPARE(caller->listeners(), 2);
        if (first == QLatin1String("work"))
            Q_EMIT gate.opened(7);
        else if (first == QLatin1String("signal"))
            Q_EMIT caller->stopped();
        else if (first == QLatin1String("gone"))
            caller.reset();
        QTRY_VERIFY(waiting.isReady());
        const std::optional<int> value = await(std::move(waiting));
        if (first == QLatin1String("work")) {
            QCOMPARE(value, std::optional<int>(7));
        } else {
            QCOMPARE(value, std::nullopt);
            // Ended without the work, which still waits for its gate.
            QCOMPARE(*seen, std::nullopt);
            Q_EMIT gate.opened(7);
        }
        // The work ran to its end either way.
        QTRY_COMPARE(*seen, std::optional<int>(7));
        if (caller)
            QCOMPARE(caller->listeners(), 0);
    }
};

DD_TEST(TestUnlessSignalled)
#include "tst_unlesssignalled.moc"

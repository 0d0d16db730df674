/*
 * Exercises the state helpers that need no server: observable values, lists and maps, the
 * controller registry, the configuration and the busy flags. Listeners on RxBase::changed record
 * or count what they are told, and the tests compare that with the expected sequence. For the
 * registry, a controller writes its lifecycle calls to a log that shows their order. Registry and
 * log are shared by the whole process, so both are emptied before each test.
 */
#include "TestMain.h"

#include "platform/BusyScope.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "platform/Rx.h"

#include <QTemporaryDir>

namespace {
// Writes its lifecycle calls as name:event, such as "first:init", so that one comparison of the
// log shows both which instance was called and in what order.
class Probe : public Controller {
public:
    // Static, so that the entries can still be read once the controller that wrote them is
    // destroyed.
    static inline QStringList log;
    QString name;
    explicit Probe(QString n = QStringLiteral("probe")) : name(std::move(n)) {}
    void onInit() override { log << name + QStringLiteral(":init"); }
    void onReady() override { log << name + QStringLiteral(":ready"); }
    void onClose() override { log << name + QStringLiteral(":close"); }
};
// A second type, registered independently of Probe; it serves for the lazy registration without a
// lasting factory.
class Other : public Controller {};
} // namespace

class TestReactive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The log is emptied last, so that whatever controllers write while the registry is cleared is
    // dropped too.
    void init() {
        Registry::instance().clear();
        Probe::log.clear();
    }

    void rxNotifiesOnlyOnChangeButAlwaysOnFirstAssignment() {
        Rx<QString> text(QStringLiteral("a"));
        QStringList seen;
        QObject::connect(&text, &RxBase::changed, [&] { seen << text(); });
        text.set(QStringLiteral("a")); // first assignment: notifies although equal
        text.set(QStringLiteral("a"));
        text.set(QStringLiteral("b"));
        text.set(QStringLiteral("b"));
        // Four assignments, two notifications: the value given to the constructor does not count
        // as the first assignment, so the first "a" is told, and after it only the step to "b".
        QCOMPARE(seen, QStringList({"a", "b"}));
    }

    void rxListenerRunsInsideTheAssignment() {
        Rx<int> n(0);
        Rx<int> doubled(0);
        // The slot runs directly within n.set(21), before that call returns, so doubled already
        // holds 21 * 2 = 42 on the next line.
        QObject::connect(&n, &RxBase::changed, [&] { doubled.set(n() * 2); });
        n.set(21);
        QCOMPARE(doubled(), 42); // no event loop turn in between
    }

    void rxResetGoesBackToTheValueItWasCreatedWith() {
        Rx<QString> service(QStringLiteral("차량탁송"));
        // Created without a value, so its reset has to lead back to 0.
        Rx<int> count;
        service.set(QStringLiteral("대리운전"));
        count.set(3);
        QStringList seen;
        // Connected after the values were set, so the list holds only what the resets tell.
        QObject::connect(&service, &RxBase::changed, [&] { seen << service(); });
        resetAll(service, count);
        QCOMPARE(service(), QStringLiteral("차량탁송"));
        QCOMPARE(count(), 0);
        service.reset(); // already there: no change to tell
        QCOMPARE(seen, QStringList({QStringLiteral("차량탁송")}));
    }

    void rxListsAndMapsNotifyOnEveryChange() {
        RxList<int> list;
        int count = 0;
        QObject::connect(&list, &RxBase::changed, [&] { ++count; });
        list.append(1);
        list.append(2);
        // From [1, 2] this makes [2, 1], which is why the next line writes 2 over a 2. Removing
        // the first item then leaves [1] for clear() to empty.
        list.move(0, 1);
        list.replace(0, 2); // same value: still a change made through the list
        list.removeAt(0);
        list.refresh();
        list.clear();
        // Two appends, move, replace, removeAt, refresh and clear: one notification for each call.
        QCOMPARE(count, 7);
        QVERIFY(list.isEmpty());

        RxMap<QString, int> map;
        int mapCount = 0;
        QObject::connect(&map, &RxBase::changed, [&] { ++mapCount; });
        map.insert(QStringLiteral("k"), 1);
        // Inserting the same key and value again still notifies, unlike set() with equal contents.
        map.insert(QStringLiteral("k"), 1);
        map.remove(QStringLiteral("k"));
        map.refresh();
        QCOMPARE(mapCount, 4);
    }

    // A refresh sets its lists every few seconds: the same items again are no change.
    void listsAndMapsSetToWhatTheyHoldNotifyNobodyButTheFirstTime() {
        RxList<QString> list;
        QList<QStringList> seen;
        QObject::connect(&list, &RxBase::changed, [&] { seen << list(); });
        list.set({}); // first assignment: notifies although equal
        list.set({});
        list.set({QStringLiteral("a")});
        list.set(QStringList{QStringLiteral("a")}); // equal items, another list
        list.set({QStringLiteral("a"), QStringLiteral("b")});
        // Five assignments, three notifications: the second empty list and the second {"a"} are
        // equal to what is held and stay silent.
        QCOMPARE(seen, QList<QStringList>({{}, {"a"}, {"a", "b"}}));

        RxMap<QString, int> map;
        int mapCount = 0;
        QObject::connect(&map, &RxBase::changed, [&] { ++mapCount; });
        map.insert(QStringLiteral("k"), 1);
        // The insert above has already used up the notification due to a first assignment, so
        // equal contents are silent here although set() was not called before.
        map.set({{QStringLiteral("k"), 1}}); // what it holds after a change through it
        QCOMPARE(mapCount, 1);
        map.set({{QStringLiteral("k"), 2}});
        QCOMPARE(mapCount, 2);
    }

    void putKeepsTheRegisteredInstance() {
        auto* first =
            Registry::instance().put<Probe>(std::make_unique<Probe>(QStringLiteral("first")));
        // The type is registered already, so put() returns the existing instance; the new Probe is
        // not initialised, as the log shows.
        auto* second =
            Registry::instance().put<Probe>(std::make_unique<Probe>(QStringLiteral("second")));
        QCOMPARE(second, first);
        QCOMPARE(findController<Probe>()->name, QStringLiteral("first"));
        QCOMPARE(Probe::log, QStringList({"first:init"}));
        // onInit has run inside put(), but onReady comes later from the event loop, hence the
        // waiting comparison.
        QTRY_COMPARE(Probe::log, QStringList({"first:init", "first:ready"}));
    }

    void permanentSurvivesRemoveUnlessForced() {
        // The argument makes the registration permanent: a plain remove() returns false and leaves
        // it in place, and only remove(true) takes it out and closes it.
        Registry::instance().put<Probe>(true);
        QVERIFY(!Registry::instance().remove<Probe>());
        QVERIFY(Registry::instance().isRegistered<Probe>());
        QVERIFY(Registry::instance().remove<Probe>(true));
        QVERIFY(!Registry::instance().isRegistered<Probe>());
        QVERIFY(Probe::log.contains(QStringLiteral("probe:close")));
    }

    void lazyPutCreatesOnFirstFindAndFenixRecreates() {
        int made = 0;
        // The true after the factory keeps the factory when the instance is removed, so a later
        // find() can make a new one.
        Registry::instance().lazyPut<Probe>(
            [&] {
                ++made;
                return std::make_unique<Probe>();
            },
            true);
        // A type counts as registered as soon as it has a factory, before an instance exists.
        QVERIFY(Registry::instance().isRegistered<Probe>());
        QCOMPARE(made, 0);
        QVERIFY(Registry::instance().find<Probe>());
        QVERIFY(Registry::instance().find<Probe>());
        // The second find() returned the instance made by the first; the factory ran once.
        QCOMPARE(made, 1);
        QVERIFY(Registry::instance().remove<Probe>());
        QVERIFY(Registry::instance().isRegistered<Probe>()); // the factory stays
        QVERIFY(Registry::instance().find<Probe>());
        QCOMPARE(made, 2);

        // Without the flag the factory goes together with the instance, so after remove() there is
        // nothing left to find.
        Registry::instance().lazyPut<Other>();
        QVERIFY(Registry::instance().find<Other>());
        QVERIFY(Registry::instance().remove<Other>());
        QVERIFY(!Registry::instance().isRegistered<Other>());
        QCOMPARE(Registry::instance().find<Other>(), nullptr);
    }

    void readyIsSkippedForAControllerRemovedAtOnce() {
        Registry::instance().put<Probe>();
        Registry::instance().remove<Probe>();
        // Gives the event loop time to run, so that an onReady call still pending for the removed
        // controller would show up in the log.
        QTest::qWait(10);
        QCOMPARE(Probe::log, QStringList({"probe:init", "probe:close"}));
    }

    void configParsesLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("API_HOST=http://h:1\n") << "API_HOST"
                               << "http://h:1";
        // Blanks around key and value are trimmed; the quoted row below keeps its inner blanks and
        // loses only the quotes.
        QTest::newRow("spaces") << QByteArray("  KEY =  v  \n") << "KEY"
                                << "v";
        QTest::newRow("double quotes") << QByteArray("KEY=\" quoted \"") << "KEY"
                                       << " quoted ";
        QTest::newRow("single quotes") << QByteArray("KEY='x=y'") << "KEY"
                                       << "x=y";
        // The line ends in \r\n, and the \r must not become part of the value.
        QTest::newRow("comment and blank") << QByteArray("# c\n\nKEY=1\r\n") << "KEY"
                                           << "1";
        // Only the first equals sign separates: the key is K and the value a=b.
        QTest::newRow("value with equals") << QByteArray("K=a=b") << "K"
                                           << "a=b";
        QTest::newRow("key with inner space") << QByteArray("CH ANNEL=7") << "CH ANNEL"
                                              << "7";
        QTest::newRow("korean") << QByteArray("BRAND=드라벨론") << "BRAND"
                                << "드라벨론";
    }
    void configParsesLines() {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const auto parsed = Config::parse(text);
        QCOMPARE(parsed.value(key), value);
        // Checked for every row, but it matters for the one with a comment line, which must not
        // turn into a key.
        QVERIFY(!parsed.contains(QStringLiteral("# c")));
    }

    void configReportsMissingAndEmptyFiles() {
        QTemporaryDir dir;
        // Set beforehand to show that neither of the two failing loads touches the values already
        // held.
        Config::setValues({{QStringLiteral("API_HOST"), QStringLiteral("kept")}});
        QCOMPARE(Config::load(dir.filePath(QStringLiteral("absent.env"))),
                 Config::LoadError::Missing);
        QFile empty(dir.filePath(QStringLiteral("empty.env")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        // The file has bytes but no setting, and that is enough to be reported as Empty.
        empty.write("# only a comment\n\n");
        empty.close();
        QCOMPARE(Config::load(empty.fileName()), Config::LoadError::Empty);
        QCOMPARE(Config::value(QStringLiteral("API_HOST")), QStringLiteral("kept"));

        QFile good(dir.filePath(QStringLiteral("good.env")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("API_HOST=http://127.0.0.1:9\n");
        // Closing writes out what QFile has buffered; load() opens the file by name and would
        // otherwise possibly find it without its line.
        good.close();
        QCOMPARE(Config::load(good.fileName()), Config::LoadError::None);
        QCOMPARE(Config::value(QStringLiteral("API_HOST")), QStringLiteral("http://127.0.0.1:9"));
    }

    // Overlapping operations end in the other order: a flag of the latest falls when the later
    // one ends, a flag of any operation only when both have; an exception lowers it too.
    void busyScopesLowerTheirFlag_data() {
        QTest::addColumn<bool>("any");
        QTest::newRow("latest") << false;
        QTest::newRow("any") << true;
    }
    void busyScopesLowerTheirFlag() {
        QFETCH(bool, any);
        BusyFlag flag(any ? BusyFlag::Holds::Any : BusyFlag::Holds::Latest);
        QSignalSpy changes(&flag, &RxBase::changed);
        // Held by pointer so that it can be ended at a chosen point, after the scope opened later
        // has gone.
        auto earlier = std::make_unique<BusyScope>(flag);
        {
            const BusyScope later(flag);
            QVERIFY(flag());
        }
        // Here the earlier scope is still open: with Latest the flag has already fallen, with Any
        // it stays up. The column doubles as the expected value.
        QCOMPARE(flag(), any);
        earlier.reset();
        QVERIFY(!flag());
        // One rise and one fall in both modes: opening the second scope and, with Latest, ending
        // the earlier one change nothing.
        QCOMPARE(changes.size(), 2);
        try {
            // The throw unwinds the block, and the destructor of the scope lowers the flag before
            // the handler runs.
            const BusyScope failing(flag);
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!flag());
    }

    // There is nothing to compare: the test passes by reaching its end. The flag is destroyed
    // first, so the scope has to notice that it is gone when it ends itself.
    void aScopeOutlivingItsFlagLeavesItAlone() {
        auto flag = std::make_unique<BusyFlag>();
        auto scope = std::make_unique<BusyScope>(*flag);
        flag.reset();
        scope.reset(); // would write to a destroyed flag
    }
};

DD_TEST(TestReactive)
#include "tst_reactive.moc"

/*
 * Drives a program start from outside: loading the configuration file, opening the window that the
 * start arguments ask for, closing an order window, and running work once a window has painted.
 * The window tests pass raw arguments through StartArguments::parse into AppStart::run, then
 * inspect the returned window and the shared Registry. That registry, the assumed screen area and
 * the environment outlive a single test, so each is reset after use. Tests that meet a dialog
 * arrange its answer or hold a guarded pointer to it, because dialogs appear and vanish through
 * the event loop.
 */
#include "TestMain.h"
#include "ViewTestSupport.h"
#include "WidgetTestSupport.h"

#include "app/AppStart.h"
#include "app/RootViews.h"
#include "controller/LoginController.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "view/AppPaths.h"
#include "view/FirstFrame.h"
#include "view/WindowPlacement.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Answers the next message box with its OK button and hands back its text.
void answerMessageBox(QString* text) {
    // Must be queued before the call that opens the box: that call blocks, and the box's own event
    // loop is what delivers this timer. The string behind the pointer has to outlive the callback.
    QTimer::singleShot(0, [text] {
        auto* box = ViewTest::waitFor<QMessageBox>(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        // With no box found the string stays empty, so the caller's check on its text fails.
        if (!box)
            return;
        *text = box->text();
        // Ends the box's modal loop so the blocked call can return; the text is read first, while
        // the box surely exists.
        box->button(QMessageBox::Ok)->click();
    });
}

// Counts the paints it receives.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
} // namespace

// One temporary directory serves every test and data row, so rows use different file names to keep
// from overwriting each other.
class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The file is closed when f goes out of scope, which flushes the content before the caller
    // hands the path to a reader.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

private Q_SLOTS:
    // Qt Test runs this after each data row too, so one start's registered instances don't reach
    // the next. A test's local window is already destroyed by then.
    void cleanup() { Registry::instance().clear(); }

    void unusableConfigurationIsExplained_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << "absent.env" << QByteArray();
        QTest::newRow("empty") << "empty.env" << QByteArray("");
        // The host appears only behind a comment sign, so this file has text but defines no key.
        QTest::newRow("comments only") << "comments.env" << QByteArray("# API_HOST=\n\n");
    }
    void unusableConfigurationIsExplained() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // The missing row must bypass write(), which would create the file even for empty content.
        const QString path = QTest::currentDataTag() == QByteArray("missing")
                                 ? dir.filePath(name)
                                 : write(name, content);
        QString shown;
        answerMessageBox(&shown);
        QVERIFY(!AppStart::loadConfiguration(path));
        QVERIFY2(shown.contains(path), qPrintable(shown));
    }

    void usableConfigurationIsLoadedSilently() {
        const QString path = write("ok.env", "API_HOST=http://127.0.0.1:1\n");
        QVERIFY(AppStart::loadConfiguration(path));
        QCOMPARE(Config::value("API_HOST"), QStringLiteral("http://127.0.0.1:1"));
        // A box opened without blocking would still be the active modal widget here.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void configurationFileCanBeNamedByTheEnvironment() {
        const QString path = write("named.env", "API_HOST=x\n");
        qputenv(AppPaths::kConfigFileVariable, path.toUtf8());
        QCOMPARE(AppPaths::configFile(), path);
        // The variable belongs to the whole process; removing it both protects later tests and
        // sets up the fallback check below.
        qunsetenv(AppPaths::kConfigFileVariable);
        QVERIFY(AppPaths::configFile().endsWith(QStringLiteral("assets/config/.env")));
    }

    // Each start's window as it opens on a full HD screen and on a small one with a taskbar: the
    // size it wants where the screen holds it, else the screen's free area, frame included, and
    // its root in a holder that scrolls what the window cannot show.
    void windowForTheStartArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("content");
        // Each free area is 40 pixels lower than its screen, such as 1080 - 40 = 1040. The last
        // one starts at x = 1920, so a placement that ignores the area's origin fails.
        const QList<std::pair<QString, QRect>> screens = {
            {QStringLiteral("1920x1080"), QRect(0, 0, 1920, 1040)},
            {QStringLiteral("1366x768"), QRect(0, 0, 1366, 728)},
            {QStringLiteral("1280x720 beside another"), QRect(1920, 0, 1280, 680)}};
        for (const auto& [screen, room] : screens) {
            QTest::addRow("main, %s", qPrintable(screen))
                << QStringList() << room << "드라벨론운전대행 접수 프로그램" << QSize(1500, 800)
                << "MyApp";
            QTest::addRow("office sub window, %s", qPrintable(screen))
                << QStringList({"multi_window", "1", R"({"args1":"Sub window","companyLevel":0})"})
                << room << "새창접수" << QSize(1500, 800) << "NewWindowAddInfo";
            QTest::addRow("customer sub window, %s", qPrintable(screen))
                << QStringList({"multi_window", "2", R"({"args1":"customer","companyLevel":1})"})
                << room << "새창접수" << QSize(650, 900) << "NewWindowForCustomer";
            // The level is the text "0", not the number: the window gets the office size,
            // 1500x800, but the customer content.
            QTest::addRow("text companyLevel, %s", qPrintable(screen))
                << QStringList({"multi_window", "3", R"({"companyLevel":"0"})"}) << room
                << "새창접수" << QSize(1500, 800) << "NewWindowForCustomer";
        }
    }
    void windowForTheStartArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QRect, room);
        QFETCH(QSize, size);
        QFETCH(QString, content);
        WindowPlacement::assumeFreeArea(room);
        const std::unique_ptr<QWidget> window = AppStart::run(StartArguments::parse(arguments));
        // Reset before the first check, since a failing check leaves the function at once and
        // would pass this area on to later tests.
        WindowPlacement::assumeFreeArea({});
        QTEST(window->windowTitle(), "title");
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Read only after exposure, when the window system has added its frame and the margins are
        // known.
        const QRect frame = window->frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        const QSize edges = frame.size() - window->size();
        // Width and height are limited separately. With a frame adding 30 to the height, a 650x900
        // window in a 1366x728 area keeps its width of 650 but becomes 728 - 30 = 698 high.
        QCOMPARE(window->width(), size.width() + edges.width() <= room.width()
                                      ? size.width()
                                      : room.width() - edges.width());
        QCOMPARE(window->height(), size.height() + edges.height() <= room.height()
                                       ? size.height()
                                       : room.height() - edges.height());
        QCOMPARE(window->minimumSize(), window->size());
        auto* holder =
            qobject_cast<QScrollArea*>(qobject_cast<QMainWindow*>(window.get())->centralWidget());
        QVERIFY(holder);
        // The main start puts MyApp straight into the holder; sub windows have a SubApp between,
        // whose content is told apart by object name.
        if (content == QLatin1String("MyApp"))
            QVERIFY(qobject_cast<MyApp*>(holder->widget()));
        else
            QCOMPARE(qobject_cast<SubApp*>(holder->widget())->content()->objectName(), content);
        // The sign-in controller exists in both modes, permanently, with its carousel running.
        auto* login = Registry::instance().peek<LoginController>();
        QVERIFY(login && login->isCarouselRunning());
        QVERIFY(!Registry::instance().remove<LoginController>());
    }

    // The order windows as the program opens them, their form inside the program's frame: closed
    // with a typed order not registered, the frame asks first; "취소" keeps it with what was
    // typed, "닫기" closes it. One nothing was typed into closes at once.
    void theOrderWindowsAskBeforeClosingOnATypedOrder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("typed");
        const QStringList office{"multi_window", "1", R"({"args1":"Sub window","companyLevel":0})"};
        const QStringList customer{"multi_window", "2", R"({"args1":"customer","companyLevel":1})"};
        QTest::newRow("office, typed") << office << true;
        QTest::newRow("office, untouched") << office << false;
        QTest::newRow("customer, typed") << customer << true;
        QTest::newRow("customer, untouched") << customer << false;
    }
    void theOrderWindowsAskBeforeClosingOnATypedOrder() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, typed);
        const std::unique_ptr<QWidget> window = AppStart::run(StartArguments::parse(arguments));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* carNum = window->findChild<QLineEdit*>(QStringLiteral("carNumBox"));
        QVERIFY(carNum);
        if (!typed) {
            window->close();
            QVERIFY(!window->isVisible());
            return;
        }
        typeInto(carNum, QStringLiteral("12가3456"));
        const QString question = QStringLiteral("unregisteredOrderDialog");
        // The guarded pointer turns null once the dialog is deleted. Waiting for that below keeps
        // the second search from finding the first dialog.
        QPointer<QDialog> asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked);
        QVERIFY(window->isVisible());
        QCOMPARE(carNum->text(), QStringLiteral("12가3456"));
        // Declining once must not count as consent, so the second close has to ask again.
        asked = questionOnClose(window.get(), question);
        QVERIFY(asked);
        button(asked, QStringLiteral("닫기"))->click();
        QTRY_VERIFY(!window->isVisible());
    }

    void workAfterTheFirstFrameWaitsForItsPaint() {
        QWidget window;
        window.resize(200, 100);
        auto* child = new PaintCounter(&window);
        child->resize(200, 100);
        QWidget other;
        int calls = 0;
        // Stays -1 if the work never runs, while 0 would mean it ran before the child painted.
        int paintsAtCall = -1;
        FirstFrame::after(&window, [&] {
            ++calls;
            paintsAtCall = child->paints;
        });
        // Another window's paint is not this window's frame.
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Delivers anything already queued, so a count of zero means not called rather than still
        // pending.
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);

        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
        // The child must have painted exactly once by then, so the work follows the window's
        // contents and not just its own background.
        QCOMPARE(paintsAtCall, 1);
        // Later frames do not call it again.
        child->repaint();
        QTRY_COMPARE_WITH_TIMEOUT(child->paints, 2, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }

    // The window dies unshown in the inner scope, taking its work along. Another window then
    // paints, which would set off a callback left behind; calls is declared outside because the
    // callback refers to it.
    void workAfterTheFirstFrameIsDroppedWithAnUnpaintedWindow() {
        int calls = 0;
        {
            QWidget window;
            FirstFrame::after(&window, [&] { ++calls; });
        }
        QWidget shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a source file, not a
// header.
DD_TEST(TestStartup)
#include "tst_startup.moc"

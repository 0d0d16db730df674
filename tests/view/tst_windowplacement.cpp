#include "TestMain.h"

#include "app/AppStart.h"
#include "controller/StartArguments.h"
#include "platform/MultiWindow.h"
#include "view/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

Q_DECLARE_METATYPE(QMargins)

namespace {
// A title bar and borders as a desktop draws them around a window.
const QMargins kWindowPlacementFrame(8, 31, 8, 8);
} // namespace

// A window opens no larger than its screen's free area, frame included, and inside it; a sub
// window in the middle of the screen it was asked for, not in the screen's corner.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { WindowPlacement::assumeFreeArea({}); }

    void boundedToTheFreeArea_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("size");
        QTest::newRow("full HD holds the main window")
            << QSize(1500, 800) << QRect(0, 0, 1920, 1040) << kWindowPlacementFrame
            << QSize(1500, 800);
        QTest::newRow("held to the pixel") << QSize(1500, 800) << QRect(0, 0, 1516, 839)
                                           << kWindowPlacementFrame << QSize(1500, 800);
        QTest::newRow("one pixel short") << QSize(1500, 800) << QRect(0, 0, 1516, 838)
                                         << kWindowPlacementFrame << QSize(1500, 799);
        QTest::newRow("1366x768 with a taskbar") << QSize(1500, 800) << QRect(0, 0, 1366, 728)
                                                 << kWindowPlacementFrame << QSize(1350, 689);
        QTest::newRow("1280x720 with a taskbar") << QSize(1500, 800) << QRect(0, 0, 1280, 680)
                                                 << kWindowPlacementFrame << QSize(1264, 641);
        QTest::newRow("the customer window: its height only")
            << QSize(650, 900) << QRect(0, 0, 1366, 728) << kWindowPlacementFrame
            << QSize(650, 689);
        QTest::newRow("a frame not known yet")
            << QSize(650, 900) << QRect(0, 0, 1280, 720) << QMargins() << QSize(650, 720);
        QTest::newRow("a second screen, its taskbar on top")
            << QSize(650, 900) << QRect(1920, 40, 1280, 680) << kWindowPlacementFrame
            << QSize(650, 641);
        QTest::newRow("no screen: as wanted")
            << QSize(1500, 800) << QRect() << kWindowPlacementFrame << QSize(1500, 800);
    }
    void boundedToTheFreeArea() {
        QFETCH(QSize, wanted);
        QFETCH(QRect, room);
        QFETCH(QMargins, frame);
        QTEST(WindowPlacement::boundedSize(wanted, room, frame), "size");
    }

    void centredInTheFreeArea_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("held: centred")
            << QSize(666, 704) << QRect(0, 0, 1920, 1040) << QPoint(626, 167);
        QTest::newRow("filling the room") << QSize(1366, 728) << QRect(0, 0, 1366, 728) << QPoint();
        QTest::newRow("higher than the room: its top at the room's")
            << QSize(666, 939) << QRect(0, 0, 1366, 728) << QPoint(349, 0);
        QTest::newRow("larger than the room: its corner")
            << QSize(1516, 839) << QRect(0, 0, 1366, 728) << QPoint();
        QTest::newRow("a second screen, its taskbar on top")
            << QSize(666, 721) << QRect(1920, 40, 1280, 680) << QPoint(2226, 40);
        QTest::newRow("a screen left of the primary")
            << QSize(1280, 680) << QRect(-1280, 0, 1280, 680) << QPoint(-1280, 0);
    }
    void centredInTheFreeArea() {
        QFETCH(QSize, outer);
        QFETCH(QRect, room);
        QTEST(WindowPlacement::centredIn(outer, room), "place");
    }

    void centredOnTheNamedScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("the main window's screen") << QGuiApplication::primaryScreen()->name();
        QTest::newRow("a screen that is gone: the primary one") << QStringLiteral("gone");
        QTest::newRow("no screen named") << QString();
    }
    void centredOnTheNamedScreen() {
        QFETCH(QString, screen);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.resize(room.width() / 2, room.height() / 2);
        WindowPlacement::centreOn(&window, screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        QCOMPARE(frame.topLeft(), room.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }

    // The program's windows on a small screen: cut to its free area with their frame, minimum
    // size too, and inside it; where the screen holds them, as they were.
    void startWindowsFitTheScreen_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("wanted");
        for (const QRect& room : {QRect(0, 0, 1366, 728), QRect(0, 0, 1280, 680),
                                  QRect(1920, 40, 1280, 680), QRect(0, 0, 1920, 1040)}) {
            const QString screen = QStringLiteral("%1x%2+%3+%4")
                                       .arg(room.width())
                                       .arg(room.height())
                                       .arg(room.x())
                                       .arg(room.y());
            QTest::newRow(qPrintable(QStringLiteral("main window, ") + screen))
                << QString() << room << QSize(1500, 800);
            QTest::newRow(qPrintable(QStringLiteral("customer window, ") + screen))
                << QStringLiteral("{\"args1\":\"customer\"}") << room << QSize(650, 900);
        }
    }
    void startWindowsFitTheScreen() {
        QFETCH(QString, argument);
        QFETCH(QRect, room);
        QFETCH(QSize, wanted);
        const StartArguments start = argument.isEmpty()
                                         ? StartArguments::parse({})
                                         : StartArguments::parse({QStringLiteral("multi_window"),
                                                                  QStringLiteral("1"), argument});
        QCOMPARE(start.windowSize(), wanted);
        WindowPlacement::assumeFreeArea(room);
        QMainWindow window;
        AppStart::setUpWindow(&window, start);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        QVERIFY(room.contains(frame));
        const QSize edges = frame.size() - window.size();
        QCOMPARE(window.size(), wanted.boundedTo(room.size() - edges));
        QCOMPARE(window.minimumSize(), window.size());
        // A window the room holds is not moved; a sub window is centred in the room.
        if (!argument.isEmpty())
            QVERIFY(qAbs(frame.center().x() - room.center().x()) <= 1);
    }

    // The sub window's start reads the screen its opener named, and centres the window there.
    void aSubWindowStartsOnTheNamedScreen() {
        const QScreen* primary = QGuiApplication::primaryScreen();
        qputenv(MultiWindow::kScreenVariable, primary->name().toUtf8());
        const StartArguments start =
            StartArguments::parse({QStringLiteral("multi_window"), QStringLiteral("1"),
                                   QStringLiteral("{\"args1\":\"customer\"}")});
        QMainWindow window;
        AppStart::setUpWindow(&window, start);
        qunsetenv(MultiWindow::kScreenVariable);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect room = primary->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY(room.contains(frame));
        QVERIFY(qAbs(frame.center().x() - room.center().x()) <= 1);
        QVERIFY(frame.left() > room.left());
    }

    // A window fitted before its frame was known (as some window systems tell it only once the
    // window is shown) is fitted again with it, inside the room; one that fits is left alone.
    void aWindowIsFittedAgainWithItsFrame() {
        const QRect room(0, 0, 1280, 680);
        QWidget window;
        window.resize(room.size());
        window.setMinimumSize(room.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QMargins frame = window.windowHandle()->frameMargins();
        QVERIFY(!frame.isNull());
        QVERIFY(WindowPlacement::refit(&window, QSize(1500, 800), room));
        QTRY_VERIFY(room.contains(window.frameGeometry()));
        QCOMPARE(window.size(), room.size().shrunkBy(frame));
        QCOMPARE(window.minimumSize(), window.size());
        QVERIFY(!WindowPlacement::refit(&window, QSize(1500, 800), room));
    }

    // A window cut to its room before the window system told its frame, and then placed by a
    // frame the toolkit still took to be none: its content stands at the room's corner and its
    // title bar above the screen. Fitted again once the frame is known, it stands inside the room,
    // title bar and all, also where its size was right already.
    void theTitleBarComesInsideTheScreen_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("wanted");
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QSize(1500, 800);
        QTest::newRow("1280x720 with a taskbar") << QRect(0, 0, 1280, 680) << QSize(1500, 800);
        QTest::newRow("a second screen") << QRect(1920, 40, 1280, 680) << QSize(1500, 800);
        QTest::newRow("the customer's order window, low screen")
            << QRect(0, 0, 1366, 728) << QSize(650, 900);
    }
    void theTitleBarComesInsideTheScreen() {
        QFETCH(QRect, room);
        QFETCH(QSize, wanted);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QMargins frame = window.windowHandle()->frameMargins();
        QVERIFY(!frame.isNull());
        const QSize fitting = WindowPlacement::boundedSize(wanted, room, frame);
        window.setMinimumSize(fitting);
        window.setGeometry(QRect(room.topLeft(), fitting));
        QTRY_COMPARE(window.geometry().topLeft(), room.topLeft());
        QVERIFY(!room.contains(window.frameGeometry()));

        QVERIFY(WindowPlacement::refit(&window, wanted, room));
        QTRY_VERIFY2(room.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
        QCOMPARE(window.size(), fitting);
        QCOMPARE(window.minimumSize(), fitting);
        QVERIFY(!WindowPlacement::refit(&window, wanted, room));
    }

    // A dialog sized for a larger screen is cut, minimum size too, with room for a frame like
    // its parent's.
    void dialogsFitTheScreen_data() {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("1280x720 with a taskbar")
            << QRect(0, 0, 1280, 680) << QSize(700, 676) << QSize(560, 560);
        QTest::newRow("a screen lower than its minimum")
            << QRect(0, 0, 800, 500) << QSize(700, 496) << QSize(560, 496);
        QTest::newRow("full HD: as it was")
            << QRect(0, 0, 1920, 1040) << QSize(700, 700) << QSize(560, 560);
    }
    void dialogsFitTheScreen() {
        QFETCH(QRect, room);
        WindowPlacement::assumeFreeArea(room);
        QWidget parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(parent.frameGeometry().size() - parent.size(), QSize(4, 4));
        QDialog dialog(&parent);
        dialog.resize(700, 700);
        dialog.setMinimumSize(560, 560);
        WindowPlacement::fitDialog(&dialog);
        QTEST(dialog.size(), "size");
        QTEST(dialog.minimumSize(), "minimum");
    }
};

DD_TEST(TestWindowPlacement)
#include "tst_windowplacement.moc"

#include "TestMain.h"

#include "app/AppStart.h"
#include "controller/StartArguments.h"
#include "platform/MultiWindow.h"
#include "view/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

// A sub window opens in the middle of the screen it was asked for, not in the screen's corner.
class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(window.pos(), room.center() - QPoint(window.width() / 2, window.height() / 2));
    }

    void largerThanTheScreenStartsAtItsCorner() {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.resize(room.width() + 200, room.height() / 2);
        WindowPlacement::centreOn(&window, QString());
        QCOMPARE(window.pos().x(), room.left());
        QCOMPARE(window.pos().y(), room.center().y() - window.height() / 2);
    }

    // The sub window's start reads the screen its opener named.
    void aSubWindowStartsCentred() {
        const QScreen* primary = QGuiApplication::primaryScreen();
        qputenv(MultiWindow::kScreenVariable, primary->name().toUtf8());
        StartArguments start =
            StartArguments::parse({QStringLiteral("multi_window"), QStringLiteral("1"),
                                   QStringLiteral("{\"args1\":\"customer\"}")});
        QMainWindow window;
        window.setMinimumSize(0, 0);
        AppStart::setUpWindow(&window, start);
        qunsetenv(MultiWindow::kScreenVariable);
        const QRect room = primary->availableGeometry();
        const QSize size = start.windowSize();
        QCOMPARE(window.pos(), QPoint(qMax(room.left(), room.center().x() - size.width() / 2),
                                      qMax(room.top(), room.center().y() - size.height() / 2)));
        QVERIFY(size.width() < room.width());
        QVERIFY(window.pos() != room.topLeft());
    }
};

DD_TEST(TestWindowPlacement)
#include "tst_windowplacement.moc"

/*
 * Checks where flyouts open, first as pure arithmetic on rectangles and then with real windows.
 * The table drives FlyoutController::place with an anchor, a size and a preferred side, and
 * compares the corner it returns. The second case goes through showFlyout, which also has to limit
 * the size and find the window that gives the room.
 */
#include "TestMain.h"

#include "view/FlyoutController.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

// Lets the data table carry the enum in a column and QFETCH read it back.
Q_DECLARE_METATYPE(FlyoutController::Placement)

// Where a flyout opens: beside its anchor, inside the program's window, on the other side where
// the preferred one has no room.
class TestFlyoutPlacement : public QObject {
    Q_OBJECT

    using Placement = FlyoutController::Placement;

private Q_SLOTS:
    // The room ends at x 1600 and y 850, and every expected rectangle follows from that. In the
    // first row the top is 100 + 30 + 4 = 134. QRect's integer centre of the anchor is 749, not
    // 750, so the left edge is 749 - 150 = 599.
    void opensBesideItsAnchorInsideTheWindow_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Placement>("placement");
        QTest::addColumn<QRect>("expected");
        // The room is 1500 by 800 at (100, 50); the gap between anchor and flyout is 4.
        QTest::newRow("below, centred") << QRect(700, 100, 100, 30) << QSize(300, 400)
                                        << Placement::Below << QRect(599, 134, 300, 400);
        // Centring would give x 1399, but a width of 300 must end by 1600, so x becomes 1300.
        // Shifting along the anchor's edge does not change the side.
        QTest::newRow("below at the right edge, kept inside")
            << QRect(1500, 100, 100, 30) << QSize(300, 400) << Placement::Below
            << QRect(1300, 134, 300, 400);
        // Below would end at 634 + 400 = 1034, past 850. Above starts at 600 - 4 - 400 = 196,
        // which is inside.
        QTest::newRow("no room below: above") << QRect(700, 600, 100, 30) << QSize(300, 400)
                                              << Placement::Below << QRect(599, 196, 300, 400);
        // Below would end at 954 and above would start at -124, so the flyout goes to x 700 + 100
        // + 4 = 804, with its top at 414 - 260 = 154.
        QTest::newRow("no room below nor above: to the right, centred along the anchor")
            << QRect(700, 400, 100, 30) << QSize(300, 520) << Placement::Below
            << QRect(804, 154, 300, 520);
        QTest::newRow("at the right edge, no room below nor above: to the left")
            << QRect(1450, 400, 100, 30) << QSize(580, 520) << Placement::Below
            << QRect(866, 154, 580, 520);
        QTest::newRow("right, tops level") << QRect(300, 200, 80, 30) << QSize(300, 400)
                                           << Placement::Right << QRect(384, 200, 300, 400);
        // Level tops would end at 1100, so the top moves up to 850 - 400 = 450.
        QTest::newRow("right, low: kept inside at the bottom")
            << QRect(300, 700, 80, 30) << QSize(300, 400) << Placement::Right
            << QRect(384, 450, 300, 400);
        QTest::newRow("no room at the right: to the left")
            << QRect(1400, 200, 80, 30) << QSize(300, 400) << Placement::Right
            << QRect(1096, 200, 300, 400);
        QTest::newRow("left, centred along the anchor")
            << QRect(1400, 300, 30, 30) << QSize(580, 520) << Placement::Left
            << QRect(816, 54, 580, 520);
        // The left side would start at 200 - 4 - 580 = -384, so the flyout goes to 200 + 30 + 4 =
        // 234.
        QTest::newRow("no room at the left: to the right")
            << QRect(200, 300, 30, 30) << QSize(580, 520) << Placement::Left
            << QRect(234, 54, 580, 520);
    }
    void opensBesideItsAnchorInsideTheWindow() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(Placement, placement);
        QFETCH(QRect, expected);
        const QRect room(100, 50, 1500, 800);
        const QRect placed(FlyoutController::place(anchor, size, room, placement), size);
        QCOMPARE(placed, expected);
        QVERIFY(room.contains(placed));
        // Holds for every row: moving a flyout inside the room must not push it over its anchor.
        QVERIFY(!placed.intersects(anchor));
    }

    // A shown flyout: no larger than the window, inside it, beside the part of the target it
    // belongs to; a dialog's flyout may use the window the dialog belongs to.
    void shownFlyoutStaysInsideTheWindow() {
        QWidget window;
        window.resize(700, 500);
        auto* target = new QLabel(QStringLiteral("목록"), &window);
        target->setGeometry(400, 20, 280, 460);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FlyoutController flyout;
        // In the target's own coordinates. In the window the row spans y 440 to 470, so there is
        // little room below it.
        const QRect cell(0, 420, 280, 30); // the target's last row
        QFrame* shown = flyout.showFlyout(target, new QLabel(QStringLiteral("상세정보")),
                                          QSize(580, 520), Placement::Below, cell);
        QVERIFY(shown && flyout.isOpen());
        // Taken once the window is shown, because global positions count from where it stands. The
        // dialog's part below uses it too.
        const QRect room(window.mapToGlobal(QPoint()), window.size());
        // The 520 asked for is cut to the window's height of 500.
        QCOMPARE(shown->size(), QSize(580, 500));
        QVERIFY2(room.contains(shown->geometry()), "the flyout runs out of the window");
        // The anchor is the cell in global coordinates, not the whole target.
        QCOMPARE(flyout.anchor(), QRect(target->mapToGlobal(cell.topLeft()), cell.size()));
        flyout.close();

        QDialog dialog(&window);
        dialog.resize(300, 120);
        auto* button = new QPushButton(QStringLiteral("예약날짜선택"), &dialog);
        button->setGeometry(20, 80, 120, 30);
        dialog.show();
        dialog.move(window.mapToGlobal(QPoint(200, 100)));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        shown = flyout.showFlyout(button, new QLabel(QStringLiteral("날짜")), QSize(300, 300));
        // The flyout is 300 high and the dialog only 120, so keeping its full size shows that the
        // room is the window's.
        QCOMPARE(shown->size(), QSize(300, 300));
        QVERIFY(room.contains(shown->geometry()));
        flyout.close();
    }
};

DD_TEST(TestFlyoutPlacement)
#include "tst_flyoutplacement.moc"

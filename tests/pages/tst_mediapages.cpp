/*
 * Drives the order window's photo tab, map tab and message dialog against a local test server and
 * checks what a user would see and what the server received. A test first sets the server's
 * replies, then builds the widget, then waits with the QTRY macros, because answers arrive through
 * the event loop. The server is shared by the tests and reset before each one, so a reply must be
 * in place before the widget that asks for it is made. The message tests pass one controller to
 * the dialog and read the outcome from the page, the dialog or the recorded requests.
 */
#include "LayoutCheck.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "controller/InputFormatters.h"
#include "employees/controller/SendMessageController.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "employees/view/SendMessageDialog.h"
#include "employees/view/TabPage4.h"
#include "orders/controller/ImageController.h"
#include "orders/view/TabPage3.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"
#include "view/RemotePicture.h"
#include "view/WindowPlacement.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// Encodes a plain picture in memory, so the tests need no image files. Its 4:3 shape matters: the
// square-cell check and the fitted and covering zoom scales would prove less with a square
// picture.
QByteArray pngBytes(const QColor& colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds one entry of the positions answer. The two-argument arg() puts the id at %1 and the name
// at %2 in a single pass, although %2 comes first in the text. Nothing is escaped, so a quote or
// backslash in either value would break the JSON.
QByteArray driver(const QString& id, const QString& name) {
    return QStringLiteral(
               R"({"user_name":"%2","user_lat":"37.5","user_long":"127.0",)"
               R"("user_profile":"","user_id":"%1",)"
               R"("last_modified_time":"2026-12-15 09:00","user_phone_number":"01011112222"})")
        .arg(id, name)
        .toUtf8();
}

// Shows the widget, gives it 50 ms to lay out and paint, then saves a picture under the given
// name. The widget stays shown afterwards, which later isVisible() checks rely on.
void look(QWidget* w, const QString& name) {
    w->show();
    QTest::qWait(50);
    const QStringList faults = LayoutCheck::overlappingControls(w) + LayoutCheck::cutLabels(w);
    // Overlaps and cut labels are logged as a warning and do not fail the test.
    if (!faults.isEmpty())
        qWarning() << name << faults;
    LayoutCheck::screenshot(w, name);
}
} // namespace

class TestMediaPages : public ServerTestBase {
    Q_OBJECT

    // The order's one photo, a red square.
    void serveOneRedPhoto() {
        server.setReply(QStringLiteral("/p/1.png"),
                        FakeReply{200, pngBytes(Qt::red), "image/png", {}});
        // The address is built from baseUrl() at run time, so the photo comes from the same test
        // server that answers the list.
        server.setReply(
            QStringLiteral("/image/getImage"), 200,
            QStringLiteral(R"({"success":true,"infoData":[{"image_url":"%1/p/1.png"}]})")
                .arg(server.baseUrl())
                .toUtf8());
    }

    // A shown page and a message "문자" to the driver of order 42.
    static void showPageWithOneMessage(QWidget& page, SendMessageController& c) {
        // The page is shown here, but the dialog is left to the caller, who makes it after the
        // controller is filled. Just one of the messages gets a text, which is why the tests using
        // this expect a single entry in the request.
        page.resize(1200, 800);
        page.show();
        c.regiId.set(QStringLiteral("42"));
        c.driverNumber.set(QStringLiteral("01012345678"));
        c.driverMessage.set(QStringLiteral("문자"));
    }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so no test meets a server
    // that did not start.
    void initTestCase() { QVERIFY(startServer()); }
    // Runs before each test function and again before each data row, so replies and recorded
    // requests do not carry over. The controller is registered here because the tests look it up
    // with findController().
    void init() {
        resetServer();
        Registry::instance().lazyPut<ImageController>();
    }

    void photoTabShowsTwoPerRowOrSaysThereAreNone() {
        server.setReply(QStringLiteral("/p/1.png"),
                        FakeReply{200, pngBytes(Qt::red), "image/png", {}});
        server.setReply(QStringLiteral("/p/2.png"),
                        FakeReply{200, pngBytes(Qt::blue), "image/png", {}});
        // arg() replaces every %1, so all three addresses get the server's base. The third photo
        // has no reply set, yet it must still take up a cell in the grid.
        server.setReply(
            QStringLiteral("/image/getImage"), 200,
            QStringLiteral(R"({"success":true,"infoData":[{"image_url":"%1/p/1.png"},)"
                           R"({"image_url":"%1/p/2.png"},{"image_url":"%1/p/missing.png"}]})")
                .arg(server.baseUrl())
                .toUtf8());
        TabPage3 tab(QStringLiteral("7"));
        tab.resize(650, 600);
        look(&tab, QStringLiteral("tabpage3-default"));
        QTRY_COMPARE(tab.findChildren<RemotePicture*>().size(), 3);
        // The second photo has to be finished before the pictures are taken, or they could show it
        // half loaded.
        QTRY_VERIFY(tab.findChildren<RemotePicture*>().at(1)->isFinished());
        QVERIFY(!tab.findChild<QLabel*>(QStringLiteral("noImages"))->isVisible());
        const auto cells = tab.findChildren<RemotePicture*>();
        // Two per row: the first pair share a top edge and the third cell sits lower. Cells are
        // square although the served photos are 40 by 30.
        QCOMPARE(cells[0]->y(), cells[1]->y());
        QVERIFY(cells[2]->y() > cells[0]->y());
        QCOMPARE(cells[0]->width(), cells[0]->height());
        // Two rows reach below the foot: the scroll bar takes no part of the right column.
        auto* scroll = tab.findChild<QScrollArea*>();
        // The scroll bar narrows the viewport, so the cells' right edges are measured after it has
        // appeared.
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        // The point (width, 0) of a cell, mapped into the viewport, is its right edge. A value
        // beyond the viewport's width means part of the right column is hidden.
        for (const RemotePicture* cell : cells)
            QVERIFY2(
                cell->mapTo(scroll->viewport(), QPoint(cell->width(), 0)).x() <=
                    scroll->viewport()->width(),
                qPrintable(QStringLiteral("a cell ends at %1 in a viewport %2 wide")
                               .arg(cell->mapTo(scroll->viewport(), QPoint(cell->width(), 0)).x())
                               .arg(scroll->viewport()->width())));
        QTest::qWait(100);
        look(&tab, QStringLiteral("tabpage3-photos"));
        tab.resize(tab.minimumSizeHint());
        look(&tab, QStringLiteral("tabpage3-minimum"));

        // Replaces the reply with a successful but empty list, which must lead to the words that
        // there are none. The tab is shown first because isVisible() is false for a child of a
        // hidden widget.
        server.setReply(QStringLiteral("/image/getImage"), 200,
                        R"({"success":true,"infoData":[]})");
        TabPage3 none(QStringLiteral("8"));
        none.show();
        QTRY_VERIFY(!findController<ImageController>()->isFetching());
        QVERIFY(none.findChild<QLabel*>(QStringLiteral("noImages"))->isVisible());
    }

    // A photo opens as high as the window, but within the screen: where the window is larger
    // than its screen (maximised, its borders past the screen's edges) the photo's own frame
    // still fits.
    void aPhotoOpensWithinTheScreen() {
        serveOneRedPhoto();
        // Stands in for the screen's free area, so the result does not depend on the machine's
        // real screen. The window is given this same size, which leaves no room for a dialog frame
        // added on top of the window's height.
        const QRect room(0, 0, 1280, 680);
        WindowPlacement::assumeFreeArea(room);
        QWidget window;
        window.resize(room.size());
        // The tab belongs to the window on the stack and is deleted with it. Being made before
        // window.show(), it is shown together with the window.
        auto* tab = new TabPage3(QStringLiteral("7"), &window);
        tab->resize(650, 600);
        window.show();
        QTRY_COMPARE(tab->findChildren<RemotePicture*>().size(), 1);
        RemotePicture* photo = tab->findChildren<RemotePicture*>().first();
        QTRY_VERIFY(photo->isFinished());
        QTest::mouseClick(photo, Qt::LeftButton);
        auto* dialog = tab->findChild<QDialog*>(QStringLiteral("photoDialog"));
        // The assumed area is replaced by an empty one before the checks below, because a failing
        // QVERIFY returns from the test at once and would skip a reset placed after it.
        WindowPlacement::assumeFreeArea({});
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // frameGeometry() counts the title bar and borders, which height() alone would leave out.
        QVERIFY2(dialog->frameGeometry().height() <= room.height(),
                 qPrintable(QString::number(dialog->frameGeometry().height())));
        dialog->close();
    }

    // The opened photo starts fitted; the wheel zooms it in up to twice the scale at which it
    // covers the view and never out past the fitted photo, and a drag pans the enlarged photo.
    void theOpenedPhotoZoomsAndPans() {
        serveOneRedPhoto();
        QWidget window;
        window.resize(1280, 720);
        auto* tab = new TabPage3(QStringLiteral("7"), &window);
        tab->resize(650, 600);
        window.show();
        QTRY_COMPARE(tab->findChildren<RemotePicture*>().size(), 1);
        RemotePicture* photo = tab->findChildren<RemotePicture*>().first();
        QTRY_VERIFY(photo->isFinished());
        QTest::mouseClick(photo, Qt::LeftButton);
        auto* dialog = tab->findChild<QDialog*>(QStringLiteral("photoDialog"));
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        auto* view = dialog->findChild<QGraphicsView*>();
        QVERIFY(view);
        // The sizes below come from the scene's rectangle, so the photo must be in the scene
        // first.
        QTRY_VERIFY(!view->scene()->items().isEmpty());
        const QSizeF image = view->scene()->sceneRect().size();
        // The largest scale at which the whole photo is visible. It reads the viewport anew on
        // each call, since the dialog may still be changing size. For a 40 by 30 scene in a 1200
        // by 600 viewport it is min(30, 20) = 20.
        const auto fittedScale = [&] {
            const QSize room = view->viewport()->size();
            return qMin(room.width() / image.width(), room.height() / image.height());
        };
        // The view fits the photo once the dialog has its final size, a turn or two later.
        QTRY_VERIFY(qAbs(view->transform().m11() - fittedScale()) < 1e-6);
        // From here the size and both scales are fixed values to compare against. In the 1200 by
        // 600 example covering is max(30, 20) = 30, so zooming in must stop at 60.
        const QSize room = view->viewport()->size();
        const double fitted = fittedScale();
        const double covering = qMax(room.width() / image.width(), room.height() / image.height());
        // Sends one wheel step at the middle of the view; 120 is Qt's angle delta for one notch,
        // positive to zoom in. sendEvent() delivers it at once, and processEvents() then lets
        // queued work run before the scale is read.
        const auto wheel = [view](int delta) {
            const QPointF at = QRectF(view->viewport()->rect()).center();
            QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
            QCoreApplication::processEvents();
        };
        wheel(120);
        QVERIFY2(view->transform().m11() > fitted * 1.2,
                 qPrintable(QStringLiteral("%1 after one step in from %2")
                                .arg(view->transform().m11())
                                .arg(fitted)));
        // Far more steps than needed: twenty at a factor of even 1.2 would multiply the scale by
        // about 38. Ending exactly at twice the covering scale therefore shows that the zoom is
        // held at its limit.
        for (int i = 0; i < 20; ++i)
            wheel(120);
        QVERIFY(qAbs(view->transform().m11() - 2 * covering) < 1e-6);
        // An enlarged photo must not cost the view any room, for instance to scroll bars. A
        // smaller viewport would also make the stored scales wrong for the checks that follow.
        QCOMPARE(view->viewport()->size(), room);
        const QPointF centre = view->mapToScene(view->viewport()->rect().center());
        // The drag goes from (400, 400) in five moves of (-20, -10) and ends at (300, 350), where
        // the button is released.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(400, 400));
        for (int step = 1; step <= 5; ++step) {
            // A move event names no button as its cause but lists the left one as held, which is
            // how a drag differs from plain hovering.
            QMouseEvent move(
                QEvent::MouseMove, QPointF(400 - 20 * step, 400 - 10 * step),
                view->viewport()->mapToGlobal(QPointF(400 - 20 * step, 400 - 10 * step)),
                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(300, 350));
        QVERIFY(view->mapToScene(view->viewport()->rect().center()) != centre);
        // More steps out than the 21 taken in, so the scale would fall below the fitted one if
        // nothing stopped it there.
        for (int i = 0; i < 40; ++i)
            wheel(-120);
        QVERIFY(qAbs(view->transform().m11() - fitted) < 1e-6);
        dialog->close();
    }

    // With the server down the tab says why on its bar, over the words that there are none.
    void photoTabSaysWhyThePhotosDidNotLoad() {
        route(QStringLiteral("/image/getImage"), kClosed, {});
        TabPage3 tab(QStringLiteral("7"));
        tab.resize(650, 600);
        tab.show();
        InfoBar* bar = nullptr;
        // The assignment inside the condition is repeated on each try, so bar holds the found
        // widget once the wait ends. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((bar = tab.findChild<InfoBar*>()));
        QCOMPARE(bar->text(), QStringLiteral("사진을 불러오지 못했습니다. ") +
                                  FailureMessage::reason(FailureKind::NoConnection));
        QVERIFY(tab.findChild<QLabel*>(QStringLiteral("noImages"))->isVisible());
        QVERIFY(!findController<ImageController>()->isFetching());
        look(&tab, QStringLiteral("tabpage3-failed"));
        // The bar must not lie over other content, at this size and again at the minimum below.
        QCOMPARE(LayoutCheck::coveringBars(&tab), QStringList());
        tab.resize(tab.minimumSizeHint());
        // The bar finds its place again once the resized tab is laid out.
        QTRY_COMPARE(LayoutCheck::coveringBars(&tab), QStringList());
        look(&tab, QStringLiteral("tabpage3-failed-minimum"));
    }

    // The third argument chooses the view: the text "null" gives a row for each driver in the
    // answer, while a driver's id gives a card for that one.
    void mapTabShowsTheOrdersDriverOrAll() {
        server.setReply(QStringLiteral("/naver_map/naverMapForDriver"),
                        FakeReply{200, "<html><body>map</body></html>", "text/html", {}});
        server.setReply(QStringLiteral("/naver_map/getDriversLocation"), 200,
                        "[" + driver("7", "김기사") + "," + driver("8", "이기사") + "]");
        {
            // The inner scope destroys this tab before the next one is built. The rows are awaited
            // before the tab has been shown; look() shows it afterwards.
            TabPage4 tab(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("null"));
            tab.resize(650, 600);
            QTRY_COMPARE(tab.findChildren<QWidget*>(QStringLiteral("driverRow")).size(), 2);
            look(&tab, QStringLiteral("tabpage4-list"));
        }
        TabPage4 tab(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("8"));
        tab.resize(650, 600);
        QTRY_COMPARE(tab.findChildren<QWidget*>(QStringLiteral("driverCard")).size(), 1);
        // The answer lists driver 7 first, so this name proves that the card was chosen by id and
        // not by position.
        QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("driverName"))->text(),
                 QStringLiteral("이기사"));
        // The driver's photo opens by keyboard too.
        auto* photo =
            tab.findChild<QWidget*>(QStringLiteral("driverCard"))->findChild<RemotePicture*>();
        // focusPolicy() is a set of flags, so the Tab bit is tested by itself. Without it the
        // Return key below could not be reached by keyboard alone.
        QVERIFY(photo && (photo->focusPolicy() & Qt::TabFocus));
        QTest::keyClick(photo, Qt::Key_Return);
        QTRY_VERIFY(tab.findChild<QDialog*>(QStringLiteral("driverPhotoDialog")));
        look(&tab, QStringLiteral("tabpage4-card"));
        tab.resize(tab.minimumSizeHint());
        look(&tab, QStringLiteral("tabpage4-minimum"));
    }

    // A failed position query says why on the tab, under the map, and keeps the strip.
    void mapTabSaysWhyThePositionsAreMissing() {
        server.setReply(QStringLiteral("/naver_map/naverMapForDriver"),
                        FakeReply{200, "<html><body>map</body></html>", "text/html", {}});
        server.setReply(QStringLiteral("/naver_map/getDriversLocation"), 200,
                        "[" + driver("7", "김기사") + "]");
        {
            // Loads one driver successfully and is then destroyed. The row expected in the second
            // tab, whose own query fails, can come only from this answer, so the positions must
            // outlive the tab that fetched them.
            TabPage4 tab(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("null"));
            QTRY_COMPARE(tab.findChildren<QWidget*>(QStringLiteral("driverRow")).size(), 1);
        }
        // A 500 answer counts as Refused, unlike a closed connection, and the bar's text carries
        // that reason.
        server.setReply(QStringLiteral("/naver_map/getDriversLocation"), 500, "");
        TabPage4 tab(QStringLiteral("37.1"), QStringLiteral("127.1"), QStringLiteral("null"));
        tab.resize(650, 600);
        tab.show();
        InfoBar* bar = nullptr;
        QTRY_VERIFY((bar = tab.findChild<InfoBar*>()));
        QCOMPARE(bar->text(), QStringLiteral("기사님들의 위치를 불러오지 못했습니다. ") +
                                  FailureMessage::reason(FailureKind::Refused) +
                                  QStringLiteral(" 보이는 목록은 이전에 불러온 것입니다."));
        QCOMPARE(tab.findChildren<QWidget*>(QStringLiteral("driverRow")).size(), 1);
        look(&tab, QStringLiteral("tabpage4-failed"));
        QCOMPARE(LayoutCheck::coveringBars(&tab), QStringList());
    }

    void messageDialogSendsWhatIsInItsBoxes() {
        server.setReply(QStringLiteral("/sms/sendSMSMessage"), 200, R"({"success":true})");
        QWidget page;
        page.resize(1200, 800);
        page.show();
        SendMessageController c;
        c.regiId.set(QStringLiteral("42"));
        // Fills the controller with a trip's details from which the dialog's message texts are
        // made.
        c.driverMessaging("0212345678", "", "2026-12-15", "출발", "도착", "09:30", "소나타",
                          "12가3456", "http://h/web/index.html?token=t", "");
        c.requesterMessaging("김기사", "01012345678", "2026-12-15", "출발", "도착", "09:30");
        // Set after the two calls above, so that this number stands whatever they put there.
        c.driverNumber.set(QStringLiteral("01012345678"));
        auto* dialog = new SendMessageDialog(c, &page);
        dialog->show();
        look(dialog, QStringLiteral("sendmessage-default"));
        const auto boxes = dialog->findChildren<QPlainTextEdit*>(QStringLiteral("message"));
        QCOMPARE(boxes.size(), 4);
        // Each box is at least 16 lines high inside a scrolling area of at most 283 whose scroll
        // bar stays in sight, and fills it: no empty band under it.
        for (QPlainTextEdit* box : boxes) {
            // The area's widget is a child of its viewport, so the scroll area is two parents up
            // from the box. The cast gives null if that nesting changes, and the next check
            // catches it.
            auto* area = qobject_cast<QScrollArea*>(box->parentWidget()->parentWidget());
            QVERIFY(area);
            QVERIFY(area->height() <= 283);
            QVERIFY(box->height() >= 16 * box->fontMetrics().lineSpacing());
            QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(box->height() >= area->viewport()->height());
        }
        // A longer text makes the box grow, and the area scrolls to where it is typed.
        const int sixteen = boxes[0]->height();
        // insertPlainText() writes at the cursor, so the cursor is moved to the end first. The
        // area must then follow the typing to the bottom.
        QTextCursor end = boxes[0]->textCursor();
        end.movePosition(QTextCursor::End);
        boxes[0]->setTextCursor(end);
        for (int i = 0; i < 30; ++i)
            boxes[0]->insertPlainText(QStringLiteral("\n줄 %1").arg(i));
        QTRY_VERIFY(boxes[0]->height() > sixteen);
        auto* firstArea = qobject_cast<QScrollArea*>(boxes[0]->parentWidget()->parentWidget());
        // The area scrolls after the box has grown, so both values are read again until they
        // agree.
        QTRY_COMPARE(firstArea->verticalScrollBar()->value(),
                     firstArea->verticalScrollBar()->maximum());
        // Editing a box writes straight through to the controller, without waiting for the send
        // button. Box 1 is the driver's message.
        boxes[1]->setPlainText(QStringLiteral("고친 문자"));
        QCOMPARE(c.driverMessage(), QStringLiteral("고친 문자"));
        dialog->resize(dialog->minimumSize());
        look(dialog, QStringLiteral("sendmessage-minimum"));

        // No recipient: the dialog says why and stays.
        dialog->findChildren<QCheckBox*>(QStringLiteral("tick"))[1]->setChecked(false);
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog->refusal()->isVisible());
        QVERIFY(server.requestsTo(QStringLiteral("/sms/sendSMSMessage")).isEmpty());

        // Ticking the driver again makes the same dialog usable after its refusal, with the edited
        // text still in place.
        dialog->findChildren<QCheckBox*>(QStringLiteral("tick"))[1]->setChecked(true);
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(QStringLiteral("/sms/sendSMSMessage")).size(), 1);
        // The message's own request: a page of an earlier test may still be asking the server.
        QVERIFY(server.requestsTo(QStringLiteral("/sms/sendSMSMessage"))
                    .at(0)
                    .body.contains("고친 문자"));
        QTRY_VERIFY(!dialog->isVisible());
    }

    // A ticked recipient without a number is refused with its reason before anything is sent;
    // the ticked ones with numbers are sent to once that is mended.
    void aTickedRecipientNeedsANumber_data() {
        QTest::addColumn<QString>("numbers"); // the four boxes' numbers, "-" for none
        QTest::addColumn<QString>("ticks");   // the four ticks, "1" ticked
        QTest::addColumn<QString>("refusal"); // empty: sent
        QTest::newRow("driver without a number")
            << "01011112222 - - -"
            << "0100"
            << QStringLiteral("담당기사 연락처에 번호가 없습니다. 번호를 입력하거나 "
                              "선택을 해제해 주세요.");
        // The four positions are requester, driver, departure and destination. With ticks "1011"
        // the driver is left out, and the other three, whose numbers are "-", are named together
        // in one sentence in that order.
        QTest::newRow("two without numbers")
            << "- 01012345678 - -"
            << "1011"
            << QStringLiteral("의뢰자 연락처, 출발지 연락처, 도착지 연락처에 번호가 "
                              "없습니다. 번호를 입력하거나 선택을 해제해 주세요.");
        // An empty number matters only when its box is ticked; here the three empty ones are not,
        // so the message goes out.
        QTest::newRow("unticked without a number") << "- 01012345678 - -"
                                                   << "0100" << QString();
        QTest::newRow("every tick with a number") << "01011112222 01012345678 0212345678 -"
                                                  << "1110" << QString();
    }
    void aTickedRecipientNeedsANumber() {
        QFETCH(QString, numbers);
        QFETCH(QString, ticks);
        QFETCH(QString, refusal);
        const QString path = QStringLiteral("/sms/sendSMSMessage");
        server.setReply(path, 200, R"({"success":true})");
        QWidget page;
        page.resize(1200, 800);
        page.show();
        SendMessageController c;
        c.regiId.set(QStringLiteral("42"));
        auto* dialog = new SendMessageDialog(c, &page);
        dialog->show();
        const QStringList digits = numbers.split(u' ');
        const auto boxes = dialog->findChildren<QLineEdit*>(QStringLiteral("number"));
        const auto tickBoxes = dialog->findChildren<QCheckBox*>(QStringLiteral("tick"));
        // Checked before the loop, which indexes the boxes, the ticks and both data strings from 0
        // to 3.
        QCOMPARE(boxes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            typeInto(boxes[i], digits[i] == u"-" ? QString() : digits[i]);
            tickBoxes[i]->setChecked(ticks[i] == u'1');
        }
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        if (!refusal.isEmpty()) {
            QTRY_VERIFY(dialog->refusal()->isVisible());
            QCOMPARE(dialog->refusal()->text(), refusal);
            QVERIFY(dialog->isVisible());
            // The refusal is written inside the dialog, so the page must not get a bar as well.
            QVERIFY(!page.findChild<InfoBar*>());
            QVERIFY(server.requestsTo(path).isEmpty());
            return;
        }
        QTRY_COMPARE(server.requestsTo(path).size(), 1);
        const QJsonArray sent = QJsonDocument::fromJson(server.requestsTo(path).at(0).body).array();
        // All recipients travel in one request as an array with an entry for each tick: "1110"
        // gives 3. The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(sent.size(), int(ticks.count(u'1')));
        for (const QJsonValue& message : sent)
            QVERIFY(!message[QStringLiteral("number")].toString().isEmpty());
    }

    // A number box keeps the digits of what is typed or pasted, and the message goes to the
    // number the box shows: never to one the box refused.
    void messageGoesToTheNumberItsBoxShows_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        // Twenty digits mixed with letters, a hyphen and an emoji, which takes two UTF-16 units.
        // It tests both the filtering of characters and the limit on digits.
        const QString tooMany = QStringLiteral("abc\U0001F600-12345678901234567890");
        // Typing and pasting must agree on these inputs. Blanks and dots are dropped silently, but
        // dropped letters are told: "02-abc-1234" keeps 021234 and shows as "02-123-4".
        for (const char* how : {"typed", "pasted"}) {
            const QString h = QString::fromLatin1(how);
            QTest::addRow("%s with blanks", how) << h << "010 3333 4444"
                                                 << "010-3333-4444" << false;
            QTest::addRow("%s with dots", how) << h << "010.3333.4444"
                                               << "010-3333-4444" << false;
            QTest::addRow("%s with letters", how) << h << "02-abc-1234"
                                                  << "02-123-4" << true;
        }
        // The same input ends differently by route. A paste with too many digits is refused whole
        // and the box keeps its earlier number, while typing keeps the first eleven digits,
        // 12345678901, and drops the rest.
        QTest::newRow("pasted, too many digits") << "pasted" << tooMany << "010-1234-5678" << true;
        QTest::newRow("typed, too many digits") << "typed" << tooMany << "123-4567-8901" << true;
    }
    void messageGoesToTheNumberItsBoxShows() {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        server.setReply(QStringLiteral("/sms/sendSMSMessage"), 200, R"({"success":true})");
        QWidget page;
        SendMessageController c;
        showPageWithOneMessage(page, c);
        auto* dialog = new SendMessageDialog(c, &page);
        dialog->show();
        // Index 1 is the driver's box. value() returns null when there are fewer boxes, so the
        // check below fails cleanly instead of reading past the list.
        QLineEdit* box = dialog->findChildren<QLineEdit*>(QStringLiteral("number")).value(1);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("010-1234-5678"));
        box->setFocus();
        box->selectAll();
        // Typing starts from an empty box. For a paste the old number stays selected, so an
        // accepted paste replaces it and a refused one leaves it to be seen.
        if (how == u"typed")
            box->clear();
        typeOrPaste(box, how, input);
        QCOMPARE(box->text(), shown);
        QCOMPARE(page.findChild<InfoBar*>() != nullptr, told);
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(QStringLiteral("/sms/sendSMSMessage")).size(), 1);
        const QJsonArray sent =
            QJsonDocument::fromJson(
                server.requestsTo(QStringLiteral("/sms/sendSMSMessage")).at(0).body)
                .array();
        QCOMPARE(sent.size(), 1);
        // The box shows hyphens but the request carries bare digits: "010-3333-4444" is sent as
        // "01033334444".
        QCOMPARE(sent.at(0)[QStringLiteral("number")].toString(), removeHyphens(shown));
    }

    // The dialog closed with its cross while the messages go out: the outcome is still said on
    // the page.
    void aSendOutlivesItsDialog() {
        server.setReply(QStringLiteral("/sms/sendSMSMessage"), 200, R"({"success":true})");
        // The answer is held back so that the dialog can be closed while the request is still
        // open.
        server.holdNext(QStringLiteral("/sms/sendSMSMessage"));
        QWidget page;
        SendMessageController c;
        showPageWithOneMessage(page, c);
        // QPointer turns null when the dialog is deleted, and WA_DeleteOnClose makes closing
        // delete it. Together they let the test wait for the dialog to be really gone, not just
        // hidden.
        QPointer<SendMessageDialog> dialog = new SendMessageDialog(c, &page);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        // The request must have reached the server before the cross is clicked, or the test would
        // close a dialog that is not yet sending.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("/sms/sendSMSMessage")).size(), 1);
        auto* cross = dialog->findChild<QToolButton*>();
        QVERIFY(cross);
        cross->click();
        QTRY_VERIFY(!dialog);
        // Released once the dialog no longer exists, so the bar below has to be put up by
        // something that outlives it. The controller and the page both do.
        server.releaseHeld(QStringLiteral("/sms/sendSMSMessage"));
        InfoBar* bar = nullptr;
        QTRY_VERIFY((bar = page.findChild<InfoBar*>()));
        QCOMPARE(bar->title(), QStringLiteral("전송완료"));
        QTRY_VERIFY(!c.isSending());
    }

    // Sending with the server down says so on the page, in Korean, by what went wrong.
    void messageDialogSaysWhySendingFailed() {
        route(QStringLiteral("/sms/sendSMSMessage"), kClosed, {});
        QWidget page;
        SendMessageController c;
        showPageWithOneMessage(page, c);
        auto* dialog = new SendMessageDialog(c, &page);
        dialog->show();
        QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
        InfoBar* bar = nullptr;
        QTRY_VERIFY((bar = page.findChild<InfoBar*>()));
        QCOMPARE(bar->title(), QStringLiteral("전송실패"));
        QCOMPARE(bar->text(), QStringLiteral("메세지전송을 실패했습니다. ") +
                                  FailureMessage::reason(FailureKind::NoConnection));
        // A failed send must clear the sending state too, or the controller would still count as
        // busy.
        QVERIFY(!c.isSending());
    }

    // Messages whose answer was lost are said over the page as unknown; sending the same ones
    // again asks first, naming them, and once they are sent with an answer the unknown bar goes.
    void aLostMessageIsAskedAboutAndItsBarGoesOnceSent() {
        const QString sms = QStringLiteral("/sms/sendSMSMessage");
        // With a 502 it is unknown whether the message went out, so the page asks for a check
        // instead of reporting a failure.
        server.setReply(sms, 502, "");
        QWidget page;
        SendMessageController c;
        showPageWithOneMessage(page, c);
        auto* first = new SendMessageDialog(c, &page);
        first->show();
        QTest::mouseClick(first->sendButton(), Qt::LeftButton);
        QVERIFY(waitForBarTitled(&page, QStringLiteral("문자전송 확인 필요")));
        QCOMPARE(server.requestsTo(sms).size(), 1);

        server.setReply(sms, 200, R"({"success":true})");
        // A new dialog on the same controller and page, holding the same number and text, which is
        // what makes this send a repeat.
        auto* second = new SendMessageDialog(c, &page);
        second->show();
        QTest::mouseClick(second->sendButton(), Qt::LeftButton);
        ModalDialog* asked = nullptr;
        // The && order matters: isVisible() is called only once the question has been found.
        QTRY_VERIFY(
            (asked = second->findChild<ModalDialog*>(QStringLiteral("confirmRepeatedMessages"))) &&
            asked->isVisible());
        QCOMPARE(asked->windowTitle(), QStringLiteral("같은 문자를 다시 전송하시겠습니까?"));
        QCOMPARE(asked->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
                 QStringLiteral("앞서 보낸 문자(010-1234-5678)의 응답을 받지 못해 서버에 "
                                "전송되었을 수 있습니다. 받는 분께 문자가 갔는지 확인하지 "
                                "않았다면 두 번 전송될 수 있습니다."));
        // Still one request: asking has sent nothing so far. The second goes out after the button
        // below is clicked.
        QCOMPARE(server.requestsTo(sms).size(), 1);
        button(asked, QStringLiteral("다시 전송"))->click();
        QVERIFY(waitForBarTitled(&page, QStringLiteral("전송완료")));
        QCOMPARE(server.requestsTo(sms).size(), 2);
        // The new success bar does not replace the check by itself: the older bar about the
        // unknown outcome must also disappear, since an answer has now settled it.
        QTRY_VERIFY(!barTitled(&page, QStringLiteral("문자전송 확인 필요")));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output is included below, after
// the class it describes.
DD_TEST(TestMediaPages)
#include "tst_mediapages.moc"

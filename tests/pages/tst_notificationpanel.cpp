#include "ServerTestBase.h"
#include "TestMain.h"

#include "LayoutCheck.h"
#include "NotificationFixtures.h"
#include "employees/controller/DesktopNotificationController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/DeskTopNotificationUI.h"
#include "employees/view/NotificationPanel.h"
#include "platform/Registry.h"
#include "view/Pictures.h"

#include <QAccessible>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using NotificationFixtures::kFetch;
const QString kOne = QStringLiteral("/order/getRegiInfoFromNotification");

QByteArray notification(int id, int type, bool removed, const QString& before, const QString& after,
                        const QString& phone = {}, const QString& memo = {}) {
    return QStringLiteral(
               R"({"id":%1,"modified_time":"2026-12-15T00:30:00.000Z","modified_user":1,)"
               R"("modified_regi_id":17,"before_modified":"%4","after_modified":"%5",)"
               R"("driver_phone_number":"%6","pay":"35000","memo":"%7","regi_car_num":"12가3456",)"
               R"("regi_d_address":"서울 중구","regi_a_address":"경기 성남시",)"
               R"("removed_user_name":"박처리","removed_date":"2026-12-15T01:00:00.000Z",)"
               R"("type":%2,"is_removed":%3,"CompanyName":"한빛렌터카","BranchName":"강남지점",)"
               R"("modified_user_name":"이고객"})")
        .arg(id)
        .arg(type)
        .arg(removed ? 1 : 0)
        .arg(before, after, phone, memo)
        .toUtf8();
}

QStringList labelsOf(QWidget* card) {
    QStringList out;
    for (QLabel* l : card->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

QList<QWidget*> cardsOf(QWidget* box) {
    QList<QWidget*> out;
    for (QWidget* w : box->findChildren<QWidget*>(QStringLiteral("notificationCard")))
        if (w->isVisibleTo(box))
            out << w;
    std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) {
        return a->property("notificationId").toInt() < b->property("notificationId").toInt();
    });
    return out;
}
} // namespace

class TestNotificationPanel : public ServerTestBase {
    Q_OBJECT
    std::unique_ptr<QWidget> page;
    QListWidget* grid = nullptr;
    NotificationPanel* panel = nullptr;
    QByteArray zone;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startServer());
        // Notification times come in UTC and are shown in Korean time.
        zone = qgetenv("TZ");
        qputenv("TZ", "Asia/Seoul");
    }
    void cleanupTestCase() { qputenv("TZ", zone); }
    void init() {
        resetServer();
        Registry::instance().clear();
        Registry::instance().put<UpdateInfoController>();
        Registry::instance().put<GetInfoListController>();
        page = std::make_unique<QWidget>();
        page->resize(1500, 800);
        grid = new QListWidget(page.get());
        grid->addItems({"a", "b", "c"});
        auto* layout = new QVBoxLayout(page.get());
        layout->addWidget(grid);
        panel = new NotificationPanel(page.get(), 5);
        page->show();
        server.setReply(
            kFetch, 200,
            "{\"success\":true,\"infoData\":[" +
                QList<QByteArray>{notification(1, 2, false, "1", "5"),
                                  notification(2, 5, false, "칼데온", "김기사", "01011112222"),
                                  notification(3, 8, false, "모르픽", "", "", "고객 요청"),
                                  notification(4, 6, true, "드라벨론", "")}
                    .join(',') +
                "]}");
        await(findController<DesktopNotificationController>()->fetchNotifications());
    }
    void cleanup() {
        page.reset();
        Registry::instance().clear();
    }

    void cardsShowEveryKindFromTheBottomUp() {
        auto* c = findController<DesktopNotificationController>();
        QVERIFY(panel->button()->property("hasOpen").toBool());
        c->isPanelOpen.set(true);
        c->isRemovedListShown.set(true);
        QTest::qWait(200);
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        const QList<QWidget*> cards = cardsOf(open);
        QCOMPARE(cards.size(), 3);
        // The first notification lies lowest.
        QVERIFY(cards[0]->y() > cards[1]->y());
        QCOMPARE(cards[0]->property("notificationId").toInt(), 1);
        // A short list starts right under "알림", not at the box's foot under an empty band.
        QTRY_COMPARE(std::min({cards[0]->y(), cards[1]->y(), cards[2]->y()}), 0);

        const QStringList status = labelsOf(cards[0]);
        QVERIFY(status.contains(QStringLiteral("접수취소")));
        QVERIFY(status.contains(QStringLiteral("접수요청")));
        QVERIFY(status.contains(QStringLiteral("12-15 09:30"))); // shown in local time
        const QStringList assign = labelsOf(cards[1]);
        QVERIFY(assign.contains(QStringLiteral("배정요청")));
        QVERIFY(assign.contains(QStringLiteral("010-1111-2222")));
        QVERIFY(assign.contains(QStringLiteral("35,000")));
        QVERIFY(!assign.contains(QStringLiteral("메모")));
        QCOMPARE(cards[1]->findChild<QLabel*>(QStringLiteral("cardPicture"))->property("asset"),
                 QStringLiteral("assets/images/caldeon.png"));
        const QStringList cancel = labelsOf(cards[2]);
        QVERIFY(cancel.contains(QStringLiteral("모르픽에 올린콜 배정 취소요청")));
        QVERIFY(cancel.contains(QStringLiteral("요청사유")));
        QVERIFY(!cancel.contains(QStringLiteral("기사명")));

        auto* removed =
            page->findChild<DeskTopNotificationUI*>(QStringLiteral("removedNotifications"));
        const QList<QWidget*> done = cardsOf(removed);
        QCOMPARE(done.size(), 1);
        QTRY_COMPARE(done[0]->y(), 0);
        const QStringList assigned = labelsOf(done[0]);
        QVERIFY(assigned.contains(QStringLiteral("처리한사람")));
        QVERIFY(assigned.contains(QStringLiteral("박처리")));
        QVERIFY(assigned.contains(QStringLiteral("드라벨론에 올린콜 배정함")));
        QCOMPARE(done[0]->findChild<QLabel*>(QStringLiteral("cardPicture"))->property("asset"),
                 QStringLiteral("assets/images/morpic.png"));
        LayoutCheck::screenshot(page.get(), QStringLiteral("notification-panel"));
    }

    void aTapOnACardShowsItsOrderAlone() {
        server.setReply(kOne, 200,
                        "{\"success\":true,\"infoData\":[" +
                            fixture(QStringLiteral("model/order.json")) + "]}");
        auto* c = findController<DesktopNotificationController>();
        auto* list = findController<GetInfoListController>();
        list->searchTextController.set(QStringLiteral("없는 검색어"));
        list->refreshInterval.set(30);
        list->startTimer();
        c->isPanelOpen.set(true);
        QTest::qWait(200);
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        QTest::mouseClick(cardsOf(open)[0], Qt::LeftButton, {}, QPoint(150, 60));
        QTRY_VERIFY(list->selectedInfo().has_value());
        QCOMPARE(server.requestsTo(kOne).last().formValue(QStringLiteral("regi_id")),
                 QStringLiteral("17"));
        QCOMPARE(list->filteredInfoList.size(), 1);
        QCOMPARE(list->selectedInfo()->regi_id, 17);
        QCOMPARE(findController<UpdateInfoController>()->regiId(), QStringLiteral("17"));
        QCOMPARE(list->refreshInterval(), 0);
        QVERIFY(!list->isTimerRunning());
        QVERIFY(!list->isLoading());
        QVERIFY(!c->isPanelOpen());
    }

    // The panel opens at the newest card; a card that goes leaves the others where they are; each
    // kind's picture keeps its own proportions.
    void theListOpensAtTheNewestAndKeepsItsPlace() {
        auto* c = findController<DesktopNotificationController>();
        // The reply lists the oldest first: the newest card lies at the top.
        server.setReply(kFetch, 200,
                        NotificationFixtures::assignmentRequests({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        await(c->fetchNotifications());
        c->isPanelOpen.set(true);
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        // The list is built anew whenever its cards change: always look at the one shown.
        const auto shownScroll = [open]() -> QScrollArea* {
            for (QScrollArea* area : open->findChildren<QScrollArea*>())
                if (area->isVisibleTo(open))
                    return area;
            return nullptr;
        };
        const auto cardById = [&](int id) -> QWidget* {
            for (QWidget* card : cardsOf(open))
                if (card->property("notificationId").toInt() == id)
                    return card;
            return nullptr;
        };
        // -1 while the card is not (yet) there.
        const auto topInView = [&](int id) {
            QWidget* card = cardById(id);
            QScrollArea* scroll = shownScroll();
            return card && scroll ? card->mapTo(scroll->viewport(), QPoint(0, 0)).y() : -1;
        };
        const auto bar = [&] { return shownScroll()->verticalScrollBar(); };
        // The cards fill in over a few turns; the newest stays at the top meanwhile.
        QTRY_COMPARE(cardsOf(open).size(), 10);
        // The last card made is laid out: the oldest stands at the list's foot, not below it
        // where it waited, so the range read below is the list's whole height.
        QTRY_VERIFY(cardById(1) &&
                    cardById(1)->geometry().bottom() + 1 == cardById(1)->parentWidget()->height());
        QTRY_VERIFY(shownScroll() && bar()->maximum() > 0);
        QTRY_COMPARE(topInView(10), 0);
        QCOMPARE(bar()->value(), 0);
        LayoutCheck::screenshot(page.get(), QStringLiteral("notification-panel-newest"));

        // Scrolled down a little, the newest card goes; the cards in view stay put.
        bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(cardById(5));
        const int before = topInView(5);
        server.setReply(kFetch, 200,
                        NotificationFixtures::assignmentRequests({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        await(c->fetchNotifications());
        QTRY_VERIFY(!cardById(10));
        // Once the list has laid itself out again (later on a loaded machine).
        QTRY_COMPARE(topInView(5), before);

        // Closed and opened again, the list shows the newest card again.
        c->isPanelOpen.set(false);
        c->isPanelOpen.set(true);
        QTRY_COMPARE(topInView(9), 0);

        for (QWidget* card : cardsOf(open)) {
            auto* picture = card->findChild<QLabel*>(QStringLiteral("cardPicture"));
            const QString path = Pictures::resourcePath(picture->property("asset").toString());
            QVERIFY(!path.isEmpty());
            const QSize natural = QImageReader(path).size();
            const QSizeF drawn = picture->pixmap().deviceIndependentSize();
            QVERIFY(drawn.width() <= 35.5 && drawn.height() <= 35.5);
            QVERIFY(qMax(drawn.width(), drawn.height()) >= 34.5);
            QVERIFY2(qAbs(drawn.width() / drawn.height() -
                          qreal(natural.width()) / natural.height()) < 0.05,
                     qPrintable(path));
        }
    }

    // The desk fetches the notifications every few seconds all day: a card is made only for a
    // notification that came (or changed) and dropped only for one that went, and a closed
    // panel makes none until it opens.
    void aFetchTouchesOnlyTheCardsThatChanged_data() {
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("gone");
        const QList<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("the same") << ten << 0 << 0;
        QTest::newRow("one more") << ten + QList<int>{11} << 1 << 0;
        QTest::newRow("one fewer") << QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 10} << 0 << 1;
        QTest::newRow("the oldest gone, one more")
            << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 1 << 1;
    }
    void aFetchTouchesOnlyTheCardsThatChanged() {
        QFETCH(QList<int>, after);
        QFETCH(int, made);
        QFETCH(int, gone);
        auto* c = findController<DesktopNotificationController>();
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        const auto allCards = [&] {
            return page->findChildren<QWidget*>(QStringLiteral("notificationCard"));
        };
        server.setReply(kFetch, 200,
                        NotificationFixtures::assignmentRequests({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        await(c->fetchNotifications());
        QTest::qWait(0);
        QVERIFY2(allCards().isEmpty(), "a closed panel made cards");
        c->isPanelOpen.set(true);
        QTRY_COMPARE(cardsOf(open).size(), 10);
        QCOMPARE(allCards().size(), 10);

        QList<QPointer<QWidget>> before;
        for (QWidget* card : allCards())
            before << card;
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests(after));
        await(c->fetchNotifications());
        QTest::qWait(0); // cards that went are deleted once control is back in the event loop
        const int dropped = int(std::count(before.begin(), before.end(), nullptr));
        int fresh = 0;
        for (QWidget* card : allCards())
            fresh += before.contains(card) ? 0 : 1;
        QCOMPARE(fresh, made);
        QCOMPARE(dropped, gone);
        QList<int> shown;
        for (QWidget* card : cardsOf(open))
            shown << card->property("notificationId").toInt();
        QCOMPARE(shown, after);

        // Closed, the panel follows no fetch; opened, it catches up with the last one.
        c->isPanelOpen.set(false);
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests({1, 2}));
        await(c->fetchNotifications());
        QTest::qWait(0);
        QCOMPARE(allCards().size(), after.size());
        c->isPanelOpen.set(true);
        QTest::qWait(0);
        QCOMPARE(cardsOf(open).size(), 2);
        QCOMPARE(allCards().size(), 2);
    }

    // Each card's clear button is named by the notification it clears: three of one kind by
    // their car and time.
    void eachClearButtonIsNamedByItsCard() {
        auto* c = findController<DesktopNotificationController>();
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests({1, 2, 3}));
        await(c->fetchNotifications());
        c->isPanelOpen.set(true);
        QTRY_COMPARE(cardsOf(open).size(), 3);
        QStringList names;
        for (QWidget* card : cardsOf(open))
            for (auto* close :
                 card->findChildren<QToolButton*>(QStringLiteral("removeNotification")))
                names << QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name);
        names.sort();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("알림 지우기: 배정요청 12가3456 12-15 09:05"),
                              QStringLiteral("알림 지우기: 배정요청 12가3456 12-15 09:10"),
                              QStringLiteral("알림 지우기: 배정요청 12가3456 12-15 09:15")}));
    }

    // A card a refresh puts on top is walked first, not after the cards made before it.
    void tabWalksTheCardsAsTheyStand() {
        auto* c = findController<DesktopNotificationController>();
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests({1, 2, 3}));
        await(c->fetchNotifications());
        c->isPanelOpen.set(true);
        QTRY_COMPARE(cardsOf(open).size(), 3);
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests({1, 2, 3, 9}));
        await(c->fetchNotifications());
        QTRY_COMPARE(cardsOf(open).size(), 4);
        const auto topCard = [open] {
            QList<QWidget*> cards = cardsOf(open);
            std::sort(cards.begin(), cards.end(), [open](QWidget* a, QWidget* b) {
                return a->mapTo(open, QPoint()).y() < b->mapTo(open, QPoint()).y();
            });
            return cards.first()->property("notificationId").toInt();
        };
        QTRY_COMPARE(topCard(), 9);
        page->activateWindow();
        panel->button()->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), panel->button());
        // The cards in the order Tab reaches their first stop, one round from the bell.
        QList<int> walked;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            if (at == panel->button())
                break;
            for (QWidget* w = at; w; w = w->parentWidget())
                if (w->objectName() == u"notificationCard") {
                    const int id = w->property("notificationId").toInt();
                    if (!walked.contains(id))
                        walked << id;
                    break;
                }
        }
        QCOMPARE(walked, (QList<int>{9, 3, 2, 1}));
    }

    // The panel opened from the keyboard has the keys in it, at its first stop; Escape gives
    // them back to the bell. A press by the mouse leaves the focus where it was.
    void theBellOpenedByKeysPutsThemInThePanel_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void theBellOpenedByKeysPutsThemInThePanel() {
        QFETCH(int, key);
        auto* c = findController<DesktopNotificationController>();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        panel->button()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), panel->button());
        QTest::keyClick(panel->button(), Qt::Key(key));
        QTRY_VERIFY(c->isPanelOpen());
        QTRY_VERIFY(panel->panel()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!c->isPanelOpen());
        QCOMPARE(QApplication::focusWidget(), panel->button());

        grid->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(panel->button(), Qt::LeftButton);
        QTRY_VERIFY(c->isPanelOpen());
        QVERIFY(!panel->panel()->isAncestorOf(QApplication::focusWidget()));
    }

    // A day's cards fill in over a few turns of the event loop from the newest down, so that
    // the window keeps answering; the list stays at the newest card meanwhile.
    void aLongListFillsInAFewCardsATurn_data() {
        QTest::addColumn<bool>("openFirst");
        QTest::newRow("opened over a day's list") << false;
        QTest::newRow("a day's list arriving while open") << true;
    }
    void aLongListFillsInAFewCardsATurn() {
        QFETCH(bool, openFirst);
        auto* c = findController<DesktopNotificationController>();
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        QList<int> day;
        for (int id = 1; id <= 200; ++id)
            day << id;
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests({}));
        await(c->fetchNotifications());
        if (openFirst) {
            c->isPanelOpen.set(true);
            QTest::qWait(200);
        }
        // The cards made in the turn that brought the list or opened the panel.
        int first = -1;
        int newestFirst = -1;
        const auto count = [&] {
            first = int(cardsOf(open).size());
            newestFirst = first ? cardsOf(open).last()->property("notificationId").toInt() : -1;
        };
        if (openFirst)
            connect(&c->openNotifications, &RxBase::changed, open, count);
        server.setReply(kFetch, 200, NotificationFixtures::assignmentRequests(day));
        await(c->fetchNotifications());
        if (!openFirst) {
            QTest::qWait(0);
            QVERIFY2(page->findChildren<QWidget*>(QStringLiteral("notificationCard")).isEmpty(),
                     "a closed panel made cards");
            c->isPanelOpen.set(true);
            count();
        }
        QVERIFY2(first > 0 && first < 200, qPrintable(QString::number(first)));
        QCOMPARE(newestFirst, 200);
        QTRY_COMPARE(cardsOf(open).size(), 200);
        QList<int> shownIds;
        for (QWidget* card : cardsOf(open))
            shownIds << card->property("notificationId").toInt();
        QCOMPARE(shownIds, day);
        QWidget* newest = cardsOf(open).last();
        QScrollArea* scroll = open->findChild<QScrollArea*>();
        QTRY_COMPARE(newest->mapTo(scroll->viewport(), QPoint(0, 0)).y(), 0);
        LayoutCheck::screenshot(page.get(), QStringLiteral("notification-panel-day"));
    }

    // A card's height is set to its content when it is made; when the list's width changes (the
    // scroll bar comes with the cards that no longer fit) the cards already shown follow it.
    void cardsFitTheirContentWhenTheListNarrows() {
        auto* c = findController<DesktopNotificationController>();
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        const QString memo = QStringLiteral("고객이 차량 인수 전에 연락을 원합니다 ").repeated(8);
        QList<QByteArray> items;
        const auto fetch = [&](int count) {
            while (items.size() < count)
                items << notification(int(items.size()) + 1, 5, false, QStringLiteral("칼데온"),
                                      QStringLiteral("김기사"), QStringLiteral("01011112222"),
                                      memo);
            server.setReply(kFetch, 200,
                            "{\"success\":true,\"infoData\":[" + items.join(',') + "]}");
            await(c->fetchNotifications());
        };
        fetch(1);
        c->isPanelOpen.set(true);
        QTRY_COMPARE(cardsOf(open).size(), 1);
        const QPointer<QWidget> first = cardsOf(open).first();
        const int wide = first->width();
        fetch(12);
        QTRY_COMPARE(cardsOf(open).size(), 12);
        QCOMPARE(cardsOf(open).first(), first.get()); // kept, not made again
        QTRY_VERIFY(first->width() < wide);
        for (QWidget* card : cardsOf(open))
            QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
    }

    void aPressOutsideClosesThePanelAndReachesTheGrid() {
        auto* c = findController<DesktopNotificationController>();
        c->isPanelOpen.set(true);
        // The panel slides in; a busy machine takes longer.
        QTRY_VERIFY(panel->panel()->geometry().right() < page->width());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(1)).center());
        QVERIFY(!c->isPanelOpen());
        QCOMPARE(grid->currentRow(), 1);
    }

    // "모두지우기" answered by a gateway's 502 is never silent: the lists read again show it
    // removed, or it is told as unknown, still listed as unreadable (a stalled server may remove
    // them after answering that read).
    void aRemovalAnsweredByAGatewayIsTold_data() {
        QTest::addColumn<QString>("read"); // what the lists read again show
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("removed") << u"removed"_qs << u"알림 삭제 확인"_qs
                                 << u"알림 삭제(알림 3건): 응답을 받지 못했지만 서버에 반영되어 "
                                    u"있습니다. 다시 보내지 않아도 됩니다."_qs;
        QTest::newRow("still there")
            << u"still there"_qs << u"알림 삭제 확인 필요"_qs
            << u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 "
               u"전에 알림 목록에서 삭제 여부를 확인해 주세요."_qs;
        QTest::newRow("unreadable")
            << u"unreadable"_qs << u"알림 삭제 확인 필요"_qs
            << u"응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 "
               u"전에 알림 목록에서 삭제 여부를 확인해 주세요."_qs;
    }
    void aRemovalAnsweredByAGatewayIsTold() {
        QFETCH(QString, read);
        auto* c = findController<DesktopNotificationController>();
        c->isPanelOpen.set(true);
        server.setReply(QStringLiteral("/notification/removeNotification"), 502, "");
        if (read == u"unreadable")
            server.setReply(kFetch, 200, "<html>");
        else if (read == u"removed")
            server.setReply(kFetch, 200,
                            "{\"success\":true,\"infoData\":[" +
                                notification(4, 6, true, "드라벨론", "") + "]}");
        QSignalSpy told(panel, &NotificationPanel::told);
        auto* open = page->findChild<DeskTopNotificationUI*>(QStringLiteral("openNotifications"));
        QTRY_VERIFY(open->findChild<QPushButton*>(QStringLiteral("clearAll"))->isVisible());
        open->findChild<QPushButton*>(QStringLiteral("clearAll"))->click();
        QTRY_COMPARE(told.size(), 1);
        const auto outcome = told.first().first().value<ActionOutcome>();
        QTEST(outcome.title, "title");
        QTEST(outcome.text, "text");
        QCOMPARE(server.requestsTo(QStringLiteral("/notification/removeNotification")).size(), 1);
    }
};

DD_TEST(TestNotificationPanel)
#include "tst_notificationpanel.moc"

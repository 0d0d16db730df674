/*
 * Exercises the order look-up, by car number or by person. A look-up posts the id, number and
 * type, and its answer feeds the order list, the count of today's orders, the failure text and the
 * grid. List and count follow different rules: each good look-up replaces the list, but only
 * car-number look-ups touch the count. Replies can overlap, so the tests also hold one back to
 * check that the newest look-up wins. Tests that count orders replace the controller's today
 * function with a fixed date.
 */
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "orders/controller/CurrentListController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using OrderFixtures::idsOf;
using OrderFixtures::listReply;
using OrderPaths::kCurrent;

namespace {
// The amounts are texts, as the reply delivers them. 30000 and 5000 are added up in the grid to
// 35,000, so a change here also changes the expected cells.
QJsonObject currentOrder(int id, const QString& date,
                         const QString& carNum = QStringLiteral("12가3456")) {
    return QJsonObject{{QStringLiteral("regi_id"), id},
                       {QStringLiteral("regi_date"), date},
                       {QStringLiteral("regi_type"), QStringLiteral("차량탁송")},
                       {QStringLiteral("user_name"), QStringLiteral("박기사")},
                       {QStringLiteral("regi_car_num"), carNum},
                       {QStringLiteral("regi_d_address"), QStringLiteral("서울 강남구")},
                       {QStringLiteral("regi_a_address"), QStringLiteral("경기 성남시")},
                       {QStringLiteral("regi_pay_type"), QStringLiteral("현금결제")},
                       {QStringLiteral("regi_pay"), QStringLiteral("30000")},
                       {QStringLiteral("regi_pay_plus"), QStringLiteral("5000")},
                       {QStringLiteral("regi_pay_for_driver"), QStringLiteral("20000")}};
}

// A fixed day keeps the counts independent of the clock. The year 2024 has a 29 February, which
// gives the tests a date just one day earlier.
const QDate kToday(2024, 3, 1);
} // namespace

// The controllers live on the stack of each test and none is registered, so only the server has to
// be reset between tests.
class TestCurrentListController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void requestPerLookupType_data() {
        // The number is written in a different way in each row, with a blank, with hyphens or
        // plain, to show that it is posted just as it was given.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::newRow("car number box") << "0"
                                        << "12가 3456"
                                        << "carNum";
        QTest::newRow("driver's call") << "17"
                                       << "010-1234-5678"
                                       << "driver";
        QTest::newRow("customer's call") << "9"
                                         << "01099998888"
                                         << "customer";
        // A caller without a member has no id. The look-up is still sent, with an empty id and the
        // number alone.
        QTest::newRow("unknown caller") << ""
                                        << "0212345678"
                                        << "unknown";
    }
    void requestPerLookupType() {
        QFETCH(QString, userId);
        QFETCH(QString, number);
        QFETCH(QString, type);
        server.setReply(kCurrent, 200, listReply({currentOrder(1, QStringLiteral("2024-03-01"))}));
        // The argument is the user's level, kept in userLevel; the look-ups here do not depend on
        // it.
        CurrentListController c(0);
        await(c.getCurrentList(userId, number, type));
        const RecordedRequest r = server.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, kCurrent);
        // Compares names and order, so an additional form field fails the test as well.
        QCOMPARE(r.formKeys(), (QStringList{"userId", "userNumber", "type"}));
        QCOMPARE(r.formValue("userId"), userId);
        QCOMPARE(r.formValue("userNumber"), number);
        QCOMPARE(r.formValue("type"), type);
        QCOMPARE(c.currentList.size(), 1);
        QCOMPARE(c.isLoading.value(), false);
    }

    // Only a car-number look-up counts today's orders; a person's look-up keeps the count.
    void todayCountFollowsCarNumberLookUps() {
        CurrentListController c(0);
        // Has to be set before the look-up, since the count is made when the answer is read.
        c.today = [] { return kToday; };
        // Only order 1 counts. Order 2 is a day early, order 3 has no readable date and order 4
        // has the right day and month in another year.
        server.setReply(kCurrent, 200,
                        listReply({currentOrder(1, QStringLiteral("2024-03-01")),
                                   currentOrder(2, QStringLiteral("2024-02-29")),
                                   currentOrder(3, QStringLiteral("미정")),
                                   currentOrder(4, QStringLiteral("2023-03-01"))}));
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                               QStringLiteral("carNum")));
        // The order with the unreadable date stays in the list: a bad date keeps it out of the
        // count but does not fail the look-up.
        QCOMPARE(idsOf(c.currentList), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(c.todayCount.value(), 1);

        // Both orders are dated today, so a count taken from this customer look-up would be 2;
        // staying at 1 shows that the look-up left it alone.
        server.setReply(kCurrent, 200,
                        listReply({currentOrder(5, QStringLiteral("2024-03-01")),
                                   currentOrder(6, QStringLiteral("2024-03-01"))}));
        await(c.getCurrentList(QStringLiteral("9"), QStringLiteral("01099998888"),
                               QStringLiteral("customer")));
        QCOMPARE(idsOf(c.currentList), (QList<int>{5, 6}));
        QCOMPARE(c.todayCount.value(), 1);

        // The server still gives the same two orders. Only the type has changed, and now they are
        // counted.
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("34나5678"),
                               QStringLiteral("carNum")));
        QCOMPARE(c.todayCount.value(), 2);
    }

    // A failed look-up keeps the rows shown (the order the user looks for may be among them),
    // counts none for today and says why; the next good one takes the failure back.
    void failureKeepsTheRowsAndSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray();
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})");
        // The reply reports success, but the order id is a text that is no number, and one
        // unreadable order fails the whole answer.
        QTest::newRow("unreadable order")
            << 200 << QByteArray(R"({"success":true,"infoData":[{"regi_id":"x"}]})");
    }
    void failureKeepsTheRowsAndSaysWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        CurrentListController c(0);
        c.today = [] { return kToday; };
        server.setReply(kCurrent, 200, listReply({currentOrder(1, QStringLiteral("2024-03-01"))}));
        // Leaves one row and a count of 1, so that the failure has both something to keep and
        // something to reset.
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                               QStringLiteral("carNum")));
        QCOMPARE(c.todayCount.value(), 1);
        server.setReply(kCurrent, status, body);
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                               QStringLiteral("carNum")));
        QCOMPARE(c.currentList.size(), 1);
        QCOMPARE(c.currentList.at(0).regi_id, 1);
        // The row still shown is dated today, yet it is not counted: after a failure nothing is
        // known about today, so the count goes to 0 while the rows stay.
        QCOMPARE(c.todayCount.value(), 0);
        QVERIFY(!c.loadFailure().isEmpty());
        QCOMPARE(c.isLoading.value(), false);
        // An empty answer is a good one, so unlike a failure it does clear the rows, and it takes
        // the failure text back.
        server.setReply(kCurrent, 200, listReply({}));
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("12가3456"),
                               QStringLiteral("carNum")));
        QVERIFY(c.currentList.isEmpty());
        QVERIFY(c.loadFailure().isEmpty());
    }

    // An answer that comes back after a newer look-up started must not replace the newer one's
    // orders, nor the count of a newer car-number look-up.
    void lateAnswerOfAnOlderLookUpIsDropped() {
        // The answer depends on the number asked for, so the two look-ups can be told apart: "old"
        // has two orders of today, "new" has one from February.
        server.setHandler(kCurrent, [](const RecordedRequest& r) {
            const QString number = r.formValue(QStringLiteral("userNumber"));
            if (number == QStringLiteral("old"))
                return FakeReply::json(listReply({currentOrder(1, QStringLiteral("2024-03-01")),
                                                  currentOrder(2, QStringLiteral("2024-03-01"))}));
            return FakeReply::json(listReply({currentOrder(3, QStringLiteral("2024-02-01"))}));
        });
        CurrentListController c(0);
        c.today = [] { return kToday; };

        // Holds back the next reply on this path, which has to be that of the older look-up
        // started right below.
        server.holdNext(kCurrent);
        // Kept without awaiting it: its reply is being held, so waiting here would block the newer
        // look-up.
        auto older =
            c.getCurrentList(QStringLiteral("0"), QStringLiteral("old"), QStringLiteral("carNum"));
        // The held reply must be the older one: let it reach the server first.
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 1);
        await(
            c.getCurrentList(QStringLiteral("0"), QStringLiteral("new"), QStringLiteral("carNum")));
        QCOMPARE(idsOf(c.currentList), QList<int>{3});
        QCOMPARE(c.todayCount.value(), 0);
        // Already false while the older look-up is still open, because the newest one alone
        // decides whether the page is loading.
        QCOMPARE(c.isLoading.value(), false);
        server.releaseHeld(kCurrent);
        // Awaited to its end, so that the checks below run after the late answer was handled. If
        // it were not dropped, they would find orders 1 and 2 and a count of 2.
        await(std::move(older));
        QCOMPARE(idsOf(c.currentList), QList<int>{3});
        QCOMPARE(c.todayCount.value(), 0);

        // A car-number count still lands when only a person's look-up came after it.
        server.holdNext(kCurrent);
        // The same car number as before, so its answer would again bring two orders of today.
        auto carLookUp =
            c.getCurrentList(QStringLiteral("0"), QStringLiteral("old"), QStringLiteral("carNum"));
        // Two requests came from the first half of the test; the third is the one being held.
        QTRY_COMPARE(server.requestsTo(kCurrent).size(), 3);
        // A person's look-up takes over the list but makes no count of its own, so the pending
        // car-number count is not out of date.
        await(c.getCurrentList(QStringLiteral("9"), QStringLiteral("new"),
                               QStringLiteral("customer")));
        server.releaseHeld(kCurrent);
        await(std::move(carLookUp));
        // The list still belongs to the newer look-up, although the count below comes from the
        // older answer. The two therefore need separate marks of which look-up is the latest.
        QCOMPARE(idsOf(c.currentList), QList<int>{3});
        QCOMPARE(c.todayCount.value(), 2);
    }

    void gridRows() {
        CurrentListController c(1);
        QJsonObject odd = currentOrder(8, QStringLiteral("2024-03-01"));
        // An empty extra charge counts as nothing, so the total is the plain 1234567. Its seven
        // digits also need two thousands separators.
        odd.insert(QStringLiteral("regi_pay_plus"), QString());
        odd.insert(QStringLiteral("regi_pay"), QStringLiteral("1234567"));
        server.setReply(kCurrent, 200,
                        listReply({currentOrder(7, QStringLiteral("2024-02-29")), odd}));
        // The number does not matter here, as the reply is the same for any request on this path.
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("carNum")));

        CurrentDataSource source(c);
        QCOMPARE(source.rowCount(), 2);
        QCOMPARE(source.columnCount(), 10);
        // Rows are identified by the order id, so a row can be found again by its order: id 8 is
        // row 1.
        QCOMPARE(source.rowId(0), QVariant(7));
        QCOMPARE(source.rowOfId(8), 1);
        // The eighth cell is the sum of price and extra charge, 30,000 + 5,000; the driver's pay
        // beside it is not added in. The last column has no text.
        const QStringList expected{"2024-02-29",  "차량탁송", "박기사", "12가3456", "서울 강남구",
                                   "경기 성남시", "현금결제", "35,000", "20,000",   ""};
        for (int col = 0; col < expected.size(); ++col) {
            QCOMPARE(source.title(col), c.columns.at(col));
            QCOMPARE(source.cellText(0, col), expected.at(col));
        }
        QCOMPARE(source.cellText(1, 7), QStringLiteral("1,234,567"));
        QCOMPARE(c.columnWidths.get(QStringLiteral("상세정보")), 60);
        // The level given to the constructor can be read back unchanged.
        QCOMPARE(c.userLevel, 1);
    }

    void doubleTapPicksTheRowBelowTheHeader() {
        CurrentListController c(0);
        server.setReply(kCurrent, 200,
                        listReply({currentOrder(1, QStringLiteral("2024-03-01")),
                                   currentOrder(2, QStringLiteral("2024-03-01"))}));
        await(c.getCurrentList(QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("carNum")));
        // Grid rows include the header as row 0, so grid row n is order n - 1. With two orders,
        // rows 1 and 2 are valid, while 0, 3 and -1 give no order. This differs from the data
        // source, where the first order is row 0.
        QVERIFY(!c.orderAtGridRow(0));
        QCOMPARE(c.orderAtGridRow(1)->regi_id, 1);
        QCOMPARE(c.orderAtGridRow(2)->regi_id, 2);
        QVERIFY(!c.orderAtGridRow(3));
        QVERIFY(!c.orderAtGridRow(-1));
    }

    void levelLabels_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << "0"
                           << "운행대기";
        QTest::newRow("1") << "1"
                           << "접수요청";
        QTest::newRow("2") << "2"
                           << "접수승인";
        QTest::newRow("3") << "3"
                           << "운행시작";
        QTest::newRow("4") << "4"
                           << "운행종료";
        QTest::newRow("5") << "5"
                           << "접수취소";
        // Levels 0 to 5 have their own labels. Any other text, the empty one included, falls back
        // to the label for an unknown state.
        QTest::newRow("7") << "7"
                           << "알 수 없는 상태";
        QTest::newRow("empty") << ""
                               << "알 수 없는 상태";
    }
    void levelLabels() {
        QFETCH(QString, level);
        QFETCH(QString, label);
        // The level is passed as text and needs no controller object, so a value that is no number
        // can be asked for as well.
        QCOMPARE(CurrentListController::getRegiLevelDescription(level), label);
    }
};

DD_TEST(TestCurrentListController)
#include "tst_currentlistcontroller.moc"

/*
 * Checks how SendMessageController words and posts the text messages of an order, against a fake
 * HTTP server. The wording tests call the messaging methods directly and compare the returned
 * text, and where checked the message field, with the expected one. The others fill an
 * UpdateInfoController or set fields by hand, await openMessages, which fetches a token for the
 * page link and fills numbers and texts, and then await sendMessages, which posts the ticked
 * recipients as one JSON list. Sending needs an order id and a ticked recipient. A send whose
 * outcome stays open leaves a repeat question until the same recipients are answered.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/SendMessageController.h"
#include "employees/controller/UpdateInfoController.h"
#include "service/FailureMessage.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
const QString kToken = QStringLiteral("/token/generateToken");
const QString kSms = QStringLiteral("/sms/sendSMSMessage");

// The phone numbers come in different shapes on purpose: the requester's has hyphens, the driver's
// is plain digits. That lets the tests tell apart a number kept as the order holds it, one
// hyphenated for the message text and one stripped for the request.
void loadOrder(UpdateInfoController& o) {
    o.regiId.set(QStringLiteral("42"));
    o.date.set(QStringLiteral("2026-12-15"));
    o.reserveTime.set(QStringLiteral("09:30"));
    o.driverName.set(QStringLiteral("김기사"));
    o.driverContact.set(QStringLiteral("01012345678"));
    o.regiContact.set(QStringLiteral("010-2222-3333"));
    o.departAddress.set(QStringLiteral("서울 중구 세종대로 1"));
    o.departContact.set(QStringLiteral("0212345678"));
    o.arriveAddress.set(QStringLiteral("경기 성남시 분당구 판교역로 2"));
    o.arriveContact.set(QStringLiteral("15881234"));
    o.carType.set(QStringLiteral("소나타"));
    o.carNum.set(QStringLiteral("12가3456"));
    o.memoForDriver.set(QStringLiteral("조심히"));
}
} // namespace

// Qt Test runs the private slots and takes the rows of a test from the slot with the same name
// plus _data. Q_OBJECT in a source file needs the .moc include at the end, or the meta-object code
// is not built.
class TestSendMessageController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    // A failed check in initTestCase makes Qt Test skip the tests, so none of them runs without
    // its server.
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // Both settings are written again before each test and each data row, because
        // businessTextsDefaultWhenNotConfigured empties them and the other tests expect this
        // heading and phone.
        Config::setValue(SendMessageController::kBrandHeadingKey, QStringLiteral("[테스트]"));
        Config::setValue(SendMessageController::kOfficePhoneKey, QStringLiteral("1600-0000"));
    }

    // The arguments go in as driver name, driver contact, date, departure, arrival, time. The text
    // prints them in another order, with the time second, so two swapped arguments show up as a
    // mismatch.
    void assignmentText_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::newRow("full")
            << QStringList{"김기사", "01012345678", "2026-12-15", "출발", "도착", "09:30"}
            << "[테스트] 배정정보\n\n운행날짜: 2026-12-15\n예약시간: 09:30\n담당기사: 김기사\n"
               "담당기사연락처: 010-1234-5678\n출발지주소: 출발\n도착지주소: 도착\n\n"
               "이용해 주셔서 감사드립니다.\n안전운행 하겠습니다.";
        // An empty phone number must come out empty, without stray hyphens, and each label keeps
        // its line.
        QTest::newRow("empty values keep their labels")
            << QStringList{"", "", "", "", "", ""}
            << "[테스트] 배정정보\n\n운행날짜: \n예약시간: \n담당기사: \n"
               "담당기사연락처: \n출발지주소: \n도착지주소: \n\n"
               "이용해 주셔서 감사드립니다.\n안전운행 하겠습니다.";
    }
    // One text serves the requester, the departure and the arrival, so the three methods are held
    // to the same expected string. A change meant for one of them has to split these rows.
    void assignmentText() {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        SendMessageController c;
        QCOMPARE(c.requesterMessaging(args[0], args[1], args[2], args[3], args[4], args[5]), text);
        QCOMPARE(c.requesterMessage(), text);
        QCOMPARE(c.departureMessaging(args[0], args[1], args[2], args[3], args[4], args[5]), text);
        QCOMPARE(c.arriveMessaging(args[0], args[1], args[2], args[3], args[4], args[5]), text);
        QCOMPARE(c.arriveMessage(), text);
    }

    // The driver's arguments run departure contact, arrival contact, date, departure, arrival,
    // time, car type, car number, link, memo. The link comes before the memo here, yet it closes
    // the text.
    void driverText_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        // Two more phone shapes are covered: 0212345678 is grouped as 02-1234-5678 and the eight
        // digits 15881234 as 1588-1234.
        QTest::newRow("full")
            << QStringList{"0212345678", "15881234", "2026-12-15",
                           "출발",       "도착",     "09:30",
                           "소나타",     "12가3456", "http://h/web/index.html?token=t",
                           "조심히"}
            << "[테스트] 접수정보\n운행날짜: 2026-12-15\n예약시간: 09:30\n상황실: 1600-0000\n"
               "차량종류: 소나타 차량번호: 12가3456\n출발지주소: 출발\n도착지주소: 도착\n"
               "출발지연락처: 02-1234-5678\n도착지연락처: 1588-1234\n특이사항: 조심히\n"
               "http://h/web/index.html?token=t";
        // With no car type, two spaces remain between the two car labels. The office phone is
        // still filled, since it comes from the settings and not from the arguments.
        QTest::newRow("empty values")
            << QStringList{"", "", "", "", "", "", "", "", "L", ""}
            << "[테스트] 접수정보\n운행날짜: \n예약시간: \n상황실: 1600-0000\n"
               "차량종류:  차량번호: \n출발지주소: \n도착지주소: \n"
               "출발지연락처: \n도착지연락처: \n특이사항: \nL";
    }
    void driverText() {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        SendMessageController c;
        QCOMPARE(c.driverMessaging(args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                                   args[7], args[8], args[9]),
                 text);
        QCOMPARE(c.driverMessage(), text);
    }

    void businessTextsDefaultWhenNotConfigured() {
        // An empty setting counts as not configured, so the heading and the phone must fall back
        // to their defaults and not leave a gap in the text.
        Config::setValue(SendMessageController::kBrandHeadingKey, QString());
        Config::setValue(SendMessageController::kOfficePhoneKey, QString());
        SendMessageController c;
        QVERIFY(c.driverMessaging({}, {}, {}, {}, {}, {}, {}, {}, {}, {})
                    .startsWith(SendMessageController::kDefaultBrandHeading +
                                QStringLiteral(" 접수정보\n")));
        QVERIFY(c.driverMessage().contains(QStringLiteral("상황실: 1500-2718\n")));
    }

    void openingComposesFromTheOrderWithItsPageLink() {
        // The token reply ends with a line break, while the expected link ends in token=tok-1: the
        // reply has to be trimmed before it goes into the link.
        server.setReply(kToken, FakeReply::text("tok-1\n"));
        UpdateInfoController order;
        loadOrder(order);
        SendMessageController c(&order);
        const ActionOutcome outcome = await(c.openMessages());
        QVERIFY(outcome.isDone());
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("regiId")), QStringLiteral("42"));
        QCOMPARE(c.requesterNumber(), QStringLiteral("010-2222-3333"));
        // The number fields keep the form the order has, here plain digits; the hyphens appear in
        // the message text alone, as the check on the requester's message shows.
        QCOMPARE(c.driverNumber(), QStringLiteral("01012345678"));
        QVERIFY(c.driverMessage().endsWith(QStringLiteral("\n") + server.baseUrl() +
                                           QStringLiteral("/web/index.html?token=tok-1")));
        QVERIFY(c.requesterMessage().contains(QStringLiteral("담당기사연락처: 010-1234-5678\n")));
        QVERIFY(!c.isOpening());
    }

    void openingFailsWithoutAnOrderOrALink() {
        UpdateInfoController order;
        SendMessageController c(&order);
        // An empty order fails before a token is asked for, which the empty request list proves.
        QVERIFY(await(c.openMessages()).isFailed());
        QVERIFY(server.requests().isEmpty());

        // The controller got the order's address while the order was empty; filling it now is
        // enough for the next opening. This time the token request fails, and no driver text
        // without a link may be left behind.
        loadOrder(order);
        server.setReply(kToken, FakeReply::text("no", 500));
        QVERIFY(await(c.openMessages()).isFailed());
        QVERIFY(!c.isOpening());
        QVERIFY(c.driverMessage().isEmpty());
    }

    void sendingPostsTheTickedRecipientsAsTheyStand() {
        server.setReply(kToken, FakeReply::text("t"));
        server.setReply(kSms, FakeReply::json(QByteArray(R"({"success":true})")));
        UpdateInfoController order;
        loadOrder(order);
        SendMessageController c(&order);
        QVERIFY(await(c.openMessages()).isDone());
        // The default ticks: the driver alone.
        auto outcome = await(c.sendMessages());
        QVERIFY(outcome.refusal.isEmpty());
        QCOMPARE(outcome.bar.title, QStringLiteral("전송완료"));
        QCOMPARE(outcome.bar.text, QStringLiteral("메세지를 전송했습니다."));
        // Taken as a copy, so the second send further down does not change what is compared here.
        const RecordedRequest sent = server.lastRequest();
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        const QJsonArray list = sent.json().array();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].toObject(), QJsonObject({{"checked", true},
                                                  {"number", "01012345678"},
                                                  {"message", c.driverMessage()}}));
        // QJsonObject does not keep the order of keys, so the comparison above cannot see it. The
        // first 40 bytes of the raw body pin it: checked, number, then message.
        QCOMPARE(sent.body.left(40), QByteArray(R"([{"checked":true,"number":"01012345678",)"));

        // An edited text and a number typed with hyphens, for the requester and the arrival.
        c.requesterChecked.set(true);
        c.arriveChecked.set(true);
        c.driverChecked.set(false);
        c.requesterMessage.set(QStringLiteral("고쳐 쓴 문자"));
        c.arriveNumber.set(QStringLiteral("010-9999-8888"));
        outcome = await(c.sendMessages());
        QVERIFY(outcome.bar.isDone());
        const QJsonArray second = server.lastRequest().json().array();
        QCOMPARE(second.size(), 2);
        QCOMPARE(second[0].toObject().value("message").toString(), QStringLiteral("고쳐 쓴 문자"));
        // The requester's number still has the order's hyphens, 010-2222-3333, and the arrival's
        // was typed with them. Both must be posted as digits, in the fixed order requester before
        // arrival.
        QCOMPARE(second[0].toObject().value("number").toString(), QStringLiteral("01022223333"));
        QCOMPARE(second[1].toObject().value("number").toString(), QStringLiteral("01099998888"));
        QVERIFY(!c.isSending());
    }

    void sendingRefusesWithoutOrderOrRecipient() {
        // Without an order there is no order id. A refusal travels in its own field while the bar
        // stays ignored, so the two must not be mixed up with a failed send.
        SendMessageController c;
        auto outcome = await(c.sendMessages());
        QVERIFY(!outcome.refusal.isEmpty());
        QVERIFY(outcome.bar.isIgnored());

        // An id alone satisfies the order check, so the second refusal can come from the missing
        // recipient. The driver is ticked by default and has to be unticked for that.
        c.regiId.set(QStringLiteral("42"));
        c.driverChecked.set(false);
        outcome = await(c.sendMessages());
        QCOMPARE(outcome.refusal, QStringLiteral("받는 사람을 한 명 이상 선택해 주세요."));
        QVERIFY(server.requests().isEmpty());
    }

    // Says what went wrong: refused or not sent at all. An answer that cannot be read says the
    // messages may have gone, under 확인 필요, and sending to the same recipients again is known
    // for a repeat that names them.
    void failedSendingSaysSo_data() {
        QTest::addColumn<int>("status"); // 0: the server is down
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("success false")
            << 200 << QByteArray(R"({"success":false})") << FailureKind::Refused;
        // A plain 500 counts as a refusal, while 502 is a gateway failure and a 200 that is not
        // JSON is unreadable. The kind decides which half of the test applies.
        QTest::newRow("server error") << 500 << QByteArray("oops") << FailureKind::Refused;
        QTest::newRow("not json") << 200 << QByteArray("ok") << FailureKind::Unreadable;
        QTest::newRow("gateway 502") << 502 << QByteArray() << FailureKind::GatewayFailed;
        QTest::newRow("server down") << 0 << QByteArray() << FailureKind::NoConnection;
    }
    void failedSendingSaysSo() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(FailureKind, kind);
        route(kSms, status, body);
        SendMessageController c;
        c.regiId.set(QStringLiteral("42"));
        // As the order stores them; the question names them as the dialog shows them.
        c.driverNumber.set(QStringLiteral("01012345678"));
        // Together with the driver's default tick this makes two recipients, so the repeat
        // question has to list two numbers.
        c.departureChecked.set(true);
        c.departureNumber.set(QStringLiteral("0212345678"));
        const auto outcome = await(c.sendMessages());
        QVERIFY(outcome.bar.isFailed());
        QVERIFY(!c.isSending());
        // The expectation follows the shared classification of failure kinds instead of repeating
        // it in the rows. Where the message may have arrived, the bar must be marked unknown and
        // the question must exist; otherwise neither.
        const bool unclear = FailureMessage::mayHaveArrived(kind);
        QCOMPARE(outcome.bar.unknown, unclear);
        QCOMPARE(c.repeatSendQuestion().has_value(), unclear);
        if (!unclear) {
            QCOMPARE(outcome.bar.title, QStringLiteral("전송실패"));
            QCOMPARE(outcome.bar.text,
                     QStringLiteral("메세지전송을 실패했습니다. ") + FailureMessage::reason(kind));
            return;
        }
        QCOMPARE(outcome.bar.title, QStringLiteral("문자전송 확인 필요"));
        QCOMPARE(outcome.bar.text,
                 FailureMessage::mayHaveArrivedText(u"문자전송"_qs, u"전송되었을"_qs,
                                                    u"전송하기"_qs, u"받는 분께 문자가 갔는지"_qs));
        QCOMPARE(c.repeatSendQuestion().value_or(QString()),
                 u"앞서 보낸 문자(010-1234-5678, 02-1234-5678)의 응답을 받지 못해 서버에 "
                 u"전송되었을 수 있습니다. 받는 분께 문자가 갔는지 확인하지 않았다면 두 번 "
                 u"전송될 수 있습니다."_qs);
        // Other recipients are another send; the same ones, answered, end it.
        c.requesterChecked.set(true);
        // The question belongs to the exact set of recipients. Adding the requester hides it,
        // removing the requester brings it back, and a successful answer for the same set ends it.
        QVERIFY(!c.repeatSendQuestion());
        c.requesterChecked.set(false);
        QVERIFY(c.repeatSendQuestion());
        route(kSms, 200, R"({"success":true})");
        QVERIFY(await(c.sendMessages()).bar.isDone());
        QVERIFY(!c.repeatSendQuestion());
    }
};

DD_TEST(TestSendMessageController)
#include "tst_sendmessagecontroller.moc"

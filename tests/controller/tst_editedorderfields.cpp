/*
 * Changes one field of an order record at a time, saves the order through the office's editor and
 * then the customer's, and looks the field up in the update body the fake server recorded. A table
 * row holds the key in the record, the key in the body, the loaded value and the text expected
 * from each editor. The two helpers follow the same order: set the replies, sign a user in, load
 * the record, await the save, read the body. The server's record of requests is shared by both
 * halves of a row, so it is reset between them.
 */
#include "CustomerFixtures.h"
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "customers/controller/CustomerUpdateController.h"
#include "customers/model/InfoListForCustomer.h"
#include "employees/controller/UpdateInfoController.h"

#include <QJsonObject>

using namespace OrderPaths;

// Both order editors load an order from its list record and send it back in the update body:
// each field a row changes in the record must come back under its own key in the body, in the
// form that editor sends, so that a field dropped or swapped on the way fails here.
class TestEditedOrderFields : public ServerTestBase {
    Q_OBJECT

    struct Sent {
        SaveOutcome outcome;
        // Empty when no update reached the server.
        QJsonObject body;
    };

    // What the office's editor sends for the fixture order with `key` set to `value`.
    Sent officeSends(const QString& key, const QString& value) {
        // Loading also asks for the order's additional fields. A failing, empty answer brings no
        // values of its own, so what the editor sends cannot have come from there, and the save
        // must still succeed.
        server.setReply(kAdditional, 500, QByteArray());
        server.setReply(kUpdate, 200, "{\"success\":true}");
        UpdateInfoController editor;
        editor.setSignedInUser(7, 0);
        editor.initData(GetInfo::fromJson(OrderFixtures::order({{key, value}})));
        const SaveOutcome outcome = await(editor.updateInfo(false), 5000);
        // The additional fields' answer reaches the editor before it goes.
        if (QTest::qWaitFor([&] { return !server.requestsTo(kAdditional).isEmpty(); }))
            QTest::qWait(20);
        return {outcome, sentBody()};
    }

    // The same for a customer's editor with a row of the customer's list.
    Sent customerSends(const QString& key, const QString& value) {
        server.setReply(kUpdate, 200, "{\"success\":true}");
        CustomerUpdateController editor;
        editor.setSignedInUser(3, 1, 8);
        // Just the key under test is changed in the fixture row, so a wrong value in the body
        // points at that one field.
        const QJsonObject row =
            CustomerFixtures::customerOrder(4, QStringLiteral("0"), {{key, value}});
        editor.initData(InfoListForCustomer::fromJson(row));
        const SaveOutcome outcome = await(editor.customerUpdateInfo(), 5000);
        return {outcome, sentBody()};
    }

    // Takes the latest update. With none recorded it gives an empty object, so the test fails on
    // the missing key instead of calling last() on an empty list.
    QJsonObject sentBody() {
        const QList<RecordedRequest> sent = server.requestsTo(kUpdate);
        return sent.isEmpty() ? QJsonObject() : sent.last().json().object();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    // The last two columns are looked up by name in the test, so their names must match the ones
    // given to QTEST there.
    void everyLoadedFieldIsSentBack_data() {
        QTest::addColumn<QString>("recordKey");
        QTest::addColumn<QString>("bodyKey");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("office");   // what the office's editor sends
        QTest::addColumn<QString>("customer"); // what a customer's editor sends

        // Fields sent as they were loaded, under the record's own key.
        const QList<QPair<const char*, const char*>> same = {
            {"regi_id", "29"},
            {"regi_date", "2024-04-02"},
            {"regi_user_id", "41"},
            {"regi_type", "탁송-시험"},
            {"regi_car_type", "그랜저"},
            {"regi_car_num", "34나5678"},
            {"regi_reserve_dt", "2024-04-02 08:10"},
            {"regi_return_id", "55"},
            {"regi_return_car_num", "56다7890"},
            {"regi_d_address", "서울 마포구 합정동 9"},
            {"regi_d_lat", "37.5491"},
            {"regi_d_long", "126.9136"},
            {"regi_d_contact", "01055556666"},
            {"regi_a_address", "인천 연수구 송도동 3"},
            {"regi_a_lat", "37.3894"},
            {"regi_a_long", "126.6544"},
            {"regi_a_contact", "01077778888"},
            {"regi_pay_type", "카드결제"},
            {"regi_pay", "45000"},
            {"regi_pay_plus", "5000"},
            {"regi_pay_for_driver", "33000"},
            {"regi_fuel", "1100"},
            {"regi_misc", "2200"},
            {"regi_rent", "3300"},
            {"regi_depart_time", "07:15"},
            {"regi_depart_km", "1234"},
            {"regi_arrive_time", "08:20"},
            {"regi_arrive_km", "1300"},
            {"distance", "31"},
            {"regi_level", "2"},
            {"regi_memo_for_customer", "문 앞 대기"},
            {"company_id", "77"},
            {"start_upperAddrName", "경기"},
            {"start_middleAddrName", "고양시"},
            {"start_lowerAddrName", "일산동"},
            {"start_detailAddrName", "11"},
            {"end_upperAddrName", "인천"},
            {"end_middleAddrName", "연수구"},
            {"end_lowerAddrName", "송도동"},
            {"end_detailAddrName", "3"},
        };
        // The key doubles as the row's name, and the value is used three times: loaded, expected
        // from the office, expected from the customer. For example, regi_pay loads 45000 and both
        // bodies must say 45000. A field filled from the wrong source would carry the fixture's
        // value instead, so a new row needs a value that differs from the fixture's.
        for (const auto& [key, value] : same)
            QTest::newRow(key) << key << key << value << value << value;

        // Fields the body names otherwise, sends in another form, or only the office sends.
        QTest::newRow("driver's name") << "user_name"
                                       << "userName"
                                       << "이기사"
                                       << "이기사"
                                       << "이기사";
        // Both editors strip the hyphens: 010-9999-0000 goes out as 01099990000.
        QTest::newRow("driver's phone, hyphenated") << "user_contact"
                                                    << "userContact"
                                                    << "010-9999-0000"
                                                    << "01099990000"
                                                    << "01099990000";
        // The table above covers this field without hyphens; here the loaded form and the sent
        // form differ.
        QTest::newRow("departure phone, hyphenated") << "regi_d_contact"
                                                     << "regi_d_contact"
                                                     << "010-5555-6666"
                                                     << "01055556666"
                                                     << "01055556666";
        // An empty time is not sent empty: both editors turn it into 00:00.
        QTest::newRow("no departure time") << "regi_depart_time"
                                           << "regi_depart_time"
                                           << ""
                                           << "00:00"
                                           << "00:00";
        // The office returns the loaded program, while the customer's editor sends a fixed name of
        // its own whatever was loaded.
        QTest::newRow("program") << "regi_program"
                                 << "regi_program"
                                 << "시험프로그램"
                                 << "시험프로그램"
                                 << "드라벨론";
        // The customer's body still has the key, but with an empty text, so the office's note does
        // not travel with a customer's save. The driver memo below behaves the same way.
        QTest::newRow("office memo") << "regi_memo_for_office"
                                     << "regi_memo_for_office"
                                     << "사무실 확인"
                                     << "사무실 확인"
                                     << "";
        QTest::newRow("driver memo") << "regi_memo_for_driver"
                                     << "regi_memo_for_driver"
                                     << "후문 주차"
                                     << "후문 주차"
                                     << "";
    }
    void everyLoadedFieldIsSentBack() {
        QFETCH(QString, recordKey);
        QFETCH(QString, bodyKey);
        QFETCH(QString, value);

        const Sent office = officeSends(recordKey, value);
        // Checked before the body, so that a refused save is reported with its own reason and not
        // as a missing field.
        QVERIFY2(office.outcome.isSaved(), qPrintable(office.outcome.text));
        QVERIFY(office.body.contains(bodyKey));
        // QTEST compares with the named column of the current row. toString() gives an empty text
        // for a JSON number, so a field such as distance must be sent as the text "31" to pass.
        QTEST(office.body.value(bodyKey).toString(), "office");

        // Forgets the office's update; otherwise a customer save that sent nothing would be judged
        // by the office's body.
        resetServer();
        const Sent customer = customerSends(recordKey, value);
        QVERIFY2(customer.outcome.isSaved(), qPrintable(customer.outcome.text));
        // Needed besides the comparison: a missing key also reads as an empty text, which would
        // pass the memo rows that expect one.
        QVERIFY(customer.body.contains(bodyKey));
        QTEST(customer.body.value(bodyKey).toString(), "customer");
    }
};

DD_TEST(TestEditedOrderFields)
#include "tst_editedorderfields.moc"

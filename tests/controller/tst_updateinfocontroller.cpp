/*
 * Checks the editing of an existing order in UpdateInfoController: loading, route and fare
 * changes, saving, and the follow-up order for the way back. Most tests load the fixture order
 * through loadOrder, set the replies of a fake server that plays both the order API and the map
 * provider, act on the controller, and compare its fields, its text boxes and the recorded
 * requests. A save measures and prices a changed route before it sends, and sends nothing when
 * that fails. The fields hold the order's values while the boxes hold what the user sees, so many
 * checks look at both.
 */
#include "FaultServer.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/InputFormatters.h"
#include "employees/controller/UpdateInfoController.h"
#include "platform/OrderedJson.h"
#include "service/FailureMessage.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace OrderPaths;
using namespace ProviderReplies;

namespace {
// The fixture order runs from the arrival back to the departure.
QByteArray routeBackReply(const QByteArray& code, const QByteArray& metres) {
    // Arrival comes first, departure second. Tests of the forward direction use this reply as well
    // and still get their distance, so what counts there is the code and the metres and not the
    // two points.
    return directionsReply(code, metres, "127.108,37.367", "127.0364,37.5006");
}

// The fixture order: a designated-driving order from 127.0364,37.5006 to 127.1080,37.3670.
const QString kDeparturePoint = QStringLiteral("127.0364,37.5006");
// The trailing zeros matter. A route asked for with the order's own texts carries
// 127.1080,37.3670, while the way back and a swapped route are expected as 127.108,37.367. A test
// has to compare with the form its route uses.
const QString kArrivalPoint = QStringLiteral("127.1080,37.3670");

// Slot 2 has an empty name and no value, so the reply names two fields in slots 1 and 3. For order
// 17 the values are 영업17 and A-17, which shows whose answer was taken.
QByteArray additionalReply(const QString& regiId) {
    return QStringLiteral(
               "{\"success\":true,"
               "\"names\":{\"additional_info1_name\":\"부서\","
               "\"additional_info2_name\":\"\",\"additional_info3_name\":\"사번\"},"
               "\"datas\":{\"additional_info_1\":\"영업%1\",\"additional_info_3\":\"A-%1\"}}")
        .arg(regiId)
        .toUtf8();
}

// Reduces rows to their addresses, so a whole route can be compared in order with one check.
QStringList addresses(const RxList<std::shared_ptr<StopoverModel>>& rows) {
    QStringList out;
    for (const auto& row : rows)
        out << row->address();
    return out;
}
} // namespace

// Holds one controller per test. It is built in init and released in cleanup, so no test sees the
// edits of another one.
class TestUpdateInfoController : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<UpdateInfoController> ctrl;

    // The fixture order with some keys replaced.
    static GetInfo order(const QJsonObject& changes = {}) {
        // The fixture is read anew on each call, so changes do not leak between orders. Inserting
        // a key that exists replaces it; a key the fixture lacks is added.
        QJsonObject o =
            QJsonDocument::fromJson(fixture(QStringLiteral("model/order.json"))).object();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            o.insert(it.key(), it.value());
        return GetInfo::fromJson(o);
    }

    // Loads the fixture order and waits until its additional fields have been asked for and the
    // answer is in.
    void loadOrder(const QJsonObject& changes = {}) {
        // The additional fields are answered with a failure so that they stay empty, and a test
        // that needs them sets its own reply afterwards. The requests are cleared at the end:
        // counts in a test start at zero, and a second loadOrder can again wait for exactly one
        // request.
        server.setReply(kAdditional, 500, QByteArray());
        ctrl->initData(order(changes));
        QTRY_COMPARE(server.requestsTo(kAdditional).size(), 1);
        // The request has been recorded, but its answer may still be on the way. The pause lets
        // the controller take it before the test goes on, so that it cannot interfere with later
        // steps.
        QTest::qWait(20);
        server.clearRequests();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // The map provider is pointed at the same fake server as the order API, so directions
        // requests are recorded too and can be counted with requestsTo.
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
        ctrl = std::make_unique<UpdateInfoController>();
        // The two numbers return in the body of a save: 7 as myId and 0 as the company level.
        // Without a signed-in user neither a save nor a follow-up goes out.
        ctrl->setSignedInUser(7, 0);
        // Before every follow-up moment the tests choose: none of them lies in the past.
        ctrl->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
    }
    void cleanup() {
        // Let answers still on their way reach the (guarded) controller before it goes.
        QTest::qWait(20);
        // Released only after the wait above. With the order reversed, the answers still coming in
        // would meet no controller and the guard would not be exercised.
        ctrl.reset();
    }

    void aFreshControllerHoldsItsCreationValues() {
        const UpdateInfoController fresh;
        QCOMPARE(fresh.additionalLevel(), QStringLiteral("0"));
        QCOMPARE(fresh.additionalTime(), QStringLiteral("00:00"));
        // This controller gets no clock of its own, so the date is compared with the real current
        // day and not with the day set in init.
        QCOMPARE(fresh.additionalDate(),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(fresh.numberOfAdditionalName(), 0);
        QVERIFY(!fresh.isRoundTrip() && !fresh.isDriverAtFirst() && !fresh.hasAdditionalInfo());
        QVERIFY(fresh.stopovers.isEmpty() && fresh.routeStopovers.isEmpty());
        QVERIFY(fresh.changedInfo.isEmpty());
        QVERIFY(fresh.regiId().isEmpty() && fresh.payController().isEmpty());
    }

    void initDataLoadsTheOrder() {
        // Loading asks for the additional fields by itself, so the reply has to be in place before
        // initData is called.
        server.setReply(kAdditional, 200, additionalReply(QStringLiteral("17")));
        ctrl->initData(order());

        QCOMPARE(ctrl->regiId(), QStringLiteral("17"));
        QCOMPARE(ctrl->requesterId(), QStringLiteral("12"));
        QCOMPARE(ctrl->companyId(), QStringLiteral("3"));
        QCOMPARE(ctrl->branchId(), QStringLiteral("4"));
        // A designated-driving order of a contract company. Other tests replace these two values,
        // because they decide whether stopovers are sent and which price requests are made.
        QCOMPARE(ctrl->serviceType(), QStringLiteral("대리운전"));
        QCOMPARE(ctrl->regiBranchType(), QStringLiteral("계약업체"));
        QCOMPARE(ctrl->departAddress(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(ctrl->arriveLong(), QStringLiteral("127.1080"));
        QCOMPARE(ctrl->endMiddleAddrName(), QStringLiteral("성남시 분당구"));
        QCOMPARE(ctrl->distance(), QStringLiteral("21"));
        QCOMPARE(ctrl->memoForDriver(), QStringLiteral("지하 2층"));
        QCOMPARE(ctrl->departTime(), QStringLiteral("00:00"));
        QCOMPARE(ctrl->arriveTime(), QStringLiteral("00:00"));
        QCOMPARE(ctrl->driverName(), QString());
        // Boxes: phones hyphenated, amounts grouped, texts plain.
        QCOMPARE(ctrl->dContactController(), QStringLiteral("010-1234-5678"));
        QCOMPARE(ctrl->aContactController(), QStringLiteral("010-9876-5432"));
        // The box groups the digits for reading; the field behind it holds 35000. A save sends the
        // plain digits.
        QCOMPARE(ctrl->payController(), QStringLiteral("35,000"));
        QCOMPARE(ctrl->driverPayController(), QStringLiteral("28,000"));
        QCOMPARE(ctrl->regiNameController(), QStringLiteral("김민수"));
        QCOMPARE(ctrl->carNumController(), QStringLiteral("12가3456"));
        QCOMPARE(ctrl->memoForDriverController(), QStringLiteral("지하 2층"));
        QCOMPARE(ctrl->departHourController(), QStringLiteral("00"));
        QCOMPARE(ctrl->departMinuteController(), QStringLiteral("00"));

        // Stopovers in order; the one sent without an identifier is kept as a new row.
        QCOMPARE(ctrl->stopovers.size(), 2);
        QCOMPARE(ctrl->stopovers[0]->id(), 5);
        QCOMPARE(ctrl->stopovers[0]->order(), 1);
        QCOMPARE(ctrl->stopovers[0]->lat(), QStringLiteral("37.49"));
        QCOMPARE(ctrl->stopovers[0]->middleAddrName(), QStringLiteral("서초구"));
        QCOMPARE(ctrl->stopovers[0]->addressText(), QStringLiteral("서울 서초구 서초동 1"));
        QCOMPARE(ctrl->stopovers[1]->id(), 0);
        QCOMPARE(ctrl->stopovers[1]->address(), QStringLiteral("서울 송파구 잠실동 2"));

        // Route list: departure, the same stopover objects, arrival.
        QCOMPARE(addresses(ctrl->routeStopovers),
                 QStringList({"서울 강남구 역삼동 823", "서울 서초구 서초동 1",
                              "서울 송파구 잠실동 2", "경기 성남시 분당구 정자동 1"}));
        // These are comparisons of shared pointers, not of contents. Both lists hold the same row
        // objects, so an edit made through the route list is at once an edit of the stopover that
        // is saved.
        QVERIFY(ctrl->routeStopovers[1] == ctrl->stopovers[0]);
        QVERIFY(ctrl->routeStopovers[2] == ctrl->stopovers[1]);
        const auto& departure = ctrl->routeStopovers[0];
        QCOMPARE(departure->lat(), QStringLiteral("37.5006"));
        QCOMPARE(departure->upperAddrName(), QStringLiteral("서울"));
        QCOMPARE(departure->addressText(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(ctrl->routeStopovers[3]->detailAddrName(), QStringLiteral("1"));

        // The additional fields arrive afterwards, each in its own slot.
        QCOMPARE(ctrl->numberOfAdditionalName(), 0);
        // initData returns before this answer is in, hence the count of 0 just before and the
        // polling here. The count is 2 and not 3, because slot 2 has no name, and slot 3 still
        // keeps its place.
        QTRY_COMPARE(ctrl->numberOfAdditionalName(), 2);
        QCOMPARE(ctrl->additionalName1(), QStringLiteral("부서"));
        QCOMPARE(ctrl->additionalName2(), QString());
        QCOMPARE(ctrl->additionalName3(), QStringLiteral("사번"));
        QCOMPARE(ctrl->additionalInfo3(), QStringLiteral("A-17"));
        QCOMPARE(ctrl->additionalInfo1Controller(), QStringLiteral("영업17"));
        QCOMPARE(ctrl->additionalInfo3Controller(), QStringLiteral("A-17"));
        const RecordedRequest asked = server.requestsTo(kAdditional).first();
        QCOMPARE(asked.form(),
                 (QList<QPair<QString, QString>>{{"companyId", "3"}, {"regiId", "17"}}));
    }

    void initDataFlagsAndTimeBoxes_data() {
        QTest::addColumn<QJsonValue>("isReturn");
        QTest::addColumn<QJsonValue>("userId");
        QTest::addColumn<QString>("reserve");
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<bool>("driverAtFirst");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        // The rows pair the stored time with the two boxes. "10:30" splits into 10 and 30, "9:5"
        // is padded to 09 and 05, and a text without a colon, such as "1030", falls back to 00 and
        // 00 like an empty one.
        QTest::newRow("one way, no driver")
            << QJsonValue("0") << QJsonValue("") << "10:30" << false << false << "10"
            << "30";
        QTest::newRow("round trip, driver")
            << QJsonValue(1) << QJsonValue(25) << "9:5" << true << true << "09"
            << "05";
        QTest::newRow("no time") << QJsonValue("0") << QJsonValue("") << "" << false << false
                                 << "00"
                                 << "00";
        // A user_id of null counts as no driver, the same as the empty text in the first row. A
        // number such as 25 counts as a driver.
        QTest::newRow("driver null")
            << QJsonValue("0") << QJsonValue(QJsonValue::Null) << "1030" << false << false << "00"
            << "00";
    }
    void initDataFlagsAndTimeBoxes() {
        QFETCH(QJsonValue, isReturn);
        QFETCH(QJsonValue, userId);
        QFETCH(QString, reserve);
        loadOrder(
            {{"regi_is_return", isReturn}, {"user_id", userId}, {"regi_reserve_dt", reserve}});
        QTEST(ctrl->isRoundTrip(), "roundTrip");
        // Compared with the same column as isRoundTrip: right after loading, the flag and its
        // remembered first value have to agree. They part when the user switches the round trip
        // afterwards.
        QTEST(ctrl->isReturnAtFirst(), "roundTrip");
        QTEST(ctrl->isDriverAtFirst(), "driverAtFirst");
        QTEST(ctrl->reserveHourController(), "hour");
        QTEST(ctrl->reserveMinuteController(), "minute");
        // The time itself is kept as the order has it.
        QCOMPARE(ctrl->reserveTime(), reserve);
    }

    void anOrderWithoutStopoversKeepsTheListsItFinds() {
        loadOrder();
        const auto route = ctrl->routeStopovers();
        // The second order is a car delivery, which brings no stopovers of its own. Its service
        // type is taken over, while both lists stay as the first order left them.
        // aServiceTypePickListsTheOrdersRoute relies on this state.
        loadOrder({{"regi_type", "차량탁송"}, {"regi_id", 18}});
        QCOMPARE(ctrl->serviceType(), QStringLiteral("차량탁송"));
        QCOMPARE(ctrl->stopovers.size(), 2);
        QVERIFY(ctrl->routeStopovers() == route);
    }

    // An answer for an order that is no longer the loaded one changes nothing.
    void aLateAdditionalAnswerIsDropped() {
        const GetInfo second = order({{"regi_id", 18}});
        // The handler runs while the request for order 17 is being answered, which is the moment
        // wanted here: order 18 is loaded first and the answer for 17 follows. The request that
        // loading 18 causes is refused, so a value that shows up can come from nowhere but the
        // late answer.
        server.setHandler(kAdditional, [&](const RecordedRequest& r) {
            if (r.formValue(QStringLiteral("regiId")) == QLatin1String("17")) {
                // The desk selects another order while the first answer is on its way.
                ctrl->initData(second);
                return FakeReply::json(additionalReply(QStringLiteral("17")));
            }
            return FakeReply::json(QByteArray("{\"success\":false}"), 200);
        });
        // Set by hand, since no order was loaded: the controller has to hold 17 when the question
        // for 17 goes out.
        ctrl->regiId.set(QStringLiteral("17"));
        await(ctrl->getAdditionalInfoData(QStringLiteral("3"), QStringLiteral("17")));
        QCOMPARE(ctrl->regiId(), QStringLiteral("18"));
        // Two requests prove that order 18 asked for its own fields. The short wait after it
        // leaves time for a wrong value to appear.
        QTRY_COMPARE(server.requestsTo(kAdditional).size(), 2);
        QTest::qWait(50);
        QCOMPARE(ctrl->numberOfAdditionalName(), 0);
        QCOMPARE(ctrl->additionalName1(), QString());
        QCOMPARE(ctrl->additionalInfo1Controller(), QString());
    }

    void aFailedAdditionalAnswerChangesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The refusal comes as a well-formed answer with empty names and data. Reading these
        // without looking at success would overwrite the values on hand.
        QTest::newRow("refused") << 200
                                 << QByteArray("{\"success\":false,\"names\":{},\"datas\":{}}");
        QTest::newRow("server error") << 500 << QByteArray();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    }
    void aFailedAdditionalAnswerChangesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ctrl->regiId.set(QStringLiteral("17"));
        // A value placed before the call, so that a failure which empties the field is noticed; an
        // empty field could not show it.
        ctrl->additionalInfo1.set(QStringLiteral("before"));
        server.setReply(kAdditional, status, body);
        await(ctrl->getAdditionalInfoData(QStringLiteral("3"), QStringLiteral("17")));
        QCOMPARE(ctrl->additionalInfo1(), QStringLiteral("before"));
        QCOMPARE(ctrl->numberOfAdditionalName(), 0);
    }

    void updateInfoSendsTheEditedOrder() {
        loadOrder();
        ctrl->departContact.set(QStringLiteral("010-1111-2222"));
        ctrl->driverName.set(QStringLiteral("박기사"));
        ctrl->driverContact.set(QStringLiteral("010-3333-4444"));
        ctrl->memoForOffice.set(QStringLiteral("확인"));
        // S1 (coordinates), S2 (none), then a new row with coordinates, then S1 removed.
        ctrl->addStopover();
        // The new row is at index 2, behind the two loaded stopovers. Removing index 0 afterwards
        // leaves the loaded row without coordinates at place 1 and the new one at place 2.
        ctrl->stopovers[2]->lat.set(QStringLiteral("37.4"));
        ctrl->stopovers[2]->lng.set(QStringLiteral("127.2"));
        ctrl->stopovers[2]->address.set(QStringLiteral("새 경유지"));
        ctrl->removeStopover(0);
        QCOMPARE(addresses(ctrl->routeStopovers),
                 QStringList({"서울 강남구 역삼동 823", "서울 송파구 잠실동 2", "새 경유지",
                              "경기 성남시 분당구 정자동 1"}));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // The stopovers changed since the route was measured: the save measures it again.
        server.setReply(kWaypoints, 200, directionsReply("0", "30400"));
        // The reply gives 30400 metres, which the save sends as distance "30": metres become whole
        // kilometres, rounded. Elsewhere 12500 becomes 13 and 23600 becomes 24.
        server.setReply(kPriceInfo, 200, priceInfoReply("\"35000\""));

        QVERIFY(await(ctrl->updateInfo(false)).isSaved());

        // The route through the stopover that has coordinates; no way back: the round trip is
        // as loaded.
        QCOMPARE(server.requestsTo(kWaypoints).size(), 1);
        QCOMPARE(server.requestsTo(kWaypoints).first().query.queryItemValue("waypoints"),
                 QStringLiteral("127.2,37.4"));
        // No direct route is asked for: with a stopover left, the waypoint request alone measures
        // the way.
        QVERIFY(server.requestsTo(kDriving).isEmpty());
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.path, kUpdate);
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        const QJsonObject body = req.json().object();
        // The order of keys is read from the raw body through jsonKeys, since a parsed QJsonObject
        // would not keep it.
        QCOMPARE(req.jsonKeys().first(), QStringLiteral("regi_id"));
        QCOMPARE(body.value("regi_id").toString(), QStringLiteral("17"));
        QCOMPARE(body.value("regi_user_id").toString(), QStringLiteral("12"));
        // Contacts were set with hyphens and go out as digits, for the ends as well as for the
        // driver further down.
        QCOMPARE(body.value("regi_d_contact").toString(), QStringLiteral("01011112222"));
        QCOMPARE(body.value("regi_a_contact").toString(), QStringLiteral("01098765432"));
        QCOMPARE(body.value("userName").toString(), QStringLiteral("박기사"));
        QCOMPARE(body.value("userContact").toString(), QStringLiteral("01033334444"));
        QCOMPARE(body.value("regi_memo_for_office").toString(), QStringLiteral("확인"));
        QCOMPARE(body.value("regi_depart_time").toString(), QStringLiteral("00:00"));
        QCOMPARE(body.value("distance").toString(), QStringLiteral("30"));
        QCOMPARE(body.value("regi_is_return").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("isReturnAtFirst").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("isDriverAtFirst").toString(), QStringLiteral("false"));
        QCOMPARE(body.value("isForced").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("myId").toString(), QStringLiteral("7"));
        QCOMPARE(body.value("user_compnay_level").toString(), QStringLiteral("0"));
        QCOMPARE(body.value("last_modified_time").toString(), ctrl->lastModifiedTime());
        QCOMPARE(body.value("start_middleAddrName").toString(), QStringLiteral("강남구"));
        // The update body leaves out the requester's name and the branch id; the follow-up body,
        // by contrast, does carry branch_id.
        QVERIFY(!body.contains("regi_name") && !body.contains("branch_id"));
        // Only rows with coordinates travel, numbered by their place in the whole list.
        const QJsonArray sent = body.value("stopovers").toArray();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0)["stopover_address"].toString(), QStringLiteral("새 경유지"));
        QCOMPARE(sent.at(0)["stopover_id"].toInt(), 0);
        // The row at place 1 has no coordinates and is left out, so the only row sent carries 2.
        // Numbering the sent rows afresh would give 1 here.
        QCOMPARE(sent.at(0)["order"].toInt(), 2);
    }

    // A change to the stopovers alone is an unsaved edit when it changes the route a save sends;
    // once the server holds them as they stand (its copy read again after a save), it is not.
    void stopoverEditsAreUnsavedUntilTheServerHoldsThem_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("unsaved");
        // The rows differ in whether the removed or added row has coordinates. Removing the one
        // with a place changes the route that is sent; removing the one without, or adding an
        // empty row, leaves it the same and is no unsaved edit.
        QTest::newRow("added") << "added" << true;
        QTest::newRow("removed") << "removed" << true;
        QTest::newRow("moved") << "moved" << true;
        QTest::newRow("empty row added") << "empty" << false;
        QTest::newRow("row without a place removed") << "placeless" << false;
    }
    void stopoverEditsAreUnsavedUntilTheServerHoldsThem() {
        QFETCH(QString, edit);
        QFETCH(bool, unsaved);
        loadOrder();
        // Checked before the edit, so that a true afterwards is caused by the edit and not by the
        // loading.
        QVERIFY(!ctrl->hasUnsavedEdits());
        if (edit == "removed") {
            ctrl->removeStopover(0);
        } else if (edit == "placeless") {
            ctrl->removeStopover(1);
        } else if (edit == "empty") {
            ctrl->addStopover();
        } else {
            if (edit == "added")
                ctrl->addStopover();
            // "added" fills the new last row, "moved" gives the first loaded stopover another
            // place. Both end with the same address and coordinates, so one block serves for the
            // two.
            StopoverModel& row =
                edit == "added" ? *ctrl->stopovers().last() : *ctrl->stopovers().first();
            row.address.set(QStringLiteral("서울 종로구 세종로 1"));
            row.lat.set(QStringLiteral("37.57"));
            row.lng.set(QStringLiteral("126.97"));
        }
        QCOMPARE(ctrl->hasUnsavedEdits(), unsaved);

        // The server's copy with the stopovers as the editor holds them, each stored with an id.
        QJsonArray stored;
        // Uses the same selection as a save, so the copy holds exactly the rows that would have
        // been sent.
        for (const Stopover& s : stopoversForUpdate(ctrl->stopovers())) {
            QJsonObject o = s.toJson().toJsonValue().toObject();
            // The stored ids differ from those in the editor, for instance 41 for the row at place
            // 1. The comparison has to look past them, or a saved order would still count as
            // edited.
            o.insert("stopover_id", 40 + s.order);
            stored.append(o);
        }
        ctrl->refreshData(order({{"stopovers", stored}}));
        QVERIFY(!ctrl->hasUnsavedEdits());
    }

    void updateInfoSendsNoStopoversForOtherServiceTypes() {
        loadOrder();
        // Changing the type alone makes the loaded distance of 21 wrong, because it belonged to a
        // route through stopovers. The direct route of 18200 metres gives the 18 expected below.
        ctrl->serviceType.set(QStringLiteral("차량탁송"));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // Its distance went through the stopovers it no longer has: the save measures the direct
        // route it goes with.
        server.setReply(kDriving, 200, directionsReply("0", "18200"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"35000\""));
        QVERIFY(await(ctrl->updateInfo(true)).isSaved());
        const QJsonObject body = server.lastRequest().json().object();
        QCOMPARE(body.value("stopovers").toArray().size(), 0);
        QCOMPARE(body.value("distance").toString(), QStringLiteral("18"));
        // The argument true of updateInfo travels as isForced "1"; the other saves pass false and
        // send "0".
        QCOMPARE(body.value("isForced").toString(), QStringLiteral("1"));
    }

    // The conflict record: replaced by a refusal, kept by anything else. A failure without a
    // record says so and keeps the edits.
    void updateOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("conflictEditor");
        QTest::addColumn<QString>("why"); // of a failure, as the user reads it
        const QByteArray changed = fixture(QStringLiteral("model/changed.json"));
        // The expected name is read from the same fixture that goes into the reply, so the two
        // cannot drift apart.
        const QString editor = ChangedInfo::fromJson(QJsonDocument::fromJson(changed).object())
                                   .last_modified_user_name;
        // An empty name in the fixture would make the conflict row compare with nothing, so the
        // rows are not built without one.
        QVERIFY(!editor.isEmpty());
        const int saved = int(SaveOutcome::Kind::Saved);
        const int failed = int(SaveOutcome::Kind::Failed);
        const QString refused = FailureMessage::reason(FailureKind::Refused);
        QTest::newRow("saved keeps the old record")
            << 200 << QByteArray("{\"success\":true}") << saved << "이전" << QString();
        QTest::newRow("refused with the server's copy")
            << 200 << QByteArray("{\"success\":false,\"infoData\":" + changed + "}")
            << int(SaveOutcome::Kind::Conflict) << editor << QString();
        // A refusal without the server's copy is a plain failure and not a conflict; it is the
        // copy in infoData that makes the difference.
        QTest::newRow("refused without a copy")
            << 200 << QByteArray("{\"success\":false}") << failed << "이전" << refused;
        QTest::newRow("server error") << 500 << QByteArray() << failed << "이전" << refused;
        // The save went whole: the server may have stored it.
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << failed << "이전"
                                  << u"서버에는 저장되었을 수 있으니, 다시 저장하기 전에 운행 "
                                     "목록에서 저장 여부를 확인해 주세요."_qs;
        QTest::newRow("server down") << int(kClosed) << QByteArray() << failed << "이전"
                                     << FailureMessage::reason(FailureKind::NoConnection);
    }
    void updateOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        loadOrder();
        // An older record is planted first. Each outcome then shows whether it kept that record or
        // put the server's in its place; with an empty list, kept and cleared would look the same.
        ChangedInfo earlier;
        earlier.last_modified_user_name = QStringLiteral("이전");
        ctrl->changedInfo.set({earlier});
        ctrl->memoForOffice.set(QStringLiteral("입력한 메모"));
        ctrl->payController.set(QStringLiteral("41,000"));
        route(kUpdate, status, body);
        const SaveOutcome outcome = await(ctrl->updateInfo(false));
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(ctrl->changedInfo.size(), 1);
        QTEST(ctrl->changedInfo[0].last_modified_user_name, "conflictEditor");
        if (outcome.isSaved())
            QCOMPARE(outcome.title, QStringLiteral("수정성공"));
        if (outcome.isFailed()) {
            // One that may have been stored is told as unknown.
            QCOMPARE(outcome.title, outcome.mayHaveArrived ? QStringLiteral("수정 확인 필요")
                                                           : QStringLiteral("수정실패"));
            QFETCH(QString, why);
            QVERIFY2(outcome.text.contains(why), qPrintable(outcome.text));
        }
        // The typed memo and fare box have to survive each of the outcomes, the successful one
        // included. The user may want to try again without typing once more.
        QCOMPARE(ctrl->memoForOffice(), QStringLiteral("입력한 메모"));
        QCOMPARE(ctrl->payController(), QStringLiteral("41,000"));
        QVERIFY(!ctrl->isSaving());
    }

    void aRoundTripSwitchedOnMeasuresTheWayBack() {
        loadOrder();
        // Sets the flag directly, without the pricing that setRoundTrip starts, so the way back
        // and the fare are left to the save alone.
        ctrl->isRoundTrip.set(true);
        server.setReply(kDriving, 200, routeBackReply("0", "23600"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"40000\""));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        QVERIFY(await(ctrl->updateInfo(false)).isSaved());
        const RecordedRequest route = server.requestsTo(kDriving).first();
        // The way back starts at the arrival. Its 23600 metres become a return distance of 24,
        // while the one-way distance stays at the loaded 21 and is the one the price request
        // carries.
        QCOMPARE(route.query.queryItemValue("start"), QStringLiteral("127.108,37.367"));
        QCOMPARE(route.query.queryItemValue("goal"), QStringLiteral("127.0364,37.5006"));
        QCOMPARE(ctrl->returnDistance(), QStringLiteral("24"));
        // Priced again with the one-way distance, boxes included.
        QCOMPARE(server.requestsTo(kPriceInfo).first().formValue("distance"), QStringLiteral("21"));
        QCOMPARE(ctrl->pay(), QStringLiteral("40000"));
        // A fresh price is written into the box as plain digits, unlike the grouped 35,000 that
        // loading puts there.
        QCOMPARE(ctrl->payController(), QStringLiteral("40000"));
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("returnDistance").toString(), QStringLiteral("24"));
        QCOMPARE(body.value("regi_pay").toString(), QStringLiteral("40000"));
        QCOMPARE(body.value("regi_is_return").toString(), QStringLiteral("1"));
    }

    // Switched on in the edit tab, the round trip is priced there; a fare typed in the fare tab
    // afterwards gives way when the save measures the way back and prices the order again as a
    // round trip, and the change is told.
    void aRoundTripSwitchedOnIsPricedAgainWhenTheWayBackIsMeasured() {
        loadOrder();
        server.setReply(kDriving, 200, routeBackReply("0", "23600"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"40000\""));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        ctrl->setRoundTrip(true);
        // setRoundTrip is not awaited, so the first pricing is polled for. It has to be finished
        // before the typed fare is set, or its answer could overwrite that fare too early.
        QTRY_COMPARE(ctrl->payController(), QStringLiteral("40000"));
        // Field and box are separate, so a typed fare has to be set in both: plain digits for the
        // field, grouped ones for the box.
        ctrl->pay.set(QStringLiteral("45000"));
        ctrl->payController.set(QStringLiteral("45,000"));
        // The spy is created after the first pricing and therefore records the save's alone. Its
        // one signal carries the old and the new fare, 45000 and 40000.
        QSignalSpy told(&ctrl->route(), &PricedRoute::repriced);
        QVERIFY(await(ctrl->updateInfo(false)).isSaved());
        // One price request belongs to the switch in the tab, the other to the save after the way
        // back has been measured.
        QCOMPARE(server.requestsTo(kPriceInfo).size(), 2);
        QCOMPARE(ctrl->returnDistance(), QStringLiteral("24"));
        QCOMPARE(ctrl->payController(), QStringLiteral("40000"));
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("returnDistance").toString(), QStringLiteral("24"));
        QCOMPARE(body.value("regi_pay").toString(), QStringLiteral("40000"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().at(0).toString(), QStringLiteral("45000"));
        QCOMPARE(told.first().at(1).toString(), QStringLiteral("40000"));
    }

    // Nothing is sent in these cases, and the outcome says why.
    void updatesRefusedBeforeSending_data() {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("named");
        QTest::newRow("nobody signed in") << "user"
                                          << "로그인";
        // The column "named" is a piece of the text the user must see, so the test fails when the
        // order is refused for another reason than the intended one.
        QTest::newRow("failed route as distance") << "distance"
                                                  << "거리 정보";
        QTest::newRow("no distance") << "empty"
                                     << "거리 정보";
        QTest::newRow("distance 0") << "zero"
                                    << "거리 정보";
        QTest::newRow("way back cannot be measured") << "route"
                                                     << "왕복 거리";
    }
    void updatesRefusedBeforeSending() {
        QFETCH(QString, why);
        QFETCH(QString, named);
        loadOrder();
        // The server would accept the order, so an empty request list shows that the controller
        // itself held it back.
        server.setReply(kUpdate, 200, "{\"success\":true}");
        server.setReply(kDriving, 500, QByteArray());
        if (why == "user")
            ctrl->clearSignedInUser();
        if (why == "distance")
            ctrl->distance.set(QStringLiteral("실패"));
        if (why == "empty")
            ctrl->distance.set(QString());
        if (why == "zero")
            ctrl->distance.set(QStringLiteral("0"));
        // The distance of the order stays valid here. The refusal comes from the way back, which
        // the failing directions reply makes impossible to measure.
        if (why == "route")
            ctrl->isRoundTrip.set(true);
        const SaveOutcome outcome = await(ctrl->updateInfo(false));
        QVERIFY(outcome.isFailed());
        QVERIFY2(outcome.text.contains(named), qPrintable(outcome.text));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QVERIFY(!ctrl->isSaving());
    }

    // The additional fields are never sent as empty over what the server holds: an order that
    // carries them and whose answer failed (or has not come) has them asked for by the save,
    // which goes out with them or not at all.
    void aSaveNeverSendsAdditionalFieldsItDidNotLoad_data() {
        QTest::addColumn<bool>("carries");
        QTest::addColumn<int>("status"); // of the answer the save gets
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("first"); // additionalInfo1 as sent
        // The three rows are: an order with such fields whose second answer succeeds, the same
        // order whose answer fails again, and an order that has none, where the failing reply is
        // not even asked for.
        QTest::newRow("loaded by the save") << true << 200 << true << "영업17";
        QTest::newRow("still not to be had") << true << 500 << false << "";
        QTest::newRow("an order without them") << false << 500 << true << "";
    }
    void aSaveNeverSendsAdditionalFieldsItDidNotLoad() {
        QFETCH(bool, carries);
        QFETCH(int, status);
        QFETCH(bool, saved);
        // loadOrder lets the first answer fail, so the fields are still missing when the save
        // begins. It also clears the requests, and the count of 1 below is therefore the save's
        // own question.
        loadOrder({{"has_additional_info", carries ? 1 : 0}});
        server.setReply(kAdditional, status,
                        status == 200 ? additionalReply(QStringLiteral("17")) : QByteArray());
        server.setReply(kUpdate, 200, "{\"success\":true}");
        const SaveOutcome outcome = await(ctrl->updateInfo(false));
        QCOMPARE(outcome.isSaved(), saved);
        QCOMPARE(server.requestsTo(kAdditional).size(), carries ? 1 : 0);
        QVERIFY(!ctrl->isSaving());
        if (!saved) {
            QVERIFY2(outcome.text.contains(QStringLiteral("추가정보")), qPrintable(outcome.text));
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            return;
        }
        // An order without such fields may send an empty value, since nothing on the server would
        // be lost by it. The row that carries them has to send 영업17.
        QTEST(server.requestsTo(kUpdate).first().json()["additionalInfo1"].toString(), "first");
        // Once loaded, the next save asks no more.
        QVERIFY(await(ctrl->updateInfo(false)).isSaved());
        QCOMPARE(server.requestsTo(kAdditional).size(), carries ? 1 : 0);
    }

    // A save withdrawn (the question's "취소") while it reads the additional fields it must send
    // ends at once, sending nothing: [수정] is free again while the read is out. The fields still
    // take the read's answer, and the next save goes out alone, with them.
    void aSaveWithdrawnWhileItReadsTheAdditionalFieldsEndsAtOnce() {
        loadOrder({{"has_additional_info", 1}});
        server.setReply(kAdditional, 200, additionalReply(QStringLiteral("17")));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // The server keeps this answer back, which stops the save in the middle of its reading
        // until releaseHeld is called.
        server.holdNext(kAdditional);
        QCoro::Task<SaveOutcome> save = ctrl->updateInfo(false);
        QTRY_COMPARE(server.heldWaiting(kAdditional), 1);
        // The withdrawal is accepted while the read is out. The save ends, but the read does not:
        // the server still has one held request two checks further down.
        QVERIFY(ctrl->route().withdrawWrite());
        QTRY_VERIFY(save.isReady());
        QVERIFY(!ctrl->isSaving());
        QCOMPARE(server.heldWaiting(kAdditional), 1);
        // The task has to be moved into await, since a QCoro task cannot be copied. A withdrawn
        // save is reported as ignored and not as failed.
        QCOMPARE(await(std::move(save)).kind, SaveOutcome::Kind::Ignored);
        server.releaseHeld(kAdditional);
        // The late answer still fills the box, although the save that asked for it is gone. No
        // update request may follow from it.
        QTRY_COMPARE(ctrl->additionalInfo1Controller(), QStringLiteral("영업17"));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QVERIFY(await(ctrl->updateInfo(false)).isSaved());
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        // One read in total: the second save uses the values the first one's read brought in.
        QCOMPARE(server.requestsTo(kAdditional).size(), 1);
        QCOMPARE(server.requestsTo(kUpdate).first().json()["additionalInfo1"].toString(),
                 QStringLiteral("영업17"));
    }

    // A failed route makes the distance "실패" and the order is then not saved.
    void aFailedRouteIsNotSaved() {
        loadOrder();
        // The request itself succeeds with status 200, while the code 1 in the reply says that no
        // route was found. The code has to be read, not the status alone.
        server.setReply(kWaypoints, 200, routeBackReply("1", "0"));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        await(ctrl->getDistanceWithStopover());
        QCOMPARE(ctrl->distance(), QStringLiteral("실패"));
        const SaveOutcome outcome = await(ctrl->updateInfo(false));
        QVERIFY(outcome.isFailed());
        // The text "실패" counts as a missing distance, so the save lists it among the items to fill
        // in.
        QCOMPARE(outcome.text, QStringLiteral("다음 항목을 입력해주세요: 거리 정보"));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
    }

    // A second press while a save runs sends nothing; the flag the page disables [수정] with
    // stands while the request is out.
    void aSecondSaveWhileOneRunsIsIgnored() {
        loadOrder();
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // Not awaited: the call runs until it has to wait for the server, which is why isSaving is
        // already true on the next line.
        auto first = ctrl->updateInfo(false);
        QVERIFY(ctrl->isSaving());
        QVERIFY(await(ctrl->updateInfo(true)).isIgnored());
        QVERIFY(await(std::move(first)).isSaved());
        QVERIFY(!ctrl->isSaving());
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        // The second call asked for a forced save. A "0" in the one request recorded proves that
        // it came from the first call.
        QCOMPARE(server.lastRequest().json()["isForced"].toString(), QStringLiteral("0"));
    }

    // The reason goes in front of the memo as loaded; a retry replaces it instead of adding
    // another, and a memo typed meanwhile is kept.
    void cancelReasons_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("sent");
        // Three characters are the least, so "ab" is refused and the memo stays untouched. A
        // refused reason is not followed by a save.
        QTest::newRow("two letters refused") << "M" << QStringList{"ab"} << false << "M";
        QTest::newRow("three letters") << "M" << QStringList{"abc"} << true << "(취소사유: abc) M";
        // The reason is not trimmed: three blanks pass the length check and stand in the memo as
        // they are.
        QTest::newRow("three blanks count")
            << "M" << QStringList{"   "} << true << "(취소사유:    ) M";
        QTest::newRow("empty memo")
            << "" << QStringList{"고객 요청"} << true << "(취소사유: 고객 요청) ";
        QTest::newRow("a retry replaces the reason")
            << "M" << QStringList{"abc", "abc"} << true << "(취소사유: abc) M";
        // After "abc" the memo reads (취소사유: abc) M. The reason xyz1 takes the place of abc, giving
        // (취소사유: xyz1) M and not two prefixes in a row.
        QTest::newRow("a retry with another reason")
            << "M" << QStringList{"abc", "xyz1"} << true << "(취소사유: xyz1) M";
        QTest::newRow("a refused retry keeps the first")
            << "M" << QStringList{"abc", "x"} << false << "(취소사유: abc) M";
    }
    void cancelReasons() {
        QFETCH(QString, memo);
        QFETCH(QStringList, reasons);
        loadOrder({{"regi_level", "5"}, {"regi_memo_for_office", memo}});
        // The server refuses each save, so the next reason in the list arrives as a retry with the
        // first prefix already in the memo.
        server.setReply(kUpdate, 200, "{\"success\":false}");
        ActionOutcome last;
        for (const QString& reason : reasons) {
            last = ctrl->acceptCancelReason(reason);
            // A save follows accepted reasons only. The variable keeps the outcome of the last
            // reason, which is the one the row describes.
            if (last.isDone())
                QVERIFY(await(ctrl->updateInfo(false)).isFailed());
        }
        QTEST(last.isDone(), "accepted");
        if (last.isFailed()) {
            QCOMPARE(last.title, QStringLiteral("취소사유"));
            QCOMPARE(last.text, QStringLiteral("취소사유를 3자이상 입력해주세요"));
        }
        QTEST(ctrl->memoForOffice(), "sent");
        QCOMPARE(ctrl->memoForOfficeController(), ctrl->memoForOffice());
        const auto sent = server.requestsTo(kUpdate);
        // The row with two letters sends nothing and has no body to look at. The others compare
        // the last body, as a retry sends more than one.
        if (!sent.isEmpty())
            QTEST(sent.last().json()["regi_memo_for_office"].toString(), "sent");
    }

    void aReasonTypedIntoAnEditedMemoKeepsTheEdit() {
        loadOrder({{"regi_memo_for_office", "M"}});
        QVERIFY(ctrl->acceptCancelReason(QStringLiteral("abc")).isDone());
        ctrl->memoForOffice.set(QStringLiteral("(취소사유: abc) M 추가"));
        // The prefix known from the first reason is cut and the edited rest kept: (취소사유: abc) M 추가
        // turns into (취소사유: def) M 추가.
        QVERIFY(ctrl->acceptCancelReason(QStringLiteral("def")).isDone());
        QCOMPARE(ctrl->memoForOffice(), QStringLiteral("(취소사유: def) M 추가"));
        // A new load forgets the reason.
        loadOrder({{"regi_memo_for_office", "(취소사유: def) N"}});
        QVERIFY(ctrl->acceptCancelReason(QStringLiteral("ghi")).isDone());
        // The loaded memo begins with a prefix of its own, but no reason was given since the load.
        // That text counts as part of the memo, and the new reason goes in front of it.
        QCOMPARE(ctrl->memoForOffice(), QStringLiteral("(취소사유: ghi) (취소사유: def) N"));
    }

    // The previous order's additional values do not stand for the next one whose own answer
    // fails.
    void initDataForgetsThePreviousAdditionalValues() {
        server.setReply(kAdditional, 200, additionalReply(QStringLiteral("17")));
        ctrl->initData(order());
        QTRY_COMPARE(ctrl->numberOfAdditionalName(), 2);
        ctrl->isAdditionalInfoOpen.set(true);
        // From here on the answers fail, so order 18 brings no values of its own. What is still
        // there afterwards could come from order 17 alone.
        server.setReply(kAdditional, 500, QByteArray());
        ctrl->initData(order({{"regi_id", 18}}));
        // Two, because this test calls initData directly and the first request has not been
        // cleared as loadOrder would do.
        QTRY_COMPARE(server.requestsTo(kAdditional).size(), 2);
        QTest::qWait(20);
        QCOMPARE(ctrl->numberOfAdditionalName(), 0);
        QVERIFY(!ctrl->isAdditionalInfoOpen());
        // Name, value and box of a slot are cleared separately, so each of the three lists is
        // walked through.
        for (int i = 0; i < AdditionalFieldSlots::kSlots; ++i) {
            QCOMPARE(ctrl->additionalNames()[i]->value(), QString());
            QCOMPARE(ctrl->additionalInfos()[i]->value(), QString());
            QCOMPARE(ctrl->additionalInfoControllers()[i]->value(), QString());
        }
    }

    // Clearing a route row empties the row, the distance and the customer fare with the fare box
    // (the fare tab shows no fare the save would not send); the driver fare stays. An end row
    // empties that end of the order: the save asks for it and sends nothing, measuring nothing. A
    // stopover row leaves a route the save measures and prices as it stands, saying the new fare
    // with its outcome, or refuses when it cannot, sending nothing.
    void clearingARouteRowClearsItsDistanceAndFare_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("provider");    // 0 answers, 1 directions fail, 2 pricing fails
        QTest::addColumn<QString>("missing"); // the end the save asks for, or none
        const char* providers[] = {"answers", "directions fail", "pricing fails"};
        // Three rows of the route times three provider states. The loaded route has four rows,
        // departure, two stopovers, arrival, hence the indexes 0, 1 and 3.
        for (int p = 0; p < 3; ++p) {
            QTest::addRow("departure, %s", providers[p])
                << 0 << p << QStringLiteral("출발지 주소 정보");
            QTest::addRow("stopover, %s", providers[p]) << 1 << p << QString();
            QTest::addRow("arrival, %s", providers[p])
                << 3 << p << QStringLiteral("도착지 주소 정보");
        }
    }
    void clearingARouteRowClearsItsDistanceAndFare() {
        QFETCH(int, row);
        QFETCH(int, provider);
        QFETCH(QString, missing);
        loadOrder();
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // Clearing a stopover still leads to the waypoint request, though no stopover with a place
        // is left. The reply therefore goes there and not to the direct route.
        server.setReply(kWaypoints, provider == 1 ? 500 : 200, directionsReply("0", "12300"));
        server.setReply(kPriceInfo, provider == 2 ? 500 : 200, priceInfoReply("\"25000\""));
        ctrl->clearRouteRow(row);
        const auto& cleared = ctrl->routeStopovers[row];
        QCOMPARE(cleared->address(), QString());
        QCOMPARE(cleared->addressText(), QString());
        QCOMPARE(cleared->lat(), QString());
        // The fields of an end are emptied exactly when its own row was cleared. A cleared
        // stopover must leave both ends as they are.
        QCOMPARE(ctrl->departAddress().isEmpty(), row == 0);
        QCOMPARE(ctrl->departLat().isEmpty(), row == 0);
        QCOMPARE(ctrl->arriveAddress().isEmpty(), row == 3);
        QCOMPARE(ctrl->arriveLat().isEmpty(), row == 3);
        QCOMPARE(ctrl->distance(), QString());
        QCOMPARE(ctrl->pay(), QString());
        // The driver fare is the one value kept, as loaded. Clearing it too would lose an amount
        // the row has nothing to do with.
        QCOMPARE(ctrl->payForDriver(), QStringLiteral("28000"));
        QCOMPARE(ctrl->payController(), QString());
        QVERIFY(server.requests().isEmpty()); // nothing is measured until the save

        const SaveOutcome outcome = await(ctrl->updateInfo(false));
        if (!missing.isEmpty()) {
            QVERIFY(!outcome.isSaved());
            // The text has to name the missing end alone. Distance and fare are empty as well at
            // this point, but they follow from the address and are not asked for.
            QCOMPARE(outcome.text, QStringLiteral("다음 항목을 입력해주세요: ") + missing);
            QVERIFY(server.requests().isEmpty());
            return;
        }
        QCOMPARE(outcome.isSaved(), provider == 0);
        if (provider != 0) {
            // Either failure, of the directions or of the pricing, stops the save before the
            // update request and must give the user a text.
            QVERIFY(server.requestsTo(kUpdate).isEmpty());
            QVERIFY(!outcome.text.isEmpty());
            return;
        }
        // The route measured is the one sent: its ends as loaded, no stopover left.
        const RecordedRequest route = server.requestsTo(kWaypoints).first();
        QCOMPARE(route.query.queryItemValue("start"), kDeparturePoint);
        QCOMPARE(route.query.queryItemValue("goal"), kArrivalPoint);
        QCOMPARE(route.query.queryItemValue("waypoints"), QString());
        const QJsonObject body = server.lastRequest().json().object();
        // 12300 metres become 12. Distance and fare were empty before the save, so both values can
        // come from nothing but its own measuring.
        QCOMPARE(body.value("distance").toString(), QStringLiteral("12"));
        QCOMPARE(body.value("regi_pay").toString(), QStringLiteral("25000"));
        QCOMPARE(body.value("regi_d_address").toString(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(body.value("stopovers").toArray().size(), 0);
        // The fare tab shows the fare sent, and the outcome says it was priced.
        QCOMPARE(removeComma(ctrl->payController()), QStringLiteral("25000"));
        // The box is compared without its commas, so the check is on the amount; the grouped form
        // is checked in the outcome's text.
        QVERIFY2(outcome.text.contains(QStringLiteral("운행요금을 25,000원으로 계산했습니다.")),
                 qPrintable(outcome.text));
        ctrl->clearRouteRow(9); // outside the list: nothing
        QCOMPARE(ctrl->routeStopovers.size(), 4);
    }

    // A driver name typed for one order never lands on the next one selected within 500 ms.
    void aPendingDriverCommitStaysWithItsOrder() {
        loadOrder({{"user_name", "김기사"}});
        // Typing does not write the field at once but starts a delayed commit. Name and contact
        // are both left pending when the next order is loaded.
        ctrl->typeDriverName(QStringLiteral("박"));
        ctrl->typeDriverContact(QStringLiteral("010-1"));
        loadOrder({{"regi_id", 18}, {"user_name", "이기사"}});
        // 700 ms is longer than the pause before a commit. A commit left over from the first order
        // would have struck by now.
        QTest::qWait(700);
        QCOMPARE(ctrl->regiId(), QStringLiteral("18"));
        QCOMPARE(ctrl->driverName(), QStringLiteral("이기사"));
        QCOMPARE(ctrl->driverContact(), QString());
        // Typed for the loaded order, it commits after the pause.
        ctrl->typeDriverName(QStringLiteral("최"));
        // Right after typing, the field still has the old name; it changes when the pause is over.
        QCOMPARE(ctrl->driverName(), QStringLiteral("이기사"));
        QTRY_COMPARE(ctrl->driverName(), QStringLiteral("최"));
        // A pick within the pause drops the typed text.
        ctrl->typeDriverName(QStringLiteral("정"));
        // Cancelling drops the pending text without writing it, so the name stays at the last one
        // committed.
        ctrl->cancelDriverCommits();
        QTest::qWait(700);
        QCOMPARE(ctrl->driverName(), QStringLiteral("최"));
    }

    // The follow-up dialog's time choice sets the status and reservation by the follow-up rule,
    // against the controller's clock.
    void aFollowUpTimeSetsItsReservation() {
        // Replaces the clock of init. Only then do the two times below, on the same day, lie ahead
        // of it.
        ctrl->setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(8, 0)); });
        ctrl->setFollowUpOperation(QDate(2024, 3, 5), QTime(15, 40));
        QCOMPARE(ctrl->additionalDate(), QStringLiteral("2024-03-05"));
        QCOMPARE(ctrl->additionalTime(), QStringLiteral("15:40"));
        QCOMPARE(ctrl->additionalLevel(), QStringLiteral("0"));
        // The operation at 15:40, seen from 08:00, gets level 0 and a reservation for 12:00 on
        // that day.
        QCOMPARE(ctrl->additionalScheduledDate(), QStringLiteral("2024-03-05 12:00"));
        // A nearer time, 10:00, gives level 1 and no reservation. The one the call before had set
        // must be gone, or the order would carry a time that no longer fits.
        ctrl->setFollowUpOperation(QDate(2024, 3, 5), QTime(10, 0));
        QCOMPARE(ctrl->additionalLevel(), QStringLiteral("1"));
        QCOMPARE(ctrl->additionalScheduledDate(), QString());
    }

    // A follow-up goes out only for a moment still ahead: the dialog opens on the next half hour
    // (tomorrow's past 22:30), a time chosen in the past moves there, and texts that name a
    // moment gone by or none are refused unsent. The clock stands at 22:40.
    void aFollowUpNeverGoesOutInThePast_data() {
        QTest::addColumn<QString>("how"); // "open": the dialog opens; "set": the flyout's 저장
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("sent"); // "yyyy-MM-dd HH:mm level", or empty: refused
        // Level and reservation aside, the starting values name midnight of the current day, which
        // is past at 22:40. Without opening the dialog or saving a time, the follow-up is refused.
        QTest::newRow("as the controller starts") << ""
                                                  << "2024-03-01"
                                                  << "00:00" << QString();
        QTest::newRow("opened on today's 00:00") << "open"
                                                 << "2024-03-01"
                                                 << "00:00"
                                                 << "2024-03-02 00:00 1";
        // An empty time counts as none chosen, so opening proposes the next possible moment, just
        // as it does for a time that has passed.
        QTest::newRow("opened after a cancel") << "open"
                                               << "2024-03-01"
                                               << ""
                                               << "2024-03-02 00:00 1";
        // A moment still ahead is left alone by opening, 3 March 15:00 in this row, and keeps
        // level 0.
        QTest::newRow("opened on a time ahead") << "open"
                                                << "2024-03-03"
                                                << "15:00"
                                                << "2024-03-03 15:00 0";
        // One minute before the clock is already the past: the date moves on to 2 March at 00:00.
        // The next row, 23:30 on the same evening, is ahead and stays.
        QTest::newRow("saved at 22:39") << "set"
                                        << "2024-03-01"
                                        << "22:39"
                                        << "2024-03-02 00:00 1";
        QTest::newRow("saved at 23:30") << "set"
                                        << "2024-03-01"
                                        << "23:30"
                                        << "2024-03-01 23:30 1";
        // The same 22:39 as in the saved row, but written straight into the fields. Nothing moves
        // it then, and addInfo has to refuse it.
        QTest::newRow("a minute ago") << ""
                                      << "2024-03-01"
                                      << "22:39" << QString();
        QTest::newRow("no time") << ""
                                 << "2024-03-02"
                                 << "" << QString();
    }
    void aFollowUpNeverGoesOutInThePast() {
        QFETCH(QString, how);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, sent);
        loadOrder();
        server.setReply(kDriving, 200, routeBackReply("0", "23400"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        server.setReply(kAdd, 200, "{\"success\":true}");
        // Set after loading, as the clock from init stands at 09:00, where 22:39 on the same day
        // would still lie ahead.
        ctrl->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(22, 40)); });
        ctrl->additionalDate.set(date);
        ctrl->additionalTime.set(time);
        if (how == u"open")
            ctrl->startFollowUp();
        if (how == u"set")
            ctrl->setFollowUpOperation(QDate::fromString(date, Qt::ISODate),
                                       QTime::fromString(time, QStringLiteral("HH:mm")));
        const ActionOutcome outcome = await(ctrl->addInfo());
        QCOMPARE(outcome.isDone(), !sent.isEmpty());
        // A refusal has to happen before the request. A request that the server turned down would
        // count as one and fail here.
        QCOMPARE(server.requestsTo(kAdd).size(), sent.isEmpty() ? 0 : 1);
        if (sent.isEmpty()) {
            QVERIFY2(outcome.text.contains(u"운행날짜"_qs), qPrintable(outcome.text));
            return;
        }
        const QJsonObject b = server.requestsTo(kAdd).first().json().object();
        // Date, time and level are joined into one text, so a row can state the three with a
        // single string.
        QCOMPARE(b.value("regi_date").toString() + u' ' + b.value("regi_reserve_dt").toString() +
                     u' ' + b.value("regi_level").toString(),
                 sent);
    }

    void theFollowUpOrderRunsTheWayBack() {
        loadOrder({{"regi_is_return", "1"}});
        // Amounts are set with commas here to show that they are removed on sending: 35,000 goes
        // out as 35000, while the edited order keeps its text.
        ctrl->pay.set(QStringLiteral("35,000"));
        ctrl->payForDriver.set(QStringLiteral("1,200"));
        ctrl->rent.set(QStringLiteral("10,000"));
        ctrl->additionalDate.set(QStringLiteral("2024-03-02"));
        ctrl->additionalTime.set(QStringLiteral("14:30"));
        ctrl->additionalLevel.set(QStringLiteral("1"));
        ctrl->additionalScheduledDate.set(QStringLiteral("2024-03-02 12:00"));
        ctrl->driverName.set(QStringLiteral("박기사"));
        // The edited order's own program and driver are set so that the checks below can show that
        // neither is carried into the follow-up.
        ctrl->program.set(QStringLiteral("칼데온"));
        // Two routes are measured, told apart by their start. From the arrival, the follow-up
        // itself gets 23400 metres, sent as 23. The other direction is its own way back, 21600
        // metres, sent as 22.
        server.setHandler(kDriving, [](const RecordedRequest& r) {
            // The way back is 23.4 km; the follow-up's own way back 21.6 km.
            return FakeReply::json(routeBackReply(
                "0", r.query.queryItemValue("start") == "127.108,37.367" ? "23400" : "21600"));
        });
        // A price sent as a number cannot be used, so the fares keep their values.
        server.setReply(kPriceInfo, 200, priceInfoReply("25000"));
        server.setReply(kAdd, 200, "{\"success\":true}");

        QVERIFY(await(ctrl->addInfo()).isDone());

        // Two requests, because the order is a round trip; the follow-ups of one-way orders in the
        // other tests need one.
        QCOMPARE(server.requestsTo(kDriving).size(), 2);
        // The follow-up is measured on a route of its own: the edited order keeps its own.
        QCOMPARE(ctrl->distance(), QStringLiteral("21"));
        // The return distance of the edited order stays empty although a way back was measured,
        // since that belonged to the follow-up's separate route.
        QCOMPARE(ctrl->returnDistance(), QString());
        QCOMPARE(ctrl->pay(), QStringLiteral("35,000"));
        QCOMPARE(ctrl->departAddress(), QStringLiteral("서울 강남구 역삼동 823"));
        const RecordedRequest req = server.requestsTo(kAdd).first();
        QCOMPARE(req.jsonKeys().first(), QStringLiteral("regi_date"));
        const QJsonObject b = req.json().object();
        QCOMPARE(b.value("regi_date").toString(), QStringLiteral("2024-03-02"));
        QCOMPARE(b.value("regi_reserve_dt").toString(), QStringLiteral("14:30"));
        QCOMPARE(b.value("regi_level").toString(), QStringLiteral("1"));
        QCOMPARE(b.value("scheduled_date").toString(), QStringLiteral("2024-03-02 12:00"));
        QCOMPARE(b.value("regi_d_address").toString(),
                 QStringLiteral("경기 성남시 분당구 정자동 1"));
        // The ends change places completely: address, coordinates, contact and address parts. The
        // departure of the follow-up is the arrival of the edited order.
        QCOMPARE(b.value("regi_d_lat").toString(), QStringLiteral("37.3670"));
        QCOMPARE(b.value("regi_d_contact").toString(), QStringLiteral("01098765432"));
        QCOMPARE(b.value("regi_a_address").toString(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(b.value("regi_a_long").toString(), QStringLiteral("127.0364"));
        QCOMPARE(b.value("start_upperAddrName").toString(), QStringLiteral("경기"));
        QCOMPARE(b.value("end_lowerAddrName").toString(), QStringLiteral("역삼동"));
        QCOMPARE(b.value("distance").toString(), QStringLiteral("23"));
        QCOMPARE(b.value("returnDistance").toString(), QStringLiteral("22"));
        QCOMPARE(b.value("regi_pay").toString(), QStringLiteral("35000"));
        QCOMPARE(b.value("regi_pay_for_driver").toString(), QStringLiteral("1200"));
        QCOMPARE(b.value("regi_rent").toString(), QStringLiteral("10000"));
        QCOMPARE(b.value("regi_program").toString(), QStringLiteral("드라벨론"));
        QCOMPARE(b.value("regi_is_return").toString(), QStringLiteral("1"));
        QCOMPARE(b.value("regi_return_id").toString(), QString());
        // The driver is left empty, as the follow-up has not been given to anybody, even though
        // the edited order names one.
        QCOMPARE(b.value("user_name").toString(), QString());
        QCOMPARE(b.value("user_contact").toString(), QString());
        QCOMPARE(b.value("branch_id").toString(), QStringLiteral("4"));
        QCOMPARE(b.value("my_id").toString(), QStringLiteral("7"));
        // The loaded order has two stopovers, but the way back is sent without them, with null
        // instead of an empty list.
        QVERIFY(b.value("stopovers").isNull());
    }

    // The follow-up is priced for its own direction (its departure's address parts first), and
    // neither its distance nor its fares reach the edited order or its boxes.
    void theFollowUpOrderIsPricedForItsOwnDirection() {
        // This pair of service and branch type leads to the regional price requests, which ask by
        // address parts, so the direction shows up in the question.
        loadOrder({{"regi_type", "차량탁송"}, {"regi_branch_type", "일반업체"}});
        server.setReply(kDriving, 200, routeBackReply("0", "23400"));
        server.setHandler(kRegional, [](const RecordedRequest& r) {
            // The fare depends on the direction: 41000 when the start lies in 경기, 39000 otherwise.
            // Pricing with the ends of the edited order would be seen as 39000 in the body.
            const bool fromArrival = r.formValue("start_upperAddrName") == QStringLiteral("경기");
            return FakeReply::json(fromArrival ? regionalPriceReply("\"41000\"")
                                               : regionalPriceReply("\"39000\""));
        });
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"20000\""));
        server.setReply(kAdd, 200, "{\"success\":true}");

        QVERIFY(await(ctrl->addInfo()).isDone());

        const RecordedRequest regional = server.requestsTo(kRegional).first();
        QCOMPARE(regional.formValue("start_upperAddrName"), QStringLiteral("경기"));
        QCOMPARE(regional.formValue("end_detailAddrName"), QStringLiteral("823"));
        const QJsonObject b = server.requestsTo(kAdd).first().json().object();
        QCOMPARE(b.value("distance").toString(), QStringLiteral("23"));
        QCOMPARE(b.value("regi_pay").toString(), QStringLiteral("41000"));
        QCOMPARE(b.value("regi_pay_for_driver").toString(), QStringLiteral("20000"));
        // The edited order must still show its loaded distance and fares, in the fields as in the
        // boxes, after the follow-up has been measured and priced.
        QCOMPARE(ctrl->distance(), QStringLiteral("21"));
        QCOMPARE(ctrl->pay(), QStringLiteral("35000"));
        QCOMPARE(ctrl->payForDriver(), QStringLiteral("28000"));
        QCOMPARE(ctrl->payController(), QStringLiteral("35,000"));
        QCOMPARE(ctrl->driverPayController(), QStringLiteral("28,000"));
    }

    void followUpsRefused_data() {
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("routeRequests");
        QTest::addColumn<QString>("text"); // how the text starts, where it matters
        // The number of route requests tells where the refusal comes from: 0 means it was found
        // before measuring, 1 that the route was asked for first.
        QTest::newRow("stored distance 0") << "zero" << 0 << QString();
        QTest::newRow("nobody signed in") << "user" << 0 << QString();
        QTest::newRow("route cannot be measured") << "route" << 1 << QString();
        QTest::newRow("coordinates missing") << "coordinates" << 0 << QString();
        QTest::newRow("server refuses")
            << "server" << 1 << QStringLiteral("서버가 추가접수를 받지 않았습니다.");
        // An answer that cannot be read is no refusal of the order: it may have been taken.
        QTest::newRow("server's answer unreadable")
            << "unreadable" << 1 << QStringLiteral("추가접수의 응답을 제대로 받지 못했습니다.");
    }
    void followUpsRefused() {
        QFETCH(QString, why);
        loadOrder();
        server.setReply(kDriving, why == "route" ? 500 : 200, routeBackReply("0", "23400"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        // Only these two rows reach the server with the order. The others have a reply that would
        // accept it, so a request sent by mistake would show as a success.
        const bool sent = why == "server" || why == "unreadable";
        server.setReply(kAdd, 200,
                        why == "server"       ? "{\"success\":false}"
                        : why == "unreadable" ? "<html>"
                                              : "{\"success\":true}");
        if (why == "zero")
            ctrl->distance.set(QStringLiteral("0"));
        if (why == "user")
            ctrl->clearSignedInUser();
        if (why == "coordinates")
            ctrl->arriveLat.set(QString());
        const ActionOutcome outcome = await(ctrl->addInfo());
        QVERIFY(outcome.isFailed());
        // An answer that cannot be read may follow an order the server registered.
        QCOMPARE(outcome.title, why == "unreadable" ? QStringLiteral("추가접수 확인 필요")
                                                    : QStringLiteral("추가접수 실패"));
        // An unreadable answer is told as unknown and gets the title that asks for a check. The
        // refusals are told as plain failures.
        QCOMPARE(outcome.unknown, why == "unreadable");
        QVERIFY(!outcome.text.isEmpty());
        QFETCH(QString, text);
        QVERIFY2(outcome.text.startsWith(text), qPrintable(outcome.text));
        QVERIFY(!ctrl->isAddingFollowUp());
        // The size is cast to int because QTEST compares with a column of that type.
        QTEST(int(server.requestsTo(kDriving).size()), "routeRequests");
        QCOMPARE(server.requestsTo(kAdd).size(), sent ? 1 : 0);
    }

    // A follow-up whose answer came back unreadable, cut or late may have been registered: the
    // text says so and asks to look at the list before sending it again. A refusal and a
    // connection that failed say what they always said.
    void aFollowUpWithoutAClearAnswerMayHaveGone_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        const QString mayHaveGone = QStringLiteral(
            "추가접수의 응답을 제대로 받지 못했습니다. 서버에는 접수되었을 수 있으니, 다시 "
            "보내기 전에 운행 목록에서 접수 여부를 확인해 주세요.");
        // The first four rows share one text, since in each of them the server may have had the
        // order. The last two have their own, as the outcome is certain there.
        QTest::newRow("unreadable") << "<html>" << mayHaveGone;
        QTest::newRow("cut") << "{\"success\":tr" << mayHaveGone;
        QTest::newRow("late") << "late" << mayHaveGone;
        // The server began its answer, so it had the order, when the connection dropped.
        QTest::newRow("connection dropped mid-answer") << "dropped" << mayHaveGone;
        QTest::newRow("refused") << "{\"success\":false}"
                                 << QStringLiteral("서버가 추가접수를 받지 않았습니다.");
        QTest::newRow("no connection")
            << "closed"
            << QString(u"추가접수를 보내지 못했습니다. "_qs +
                       FailureMessage::reason(FailureKind::NoConnection));
    }
    void aFollowUpWithoutAClearAnswerMayHaveGone() {
        QFETCH(QString, answer);
        loadOrder();
        server.setReply(kDriving, 200, routeBackReply("0", "23400"));
        // A failing check returns from the test at once, so the clean-up sits in a guard.
        // Otherwise the short timeout, the held answer or the changed server address would spill
        // over into the following tests.
        const auto restore = qScopeGuard([this] {
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QString());
            server.releaseHeld(kAdd);
            resetServer();
        });
        // Declared outside the block, because it has to be alive when the order is sent, long
        // after the block has ended.
        FaultServer dropping;
        if (answer == u"closed" || answer == u"dropped") {
            // The fare still comes; the order itself meets a closed port, or a server that drops
            // the connection half-way through its answer.
            QString elsewhere;
            if (answer == u"closed") {
                elsewhere = closedBaseUrl();
            } else {
                QVERIFY(dropping.start());
                const QByteArray whole = "{\"success\":true}";
                // The whole answer has 16 bytes. The server announces that size and sends the
                // first 5, so the client knows that a part is missing when the line drops.
                dropping.cutBody(kAdd, whole.left(5), whole.size());
                elsewhere = dropping.baseUrl();
            }
            // The address is switched while the price request is being answered: the fare still
            // arrives, and the next API request, the order, goes to the other server. The address
            // is captured by value, since the variable ends with the block.
            server.setHandler(kPriceInfo, [elsewhere](const RecordedRequest&) {
                Config::setValue(QStringLiteral("API_HOST"), elsewhere);
                return FakeReply::json(priceInfoReply("\"25000\""));
            });
        } else {
            server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        }
        if (answer == u"late") {
            // One second is the shortest way to a timeout here. The answer is prepared but held
            // back, so the order has reached the server when the client gives up.
            Config::setValue(QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("1"));
            server.setReply(kAdd, 200, "{\"success\":true}");
            server.holdNext(kAdd);
        } else if (answer != u"closed" && answer != u"dropped") {
            server.setReply(kAdd, 200, answer.toUtf8());
        }
        const ActionOutcome outcome = await(ctrl->addInfo());
        QVERIFY(outcome.isFailed());
        // Told as unknown where it may have arrived, as a failure otherwise.
        const bool unclear = outcome.text.contains(QStringLiteral("접수되었을 수 있으니"));
        // The text is the starting point: flag and title have to agree with it, whichever of the
        // two cases it is. The comparison with the row then pins the text itself.
        QCOMPARE(outcome.unknown, unclear);
        QCOMPARE(outcome.title,
                 unclear ? QStringLiteral("추가접수 확인 필요") : QStringLiteral("추가접수 실패"));
        QTEST(outcome.text, "text");
        QVERIFY(!ctrl->isAddingFollowUp());
    }

    void aSecondFollowUpPressWhileOneRunsSendsNothing() {
        loadOrder();
        server.setReply(kDriving, 200, routeBackReply("0", "23400"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        server.setReply(kAdd, 200, "{\"success\":true}");
        // Started and left running, so the flag is up and the second press finds the first one
        // still at work.
        auto first = ctrl->addInfo();
        QVERIFY(ctrl->isAddingFollowUp());
        QVERIFY(await(ctrl->addInfo()).isIgnored());
        QVERIFY(await(std::move(first)).isDone());
        QCOMPARE(server.requestsTo(kAdd).size(), 1);
        // One directions request: the ignored press must not even begin to measure, not just
        // refrain from sending.
        QCOMPARE(server.requestsTo(kDriving).size(), 1);
        // Once done, the next follow-up may go.
        QVERIFY(await(ctrl->addInfo()).isDone());
        QCOMPARE(server.requestsTo(kAdd).size(), 2);
    }

    // Route outcome, then the expected distance and fares (the fields and their boxes).
    void distanceOperations_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("priced");
        // The last column is the distance the price was asked for. Empty means that no price
        // request may go out. The route of 12500 metres gives 13.
        QTest::newRow("direct") << "direct" << 200 << QByteArray("0") << "13"
                                << "25000"
                                << "13";
        QTest::newRow("direct refused") << "direct" << 200 << QByteArray("1") << "실패"
                                        << "35000" << QString();
        QTest::newRow("direct 401") << "direct" << 401 << QByteArray("0") << "실패"
                                    << "35000" << QString();
        // The code may come as the text "0" as well as the number 0, and both mean that a route
        // was found.
        QTest::newRow("through stopovers") << "stopovers" << 200 << QByteArray("\"0\"") << "13"
                                           << "25000"
                                           << "13";
        QTest::newRow("through stopovers refused")
            << "stopovers" << 200 << QByteArray("2") << "실패"
            << "35000" << QString();
        QTest::newRow("set distance") << "set" << 200 << QByteArray("0") << "13"
                                      << "25000"
                                      << "13";
        // A failed setDistance on an unchanged route keeps the loaded 21, whereas getDistance
        // writes "실패" when its answer is a refusal. Neither of them touches the fares then.
        QTest::newRow("set distance without a route") << "set" << 500 << QByteArray("0") << "21"
                                                      << "35000" << QString();
        // Pricing alone sends no directions request and uses the distance that is there, the
        // loaded 21.
        QTest::newRow("re-price only") << "reprice" << 200 << QByteArray("0") << "21"
                                       << "25000"
                                       << "21";
    }
    void distanceOperations() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        QFETCH(QString, priced);
        loadOrder();
        // The reply is put on the path that the operation should use. One that asks at the wrong
        // path finds no route and misses its row.
        server.setReply(op == "stopovers" ? kWaypoints : kDriving, status,
                        routeBackReply(code, "12500"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        if (op == "direct")
            await(ctrl->getDistance());
        else if (op == "stopovers")
            await(ctrl->getDistanceWithStopover());
        else if (op == "set")
            await(ctrl->setDistance(ctrl->departLat(), ctrl->departLong(), ctrl->arriveLat(),
                                    ctrl->arriveLong()));
        else
            await(ctrl->reGetPay());
        QTEST(ctrl->distance(), "distance");
        QTEST(ctrl->pay(), "pay");
        const bool wasPriced = !priced.isEmpty();
        // Re-pricing writes plain digits into the boxes; no pricing leaves the grouped texts.
        QCOMPARE(ctrl->payController(), wasPriced ? ctrl->pay() : QStringLiteral("35,000"));
        // The price reply used here sets the driver's fare to 0 together with the customer's
        // 25000. Without a pricing the loaded 28000 stays.
        QCOMPARE(ctrl->payForDriver(), wasPriced ? QStringLiteral("0") : QStringLiteral("28000"));
        QCOMPARE(ctrl->driverPayController(),
                 wasPriced ? QStringLiteral("0") : QStringLiteral("28,000"));
        const auto asked = server.requestsTo(kPriceInfo);
        QCOMPARE(asked.size(), wasPriced ? 1 : 0);
        if (wasPriced)
            QCOMPARE(asked.first().formValue("distance"), priced);
    }

    // Compares the query strings themselves. The direct route carries the coordinates as the order
    // holds them, longitude first, with their trailing zeros.
    void routeQueries() {
        loadOrder();
        server.setReply(kDriving, 200, routeBackReply("0", "12500"));
        server.setReply(kWaypoints, 200, routeBackReply("0", "12500"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        await(ctrl->getDistance());
        QCOMPARE(
            server.requestsTo(kDriving).first().query.query(QUrl::FullyDecoded),
            QString("start=" + kDeparturePoint + "&goal=" + kArrivalPoint + "&option=traoptimal"));
        // Only stopovers with coordinates become waypoints.
        await(ctrl->getDistanceWithStopover());
        const QUrlQuery q = server.requestsTo(kWaypoints).first().query;
        QCOMPARE(q.queryItemValue("waypoints"), QStringLiteral("127.01,37.49"));
        QCOMPARE(q.queryItemValue("start"), kDeparturePoint);
        // With this the last stopover with coordinates is gone, and the request goes out without
        // any waypoint to pass.
        ctrl->stopovers[0]->lat.set(QString());
        await(ctrl->getDistanceWithStopover());
        // The key has to be present although its value is empty. queryItemValue returns an empty
        // text for a missing key too, so hasQueryItem is needed to tell the two apart.
        QVERIFY(server.requestsTo(kWaypoints).last().query.hasQueryItem("waypoints"));
        QCOMPARE(server.requestsTo(kWaypoints).last().query.queryItemValue("waypoints"), QString());
    }

    // A route that is measured again and cannot be had keeps its distance and fares; a departure
    // that lost its coordinate is a changed route, which then has no distance or fares to send.
    void distanceFailuresBeforeAnAnswerChangeNothing_data() {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("payBox");
        // No answer at all keeps the distance, also for getDistance. That differs from an answer
        // that refuses the route, which turns it into "실패" in distanceOperations.
        QTest::newRow("closed port") << "closed"
                                     << "21"
                                     << "35000"
                                     << "35,000";
        QTest::newRow("no client key") << "key"
                                       << "21"
                                       << "35000"
                                       << "35,000";
        // The emptied latitude is a change of the route. The old distance no longer belongs to it
        // and gives way to "실패", while the fares stay to be seen.
        QTest::newRow("coordinate not a number") << "coordinate"
                                                 << "실패"
                                                 << "35000"
                                                 << "35,000";
    }
    void distanceFailuresBeforeAnAnswerChangeNothing() {
        QFETCH(QString, why);
        loadOrder();
        server.setReply(kPriceInfo, 200, priceInfoReply("\"25000\""));
        if (why == "closed")
            Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), closedBaseUrl());
        if (why == "key")
            Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QString());
        if (why == "coordinate")
            ctrl->departLat.set(QString());
        if (why != "coordinate")
            await(ctrl->getDistance());
        // Both calls report the failure as false, so a caller can tell it from a measured route
        // without looking at the distance.
        QVERIFY(!await(ctrl->setDistance(ctrl->departLat(), ctrl->departLong(), ctrl->arriveLat(),
                                         ctrl->arriveLong())));
        QVERIFY(!await(ctrl->getReturnDistance(ctrl->arriveLat(), ctrl->arriveLong(),
                                               ctrl->departLat(), ctrl->departLong())));
        QTEST(ctrl->distance(), "distance");
        QCOMPARE(ctrl->returnDistance(), QString());
        QTEST(ctrl->pay(), "pay");
        QTEST(ctrl->payController(), "payBox");
        // No price may be asked for without a measured route, or the fare would rest on a distance
        // that does not belong to it.
        QVERIFY(server.requestsTo(kPriceInfo).isEmpty());
    }

    void swapAddressesExchangesTheEnds() {
        loadOrder();
        // Kept to show that a swap leaves the route list alone: it exchanges the order's two ends
        // and does not turn the rows round.
        const auto route = ctrl->routeStopovers();
        server.setReply(kDriving, 200, routeBackReply("0", "19600"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"30000\""));
        ctrl->swapAddresses();
        // The ends stand swapped at once.
        QCOMPARE(ctrl->departAddress(), QStringLiteral("경기 성남시 분당구 정자동 1"));
        QCOMPARE(ctrl->arriveAddress(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(ctrl->departLat(), QStringLiteral("37.3670"));
        QCOMPARE(ctrl->arriveLong(), QStringLiteral("127.0364"));
        QCOMPARE(ctrl->startUpperAddrName(), QStringLiteral("경기"));
        QCOMPARE(ctrl->endDetailAddrName(), QStringLiteral("823"));
        QCOMPARE(ctrl->departContact(), QStringLiteral("01098765432"));
        QCOMPARE(ctrl->dContactController(), QStringLiteral("010-9876-5432"));
        QCOMPARE(ctrl->aContactController(), QStringLiteral("010-1234-5678"));
        QCOMPARE(ctrl->dAddressController(), ctrl->departAddress());
        QCOMPARE(ctrl->aAddressController(), ctrl->arriveAddress());
        // The old distance still stands directly after the call, because the measuring runs on its
        // own and has not been answered yet.
        QCOMPARE(ctrl->distance(), QStringLiteral("21"));
        QVERIFY(ctrl->routeStopovers() == route);
        QCOMPARE(ctrl->stopovers.size(), 2);
        // Then the new route and fares.
        QTRY_COMPARE(ctrl->payController(), QStringLiteral("30000"));
        // The fare is priced after the distance is known, so waiting for the fare box above covers
        // the distance as well. 19600 metres become 20.
        QCOMPARE(ctrl->distance(), QStringLiteral("20"));
        const RecordedRequest req = server.requestsTo(kDriving).first();
        QCOMPARE(req.query.queryItemValue("start"), QStringLiteral("127.108,37.367"));
    }

    // Swapped ends whose route cannot be measured have no distance of the other direction: the
    // distance is "실패" and the order is not sent until the route is measured. The fares and
    // their boxes keep their values.
    void aSwapWhoseRouteFailsCannotBeSent_data() {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("no route") << true;
        QTest::newRow("unreachable") << false;
    }
    void aSwapWhoseRouteFailsCannotBeSent() {
        QFETCH(bool, reachable);
        // A type and branch that price by region, so the recovery below needs replies for the
        // customer's and the driver's regional fare.
        loadOrder({{"regi_type", "차량탁송"}, {"regi_branch_type", "일반업체"}});
        server.setReply(kDriving, 500, QByteArray());
        server.setReply(kUpdate, 200, "{\"success\":true}");
        if (!reachable)
            Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), closedBaseUrl());
        ctrl->swapAddresses();
        // A swap changes the route, so even an unreachable provider must not leave 21 in place.
        // That is stricter than measuring an unchanged route again, which keeps its distance.
        QTRY_COMPARE(ctrl->distance(), QStringLiteral("실패"));
        QCOMPARE(ctrl->pay(), QStringLiteral("35000"));
        QCOMPARE(ctrl->payController(), QStringLiteral("35,000"));
        QVERIFY(!ctrl->payForDriver().isEmpty());
        QVERIFY(!await(ctrl->updateInfo(false)).isSaved());
        QVERIFY(server.requestsTo(kUpdate).isEmpty());

        // Puts the provider back and measures the swapped ends once more. A successful setDistance
        // is enough to make the order fit for saving; nothing has to be loaded again.
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        server.setReply(kDriving, 200, routeBackReply("0", "19600"));
        server.setReply(kRegional, 200, regionalPriceReply("\"30000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"15000\""));
        QVERIFY(await(ctrl->setDistance(ctrl->departLat(), ctrl->departLong(), ctrl->arriveLat(),
                                        ctrl->arriveLong())));
        QCOMPARE(ctrl->distance(), QStringLiteral("20"));
        QCOMPARE(ctrl->payController(), QStringLiteral("30000"));
        QVERIFY(await(ctrl->updateInfo(false)).isSaved());
        const QJsonObject body = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(body.value("distance").toString(), QStringLiteral("20"));
        QCOMPARE(body.value("regi_d_address").toString(),
                 QStringLiteral("경기 성남시 분당구 정자동 1"));
    }

    void clearEmptiesTheEditedOrder() {
        // The changed values, a return car number and a driver, are among those that clear must
        // keep, so they need something to keep.
        loadOrder({{"regi_return_car_num", "34나5678"}, {"user_id", 25}});
        ctrl->changedInfo.set({ChangedInfo{}});
        ctrl->isAdditionalInfoOpen.set(true);
        ctrl->additionalInfo2.set(QStringLiteral("값"));
        ctrl->additionalTime.set(QStringLiteral("14:30"));
        ctrl->additionalLevel.set(QStringLiteral("1"));
        // A date far back, so that the reset to the current day cannot pass by coincidence.
        ctrl->additionalDate.set(QStringLiteral("2000-01-01"));
        const auto route = ctrl->routeStopovers();
        const QString modified = ctrl->lastModifiedTime();

        ctrl->clear();

        // A sample from each group of fields: order, ends, fares, ids, address parts, additional
        // fields and follow-up. They are taken by address, as the fields themselves are not to be
        // copied.
        for (const Rx<QString>* text :
             {&ctrl->regiId, &ctrl->serviceType, &ctrl->departAddress, &ctrl->pay, &ctrl->distance,
              &ctrl->requesterId, &ctrl->branchId, &ctrl->startUpperAddrName,
              &ctrl->additionalInfo2, &ctrl->additionalScheduledDate})
            QCOMPARE(text->value(), QString());
        QVERIFY(!ctrl->isRoundTrip() && !ctrl->isAdditionalInfoOpen());
        QCOMPARE(ctrl->additionalTime(), QStringLiteral("00:00"));
        QCOMPARE(ctrl->additionalLevel(), QStringLiteral("0"));
        QCOMPARE(ctrl->additionalDate(),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(ctrl->stopovers.isEmpty());
        // Kept.
        QCOMPARE(ctrl->returnCarNum(), QStringLiteral("34나5678"));
        QVERIFY(ctrl->isDriverAtFirst());
        QCOMPARE(ctrl->lastModifiedTime(), modified);
        QCOMPARE(ctrl->changedInfo.size(), 1);
        // The list of stopovers is emptied while the route list keeps its rows, so after clear the
        // two no longer match until another order is loaded.
        QVERIFY(ctrl->routeStopovers() == route);
        // Four boxes emptied, the others as they were.
        QCOMPARE(ctrl->returnCarNumController(), QString());
        QCOMPARE(ctrl->regiNameController(), QString());
        QCOMPARE(ctrl->payController(), QStringLiteral("35,000"));
    }

    // Cancelling takes back the level and the reservation only. The chosen date and time stay, so
    // the dialog can open on them again.
    void cancelAdditionalKeepsDateAndTime() {
        ctrl->additionalDate.set(QStringLiteral("2024-03-02"));
        ctrl->additionalTime.set(QStringLiteral("14:30"));
        ctrl->additionalLevel.set(QStringLiteral("1"));
        ctrl->additionalScheduledDate.set(QStringLiteral("2024-03-02 12:00"));
        ctrl->cancelAdditional();
        QCOMPARE(ctrl->additionalScheduledDate(), QString());
        QCOMPARE(ctrl->additionalLevel(), QStringLiteral("0"));
        QCOMPARE(ctrl->additionalDate(), QStringLiteral("2024-03-02"));
        QCOMPARE(ctrl->additionalTime(), QStringLiteral("14:30"));
    }

    void removeStopoverWithoutStopoversDoesNothing() {
        // A car delivery loaded into a fresh controller has neither stopovers nor a route list, so
        // index 0 lies outside both and must be ignored.
        loadOrder({{"regi_type", "차량탁송"}});
        ctrl->removeStopover(0);
        QVERIFY(ctrl->stopovers.isEmpty());
        QVERIFY(ctrl->routeStopovers.isEmpty());
    }

    void levelDescriptions_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << "0"
                           << "운행대기";
        QTest::newRow("4") << "4"
                           << "운행완료";
        QTest::newRow("5") << "5"
                           << "접수취소";
        // An empty code and an unknown one, such as 9, both get the label 기타, so the lists have a
        // text for a level they do not know.
        QTest::newRow("empty") << ""
                               << "기타";
        QTest::newRow("9") << "9"
                           << "기타";
    }
    void levelDescriptions() {
        QFETCH(QString, code);
        QTEST(UpdateInfoController::getRegiLevelDescription(code), "label");
    }

    // The address search writes through the route interface into the edit controller's ends.
    // A type that goes through stopovers lists the order's own ends, not a list left from an
    // order loaded before; only car delivery stays a round trip.
    void aServiceTypePickListsTheOrdersRoute() {
        loadOrder(); // designated driving: the route list holds its ends and stopovers
        loadOrder({{"regi_id", 18},
                   {"regi_type", "차량탁송"},
                   {"regi_is_return", "1"},
                   {"regi_d_address", "인천 남동구 1"}});
        // The list still begins with the first order's departure, since a car delivery does not
        // rebuild it. This is the leftover that the pick below has to replace.
        QCOMPARE(addresses(ctrl->routeStopovers).first(), QStringLiteral("서울 강남구 역삼동 823"));
        ctrl->pickServiceType(QStringLiteral("차량탁송"));
        // The order was loaded as a round trip and picking the type it already has must not change
        // that.
        QVERIFY(ctrl->isRoundTrip());
        // From a type without stopovers to one with them: the list is built anew from the order's
        // own ends, two rows without a stopover, and the round trip is switched off.
        ctrl->pickServiceType(QStringLiteral("일일기사"));
        QVERIFY(!ctrl->isRoundTrip());
        QCOMPARE(addresses(ctrl->routeStopovers),
                 QStringList({"인천 남동구 1", "경기 성남시 분당구 정자동 1"}));
        // Between two stopover types the list stays as edited.
        ctrl->addStopover();
        ctrl->pickServiceType(QStringLiteral("대리운전"));
        // The row added by hand is still there, three rows in all. Building the list anew here
        // would have thrown it away.
        QCOMPARE(ctrl->routeStopovers.size(), 3);
    }

    // A requester picked from the directory: the five texts and the id; not company, branch or
    // fares. A driver picked: both fields and boxes, and a typed name still pending is dropped.
    void requesterAndDriverPicks() {
        loadOrder();
        // The entry holds a company id 9 and a branch id 11 that differ from the loaded 3 and 4,
        // so taking them over by mistake would be noticed.
        ctrl->pickRequester({{"companyId", "9"},
                             {"companyName", "대한상사"},
                             {"branchId", "11"},
                             {"branchName", "본점"},
                             {"userId", "31"},
                             {"userName", "이서준"},
                             {"userPhoneNumber", "01055556666"},
                             {"branchType", "일반업체"}});
        QCOMPARE(ctrl->regiCompany(), QStringLiteral("대한상사"));
        QCOMPARE(ctrl->regiCompanyBranch(), QStringLiteral("본점"));
        QCOMPARE(ctrl->regiName(), QStringLiteral("이서준"));
        QCOMPARE(ctrl->regiContact(), QStringLiteral("01055556666"));
        QCOMPARE(ctrl->regiBranchType(), QStringLiteral("일반업체"));
        QCOMPARE(ctrl->requesterId(), QStringLiteral("31"));
        QCOMPARE(ctrl->companyId(), QStringLiteral("3"));
        QCOMPARE(ctrl->branchId(), QStringLiteral("4"));
        QCOMPARE(ctrl->pay(), QStringLiteral("35000"));

        // Left pending on purpose: the pick that follows has to cancel it, or the typed letter
        // would replace the picked name half a second later.
        ctrl->typeDriverName(QStringLiteral("박"));
        ctrl->pickDriver(
            {{"userId", "41"}, {"userName", "최기사"}, {"userPhoneNumber", "01077778888"}});
        QCOMPARE(ctrl->driverName(), QStringLiteral("최기사"));
        QCOMPARE(ctrl->driverContact(), QStringLiteral("01077778888"));
        // The field takes the digits as the directory has them; the box shows them with hyphens.
        QCOMPARE(ctrl->driverContactController(), QStringLiteral("010-7777-8888"));
        QTest::qWait(700);
        QCOMPARE(ctrl->driverName(), QStringLiteral("최기사"));

        ctrl->typeDriverContact(QStringLiteral("010-1"));
        // Clearing has to drop a pending contact as well. Otherwise the half-typed number would
        // come back after the fields were emptied.
        ctrl->clearDriver();
        QTest::qWait(700);
        QCOMPARE(ctrl->driverName(), QString());
        QCOMPARE(ctrl->driverContact(), QString());
        QCOMPARE(ctrl->driverNameController(), QString());
        QCOMPARE(ctrl->driverContactController(), QString());
    }

    void returnOrderIds_data() {
        QTest::addColumn<QString>("isReturn");
        QTest::addColumn<QString>("returnId");
        QTest::addColumn<int>("expected"); // -1: none
        // The id is given for a loaded round trip with a numeric return id. The texts "null" and
        // "20a" are no numbers and yield none, not 0 or the leading 20.
        QTest::newRow("round trip with its return order") << "1"
                                                          << "208" << 208;
        QTest::newRow("not a round trip when loaded") << "0"
                                                      << "208" << -1;
        QTest::newRow("no return order") << "1"
                                         << "null" << -1;
        QTest::newRow("not a number") << "1"
                                      << "20a" << -1;
    }
    void returnOrderIds() {
        QFETCH(QString, isReturn);
        QFETCH(QString, returnId);
        QFETCH(int, expected);
        loadOrder({{"regi_is_return", isReturn}, {"regi_return_id", returnId}});
        // Switching the round trip on in the tab does not make the order a loaded round trip.
        ctrl->isRoundTrip.set(true);
        // The optional is turned into -1 for the comparison, which matches the "none" of the rows.
        const std::optional<int> id = ctrl->returnOrderId();
        QCOMPARE(id.value_or(-1), expected);
    }

    // A reordered route: the first row becomes the departure, the last the arrival; measured
    // through the stopovers left, or directly when none are.
    void reorderingTheRoute() {
        loadOrder();
        server.setReply(kWaypoints, 200, routeBackReply("0", "30400"));
        server.setReply(kDriving, 200, routeBackReply("0", "18200"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"41000\""));
        // A copy of the list, so moving rows in it does not touch the controller until it is
        // handed to reorderRoute. The row objects themselves are shared.
        StopoverRows rows = ctrl->routeStopovers();
        rows.move(1, 0); // the first stopover to the top
        ctrl->reorderRoute(rows);
        QCOMPARE(ctrl->departAddress(), QStringLiteral("서울 서초구 서초동 1"));
        QCOMPARE(ctrl->departLat(), QStringLiteral("37.49"));
        // After the move the order is first stopover, departure, second stopover, arrival. The
        // outer two become the ends, and the former departure turns into a stopover.
        QCOMPARE(addresses(ctrl->stopovers),
                 QStringList({"서울 강남구 역삼동 823", "서울 송파구 잠실동 2"}));
        QCOMPARE(addresses(ctrl->routeStopovers).first(), ctrl->departAddress());
        // reorderRoute measures on its own and is not awaited. 30400 metres from the waypoint
        // reply become 30, while the direct reply would give 18.
        QTRY_COMPARE(ctrl->distance(), QStringLiteral("30"));
        QCOMPARE(server.requestsTo(kDriving).size(), 0);

        // Without stopovers the two ends are measured directly.
        server.clearRequests();
        rows = ctrl->routeStopovers();
        // Handing over just the two ends drops the stopovers, and the change from 30 to 18 shows
        // that the direct route was used.
        ctrl->reorderRoute({rows.first(), rows.last()});
        QTRY_COMPARE(ctrl->distance(), QStringLiteral("18"));
        QCOMPARE(server.requestsTo(kWaypoints).size(), 0);

        // A departure without coordinates is not measured.
        server.clearRequests();
        rows = ctrl->routeStopovers();
        // The row object is shared with the controller, so the latitude is missing in its list as
        // well; the reordering then passes the gap on to the departure.
        rows.first()->lat.set(QString());
        ctrl->reorderRoute({rows.first(), rows.last()});
        QTest::qWait(100);
        // Only the directions count here: the previous step's price request may reach the
        // server after the clearing on a busy machine.
        QVERIFY(server.requestsTo(kDriving).isEmpty());
        QVERIFY(server.requestsTo(kWaypoints).isEmpty());
    }

    // Copy to arrival takes the order's departure as it stands, not a keyword typed into the
    // first row.
    void copyToArrivalTakesTheDeparture() {
        loadOrder();
        server.setReply(kWaypoints, 200, routeBackReply("0", "30400"));
        const StopoverRows rows = ctrl->routeStopovers();
        // Writes into the shared row and not into the order's departure, as a search word typed in
        // the list does.
        rows.first()->address.set(QStringLiteral("역삼"));
        ctrl->copyDepartureToArrival(rows);
        QCOMPARE(ctrl->arriveAddress(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(ctrl->arriveLat(), ctrl->departLat());
        QCOMPARE(ctrl->endDetailAddrName(), QStringLiteral("823"));
        // The arrival row has to follow too, or the list would show another address than the one
        // that is saved.
        QCOMPARE(rows.last()->address(), QStringLiteral("서울 강남구 역삼동 823"));
        QTRY_COMPARE(ctrl->distance(), QStringLiteral("30"));
    }

    // A place picked for one end in the search dialog: written, measured directly, fare boxes
    // grouped; a route that cannot be had says so and keeps the place.
    void pickingAnEndAddress() {
        // For this pair the customer's fare comes from the price information and the driver's from
        // the regional request, so two different replies are needed.
        loadOrder({{"regi_type", "차량탁송"}, {"regi_branch_type", "계약업체"}});
        server.setReply(kDriving, 200, routeBackReply("0", "12600"));
        server.setReply(kPriceInfo, 200, priceInfoReply("\"52000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"41000\""));
        POI place;
        place.name = QStringLiteral("서울시청");
        place.noorLat = QStringLiteral("37.5665");
        place.noorLon = QStringLiteral("126.978");
        place.upperAddrName = QStringLiteral("서울");
        place.middleAddrName = QStringLiteral("중구");
        place.roadName = QStringLiteral("세종대로");
        place.fullAddressRoad = QStringLiteral("서울 중구 세종대로 110");
        // The second argument chooses the end: false writes the arrival, true the departure, as
        // the later call shows.
        QVERIFY(await(ctrl->pickEndAddress(place, false)));
        QCOMPARE(ctrl->arriveAddress(), QStringLiteral("서울 중구 세종대로 110"));
        QCOMPARE(ctrl->aAddressController(), QStringLiteral("서울 중구 세종대로 110"));
        QCOMPARE(ctrl->endMiddleAddrName(), QStringLiteral("중구"));
        QCOMPARE(ctrl->departAddress(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(ctrl->distance(), QStringLiteral("13"));
        // The boxes are grouped here, unlike after a plain pricing, where they get bare digits
        // such as 25000.
        QCOMPARE(ctrl->payController(), QStringLiteral("52,000"));
        QCOMPARE(ctrl->driverPayController(), QStringLiteral("41,000"));
        const RecordedRequest route = server.requestsTo(kDriving).last();
        QCOMPARE(route.query.queryItemValue(QStringLiteral("goal")),
                 QStringLiteral("126.978,37.5665"));

        server.setReply(kDriving, 500, QByteArray());
        // The other end now moves while the directions fail. The new latitude must remain, and the
        // 13 of the earlier route must not, since it was measured from another place.
        place.noorLat = QStringLiteral("37.1");
        QVERIFY(!await(ctrl->pickEndAddress(place, true)));
        QCOMPARE(ctrl->departLat(), QStringLiteral("37.1"));
        QVERIFY(ctrl->distance() != QStringLiteral("13"));
    }

    void theRouteInterfaceReachesTheEnds() {
        // Works through the interface that other code shares and not through the controller's own
        // members. Writes made this way must land in the same fields.
        OrderRoute& route = *ctrl;
        route.departurePoint().address->set(QStringLiteral("출발"));
        // The visible box belongs to the point as well, so a writer can set an address and its
        // shown text without knowing which end it has.
        route.departurePoint().box->set(QStringLiteral("출발 상자"));
        route.arrivalPoint().lat->set(QStringLiteral("37.1"));
        route.arrivalPoint().detail->set(QStringLiteral("5"));
        QCOMPARE(ctrl->departAddress(), QStringLiteral("출발"));
        QCOMPARE(ctrl->dAddressController(), QStringLiteral("출발 상자"));
        QCOMPARE(ctrl->arriveLat(), QStringLiteral("37.1"));
        QCOMPARE(ctrl->endDetailAddrName(), QStringLiteral("5"));
        // Addresses are compared, not contents: the interface has to give out the controller's own
        // list, as changes to a copy would be lost.
        QCOMPARE(&route.stopoverRows(), &ctrl->stopovers);
        ctrl->serviceType.set(QStringLiteral("셀프카"));
        QCOMPARE(route.routeServiceType(), QStringLiteral("셀프카"));
    }
};

DD_TEST(TestUpdateInfoController)
#include "tst_updateinfocontroller.moc"

/*
 * Sets up three fare writes: changed regional prices, a new regional fare and one of the price
 * tables. Small builders make the JSON replies, so that the reply showing a write and the one
 * without it differ just in the price or row concerned. Changing something that already exists can
 * be disproved by reading the old value, and those two drivers have a text for a write that did
 * not land; the new fare has none. In each case the controller is filled directly, without a read
 * beforehand.
 */
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/GetPriceListController.h"
#include "employees/controller/GetRegionalPayController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The fare tables' 저장, and the customers' regional fares: "수정" of the prices and a new fare
// of the add dialog.
namespace FareDrivers {
using namespace WriteDrivers;

const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");
// Shared by the two regional fare writes; the price table has a wording of its own.
const QString kMayHaveArrived =
    QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 "
                   "전에 지역 요금 목록에서 저장 여부를 확인해 주세요.");

// An empty array still gives a successful reply, with infoData as [].
QByteArray tableOf(const QJsonArray& fares) {
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", fares}})
        .toJson(QJsonDocument::Compact);
}

// The price is text, as in the requests. Just the upper address names are set; a caller that needs
// finer parts inserts them afterwards.
QJsonObject fare(int id, const QString& from, const QString& to, const QString& price) {
    return {{"id", id}, {"start_upperAddrName", from}, {"end_upperAddrName", to}, {"price", price}};
}

// The returned function holds a bare pointer, so the controller must outlive it. The coroutine
// also reads f from the lambda itself, so the function object has to stay alive until the read has
// finished.
std::function<QCoro::Task<void>()> reread(GetRegionalPayController* f) {
    return [f]() -> QCoro::Task<void> { co_await f->getRegionalPay(); };
}

const bool prices = add(QStringLiteral("지역 요금 저장"), [] {
    Driver d;
    d.path = pathOf(API::updateRegionalPay());
    // Just the id and the new price are sent, not the addresses of the row.
    d.sent = QStringLiteral(R"(PUT [{"id":3,"price":"45000"}])");
    d.readPath = pathOf(API::getRegionalPay());
    // The same row 3 is in both replies and the price alone decides: 45000 is the saved value,
    // 40000 the earlier one.
    d.holding = tableOf({fare(3, u"서울"_qs, u"인천"_qs, u"45000"_qs)});
    d.lacking = tableOf({fare(3, u"서울"_qs, u"인천"_qs, u"40000"_qs)});
    d.fill = [] {
        auto c = std::make_shared<GetRegionalPayController>();
        GetRegionalPayController* f = c.get();
        // The row is built as it looks after the edit, with the new price already in place.
        RegionalPayList edited;
        edited.id = 3;
        edited.start_upperAddrName = QStringLiteral("서울");
        edited.end_upperAddrName = QStringLiteral("인천");
        edited.price = QStringLiteral("45000");
        f->regionalPayList.set({std::make_shared<RegionalPayList>(edited)});
        // The list was set directly and not edited through the page, so the mark for unsaved
        // changes is set by hand before the key and the press.
        f->isEdited.set(true);
        return Filled{c, &f->saving, f->pricesKey(), [f] { return f->saveEditedPrices(); },
                      reread(f)};
    };
    d.unknown = {QStringLiteral("지역 요금 저장 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("요금 변경 실패"), kNoConnection};
    d.question = {QStringLiteral("같은 요금을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 보낸 지역 요금 저장(요금 1건)의 응답을 받지 못해 서버에 "
                                 "저장되었을 수 있습니다. 새로고침으로 요금표를 다시 불러와 먼저 "
                                 "확인해 주세요.")};
    d.held = {QStringLiteral("지역 요금 저장 확인"),
              QStringLiteral("지역 요금 저장(요금 1건): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    // Row 3 still at 40000 is enough to say that the save did not land, since the row exists
    // either way.
    d.lacked = {QStringLiteral("지역 요금 저장 실패"),
                QStringLiteral("지역 요금 저장(요금 1건): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});

const bool section = add(QStringLiteral("구간요금 추가"), [] {
    Driver d;
    d.path = pathOf(API::addRegionalPay());
    // The parts of the address left unfilled are sent as empty values and not left out.
    d.sent = QStringLiteral("POST start_upperAddrName=서울&start_middleAddrName=강남구&"
                            "start_lowerAddrName=&start_detailAddrName=&end_upperAddrName=경기&"
                            "end_middleAddrName=수원시&end_lowerAddrName=&end_detailAddrName=&"
                            "price=30000");
    d.readPath = pathOf(API::getRegionalPay());
    // The request has no id, so the fare the server lists as 9 can be recognised just by its
    // addresses and price.
    QJsonObject added = fare(9, u"서울"_qs, u"경기"_qs, u"30000"_qs);
    added.insert("start_middleAddrName", "강남구");
    added.insert("end_middleAddrName", "수원시");
    d.holding = tableOf({fare(3, u"서울"_qs, u"인천"_qs, u"45000"_qs), added});
    // The older fare to 인천 also starts in 서울, so the start alone must not count as a match.
    d.lacking = tableOf({fare(3, u"서울"_qs, u"인천"_qs, u"45000"_qs)});
    d.fill = [] {
        auto c = std::make_shared<GetRegionalPayController>();
        GetRegionalPayController* f = c.get();
        f->startUpperAddrName.set(QStringLiteral("서울"));
        f->startMiddleAddrName.set(QStringLiteral("강남구"));
        f->endUpperAddrName.set(QStringLiteral("경기"));
        f->endMiddleAddrName.set(QStringLiteral("수원시"));
        f->price.set(QStringLiteral("30000"));
        // newFareKey() is taken after the five fields are set, so it belongs to the fare that the
        // press sends.
        return Filled{c, &f->adding, f->newFareKey(), [f] { return f->addEnteredFare(); },
                      reread(f)};
    };
    d.unknown = {QStringLiteral("구간요금 저장 확인 필요"), kMayHaveArrived};
    d.notSent = {QStringLiteral("정보저장 실패"), QStringLiteral("에러메세지: ") + kNoConnection};
    // The typed 30000 is shown as 30,000원, and the empty address parts leave no gaps in the text.
    d.question = {QStringLiteral("같은 구간요금을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 구간요금(서울 강남구 → 경기 수원시, 30,000원)의 "
                                 "응답을 받지 못해 서버에 등록되었을 수 있습니다. 지역 요금 "
                                 "목록에서 확인하지 않았다면 두 번 등록될 수 있습니다.")};
    d.held = {QStringLiteral("구간요금 저장 확인"),
              QStringLiteral("구간요금(서울 강남구 → 경기 수원시, 30,000원): 응답을 받지 "
                             "못했지만 서버에 반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    // A table that does not list it yet cannot tell: a new fare may still show.
    return d;
});
// The reply carries five tables, of which just designated_driver has a row, so the price passed in
// is the one value that varies.
QByteArray priceTables(const QString& designatedPrice) {
    const QJsonArray designated{QJsonObject{
        {"id", 1}, {"distance", 10}, {"price", designatedPrice}, {"branch_id", QJsonValue::Null}}};
    return QJsonDocument(QJsonObject{{"success", true},
                                     {"infoData", QJsonObject{{"delivery", QJsonArray{}},
                                                              {"chauffeur", QJsonArray{}},
                                                              {"chauffeurTime", QJsonArray{}},
                                                              {"designated_driver", designated},
                                                              {"carrier_delivery", QJsonArray{}}}}})
        .toJson(QJsonDocument::Compact);
}

const bool table = add(QStringLiteral("요금표 저장"), [] {
    Driver d;
    d.path = pathOf(API::priceListUpdate());
    // The request says branch_id "0" while the row keeps null, and the re-read below asks with the
    // same "0".
    d.sent = QStringLiteral(R"(POST {"type":"designatedDriverList","isNew":"1","branch_id":"0",)"
                            R"("data":[{"id":1,"distance":10,"price":"15000","branch_id":null}]})");
    d.readPath = pathOf(API::getPriceList());
    d.holding = priceTables(u"15000"_qs);
    d.lacking = priceTables(u"12000"_qs);
    d.fill = [] {
        auto c = std::make_shared<GetPriceListController>();
        GetPriceListController* t = c.get();
        DesignatedDriver row;
        row.id = 1;
        row.distance = 10;
        row.price = QStringLiteral("15000");
        t->designatedDriverList.set({row});
        // The table is marked unsaved by hand, because its row was set directly.
        t->unsavedTables.set({GetPriceListController::kDesignatedDriver});
        // The key and the press must name the same table, or the outcome would be looked up under
        // another write.
        return Filled{c, &t->saving, t->saveKey(GetPriceListController::kDesignatedDriver),
                      [t] { return t->updatePriceList(GetPriceListController::kDesignatedDriver); },
                      [t]() -> QCoro::Task<void> { co_await t->fetchPriceList(u"0"_qs); }};
    };
    d.unknown = {QStringLiteral("요금표 저장 확인 필요"),
                 QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, "
                                "다시 시도하기 전에 요금표를 다시 불러와 저장 여부를 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("요금 저장 실패"), kNoConnection};
    d.question = {QStringLiteral("같은 요금표를 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 보낸 요금표 저장(대리운전 요금표)의 응답을 받지 못해 서버에 "
                                 "저장되었을 수 있습니다. 요금표를 다시 불러와 먼저 확인해 "
                                 "주세요.")};
    d.held = {QStringLiteral("요금표 저장 확인"),
              QStringLiteral("요금표 저장(대리운전 요금표): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("요금표 저장 실패"),
                QStringLiteral("요금표 저장(대리운전 요금표): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});
} // namespace FareDrivers

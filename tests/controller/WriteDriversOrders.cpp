/*
 * Sets up the desk's two order writes: a follow-up drive made from a loaded order, and the save of
 * an edited one. The follow-up needs the editor and the list together in the registry, since the
 * list's read reaches the editor there, and it needs replies for the route and the fare. The save
 * works with a single editor and reads its order back by id. Both load the fixture order first,
 * change it, and just then take the key, so the key belongs to what the press sends.
 */
#include "OrderFixtures.h"
#include "ProviderReplies.h"
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "platform/Config.h"
#include "platform/Registry.h"
#include "service/GetInfoListService.h"

// The orders' writes: the desk's follow-up and save.
namespace OrderDrivers {
using namespace WriteDrivers;

const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");

// The map provider and the fares answer on the fake server, as the program's configuration
// points them there.
void answerTheRoute() {
    using namespace ProviderReplies;
    // Must be set before the press, so that the route request goes to the fake server and not to
    // the map provider.
    Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server().baseUrl());
    Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
    Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
    // The distance is in metres: 23400 becomes the distance "23" in the follow-up's request.
    server().answer(kDriving, 200, directionsReply("0", "23400"));
    // The expected request still has regi_pay 35000, not this 25000.
    server().answer(kPriceInfo, 200, priceInfoReply("\"25000\""));
}

// The desk's editor and list as the registry holds them (the list's reads reach the editor
// there), for as long as the write's owner lives.
std::shared_ptr<QObject> deskHolding(UpdateInfoController*& editor, GetInfoListController*& list) {
    Registry& registry = Registry::instance();
    // Controllers left in the registry by an earlier run are removed first, so that both start
    // fresh.
    registry.remove<UpdateInfoController>(true);
    registry.remove<GetInfoListController>(true);
    // The two references are the outputs; the caller's pointers are set here and stay valid while
    // the returned owner lives.
    editor = registry.put<UpdateInfoController>();
    list = registry.put<GetInfoListController>();
    // The deleter does not delete the pointer it is given. It takes both controllers out of the
    // registry, the list first, because the list's reads look for the editor there. Dropping the
    // last copy of the owner therefore ends both.
    return std::shared_ptr<QObject>(editor, [](QObject*) {
        Registry::instance().remove<GetInfoListController>(true);
        Registry::instance().remove<UpdateInfoController>(true);
    });
}

// The follow-up of the fixture car delivery: its way back on 2 March at 15:00.
QJsonObject followUpListed(int id) {
    // The fixture's two addresses are swapped for the way back. The server lists day and time
    // together, 2024-03-02 15:00, where the request sends 15:00 with the day in regi_date, so a
    // match has to allow for both forms.
    return OrderFixtures::order({{"regi_id", id},
                                 {"regi_type", "차량탁송"},
                                 {"regi_level", "0"},
                                 {"regi_date", "2024-03-02"},
                                 {"regi_reserve_dt", "2024-03-02 15:00"},
                                 {"regi_d_address", "경기 성남시 분당구 정자동 1"},
                                 {"regi_a_address", "서울 강남구 역삼동 823"}});
}

const bool followUp = add(QStringLiteral("추가 운행"), [] {
    Driver d;
    d.path = pathOf(API::addInfoForDesktop());
    // The way back: the order's arrival is its departure, on the day and time chosen.
    d.sent = QStringLiteral(
        R"(POST {"regi_date":"2024-03-02","regi_user_id":"12","regi_type":"차량탁송",)"
        R"("regi_return_car_num":"","regi_car_type":"쏘나타","regi_car_num":"12가3456",)"
        R"("regi_reserve_dt":"15:00","regi_is_return":"0","regi_return_id":"",)"
        R"("regi_d_address":"경기 성남시 분당구 정자동 1","regi_d_lat":"37.3670",)"
        R"("regi_d_long":"127.1080","regi_d_contact":"01098765432",)"
        R"("regi_a_address":"서울 강남구 역삼동 823","regi_a_lat":"37.5006",)"
        R"("regi_a_long":"127.0364","regi_a_contact":"01012345678","distance":"23",)"
        R"("regi_pay_type":"업체결제","regi_pay":"35000","regi_pay_plus":"0",)"
        R"("regi_pay_for_driver":"28000","regi_rent":"0","regi_program":"드라벨론",)"
        R"("regi_level":"0","regi_memo_for_office":"","regi_memo_for_customer":"",)"
        R"("regi_memo_for_driver":"지하 2층","scheduled_date":"2024-03-02 12:00",)"
        R"("company_id":"3","hasAdditionalInfo":"0","additionalInfo1":"",)"
        R"("additionalInfo2":"","additionalInfo3":"","additionalInfo4":"",)"
        R"("additionalInfo5":"","additionalInfo6":"","returnDistance":"","returnPay":"",)"
        R"("user_name":"","user_contact":"","branch_id":"4","my_id":"7",)"
        R"("start_upperAddrName":"경기","start_middleAddrName":"성남시 분당구",)"
        R"("start_lowerAddrName":"정자동","start_detailAddrName":"1",)"
        R"("end_upperAddrName":"서울","end_middleAddrName":"강남구",)"
        R"("end_lowerAddrName":"역삼동","end_detailAddrName":"823","stopovers":null})");
    d.readPath = pathOf(API::getInfoForDesktop());
    // The original order is in both replies. It has the same car as the follow-up, so the day,
    // time and addresses have to tell the two apart.
    d.holding = OrderFixtures::listReply({OrderFixtures::order(), followUpListed(40)});
    // A list without it may not cover its day or status: it does not say it was not registered.
    d.lacking = OrderFixtures::listReply({OrderFixtures::order()});
    d.fill = [] {
        // Both start as null and are set by deskHolding; nothing may use them before that call.
        UpdateInfoController* e = nullptr;
        GetInfoListController* l = nullptr;
        std::shared_ptr<QObject> owner = deskHolding(e, l);
        // In place before initData below, so that a request for additional info made while the
        // order loads finds its answer.
        server().answer(pathOf(API::getAdditionalInfo()), 200, R"({"success":false})");
        e->setSignedInUser(7, 0);
        // The clock is fixed at 1 March 09:00, which keeps the chosen 2 March 15:00 in the future
        // on whatever day this runs.
        e->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
        // The fixture's type is replaced by 차량탁송, the type the expected request and the listed
        // follow-up carry.
        e->initData(GetInfo::fromJson(OrderFixtures::order({{"regi_type", "차량탁송"}})));
        // Comes after initData, which supplies the order to be turned round, and before
        // followUpKey(), which is asked for with the new day and time set.
        e->setFollowUpOperation(QDate(2024, 3, 2), QTime(15, 0));
        return Filled{owner, &e->followingUp, e->followUpKey(),
                      [e] {
                          // Set inside the press and not in fill, so that a repeated press finds
                          // the route and fare replies in place as well.
                          answerTheRoute();
                          return e->addInfo();
                      },
                      [l]() -> QCoro::Task<void> {
                          // The list is read as the desk reads it. The editor is not named here:
                          // it is reached through the registry, which is why the owner has to hold
                          // both.
                          co_await l->fetchDataWithSelectedRow(GetInfoListController::kDeskMode,
                                                               OrderReload::Keep);
                      }};
    };
    d.unknown = {QStringLiteral("추가접수 확인 필요"),
                 QStringLiteral("추가접수의 응답을 제대로 받지 못했습니다. 서버에는 접수되었을 수 "
                                "있으니, 다시 보내기 전에 운행 목록에서 접수 여부를 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("추가접수 실패"),
                 QStringLiteral("추가접수를 보내지 못했습니다. ") + kNoConnection};
    // The follow-up is named by its own day, time and route, not by those of the order it came
    // from.
    d.question = {QStringLiteral("같은 추가접수를 다시 하시겠습니까?"),
                  QStringLiteral("앞서 접수한 추가 운행(2024-03-02 15:00, 경기 성남시 분당구 "
                                 "정자동 1 → 서울 강남구 역삼동 823)의 응답을 받지 못해 서버에 "
                                 "접수되었을 수 있습니다. 운행 목록에서 확인하지 않았다면 두 번 "
                                 "접수될 수 있습니다.")};
    d.held = {QStringLiteral("추가접수 확인"),
              QStringLiteral("추가 운행(2024-03-02 15:00, 경기 성남시 분당구 정자동 1 → 서울 "
                             "강남구 역삼동 823): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    return d;
});
// The desk's save, as the page's question sends it: what a press came to, as the path tells it.
ActionOutcome actionOf(const SaveOutcome& o) {
    // A save has its own outcome type, which is translated here into the one a write path works
    // with. Saved and ignored are settled first, so whatever is left counts as a failure.
    if (o.isSaved())
        return ActionOutcome::done(o.title, o.text);
    if (o.isIgnored())
        return ActionOutcome::ignored();
    ActionOutcome failed = ActionOutcome::failed(o.title, o.text);
    // This keeps apart a failure that may still have reached the server from one that did not.
    // Without it, a lost answer would look like a plain failure and would not lead to the check by
    // reading again.
    failed.unknown = o.mayHaveArrived;
    return failed;
}

const bool save = add(QStringLiteral("운행 수정"), [] {
    Driver d;
    d.path = pathOf(API::updateInfoForDesktop());
    // The whole order as edited, against the copy it was loaded from.
    d.sent = QStringLiteral(
        R"(POST {"regi_id":"17","regi_date":"2024-03-01","regi_user_id":"12",)"
        R"("regi_type":"대리운전","regi_car_type":"쏘나타","regi_car_num":"12가3456",)"
        R"("regi_reserve_dt":"2024-03-01 10:30","regi_is_return":"0","regi_return_id":"null",)"
        R"("regi_return_car_num":"","regi_d_address":"서울 강남구 역삼동 823",)"
        R"("regi_d_lat":"37.5006","regi_d_long":"127.0364","regi_d_contact":"01012345678",)"
        R"("regi_a_address":"경기 성남시 분당구 정자동 1","regi_pay_type":"업체결제",)"
        R"("regi_pay":"35000","regi_pay_plus":"0","regi_pay_for_driver":"28000",)"
        R"("regi_fuel":"0","regi_misc":"0","regi_rent":"0","regi_a_lat":"37.3670",)"
        R"("regi_a_long":"127.1080","regi_a_contact":"01098765432",)"
        R"("regi_depart_time":"00:00","regi_depart_km":"","regi_arrive_time":"00:00",)"
        R"("regi_arrive_km":"","distance":"21","regi_program":"드라벨론","regi_level":"1",)"
        R"("regi_memo_for_office":"입력","regi_memo_for_customer":"",)"
        R"("regi_memo_for_driver":"지하 2층","scheduled_date":"","userName":"",)"
        R"("userContact":"","isReturnAtFirst":"0","isAdditionalInfoOpen":"0",)"
        R"("additionalInfo1":"","additionalInfo2":"","additionalInfo3":"",)"
        R"("additionalInfo4":"","additionalInfo5":"","additionalInfo6":"","company_id":"3",)"
        R"("returnDistance":"","returnPay":"","isDriverAtFirst":"false","myId":"7",)"
        R"("last_modified_time":"2024-03-01 15:04:05","isForced":"0",)"
        R"("start_upperAddrName":"서울","start_middleAddrName":"강남구",)"
        R"("start_lowerAddrName":"역삼동","start_detailAddrName":"823",)"
        R"("end_upperAddrName":"경기","end_middleAddrName":"성남시 분당구",)"
        R"("end_lowerAddrName":"정자동","end_detailAddrName":"1","user_compnay_level":"0",)"
        R"("stopovers":[{"stopover_id":5,"stopover_address":"서울 서초구 서초동 1",)"
        R"("stopover_lat":"37.49","stopover_long":"127.01","upperAddrName":"서울",)"
        R"("middleAddrName":"서초구","lowerAddrName":"서초동","detailAddrName":"1",)"
        R"("order":1}]})");
    // The order read again by its id, as the desk reads one it cannot find in its list.
    d.readPath = pathOf(API::getRegiInfoFromNotification());
    // Differs from the loaded order in the office memo alone, 입력, which is the one edit fill
    // makes.
    d.holding =
        OrderFixtures::listReply({OrderFixtures::order({{"regi_memo_for_office", "입력"}})});
    // Its copy as it was: the save did not land, and nobody else changed it.
    d.lacking = OrderFixtures::listReply({OrderFixtures::order()});
    d.fill = [] {
        auto c = std::make_shared<UpdateInfoController>();
        UpdateInfoController* e = c.get();
        server().answer(pathOf(API::getAdditionalInfo()), 200, R"({"success":false})");
        e->setSignedInUser(7, 0);
        // Loading comes before the edit: the save is compared with the copy loaded here, and
        // loading afterwards would put the order's own memo in place of the typed one.
        e->initData(GetInfo::fromJson(OrderFixtures::order()));
        // The memo is kept in two fields, and both are set so that they agree whichever one the
        // key or the request reads.
        e->memoForOfficeController.set(QStringLiteral("입력"));
        e->memoForOffice.set(QStringLiteral("입력"));
        return Filled{c, &e->saving, e->saveKey(),
                      [e]() -> QCoro::Task<ActionOutcome> {
                          // Called with false, matching isForced "0" in the expected request.
                          const SaveOutcome saved = co_await e->updateInfo(false);
                          co_return actionOf(saved);
                      },
                      [e]() -> QCoro::Task<void> {
                          // 17 is the regi_id in the expected request, so the same order is read
                          // back.
                          const Result<QList<GetInfo>> read =
                              co_await GetInfoListService::fetchListForNotification(17);
                          // A failed read or an empty list says nothing about the save, so the
                          // editor is left as it is; first() also needs a list with at least one
                          // order.
                          if (read.ok() && !read.value().isEmpty())
                              e->refreshData(read.value().first());
                      }};
    };
    d.unknown = {QStringLiteral("수정 확인 필요"),
                 QStringLiteral("수정의 응답을 제대로 받지 못했습니다. 서버에는 저장되었을 수 "
                                "있으니, 다시 저장하기 전에 운행 목록에서 저장 여부를 확인해 "
                                "주세요. 입력한 내용은 그대로 있습니다.")};
    // The connection text goes in the middle, so the message ends by saying that the typed input
    // is still there.
    d.notSent = {QStringLiteral("수정실패"), QStringLiteral("서버에 저장하지 못했습니다. ") +
                                                 kNoConnection +
                                                 QStringLiteral(" 입력한 내용은 그대로 있습니다.")};
    // The order is named by day, time and car, 2024-03-01 10:30 12가3456. Saving again writes the
    // same order, so the text asks for a check but does not warn of a duplicate.
    d.question = {QStringLiteral("같은 내용을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 운행 수정(2024-03-01 10:30 12가3456)의 응답을 받지 "
                                 "못해 서버에 저장되었을 수 있습니다. 운행 목록에서 먼저 확인해 "
                                 "주세요.")};
    d.held = {QStringLiteral("수정 확인"),
              QStringLiteral("운행 수정(2024-03-01 10:30 12가3456): 응답을 받지 못했지만 서버에 "
                             "반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    // The order as it was before the save, changed by nobody since: the save did not land.
    d.lacked = {QStringLiteral("수정 실패"),
                QStringLiteral("운행 수정(2024-03-01 10:30 12가3456): 응답을 받지 못했고, 서버에 "
                               "반영되지 않았습니다.")};
    return d;
});
} // namespace OrderDrivers

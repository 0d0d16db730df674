/*
 * Registers a customer's three writes on order 8: saving an edited memo, cancelling, and booking
 * the way back as a new order. Each fill goes through customerList, which signs in, has the fake
 * server answer the list read and selects the order, so setServer must have been called before a
 * fill runs. The press then works on the list controller, and readAgain fetches the same list to
 * show the outcome. None of the three sets a lacked text, because a list without the change does
 * not settle whether the write arrived.
 */
#include "CustomerFixtures.h"
#include "ProviderReplies.h"
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "customers/controller/CustomerDataSource.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "platform/Config.h"
#include "platform/Registry.h"

// A customer company's writes on its selected order: 수정, 접수취소 and 추가접수.
namespace CustomerDrivers {
using namespace WriteDrivers;

// Each notSent text below puts its own first sentence, ending in a space, before this one.
const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");
// The order as the user finds it in the list.
const QString kOrderName = QStringLiteral("2024-03-01 14:10 34나7890 운행");

// Order 8 as a list row, with the departure time and car number that kOrderName quotes; changing
// either default here means changing that name and the sent bodies.
QJsonObject listed(const QJsonObject& changes = {}) {
    QJsonObject changed{{"regi_reserve_dt", "14:10"}, {"regi_car_num", "34나7890"}};
    // Insert replaces a key that is already there, so a caller's regi_car_num wins over the
    // default above, while a new key such as regi_level is simply added.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        changed.insert(it.key(), it.value());
    return CustomerFixtures::customerOrder(8, QStringLiteral("0"), changed);
}

QString listPath() {
    return pathOf(API::getInfoForCustomerDesktop());
}

// The customer's list, read with order 8 selected and loaded, as the registry holds it for as
// long as the write's owner lives.
std::shared_ptr<QObject> customerList(GetInfoForCustomerController*& list) {
    Registry& registry = Registry::instance();
    // Cleared first, so that the fill gets a new list and editor even when an earlier run left its
    // own registered.
    registry.remove<GetInfoForCustomerController>(true);
    registry.remove<CustomerUpdateController>(true);
    CustomerFixtures::signInCustomer();
    list = registry.put<GetInfoForCustomerController>();
    // Has to be in place before fetchData, which reads this address. Its single row is order 8,
    // the one selected below.
    server().answer(listPath(), 200, CustomerFixtures::customerListReply({listed()}));
    // qFatal ends the test program. Going on without the list would dereference the result of a
    // row search that found nothing.
    if (!await(list->fetchData()))
        qFatal("the customer list was not read");
    list->selectRow(*list->customerDataSource().findRowByRegiId(8));
    // The deleter does not delete the pointer itself; it takes the controllers and the login out
    // of the Registry. Since the Registry is addressed by type, an owner released after a later
    // fill would remove that fill's controllers, so let one go before filling the next.
    return std::shared_ptr<QObject>(list, [](QObject*) {
        Registry::instance().remove<GetInfoForCustomerController>(true);
        Registry::instance().remove<CustomerUpdateController>(true);
        Registry::instance().remove<LoginController>(true);
    });
}

// The list read again, as the page's refresh reads it.
std::function<QCoro::Task<void>()> readAgain(GetInfoForCustomerController* list) {
    // The lambda is a coroutine, and its captured pointer lives in the closure, not in the
    // coroutine's frame. Code added after the co_await that uses list would need this
    // std::function to be still alive, and the list needs its owner.
    return [list]() -> QCoro::Task<void> { co_await list->fetchData(false); };
}

// The whole order as edited, against the copy it was loaded from; a cancellation is the same
// with level "5" and the reason before the memo.
QString updateSent(const char* level, const char* memo) {
    // This is the exact body text, so the order of the keys and the empty strings count. The
    // two-argument arg fills %1 and %2 in one pass: a memo that itself contained %1 would be left
    // as it is. Any other percent sign followed by a digit must stay out of the template.
    return QStringLiteral(
               R"(POST {"regi_id":"8","regi_date":"2024-03-01","regi_user_id":"3",)"
               R"("regi_type":"차량탁송","regi_car_type":"쏘나타","regi_car_num":"34나7890",)"
               R"("regi_reserve_dt":"14:10","regi_is_return":"0","regi_return_id":"",)"
               R"("regi_return_car_num":"","regi_d_address":"서울 강남구 역삼동 823",)"
               R"("regi_d_lat":"37.5006","regi_d_long":"127.0364",)"
               R"("regi_d_contact":"01012345678","regi_a_address":"경기 성남시 분당구 정자동 1",)"
               R"("regi_pay_type":"현금결제","regi_pay":"12000","regi_pay_plus":"3000",)"
               R"("regi_pay_for_driver":"8000","regi_fuel":"null","regi_misc":"null","regi_rent":"0",)"
               R"("regi_a_lat":"37.3670","regi_a_long":"127.1080",)"
               R"("regi_a_contact":"01098765432","regi_depart_time":"00:00",)"
               R"("regi_depart_km":"","regi_arrive_time":"00:00","regi_arrive_km":"",)"
               R"("distance":"23","regi_program":"드라벨론","regi_level":"%1",)"
               R"("regi_memo_for_office":"","regi_memo_for_customer":"%2",)"
               R"("regi_memo_for_driver":"","scheduled_date":"","userName":"",)"
               R"("userContact":"","isReturnAtFirst":"0","isAdditionalInfoOpen":"1",)"
               R"("additionalInfo1":"PO-77","additionalInfo2":"","additionalInfo3":"",)"
               R"("additionalInfo4":"","additionalInfo5":"","additionalInfo6":"",)"
               R"("company_id":"10","returnDistance":"","returnPay":"","isDriverAtFirst":"null",)"
               R"("myId":"3",)"
               R"("last_modified_time":"2024-03-01T00:10:00.000Z","isForced":"0",)"
               R"("start_upperAddrName":"서울","start_middleAddrName":"강남구",)"
               R"("start_lowerAddrName":"역삼동","start_detailAddrName":"823",)"
               R"("end_upperAddrName":"경기","end_middleAddrName":"성남시",)"
               R"("end_lowerAddrName":"정자동","end_detailAddrName":"1",)"
               R"("user_compnay_level":"1","stopovers":[]})")
        .arg(QString::fromUtf8(level), QString::fromUtf8(memo));
}

const bool save = add(QStringLiteral("고객 수정"), [] {
    Driver d;
    d.path = pathOf(API::updateInfoForDesktop());
    // The level stays "0" and the memo is the one the fill types in. The body carries the time
    // stamp 00:10, while the row that holds the save has a later one, 01:00.
    d.sent = updateSent("0", "경비실");
    d.readPath = listPath();
    // The list gives the order holding what was sent; or its copy as it was, which may still
    // change (the save may land late): it leaves the save unknown.
    d.holding = CustomerFixtures::customerListReply(
        {listed({{"regi_memo_for_customer", "경비실"},
                 {"last_modified_time", "2024-03-01T01:00:00.000Z"}})});
    d.lacking = CustomerFixtures::customerListReply({listed()});
    d.fill = [] {
        GetInfoForCustomerController* list = nullptr;
        std::shared_ptr<QObject> owner = customerList(list);
        CustomerUpdateController* e = &list->editor();
        // The edit comes before the Filled below is built, so writeKey is taken with the new memo
        // already in the editor.
        e->regi_memo_for_customer.set(QStringLiteral("경비실"));
        return Filled{owner, &list->saving, list->writeKey(),
                      [list]() -> QCoro::Task<ActionOutcome> {
                          // The order is free to change, as the check before the save asks.
                          server().answer(pathOf(API::checkUser()), 200, "");
                          // saveSelected reports a SaveOutcome, while the table wants an
                          // ActionOutcome, so the result is translated: saved becomes done,
                          // neither saved nor failed becomes ignored, and a failure keeps its
                          // title and text.
                          const SaveOutcome saved = co_await list->saveSelected();
                          if (saved.isSaved())
                              co_return ActionOutcome::done(saved.title, saved.text);
                          if (!saved.isFailed())
                              co_return ActionOutcome::ignored();
                          ActionOutcome failed = ActionOutcome::failed(saved.title, saved.text);
                          // Without this copy, a save whose answer was lost would look the same as
                          // one that plainly failed, and the unknown flag would not reach the
                          // table.
                          failed.unknown = saved.mayHaveArrived;
                          co_return failed;
                      },
                      readAgain(list)};
    };
    d.unknown = {QStringLiteral("수정 확인 필요"),
                 QStringLiteral("수정의 응답을 제대로 받지 못했습니다. 서버에는 저장되었을 수 "
                                "있으니, 다시 저장하기 전에 운행 목록에서 저장 여부를 확인해 "
                                "주세요. 입력한 내용은 그대로 있습니다.")};
    // Without a connection the save stops at the check that asks whether a driver holds it.
    d.notSent = {QStringLiteral("수정 실패"),
                 QStringLiteral("수정할 수 있는지 확인하지 못했습니다. ") + kNoConnection};
    // The order is named by its date, time and car, as in kOrderName, but spelled out here, so a
    // change to that constant does not reach this text.
    d.question = {QStringLiteral("같은 내용을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 저장한 운행 수정(2024-03-01 14:10 34나7890 운행)의 응답을 "
                                 "받지 못해 서버에 저장되었을 수 있습니다. 운행 목록에서 먼저 "
                                 "확인해 주세요.")};
    d.held = {QStringLiteral("수정 확인"),
              QStringLiteral("운행 수정(2024-03-01 14:10 34나7890 운행): 응답을 받지 못했지만 "
                             "서버에 반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    return d;
});

// Posts to the same address as the save but runs on the list's cancelling path, so the two writes
// are told apart by their path and not by where they go.
const bool cancellation = add(QStringLiteral("고객 운행취소"), [] {
    Driver d;
    d.path = pathOf(API::updateInfoForDesktop());
    // The reason handed to cancelSelected, 일정 변경, comes out wrapped as (취소사유: 일정 변경) in front of
    // the memo 문앞, and the level becomes "5". Everything else is the save's body, as both come
    // from updateSent.
    d.sent = updateSent("5", "(취소사유: 일정 변경) 문앞");
    d.readPath = listPath();
    // The list gives the order cancelled; or as it stood, which is no proof: the server may
    // answer the read before it gets to the cancellation. It leaves it unknown.
    d.holding = CustomerFixtures::customerListReply(
        {listed({{"regi_level", "5"}, {"last_modified_time", "2024-03-01T01:00:00.000Z"}})});
    // The row still has the level it was loaded with and no later time stamp, so it equals the
    // list the fill started from.
    d.lacking = CustomerFixtures::customerListReply({listed()});
    d.fill = [] {
        GetInfoForCustomerController* list = nullptr;
        std::shared_ptr<QObject> owner = customerList(list);
        return Filled{owner, &list->cancelling, list->writeKey(),
                      [list] { return list->cancelSelected(QStringLiteral("일정 변경")); },
                      readAgain(list)};
    };
    // Only held is built from this. The question spells out the same order and reason in full, so
    // a new reason has to be changed in both, as well as in sent and in the press.
    const QString sent =
        QStringLiteral("운행취소(") + kOrderName + QStringLiteral(", 취소사유: 일정 변경)");
    d.unknown = {QStringLiteral("운행취소 확인 필요"),
                 QStringLiteral("운행취소의 응답을 제대로 받지 못했습니다. 서버에는 취소되었을 수 "
                                "있으니, 다시 취소하기 전에 운행 목록에서 취소 여부를 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("운행취소 실패"),
                 QStringLiteral("운행을 취소하지 못했습니다. ") + kNoConnection};
    d.question = {QStringLiteral("같은 운행을 다시 취소하시겠습니까?"),
                  QStringLiteral("앞서 요청한 운행취소(2024-03-01 14:10 34나7890 운행, "
                                 "취소사유: 일정 변경)의 응답을 받지 못해 서버에 취소되었을 수 "
                                 "있습니다. 운행 목록에서 확인하지 않았다면 두 번 요청될 수 "
                                 "있습니다.")};
    d.held = {QStringLiteral("운행취소 확인"),
              sent + QStringLiteral(": 응답을 받지 못했지만 서버에 반영되어 있습니다. 다시 "
                                    "보내지 않아도 됩니다.")};
    return d;
});

// The map provider and the fares answer on the fake server, as the program's configuration
// points them there.
void answerTheRoute() {
    using namespace ProviderReplies;
    // The base address is known only once the fake server is there, so it is set when this runs
    // and not when the driver is registered.
    Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server().baseUrl());
    Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
    Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
    // The expected body below has regi_pay 12000, so the 25000 in the fare reply is not what goes
    // out as the pay. Both replies are needed all the same, for the route and fare requests to
    // find an answer.
    server().answer(kDriving, 200, directionsReply("0", "23400"));
    server().answer(kPriceInfo, 200, priceInfoReply("\"25000\""));
}

// Built on the same order as the save, but a new booking, so some values differ from updateSent:
// regi_pay_plus is "0" instead of "3000", stopovers is null instead of an empty array, and no
// regi_id is sent. Departure and arrival trade places with their coordinates and contacts:
// 37.3670, the arrival latitude there, is regi_d_lat here.
const bool reRegistration = add(QStringLiteral("고객 추가접수"), [] {
    Driver d;
    d.path = pathOf(API::addInfoForDesktop());
    // The way back: the order's arrival is its departure, on the day and time chosen.
    d.sent = QStringLiteral(
        R"(POST {"regi_date":"2024-03-02","regi_user_id":"3","regi_type":"차량탁송",)"
        R"("regi_return_car_num":"","regi_car_type":"쏘나타","regi_car_num":"34나7890",)"
        R"("regi_reserve_dt":"15:00","regi_is_return":"0","regi_return_id":"",)"
        R"("regi_d_address":"경기 성남시 분당구 정자동 1","regi_d_lat":"37.3670",)"
        R"("regi_d_long":"127.1080","regi_d_contact":"01098765432",)"
        R"("regi_a_address":"서울 강남구 역삼동 823","regi_a_lat":"37.5006",)"
        R"("regi_a_long":"127.0364","regi_a_contact":"01012345678","distance":"23",)"
        R"("regi_pay_type":"현금결제","regi_pay":"12000","regi_pay_plus":"0",)"
        R"("regi_pay_for_driver":"8000","regi_rent":"0","regi_program":"드라벨론",)"
        R"("regi_level":"0","regi_memo_for_office":"","regi_memo_for_customer":"문앞",)"
        R"("regi_memo_for_driver":"","scheduled_date":"2024-03-02 12:00:00.000",)"
        R"("company_id":"10","hasAdditionalInfo":"1","additionalInfo1":"PO-77",)"
        R"("additionalInfo2":"","additionalInfo3":"","additionalInfo4":"",)"
        R"("additionalInfo5":"","additionalInfo6":"","returnDistance":"","returnPay":"",)"
        R"("user_name":"","user_contact":"","branch_id":"11","my_id":"3",)"
        R"("start_upperAddrName":"경기","start_middleAddrName":"성남시",)"
        R"("start_lowerAddrName":"정자동","start_detailAddrName":"1",)"
        R"("end_upperAddrName":"서울","end_middleAddrName":"강남구",)"
        R"("end_lowerAddrName":"역삼동","end_detailAddrName":"823","stopovers":null})");
    // The new order gets a number of its own, 40, which a client that lost the answer cannot know.
    // The row that holds the write therefore repeats what was sent: the day 2024-03-02, the time
    // 15:00, the car and the two swapped addresses. Order 8 stays listed beside it, since this
    // write adds an order and changes none.
    d.readPath = listPath();
    // A new order of the way back listed; a list without it may not cover its day or status.
    d.holding = CustomerFixtures::customerListReply(
        {listed(),
         CustomerFixtures::customerOrder(40, QStringLiteral("0"),
                                         {{"regi_date", "2024-03-02"},
                                          {"regi_reserve_dt", "15:00"},
                                          {"regi_car_num", "34나7890"},
                                          {"regi_d_address", "경기 성남시 분당구 정자동 1"},
                                          {"regi_a_address", "서울 강남구 역삼동 823"}})});
    d.lacking = CustomerFixtures::customerListReply({listed()});
    d.fill = [] {
        GetInfoForCustomerController* list = nullptr;
        std::shared_ptr<QObject> owner = customerList(list);
        CustomerUpdateController* e = &list->editor();
        // A fixed time, 09:00 on 1 March, so the result does not depend on the day the tests run.
        // It lies before the chosen departure, 15:00 on 2 March.
        const QDateTime now(QDate(2024, 3, 1), QTime(9, 0));
        e->setClock([now] { return now; });
        // Sets the day and time that sent, holding and the texts all repeat; a change here has to
        // be made in each of them.
        e->setReRegistration(QDateTime(QDate(2024, 3, 2), QTime(15, 0)), now);
        return Filled{owner, &list->reRegistering, list->writeKey(),
                      [list] {
                          // Done in the press and not in the fill, so a second press sets both
                          // answers again and starts from the same route and fare as the first.
                          answerTheRoute();
                          return list->reRegister();
                      },
                      readAgain(list)};
    };
    d.unknown = {QStringLiteral("추가접수 확인 필요"),
                 QStringLiteral("추가접수의 응답을 제대로 받지 못했습니다. 서버에는 접수되었을 수 "
                                "있으니, 다시 보내기 전에 운행 목록에서 접수 여부를 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("추가접수 실패"),
                 QStringLiteral("추가접수를 보내지 못했습니다. ") + kNoConnection};
    // Names the booking by its new day, time and swapped addresses, not by kOrderName, which would
    // point to the order it was made from.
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
} // namespace CustomerDrivers

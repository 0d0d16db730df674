/*
 * Sets up the order entry's two writes and the wiring that lets a later read settle them. Entry
 * joins the form to the car's orders and to the member directory, so a list that changes is handed
 * straight to the form. Each Driver then gives the expected request, a reply with the new record
 * and one without it, and the texts shown. Neither sets a text for a write that did not land,
 * because a missing record leaves the question open.
 */
#include "OrderFixtures.h"
#include "RegisterFixtures.h"
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/CompanyInfoController.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"

#include <QJsonArray>
#include <QJsonDocument>

// The order entry's writes, as its hosts press them: the order itself, read again in the orders
// of its car, and the requester registered as a new member, read again in the member directory.
namespace EntryDrivers {
using namespace WriteDrivers;

const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");

// The form and the lists its host reads it in, wired as the host wires them.
struct Entry : QObject {
    // The three parts are created bare and get the Entry as parent in the constructor, so they are
    // destroyed with it and the pointers must not be used after that.
    AddInfoController* form = new AddInfoController;
    CurrentListController* carsOrders = new CurrentListController(0);
    CompanyInfoController* directory = new CompanyInfoController;

    Entry() {
        // The element type is spelled out because the three pointers have different types and a
        // plain braced list could not deduce a common one.
        for (QObject* part : std::initializer_list<QObject*>{form, carsOrders, directory})
            part->setParent(this);
        // The form is initialised before the connections exist, so no list can reach it earlier.
        form->onInit();
        // A re-read needs no call into the form of its own: when the list changes, its orders go
        // to readOrders. With this as the context object, the connection ends when the Entry is
        // destroyed.
        connect(&carsOrders->currentList, &RxBase::changed, this,
                [this] { form->readOrders(carsOrders->currentList()); });
        // The directory reaches the form in the same way, through readMembers.
        connect(&directory->all, &RxBase::changed, this,
                [this] { form->readMembers(directory->all()); });
    }
};

// A designated drive on 1 March at 14:30, measured and priced.
void fillAnOrder(AddInfoController& c) {
    // Day and time are separate fields here and stay separate in the request, as regi_date
    // 2024-03-01 and regi_reserve_dt 14:30.
    c.date.set(QStringLiteral("2024-03-01"));
    c.requesterId.set(QStringLiteral("31"));
    c.companyId.set(QStringLiteral("3"));
    c.branchId.set(QStringLiteral("4"));
    c.serviceType.set(QStringLiteral("대리운전"));
    c.carNum.set(QStringLiteral("12가3456"));
    c.carType.set(QStringLiteral("쏘나타"));
    c.reserveTime.set(QStringLiteral("14:30"));
    c.departAddress.set(QStringLiteral("서울 강남구 역삼동 1"));
    c.departLat.set(QStringLiteral("37.5006"));
    c.departLong.set(QStringLiteral("127.0364"));
    c.arriveAddress.set(QStringLiteral("경기 성남시 분당구 정자동 2"));
    c.arriveLat.set(QStringLiteral("37.367"));
    c.arriveLong.set(QStringLiteral("127.108"));
    c.distance.set(QStringLiteral("12"));
    // Typed with its separator as the box shows it; the expected request carries 25000.
    c.pay.set(QStringLiteral("25,000"));
}

// The order as the car's orders list it: another car's order, and this one when it is held.
QByteArray carsOrders(bool holding) {
    // Another car's order is present in both replies, so a list that merely has rows must not pass
    // for one that holds the new order.
    QJsonArray orders{OrderFixtures::order({{"regi_id", 5}, {"regi_car_num", "34나5678"}})};
    if (holding)
        orders.append(QJsonObject{{"regi_id", 77},
                                  {"regi_date", "2024-03-01T05:30:00.000Z"},
                                  {"regi_reserve_dt", "14:30:00"},
                                  {"regi_car_num", "12가3456"},
                                  {"regi_car_type", "쏘나타"},
                                  {"regi_type", "대리운전"},
                                  {"regi_pay_type", "현금결제"},
                                  {"regi_d_address", "서울 강남구 역삼동 1"},
                                  {"regi_a_address", "경기 성남시 분당구 정자동 2"},
                                  {"regi_memo_for_office", ""},
                                  {"regi_memo_for_customer", ""},
                                  {"regi_memo_for_driver", ""}});
    return OrderFixtures::listReply(orders);
}

const bool order = add(QStringLiteral("운행 접수"), [] {
    Driver d;
    d.path = pathOf(API::addInfoForDesktop());
    // The form as it stands, its fare without the separators the box shows and the amounts left
    // empty as nothing.
    d.sent = QStringLiteral(
        R"(POST {"regi_date":"2024-03-01","regi_user_id":"31","regi_type":"대리운전",)"
        R"("regi_return_car_num":"","regi_car_type":"쏘나타","regi_car_num":"12가3456",)"
        R"("regi_reserve_dt":"14:30","regi_is_return":"0","regi_return_id":"",)"
        R"("regi_d_address":"서울 강남구 역삼동 1","regi_d_lat":"37.5006",)"
        R"("regi_d_long":"127.0364","regi_d_contact":"","regi_a_address":"경기 성남시 분당구 )"
        R"(정자동 2","regi_a_lat":"37.367","regi_a_long":"127.108","regi_a_contact":"",)"
        R"("distance":"12","regi_pay_type":"현금결제","regi_pay":"25000","regi_pay_plus":"0",)"
        R"("regi_pay_for_driver":"","regi_rent":"0","regi_program":"드라벨론","regi_level":"0",)"
        R"("regi_memo_for_office":"","regi_memo_for_customer":"","regi_memo_for_driver":"",)"
        R"("scheduled_date":"","company_id":"3","hasAdditionalInfo":"0","additionalInfo1":"",)"
        R"("additionalInfo2":"","additionalInfo3":"","additionalInfo4":"","additionalInfo5":"",)"
        R"("additionalInfo6":"","returnDistance":"","returnPay":"","user_name":"",)"
        R"("user_contact":"","branch_id":"4","my_id":"17","start_upperAddrName":"",)"
        R"("start_middleAddrName":"","start_lowerAddrName":"","start_detailAddrName":"",)"
        R"("end_upperAddrName":"","end_middleAddrName":"","end_lowerAddrName":"",)"
        R"("end_detailAddrName":"","stopovers":[]})");
    d.readPath = pathOf(API::getCurrentList());
    // The order sent carries no id of its own, so the row with id 77 has to be recognised by its
    // contents.
    d.holding = carsOrders(true);
    // The car's orders without it may not reach its day: they do not say it was not registered.
    d.lacking = carsOrders(false);
    d.fill = [] {
        auto e = std::make_shared<Entry>();
        AddInfoController* f = e->form;
        // The fields are filled before orderKey() is asked for below, so the key is taken from the
        // same order that the press sends.
        fillAnOrder(*f);
        CurrentListController* list = e->carsOrders;
        // The 17 given to addInfo is the my_id of the expected request. The re-read goes through
        // the form, which is given the list to look in, while the shared Entry keeps both alive
        // for the lambdas.
        return Filled{e, &f->ordering, f->orderKey(),
                      [f] { return f->addInfo(QStringLiteral("17")); },
                      [f, list]() -> QCoro::Task<void> { co_await f->lookForUnclearOrder(list); }};
    };
    d.unknown = {QStringLiteral("운행 접수 확인 필요"),
                 QStringLiteral("운행 접수의 응답을 제대로 받지 못했습니다. 서버에는 접수되었을 수 "
                                "있으니, 다시 접수하기 전에 운행 목록에서 접수 여부를 확인해 "
                                "주세요.")};
    d.notSent = {QStringLiteral("운행 접수 실패"),
                 QStringLiteral("운행 접수가 실패하였습니다. ") + kNoConnection};
    // The order is named by car, day, time and both addresses, since there is no number to quote
    // while the answer is missing. The text warns of a second registration, because repeating this
    // write would add another order.
    d.question = {QStringLiteral("같은 운행을 다시 접수하시겠습니까?"),
                  QStringLiteral("앞서 접수한 운행(12가3456, 2024-03-01 14:30, 서울 강남구 역삼동 "
                                 "1 → 경기 성남시 분당구 정자동 2)의 응답을 받지 못해 서버에 "
                                 "접수되었을 수 있습니다. 운행 목록에서 확인하지 않았다면 두 번 "
                                 "접수될 수 있습니다.")};
    d.held = {QStringLiteral("운행 접수 확인"),
              QStringLiteral("운행(12가3456, 2024-03-01 14:30, 서울 강남구 역삼동 1 → 경기 성남시 "
                             "분당구 정자동 2): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             "다시 보내지 않아도 됩니다.")};
    return d;
});

const bool member = add(QStringLiteral("회원 신규등록"), [] {
    Driver d;
    d.path = pathOf(API::addNewCustomer());
    // The new member's id, 88, is the one the directory row below carries.
    d.ok = R"({"success":true,"user_id":88,"branch_id":"21"})";
    // The company and branch are given by name with empty ids, because fill types the names and
    // chooses no existing entry.
    d.sent = QStringLiteral("POST company_id=&company_name=새싹상사&branch_id=&branch_name=본점&"
                            "user_name=김새싹&branch_type=일반업체&user_phone_number=01055556666");
    d.readPath = RegisterFixtures::kDirectoryPath;
    // The fixture's rows are unpacked so that both replies share the same members and differ in
    // one row alone.
    QJsonArray members = QJsonDocument::fromJson(RegisterFixtures::directoryRows())
                             .object()
                             .value(QStringLiteral("infoData"))
                             .toArray();
    // Taken before the append below; after it, this reply would list the new member too.
    d.lacking = RegisterFixtures::envelope(members);
    // The directory writes the phone as 010-5555-6666 while the request sends 01055556666, so the
    // comparison must not depend on the hyphens.
    members.append(RegisterFixtures::member(88, u"김새싹"_qs, u"010-5555-6666"_qs, false));
    d.holding = RegisterFixtures::envelope(members);
    d.fill = [] {
        auto e = std::make_shared<Entry>();
        AddInfoController* f = e->form;
        // The directory as the host read it before the registration went.
        server().answer(RegisterFixtures::kDirectoryPath, 200, RegisterFixtures::directoryRows());
        // Finishing this read first lets the form learn the earlier members through the connection
        // in Entry, before anything is typed or the key is taken.
        await(e->directory->fetchCompanyData());
        f->companyName.set(QStringLiteral("새싹상사"));
        f->branchName.set(QStringLiteral("본점"));
        f->customerName.set(QStringLiteral("김새싹"));
        f->requesterContact.set(QStringLiteral("01055556666"));
        CompanyInfoController* directory = e->directory;
        // The re-read just fetches the directory again. Its result comes to the form through the
        // changed signal, so the press and the re-read need the same Entry.
        return Filled{
            e, &f->addingMember, f->newCustomerKey(), [f] { return f->addNewCustomer(); },
            [directory]() -> QCoro::Task<void> { co_await directory->fetchCompanyData(); }};
    };
    d.unknown = {QStringLiteral("회원 신규등록 확인 필요"),
                 QStringLiteral("회원 신규등록의 응답을 제대로 받지 못했습니다. 서버에는 "
                                "등록되었을 수 있으니, 다시 등록하기 전에 회원정보 탭에서 회원 "
                                "등록 여부를 확인해 주세요.")};
    d.notSent = {QStringLiteral("회원 신규등록 실패"),
                 QStringLiteral("회원 신규등록에 실패하였습니다. 실패메세지: ") + kNoConnection};
    // The text quotes the name and the hyphenated phone, although the digits were typed without
    // hyphens.
    d.question = {QStringLiteral("같은 회원을 다시 등록하시겠습니까?"),
                  QStringLiteral("앞서 등록한 신규회원(김새싹, 010-5555-6666)의 응답을 받지 못해 "
                                 "서버에 등록되었을 수 있습니다. 회원정보 탭에서 확인하지 않았다면 "
                                 "두 번 등록될 수 있습니다.")};
    d.held = {QStringLiteral("회원 신규등록 확인"),
              QStringLiteral("신규회원(김새싹, 010-5555-6666): 응답을 받지 못했지만 서버에 "
                             "반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    return d;
});
} // namespace EntryDrivers

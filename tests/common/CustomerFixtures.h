/*
 * Builds canned customer orders and the JSON replies that carry them, and sets up a signed-in
 * customer account for tests. An order starts as a full default row, takes a test's changes, and
 * is then wrapped with others into the bytes of a successful list reply. In the other direction,
 * ids are read back from parsed orders so a test can compare them with those it sent. The account
 * and the default order share user 3 and company 10, so change those values together.
 */
#pragma once

#include "controller/LoginController.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The customer side's endpoints and replies, as its tests answer and inspect them.
namespace CustomerFixtures {

inline const QString kCustomerList = QStringLiteral("/order/getInfoForCustomerDesktop");
inline const QString kCheckUser = QStringLiteral("/users/checkUser");
inline const QString kLocation = QStringLiteral("/naver_map/getLocationInfo");

// One order of a customer's list, from 서울 강남구 (A) to 경기 성남시 (B); `changes` replace or add
// keys.
inline QJsonObject customerOrder(int id, const QString& level = QStringLiteral("0"),
                                 const QJsonObject& changes = {}) {
    // The id is a JSON number, while amounts, coordinates, distance and the other ids are strings;
    // a replacement should keep its key's type unless the test is about a different one.
    QJsonObject o{{"regi_id", id},
                  {"regi_date", "2024-03-01"},
                  {"regi_reserve_dt", "09:30"},
                  {"regi_level", level},
                  {"regi_type", "차량탁송"},
                  {"regi_name", "박고객"},
                  {"regi_company", "한빛렌터카"},
                  {"regi_company_branch", "강남지점"},
                  {"regi_branch_type", "일반업체"},
                  {"regi_contact", "01033333333"},
                  {"regi_car_type", "쏘나타"},
                  {"regi_car_num", "12가3456"},
                  {"regi_d_address", "서울 강남구 역삼동 823"},
                  {"regi_d_lat", "37.5006"},
                  {"regi_d_long", "127.0364"},
                  {"regi_d_contact", "01012345678"},
                  {"regi_a_address", "경기 성남시 분당구 정자동 1"},
                  {"regi_a_lat", "37.3670"},
                  {"regi_a_long", "127.1080"},
                  {"regi_a_contact", "01098765432"},
                  {"regi_pay", "12000"},
                  {"regi_pay_plus", "3000"},
                  {"regi_pay_for_driver", "8000"},
                  {"regi_pay_type", "현금결제"},
                  {"regi_rent", "0"},
                  {"distance", "23"},
                  {"regi_user_id", "3"},
                  {"company_id", "10"},
                  {"regi_memo_for_customer", "문앞"},
                  {"last_modified_time", "2024-03-01T00:10:00.000Z"},
                  {"start_upperAddrName", "서울"},
                  {"start_middleAddrName", "강남구"},
                  {"start_lowerAddrName", "역삼동"},
                  {"start_detailAddrName", "823"},
                  {"end_upperAddrName", "경기"},
                  {"end_middleAddrName", "성남시"},
                  {"end_lowerAddrName", "정자동"},
                  {"end_detailAddrName", "1"},
                  {"additional_info_1", "PO-77"}};
    // Changes go in last, so they win over the arguments too: level "0" with a change of
    // regi_level to "2" gives "2".
    for (auto it = changes.begin(); it != changes.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

inline QByteArray customerListReply(const QJsonArray& rows,
                                    const QJsonValue& names = QJsonValue()) {
    QJsonObject reply{{"success", true}, {"infoData", rows}};
    // A JSON null counts as a value and is written as namesData; only an undefined value leaves
    // the key out.
    if (!names.isUndefined())
        reply.insert("namesData", names);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Ids 7 and 5 give two rows in that order, alike except for regi_id; repeated ids stay repeated,
// and an empty list gives a successful reply with an empty infoData.
inline QByteArray customerListOf(const QList<int>& ids,
                                 const QString& level = QStringLiteral("0")) {
    QJsonArray rows;
    for (int id : ids)
        rows.append(customerOrder(id, level));
    return customerListReply(rows);
}

// The ids of a list of orders, in order.
template <typename List> QList<int> customerIds(const List& orders) {
    QList<int> ids;
    // Nothing is sorted or merged, so the result also shows a wrong order or a duplicated row.
    for (const InfoListForCustomer& o : orders)
        ids << o.regi_id.toInt();
    return ids;
}

// A customer company's user (id 3, company 10, branch 11, level 1) signed in.
inline LoginController* signInCustomer() {
    // No login request is made: the account is written straight into the registered controller, so
    // call this before creating code that looks up the signed-in user.
    auto* login = Registry::instance().put<LoginController>();
    User u;
    u.user_id = 3;
    u.user_name = QStringLiteral("박고객");
    u.CompanyLevel = 1;
    u.CompanyID = 10;
    u.BranchID = 11;
    u.user_level = 1;
    u.changed_pwd = true;
    login->user = u;
    return login;
}

} // namespace CustomerFixtures

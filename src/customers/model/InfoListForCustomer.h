#pragma once

#include "model/Stopover.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class OrderedJson;
namespace JsonReader {
class Nested;
}

// One row of a customer's order list: the order without the office's and the driver's memos,
// with the company's six additional fields. Unlike GetInfo, numbers and billing flags are held as
// the text form of whatever the server sent, and timestamps are kept in the server's form.
// Members are in the writer's key order.
struct InfoListForCustomer {
    QString regi_id;
    QString regi_car_type;
    QString regi_car_num;
    QString regi_type;
    bool regi_is_return = false;
    QString regi_return_id;
    QString regi_return_car_num;
    QString regi_date;
    QString regi_reserve_dt;
    QString regi_d_address;
    QString regi_d_contact;
    QString regi_a_address;
    QString regi_a_contact;
    QString regi_depart_time;
    QString regi_depart_km;
    QString regi_arrive_time;
    QString regi_arrive_km;
    QString regi_pay;
    QString regi_pay_plus;
    QString regi_pay_for_driver;
    QString regi_pay_type;
    QString regi_level;
    QString regi_post_date;
    QString regi_d_lat;
    QString regi_d_long;
    QString regi_a_lat;
    QString regi_a_long;
    QString distance;
    std::optional<QString> user_id;
    QString regi_fuel;
    QString regi_misc;
    QString regi_rent;
    std::optional<QString> scheduled_date;
    QString is_claimed;
    QString is_issued_invoice;
    QString is_deposited;
    QString regi_user_id;
    QString regi_memo_for_customer;
    QString regi_name;
    QString regi_company;
    QString company_id;
    QString regi_company_branch;
    QString regi_branch_type;
    QString regi_contact;
    std::optional<QString> user_name;
    std::optional<QString> user_contact;
    QString additional_info_1;
    QString additional_info_2;
    QString additional_info_3;
    QString additional_info_4;
    QString additional_info_5;
    QString additional_info_6;
    QString start_upperAddrName;
    QString start_middleAddrName;
    QString start_lowerAddrName;
    QString start_detailAddrName;
    QString end_upperAddrName;
    QString end_middleAddrName;
    QString end_lowerAddrName;
    QString end_detailAddrName;
    QString last_modified_time;
    QList<Stopover> stopovers;

    // Throws JsonReadError when a key breaks its reading rule.
    static InfoListForCustomer fromJson(const QJsonObject& o);
    static InfoListForCustomer read(JsonReader::Nested& object);
    // The 62 keys in member order; the optional texts are written as "" when they hold none.
    OrderedJson toJson() const;

    bool operator==(const InfoListForCustomer&) const = default;
};

#pragma once

#include "platform/JsonReader.h"

#include "model/Stopover.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace JsonReader {
struct Chunking;
}

// One order as the office lists show it. Members are named after their JSON keys. Money,
// distances, odometer readings and coordinates are texts of digits as the server sent them.
struct GetInfo {
    int regi_id = 0;
    QString regi_name;
    QString regi_company;
    QString regi_company_branch;
    QString regi_branch_type;
    QString regi_contact;
    QString regi_car_type;
    QString regi_car_num;
    QString regi_type;
    QString regi_date;
    bool regi_is_return = false;
    QString regi_return_id;
    QString regi_return_car_num;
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
    QString user_id;
    QString regi_fuel;
    QString regi_misc;
    QString regi_rent;
    QString scheduled_date;
    QString regi_program;
    QString regi_user_id;
    QString regi_memo_for_office;
    QString regi_memo_for_customer;
    QString regi_memo_for_driver;
    QString user_name;
    QString user_contact;
    QString company_id;
    QString branch_id;
    bool has_additional_info = false;
    QString elapsed;
    QString last_modified_time;
    QString last_modified_user;
    QString start_upperAddrName;
    QString start_middleAddrName;
    QString start_lowerAddrName;
    QString start_detailAddrName;
    QString end_upperAddrName;
    QString end_middleAddrName;
    QString end_lowerAddrName;
    QString end_detailAddrName;
    bool is_claimed = false;
    bool is_issued_invoice = false;
    bool is_deposited = false;
    QList<Stopover> stopovers;

    bool operator==(const GetInfo&) const = default;
    // Throws JsonReadError when a key breaks its reading rule.
    static GetInfo fromJson(const QJsonObject& o);
    static GetInfo read(JsonReader::Nested& object);
    // Keys in table order; the three billing flags are not written.
    OrderedJson toJson() const;
};

// Every member is a Qt value type that may be moved in memory as raw bytes, so a list of tens of
// thousands of orders grows in place instead of being copied over.
Q_DECLARE_TYPEINFO(GetInfo, Q_RELOCATABLE_TYPE);

// The envelope of the office order lists.
struct CheckInfo {
    bool success = false;
    QList<GetInfo> infoData;

    static CheckInfo fromJson(const QJsonObject& o);

    static CheckInfo read(JsonReader::Nested& object);
    OrderedJson toJson() const;
};

// An office order list reply read from its text in one pass, rows read as they are met.
struct OrderListText {
    enum class Outcome {
        Read,       // `success` exactly true and every row readable
        NotJson,    // not a strict JSON object (invalid UTF-8 and numbers out of range included)
        Refused,    // `success` is not exactly true
        Unreadable, // an unreadable row, or no list of rows
    };
    Outcome outcome = Outcome::NotJson;
    QList<GetInfo> rows;
    // Refused: the reply's `message` text. Unreadable: where, as "key K of order N" for a row.
    QString detail;
    // Unreadable: why.
    QString reason;
};
// A row of an order that `earlier` (the list as read before) holds too shares that order's data
// for every text and the stopovers it left unchanged, so that a list read again costs memory only
// for what changed while both lists are held.
OrderListText readOrderListText(const QByteArray& body, const QList<GetInfo>& earlier = {});
// The same, with the list read in pieces as `chunking` says.
OrderListText readOrderListText(const QByteArray& body, const JsonReader::Chunking& chunking,
                                const QList<GetInfo>& earlier = {});

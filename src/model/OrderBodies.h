#pragma once

#include "model/Stopover.h"

#include <QList>
#include <QString>
#include <optional>

class OrderedJson;

// The body of order creation. Members are named after their JSON keys; every value is written
// exactly as held (callers have already removed hyphens and commas), except the flags ("1"/"0")
// and the two amounts that are written as "0" when empty.
struct AddInfo {
    QString regi_date;
    QString regi_user_id;
    QString regi_type;
    QString regi_return_car_num;
    QString regi_car_type;
    QString regi_car_num;
    QString regi_reserve_dt;
    bool regi_is_return = false;
    QString regi_return_id;
    QString regi_d_address;
    QString regi_d_lat;
    QString regi_d_long;
    QString regi_d_contact;
    QString regi_a_address;
    QString regi_a_lat;
    QString regi_a_long;
    QString regi_a_contact;
    QString distance;
    QString regi_pay_type;
    QString regi_pay;
    QString regi_pay_plus;
    QString regi_pay_for_driver;
    QString regi_rent;
    QString regi_program;
    QString regi_level;
    QString regi_memo_for_office;
    QString regi_memo_for_customer;
    QString regi_memo_for_driver;
    QString scheduled_date;
    QString company_id;
    bool hasAdditionalInfo = false;
    QString additionalInfo1;
    QString additionalInfo2;
    QString additionalInfo3;
    QString additionalInfo4;
    QString additionalInfo5;
    QString additionalInfo6;
    QString returnDistance;
    QString returnPay;
    QString user_name;
    QString user_contact;
    QString branch_id;
    QString my_id;
    QString start_upperAddrName;
    QString start_middleAddrName;
    QString start_lowerAddrName;
    QString start_detailAddrName;
    QString end_upperAddrName;
    QString end_middleAddrName;
    QString end_lowerAddrName;
    QString end_detailAddrName;
    // Written as JSON null when the record was built without a list.
    std::optional<QList<Stopover>> stopovers;

    OrderedJson toJson() const;
};

// The body of an order update. Note the server's own spellings `userName`, `userContact`,
// `myId` and `user_compnay_level`.
struct UpdateInfo {
    QString regi_id;
    QString regi_date;
    QString regi_user_id;
    QString regi_type;
    QString regi_car_type;
    QString regi_car_num;
    QString regi_reserve_dt;
    bool regi_is_return = false;
    QString regi_return_id;
    QString regi_return_car_num;
    QString regi_d_address;
    QString regi_d_lat;
    QString regi_d_long;
    QString regi_d_contact;
    QString regi_a_address;
    QString regi_pay_type;
    QString regi_pay;
    QString regi_pay_plus;
    QString regi_pay_for_driver;
    QString regi_fuel;
    QString regi_misc;
    QString regi_rent;
    QString regi_a_lat;
    QString regi_a_long;
    QString regi_a_contact;
    QString regi_depart_time;
    QString regi_depart_km;
    QString regi_arrive_time;
    QString regi_arrive_km;
    QString distance;
    QString regi_program;
    QString regi_level;
    QString regi_memo_for_office;
    QString regi_memo_for_customer;
    QString regi_memo_for_driver;
    QString scheduled_date;
    QString userName;
    QString userContact;
    bool isReturnAtFirst = false;
    bool isAdditionalInfoOpen = false;
    QString additionalInfo1;
    QString additionalInfo2;
    QString additionalInfo3;
    QString additionalInfo4;
    QString additionalInfo5;
    QString additionalInfo6;
    QString company_id;
    QString returnDistance;
    QString returnPay;
    std::optional<bool> isDriverAtFirst;
    QString myId;
    QString last_modified_time;
    bool isForced = false;
    QString start_upperAddrName;
    QString start_middleAddrName;
    QString start_lowerAddrName;
    QString start_detailAddrName;
    QString end_upperAddrName;
    QString end_middleAddrName;
    QString end_lowerAddrName;
    QString end_detailAddrName;
    QString user_compnay_level;
    QList<Stopover> stopovers;

    OrderedJson toJson() const;
    // "key: value" pairs joined by ", ", for diagnostics.
    QString toText() const;
};

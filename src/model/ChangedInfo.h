#pragma once

#include <QJsonObject>
#include <QString>

namespace JsonReader {
class Nested;
}

// The order as the server holds it, sent back when it refuses an update because someone changed
// the order since it was loaded; the last three fields name the last editor.
struct ChangedInfo {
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
    QString distance;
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
    QString last_modified_time;
    QString last_modified_user_company;
    QString last_modified_user_branch;
    QString last_modified_user_name;

    // Most texts are required here, unlike GetInfo. Throws JsonReadError.
    static ChangedInfo fromJson(const QJsonObject& o);
    static ChangedInfo read(JsonReader::Nested& object);

    bool operator==(const ChangedInfo&) const = default;
};

// The order under "infoData" of a reply refusing a change. Throws JsonReadError when it cannot be
// read.
ChangedInfo changedInfoFromRefusal(const QByteArray& body);

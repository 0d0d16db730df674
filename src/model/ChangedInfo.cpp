#include "model/ChangedInfo.h"

#include "model/JsonRead.h"

ChangedInfo ChangedInfo::fromJson(const QJsonObject& o) {
    ChangedInfo r;
    r.regi_id = JsonRead::requiredInt(o, QStringLiteral("regi_id"));
    r.regi_name = JsonRead::requiredText(o, QStringLiteral("regi_name"));
    r.regi_company = JsonRead::requiredText(o, QStringLiteral("regi_company"));
    r.regi_company_branch = JsonRead::requiredText(o, QStringLiteral("regi_company_branch"));
    r.regi_branch_type = JsonRead::requiredText(o, QStringLiteral("regi_branch_type"));
    r.regi_contact = JsonRead::requiredText(o, QStringLiteral("regi_contact"));
    r.regi_car_type = JsonRead::requiredText(o, QStringLiteral("regi_car_type"));
    r.regi_car_num = JsonRead::requiredText(o, QStringLiteral("regi_car_num"));
    r.regi_type = JsonRead::requiredText(o, QStringLiteral("regi_type"));
    r.regi_date = JsonRead::requiredText(o, QStringLiteral("regi_date"));
    r.regi_reserve_dt = JsonRead::requiredText(o, QStringLiteral("regi_reserve_dt"));
    r.regi_d_address = JsonRead::requiredText(o, QStringLiteral("regi_d_address"));
    r.regi_d_contact = JsonRead::requiredText(o, QStringLiteral("regi_d_contact"));
    r.regi_a_address = JsonRead::requiredText(o, QStringLiteral("regi_a_address"));
    r.regi_a_contact = JsonRead::requiredText(o, QStringLiteral("regi_a_contact"));
    r.regi_depart_time = JsonRead::requiredText(o, QStringLiteral("regi_depart_time"));
    r.regi_depart_km = JsonRead::lenientText(o, QStringLiteral("regi_depart_km"));
    r.regi_arrive_time = JsonRead::requiredText(o, QStringLiteral("regi_arrive_time"));
    r.regi_arrive_km = JsonRead::lenientText(o, QStringLiteral("regi_arrive_km"));
    r.regi_pay = JsonRead::requiredText(o, QStringLiteral("regi_pay"));
    r.regi_pay_plus = JsonRead::requiredText(o, QStringLiteral("regi_pay_plus"));
    r.regi_pay_for_driver = JsonRead::requiredText(o, QStringLiteral("regi_pay_for_driver"));
    r.regi_pay_type = JsonRead::requiredText(o, QStringLiteral("regi_pay_type"));
    r.regi_level = JsonRead::requiredText(o, QStringLiteral("regi_level"));
    r.distance = JsonRead::requiredText(o, QStringLiteral("distance"));
    r.regi_fuel = JsonRead::requiredText(o, QStringLiteral("regi_fuel"));
    r.regi_misc = JsonRead::requiredText(o, QStringLiteral("regi_misc"));
    r.regi_rent = JsonRead::requiredText(o, QStringLiteral("regi_rent"));
    r.scheduled_date = JsonRead::lenientText(o, QStringLiteral("scheduled_date"));
    r.regi_program = JsonRead::requiredText(o, QStringLiteral("regi_program"));
    r.regi_user_id = JsonRead::textForm(o, QStringLiteral("regi_user_id"));
    r.regi_memo_for_office = JsonRead::requiredText(o, QStringLiteral("regi_memo_for_office"));
    r.regi_memo_for_customer = JsonRead::requiredText(o, QStringLiteral("regi_memo_for_customer"));
    r.regi_memo_for_driver = JsonRead::requiredText(o, QStringLiteral("regi_memo_for_driver"));
    r.user_name = JsonRead::lenientText(o, QStringLiteral("user_name"));
    r.user_contact = JsonRead::lenientText(o, QStringLiteral("user_contact"));
    r.last_modified_time = JsonRead::time(o, QStringLiteral("last_modified_time"));
    r.last_modified_user_company =
        JsonRead::requiredText(o, QStringLiteral("last_modified_user_company"));
    r.last_modified_user_branch =
        JsonRead::requiredText(o, QStringLiteral("last_modified_user_branch"));
    r.last_modified_user_name =
        JsonRead::requiredText(o, QStringLiteral("last_modified_user_name"));
    return r;
}

#include "model/OrderBodies.h"
#include "platform/OrderedJson.h"

namespace {
QString flagText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString zeroIfEmpty(const QString& amount) {
    return amount.isEmpty() ? QStringLiteral("0") : amount;
}
} // namespace

OrderedJson AddInfo::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("regi_date"), regi_date);
    o.insert(QStringLiteral("regi_user_id"), regi_user_id);
    o.insert(QStringLiteral("regi_type"), regi_type);
    o.insert(QStringLiteral("regi_return_car_num"), regi_return_car_num);
    o.insert(QStringLiteral("regi_car_type"), regi_car_type);
    o.insert(QStringLiteral("regi_car_num"), regi_car_num);
    o.insert(QStringLiteral("regi_reserve_dt"), regi_reserve_dt);
    o.insert(QStringLiteral("regi_is_return"), flagText(regi_is_return));
    o.insert(QStringLiteral("regi_return_id"), regi_return_id);
    o.insert(QStringLiteral("regi_d_address"), regi_d_address);
    o.insert(QStringLiteral("regi_d_lat"), regi_d_lat);
    o.insert(QStringLiteral("regi_d_long"), regi_d_long);
    o.insert(QStringLiteral("regi_d_contact"), regi_d_contact);
    o.insert(QStringLiteral("regi_a_address"), regi_a_address);
    o.insert(QStringLiteral("regi_a_lat"), regi_a_lat);
    o.insert(QStringLiteral("regi_a_long"), regi_a_long);
    o.insert(QStringLiteral("regi_a_contact"), regi_a_contact);
    o.insert(QStringLiteral("distance"), distance);
    o.insert(QStringLiteral("regi_pay_type"), regi_pay_type);
    o.insert(QStringLiteral("regi_pay"), regi_pay);
    o.insert(QStringLiteral("regi_pay_plus"), zeroIfEmpty(regi_pay_plus));
    o.insert(QStringLiteral("regi_pay_for_driver"), regi_pay_for_driver);
    o.insert(QStringLiteral("regi_rent"), zeroIfEmpty(regi_rent));
    o.insert(QStringLiteral("regi_program"), regi_program);
    o.insert(QStringLiteral("regi_level"), regi_level);
    o.insert(QStringLiteral("regi_memo_for_office"), regi_memo_for_office);
    o.insert(QStringLiteral("regi_memo_for_customer"), regi_memo_for_customer);
    o.insert(QStringLiteral("regi_memo_for_driver"), regi_memo_for_driver);
    o.insert(QStringLiteral("scheduled_date"), scheduled_date);
    o.insert(QStringLiteral("company_id"), company_id);
    o.insert(QStringLiteral("hasAdditionalInfo"), flagText(hasAdditionalInfo));
    o.insert(QStringLiteral("additionalInfo1"), additionalInfo1);
    o.insert(QStringLiteral("additionalInfo2"), additionalInfo2);
    o.insert(QStringLiteral("additionalInfo3"), additionalInfo3);
    o.insert(QStringLiteral("additionalInfo4"), additionalInfo4);
    o.insert(QStringLiteral("additionalInfo5"), additionalInfo5);
    o.insert(QStringLiteral("additionalInfo6"), additionalInfo6);
    o.insert(QStringLiteral("returnDistance"), returnDistance);
    o.insert(QStringLiteral("returnPay"), returnPay);
    o.insert(QStringLiteral("user_name"), user_name);
    o.insert(QStringLiteral("user_contact"), user_contact);
    o.insert(QStringLiteral("branch_id"), branch_id);
    o.insert(QStringLiteral("my_id"), my_id);
    o.insert(QStringLiteral("start_upperAddrName"), start_upperAddrName);
    o.insert(QStringLiteral("start_middleAddrName"), start_middleAddrName);
    o.insert(QStringLiteral("start_lowerAddrName"), start_lowerAddrName);
    o.insert(QStringLiteral("start_detailAddrName"), start_detailAddrName);
    o.insert(QStringLiteral("end_upperAddrName"), end_upperAddrName);
    o.insert(QStringLiteral("end_middleAddrName"), end_middleAddrName);
    o.insert(QStringLiteral("end_lowerAddrName"), end_lowerAddrName);
    o.insert(QStringLiteral("end_detailAddrName"), end_detailAddrName);
    o.insert(QStringLiteral("stopovers"), stopovers ? stopoverList(*stopovers) : OrderedJson());
    return o;
}

OrderedJson UpdateInfo::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("regi_id"), regi_id);
    o.insert(QStringLiteral("regi_date"), regi_date);
    o.insert(QStringLiteral("regi_user_id"), regi_user_id);
    o.insert(QStringLiteral("regi_type"), regi_type);
    o.insert(QStringLiteral("regi_car_type"), regi_car_type);
    o.insert(QStringLiteral("regi_car_num"), regi_car_num);
    o.insert(QStringLiteral("regi_reserve_dt"), regi_reserve_dt);
    o.insert(QStringLiteral("regi_is_return"), flagText(regi_is_return));
    o.insert(QStringLiteral("regi_return_id"), regi_return_id);
    o.insert(QStringLiteral("regi_return_car_num"), regi_return_car_num);
    o.insert(QStringLiteral("regi_d_address"), regi_d_address);
    o.insert(QStringLiteral("regi_d_lat"), regi_d_lat);
    o.insert(QStringLiteral("regi_d_long"), regi_d_long);
    o.insert(QStringLiteral("regi_d_contact"), regi_d_contact);
    o.insert(QStringLiteral("regi_a_address"), regi_a_address);
    o.insert(QStringLiteral("regi_pay_type"), regi_pay_type);
    o.insert(QStringLiteral("regi_pay"), regi_pay);
    o.insert(QStringLiteral("regi_pay_plus"), zeroIfEmpty(regi_pay_plus));
    o.insert(QStringLiteral("regi_pay_for_driver"), regi_pay_for_driver);
    o.insert(QStringLiteral("regi_fuel"), zeroIfEmpty(regi_fuel));
    o.insert(QStringLiteral("regi_misc"), zeroIfEmpty(regi_misc));
    o.insert(QStringLiteral("regi_rent"), zeroIfEmpty(regi_rent));
    o.insert(QStringLiteral("regi_a_lat"), regi_a_lat);
    o.insert(QStringLiteral("regi_a_long"), regi_a_long);
    o.insert(QStringLiteral("regi_a_contact"), regi_a_contact);
    o.insert(QStringLiteral("regi_depart_time"), regi_depart_time);
    o.insert(QStringLiteral("regi_depart_km"), regi_depart_km);
    o.insert(QStringLiteral("regi_arrive_time"), regi_arrive_time);
    o.insert(QStringLiteral("regi_arrive_km"), regi_arrive_km);
    o.insert(QStringLiteral("distance"), distance);
    o.insert(QStringLiteral("regi_program"), regi_program);
    o.insert(QStringLiteral("regi_level"), regi_level);
    o.insert(QStringLiteral("regi_memo_for_office"), regi_memo_for_office);
    o.insert(QStringLiteral("regi_memo_for_customer"), regi_memo_for_customer);
    o.insert(QStringLiteral("regi_memo_for_driver"), regi_memo_for_driver);
    o.insert(QStringLiteral("scheduled_date"), scheduled_date);
    o.insert(QStringLiteral("userName"), userName);
    o.insert(QStringLiteral("userContact"), userContact);
    o.insert(QStringLiteral("isReturnAtFirst"), flagText(isReturnAtFirst));
    o.insert(QStringLiteral("isAdditionalInfoOpen"), flagText(isAdditionalInfoOpen));
    o.insert(QStringLiteral("additionalInfo1"), additionalInfo1);
    o.insert(QStringLiteral("additionalInfo2"), additionalInfo2);
    o.insert(QStringLiteral("additionalInfo3"), additionalInfo3);
    o.insert(QStringLiteral("additionalInfo4"), additionalInfo4);
    o.insert(QStringLiteral("additionalInfo5"), additionalInfo5);
    o.insert(QStringLiteral("additionalInfo6"), additionalInfo6);
    o.insert(QStringLiteral("company_id"), company_id);
    o.insert(QStringLiteral("returnDistance"), returnDistance);
    o.insert(QStringLiteral("returnPay"), returnPay);
    o.insert(QStringLiteral("isDriverAtFirst"),
             isDriverAtFirst ? QString::fromLatin1(*isDriverAtFirst ? "true" : "false")
                             : QStringLiteral("null"));
    o.insert(QStringLiteral("myId"), myId);
    o.insert(QStringLiteral("last_modified_time"), last_modified_time);
    o.insert(QStringLiteral("isForced"), flagText(isForced));
    o.insert(QStringLiteral("start_upperAddrName"), start_upperAddrName);
    o.insert(QStringLiteral("start_middleAddrName"), start_middleAddrName);
    o.insert(QStringLiteral("start_lowerAddrName"), start_lowerAddrName);
    o.insert(QStringLiteral("start_detailAddrName"), start_detailAddrName);
    o.insert(QStringLiteral("end_upperAddrName"), end_upperAddrName);
    o.insert(QStringLiteral("end_middleAddrName"), end_middleAddrName);
    o.insert(QStringLiteral("end_lowerAddrName"), end_lowerAddrName);
    o.insert(QStringLiteral("end_detailAddrName"), end_detailAddrName);
    o.insert(QStringLiteral("user_compnay_level"), user_compnay_level);
    o.insert(QStringLiteral("stopovers"), stopoverList(stopovers));
    return o;
}

QString UpdateInfo::toText() const {
    const OrderedJson json = toJson();
    const QJsonObject values = json.toJsonValue().toObject();
    QStringList pairs;
    for (const QString& key : json.keys()) {
        const QJsonValue v = values.value(key);
        pairs << key + QStringLiteral(": ") +
                     (v.isString() ? v.toString() : QString::fromUtf8(OrderedJson(v).toJson()));
    }
    return pairs.join(QStringLiteral(", "));
}

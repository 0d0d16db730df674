/*
 * Turns a user into the request body in two shapes, a form for editing and a JSON object for
 * adding, with the form as the single source of keys and order.
 */
#include "employees/model/AddNewUserInfo.h"
#include "platform/OrderedJson.h"

FormBody AddNewUserInfo::toForm() const {
    // A user_id that is absent and one that is empty look the same to the server.
    return {
        {QStringLiteral("user_id"), user_id.value_or(QString())},
        {QStringLiteral("company_id"), company_id},
        {QStringLiteral("branch_id"), branch_id},
        {QStringLiteral("user_position"), user_position},
        {QStringLiteral("user_phone_number"), user_phone_number},
        {QStringLiteral("user_name"), user_name},
        {QStringLiteral("user_level"), user_level},
        {QStringLiteral("user_id_number"), user_id_number},
        {QStringLiteral("user_address"), user_address},
        {QStringLiteral("user_address_lat"), user_address_lat},
        {QStringLiteral("user_address_long"), user_address_long},
        {QStringLiteral("user_memo"), user_memo},
        {QStringLiteral("user_drive_license"), user_drive_license},
        {QStringLiteral("upperAddrName"), upperAddrName},
        {QStringLiteral("middleAddrName"), middleAddrName},
        {QStringLiteral("lowerAddrName"), lowerAddrName},
        {QStringLiteral("detailAddrName"), detailAddrName},
    };
}

// Built by walking toForm, so a field added there reaches the JSON as well, in the same place and
// as text.
OrderedJson AddNewUserInfo::toJson() const {
    OrderedJson o = OrderedJson::object();
    for (const auto& [key, value] : toForm())
        o.insert(key, value);
    return o;
}

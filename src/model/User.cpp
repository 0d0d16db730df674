#include "model/User.h"

#include "model/JsonRead.h"
#include "platform/OrderedJson.h"

User User::fromJson(const QJsonObject& o) {
    using namespace JsonRead;
    User u;
    u.user_phone_number = requiredText(o, QStringLiteral("user_phone_number"));
    u.user_name = requiredText(o, QStringLiteral("user_name"));
    u.user_level = requiredInt(o, QStringLiteral("user_level"));
    u.CompanyLevel = requiredInt(o, QStringLiteral("CompanyLevel"));
    u.CompanyName = requiredText(o, QStringLiteral("CompanyName"));
    u.BranchName = requiredText(o, QStringLiteral("BranchName"));
    u.BranchID = requiredInt(o, QStringLiteral("BranchID"));
    u.BranchType = requiredText(o, QStringLiteral("BranchType"));
    u.user_id = requiredInt(o, QStringLiteral("user_id"));
    u.changed_pwd = flagOnlyNumberOne(o, QStringLiteral("changed_pwd"));
    u.CompanyID = requiredInt(o, QStringLiteral("CompanyID"));
    u.BranchAddress = lenientText(o, QStringLiteral("BranchAddress"));
    u.BranchAddressLat = lenientText(o, QStringLiteral("BranchAddressLat"));
    u.BranchAddressLong = lenientText(o, QStringLiteral("BranchAddressLong"));
    u.user_address = lenientText(o, QStringLiteral("user_address"));
    u.user_address_lat = lenientText(o, QStringLiteral("user_address_lat"));
    u.user_address_long = lenientText(o, QStringLiteral("user_address_long"));
    u.customer_key = requiredText(o, QStringLiteral("customer_key"));
    u.branchesUpperAddrName = lenientText(o, QStringLiteral("branchesUpperAddrName"));
    u.branchesMiddleAddrName = lenientText(o, QStringLiteral("branchesMiddleAddrName"));
    u.branchesLowerAddrName = lenientText(o, QStringLiteral("branchesLowerAddrName"));
    u.branchesDetailAddrName = lenientText(o, QStringLiteral("branchesDetailAddrName"));
    u.userUpperAddrName = lenientText(o, QStringLiteral("userUpperAddrName"));
    u.userMiddleAddrName = lenientText(o, QStringLiteral("userMiddleAddrName"));
    u.userLowerAddrName = lenientText(o, QStringLiteral("userLowerAddrName"));
    u.userDetailAddrName = lenientText(o, QStringLiteral("userDetailAddrName"));
    return u;
}

OrderedJson User::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("user_phone_number"), user_phone_number);
    o.insert(QStringLiteral("user_name"), user_name);
    o.insert(QStringLiteral("user_level"), user_level);
    o.insert(QStringLiteral("CompanyLevel"), CompanyLevel);
    o.insert(QStringLiteral("CompanyName"), CompanyName);
    o.insert(QStringLiteral("BranchName"), BranchName);
    o.insert(QStringLiteral("BranchID"), BranchID);
    o.insert(QStringLiteral("BranchType"), BranchType);
    o.insert(QStringLiteral("user_id"), user_id);
    o.insert(QStringLiteral("changed_pwd"), changed_pwd);
    o.insert(QStringLiteral("CompanyID"), CompanyID);
    o.insert(QStringLiteral("BranchAddress"), BranchAddress);
    o.insert(QStringLiteral("BranchAddressLat"), BranchAddressLat);
    o.insert(QStringLiteral("BranchAddressLong"), BranchAddressLong);
    o.insert(QStringLiteral("user_address"), user_address);
    o.insert(QStringLiteral("user_address_lat"), user_address_lat);
    o.insert(QStringLiteral("user_address_long"), user_address_long);
    o.insert(QStringLiteral("customer_key"), customer_key);
    o.insert(QStringLiteral("branchesUpperAddrName"), branchesUpperAddrName);
    o.insert(QStringLiteral("branchesMiddleAddrName"), branchesMiddleAddrName);
    o.insert(QStringLiteral("branchesLowerAddrName"), branchesLowerAddrName);
    o.insert(QStringLiteral("branchesDetailAddrName"), branchesDetailAddrName);
    o.insert(QStringLiteral("userUpperAddrName"), userUpperAddrName);
    o.insert(QStringLiteral("userMiddleAddrName"), userMiddleAddrName);
    o.insert(QStringLiteral("userLowerAddrName"), userLowerAddrName);
    o.insert(QStringLiteral("userDetailAddrName"), userDetailAddrName);
    return o;
}

Login Login::fromJson(const QJsonObject& o) {
    Login l;
    l.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    const QJsonValue info = o.value(QStringLiteral("infoData"));
    if (!info.isUndefined() && !info.isNull()) {
        if (!info.isObject())
            throw JsonReadError(QStringLiteral("infoData"), QStringLiteral("not an object"));
        l.infoData = User::fromJson(info.toObject());
    }
    return l;
}

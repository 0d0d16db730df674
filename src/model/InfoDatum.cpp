#include "model/InfoDatum.h"

#include "model/JsonRead.h"

namespace {
const QString kUnregistered = QStringLiteral("미등록");

// A name the directory cannot leave blank: "미등록" when the server has none.
QString nameText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return kUnregistered;
    return JsonRead::lenientText(o, key);
}
} // namespace

InfoDatum InfoDatum::fromJson(const QJsonObject& o) {
    InfoDatum d;
    d.user_id = JsonRead::textForm(o, QStringLiteral("user_id"));
    d.CompanyID = JsonRead::textForm(o, QStringLiteral("CompanyID"));
    d.BranchID = JsonRead::textForm(o, QStringLiteral("BranchID"));
    d.CompanyName = nameText(o, QStringLiteral("CompanyName"));
    d.BranchType = JsonRead::lenientText(o, QStringLiteral("BranchType"));
    d.BranchName = nameText(o, QStringLiteral("BranchName"));
    d.user_position = JsonRead::lenientText(o, QStringLiteral("user_position"));
    d.user_phone_number = nameText(o, QStringLiteral("user_phone_number"));
    d.user_name = nameText(o, QStringLiteral("user_name"));
    d.user_level = JsonRead::textFormOrEmpty(o, QStringLiteral("user_level"));
    d.user_id_number = JsonRead::lenientText(o, QStringLiteral("user_id_number"));
    d.user_address = JsonRead::lenientText(o, QStringLiteral("user_address"));
    d.user_address_lat = JsonRead::lenientText(o, QStringLiteral("user_address_lat"));
    d.user_address_long = JsonRead::lenientText(o, QStringLiteral("user_address_long"));
    d.user_memo = JsonRead::lenientText(o, QStringLiteral("user_memo"));
    d.user_drive_license = JsonRead::lenientText(o, QStringLiteral("user_drive_license"));
    d.CompanyLevel = JsonRead::textFormOrEmpty(o, QStringLiteral("CompanyLevel"));
    d.user_regidate = JsonRead::time(o, QStringLiteral("user_regidate"));
    d.BranchAddress = JsonRead::lenientText(o, QStringLiteral("BranchAddress"));
    d.BranchAddressLat = JsonRead::lenientText(o, QStringLiteral("BranchAddressLat"));
    d.BranchAddressLong = JsonRead::lenientText(o, QStringLiteral("BranchAddressLong"));
    d.one_of_address = JsonRead::lenientText(o, QStringLiteral("one_of_address"));
    d.one_of_lat = JsonRead::lenientText(o, QStringLiteral("one_of_lat"));
    d.one_of_long = JsonRead::lenientText(o, QStringLiteral("one_of_long"));
    d.upperAddrName = JsonRead::lenientText(o, QStringLiteral("upperAddrName"));
    d.middleAddrName = JsonRead::lenientText(o, QStringLiteral("middleAddrName"));
    d.lowerAddrName = JsonRead::lenientText(o, QStringLiteral("lowerAddrName"));
    d.detailAddrName = JsonRead::lenientText(o, QStringLiteral("detailAddrName"));
    return d;
}

InfoDatum InfoDatum::unregistered() {
    InfoDatum d;
    d.CompanyName = kUnregistered;
    d.BranchName = kUnregistered;
    d.user_name = kUnregistered;
    return d;
}

CheckCompanyInfo CheckCompanyInfo::fromJson(const QJsonObject& o) {
    CheckCompanyInfo c;
    c.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    c.infoData = JsonRead::readList<InfoDatum>(JsonRead::list(o, QStringLiteral("infoData")),
                                               &InfoDatum::fromJson);
    return c;
}

#include "model/AllCompany.h"

#include "model/JsonRead.h"

AllCompany AllCompany::fromJson(const QJsonObject& o) {
    AllCompany c;
    c.CompanyID = JsonRead::requiredInt(o, QStringLiteral("CompanyID"));
    c.CompanyName = JsonRead::requiredText(o, QStringLiteral("CompanyName"));
    c.CompanyLevel = JsonRead::optionalInt(o, QStringLiteral("CompanyLevel"));
    c.BranchType = JsonRead::optionalText(o, QStringLiteral("BranchType"));
    c.BranchID = JsonRead::optionalInt(o, QStringLiteral("BranchID"));
    c.BranchName = JsonRead::optionalText(o, QStringLiteral("BranchName"));
    c.BranchAddress = JsonRead::optionalText(o, QStringLiteral("BranchAddress"));
    c.BranchAddressLat = JsonRead::optionalText(o, QStringLiteral("BranchAddressLat"));
    c.BranchAddressLong = JsonRead::optionalText(o, QStringLiteral("BranchAddressLong"));
    c.upperAddrName = JsonRead::optionalText(o, QStringLiteral("upperAddrName"));
    c.middleAddrName = JsonRead::optionalText(o, QStringLiteral("middleAddrName"));
    c.lowerAddrName = JsonRead::optionalText(o, QStringLiteral("lowerAddrName"));
    c.detailAddrName = JsonRead::optionalText(o, QStringLiteral("detailAddrName"));
    c.hasAdditionalInfo = JsonRead::flagIfNumberOne(o, QStringLiteral("hasAdditionalInfo"));
    return c;
}

GetAllCompanyInfo GetAllCompanyInfo::fromJson(const QJsonObject& o) {
    JsonRead::requiredBool(o, QStringLiteral("success"));
    GetAllCompanyInfo g;
    g.infoData = JsonRead::readList<AllCompany>(JsonRead::list(o, QStringLiteral("infoData")),
                                                &AllCompany::fromJson);
    return g;
}

/*
 * Reads the company register from JSON, in one direction only: the table entries are readOnly or
 * checkOnly, and neither record has a toJson. The envelope's table names AllCompany as the element
 * type of its list, so reading GetAllCompanyInfo brings in the rows too. Each record can start
 * from a parsed object or from a nested reader, and both ways share one table and so the same
 * rules.
 */
#include "model/AllCompany.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// Only CompanyID and CompanyName have required rules. The branch fields are optional, so a company
// without branches can still be read.
constexpr std::array kAllCompanyFields{
    readOnly<&AllCompany::CompanyID, ReadRule::requiredInt>("CompanyID"),
    readOnly<&AllCompany::CompanyName, ReadRule::requiredText>("CompanyName"),
    readOnly<&AllCompany::CompanyLevel, ReadRule::optionalInt>("CompanyLevel"),
    readOnly<&AllCompany::BranchType, ReadRule::optionalText>("BranchType"),
    readOnly<&AllCompany::BranchID, ReadRule::optionalInt>("BranchID"),
    readOnly<&AllCompany::BranchName, ReadRule::optionalText>("BranchName"),
    readOnly<&AllCompany::BranchAddress, ReadRule::optionalText>("BranchAddress"),
    readOnly<&AllCompany::BranchAddressLat, ReadRule::optionalText>("BranchAddressLat"),
    readOnly<&AllCompany::BranchAddressLong, ReadRule::optionalText>("BranchAddressLong"),
    readOnly<&AllCompany::upperAddrName, ReadRule::optionalText>("upperAddrName"),
    readOnly<&AllCompany::middleAddrName, ReadRule::optionalText>("middleAddrName"),
    readOnly<&AllCompany::lowerAddrName, ReadRule::optionalText>("lowerAddrName"),
    readOnly<&AllCompany::detailAddrName, ReadRule::optionalText>("detailAddrName"),
    readOnly<&AllCompany::hasAdditionalInfo, ReadRule::flagIfNumberOne>("hasAdditionalInfo"),
};
} // namespace

AllCompany AllCompany::fromJson(const QJsonObject& o) {
    AllCompany r;
    RecordFields::read(r, kAllCompanyFields, o);
    return r;
}

AllCompany AllCompany::read(JsonReader::Nested& object) {
    AllCompany r;
    RecordFields::read(r, kAllCompanyFields, object);
    return r;
}

namespace {
// checkOnly is given the record type instead of a member, because GetAllCompanyInfo has no place
// for success; a caller cannot learn its value from the result.
constexpr std::array kGetAllCompanyInfoFields{
    checkOnly<GetAllCompanyInfo, ReadRule::requiredBool>("success"),
    readOnly<&GetAllCompanyInfo::infoData, listOf<AllCompany, false>>("infoData"),
};
} // namespace

GetAllCompanyInfo GetAllCompanyInfo::fromJson(const QJsonObject& o) {
    GetAllCompanyInfo g;
    RecordFields::read(g, kGetAllCompanyInfoFields, o);
    return g;
}

GetAllCompanyInfo GetAllCompanyInfo::read(JsonReader::Nested& object) {
    GetAllCompanyInfo g;
    RecordFields::read(g, kGetAllCompanyInfoFields, object);
    return g;
}

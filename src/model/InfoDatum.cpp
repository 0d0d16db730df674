/*
 * Reads the directory of users with their company and branch from JSON, by a constant table of
 * keys and reading rules that the parsed and the streaming way in share. Names the server does not
 * have are filled with a fixed Korean text while reading, so code that shows them needs no check
 * of its own. The same text also builds a record for someone the directory does not hold.
 */
#include "model/InfoDatum.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// Set up when the program starts, in no fixed order relative to other source files, so
// unregistered() and the readers here must not be called from another file's static initialiser.
const QString kUnregistered = QStringLiteral("미등록");

// A name the directory cannot leave blank: "미등록" when the server has none.
QString nameText(const JsonReader::Value& v, QAnyStringView key) {
    // Tested first, so that only a value that is none gets the fixed text; anything else goes
    // through lenientText and keeps what that gives. CompanyName, BranchName, user_phone_number
    // and user_name are read this way.
    if (v.isNone())
        return kUnregistered;
    return ReadRule::lenientText(v, key);
}

// A plain lenientText entry does not bring in the fixed text, so a new key that must show it has
// to name nameText here.
constexpr std::array kInfoDatumFields{
    readOnly<&InfoDatum::user_id, ReadRule::textForm>("user_id"),
    readOnly<&InfoDatum::CompanyID, ReadRule::textForm>("CompanyID"),
    readOnly<&InfoDatum::BranchID, ReadRule::textForm>("BranchID"),
    readOnly<&InfoDatum::CompanyName, nameText>("CompanyName"),
    readOnly<&InfoDatum::BranchType, ReadRule::lenientText>("BranchType"),
    readOnly<&InfoDatum::BranchName, nameText>("BranchName"),
    readOnly<&InfoDatum::user_position, ReadRule::lenientText>("user_position"),
    readOnly<&InfoDatum::user_phone_number, nameText>("user_phone_number"),
    readOnly<&InfoDatum::user_name, nameText>("user_name"),
    readOnly<&InfoDatum::user_level, ReadRule::textFormOrEmpty>("user_level"),
    readOnly<&InfoDatum::user_id_number, ReadRule::lenientText>("user_id_number"),
    readOnly<&InfoDatum::user_address, ReadRule::lenientText>("user_address"),
    readOnly<&InfoDatum::user_address_lat, ReadRule::lenientText>("user_address_lat"),
    readOnly<&InfoDatum::user_address_long, ReadRule::lenientText>("user_address_long"),
    readOnly<&InfoDatum::user_memo, ReadRule::lenientText>("user_memo"),
    readOnly<&InfoDatum::user_drive_license, ReadRule::lenientText>("user_drive_license"),
    readOnly<&InfoDatum::CompanyLevel, ReadRule::textFormOrEmpty>("CompanyLevel"),
    readOnly<&InfoDatum::user_regidate, ReadRule::time>("user_regidate"),
    readOnly<&InfoDatum::BranchAddress, ReadRule::lenientText>("BranchAddress"),
    readOnly<&InfoDatum::BranchAddressLat, ReadRule::lenientText>("BranchAddressLat"),
    readOnly<&InfoDatum::BranchAddressLong, ReadRule::lenientText>("BranchAddressLong"),
    readOnly<&InfoDatum::one_of_address, ReadRule::lenientText>("one_of_address"),
    readOnly<&InfoDatum::one_of_lat, ReadRule::lenientText>("one_of_lat"),
    readOnly<&InfoDatum::one_of_long, ReadRule::lenientText>("one_of_long"),
    readOnly<&InfoDatum::upperAddrName, ReadRule::lenientText>("upperAddrName"),
    readOnly<&InfoDatum::middleAddrName, ReadRule::lenientText>("middleAddrName"),
    readOnly<&InfoDatum::lowerAddrName, ReadRule::lenientText>("lowerAddrName"),
    readOnly<&InfoDatum::detailAddrName, ReadRule::lenientText>("detailAddrName"),
};
} // namespace

InfoDatum InfoDatum::fromJson(const QJsonObject& o) {
    InfoDatum r;
    RecordFields::read(r, kInfoDatumFields, o);
    return r;
}

InfoDatum InfoDatum::read(JsonReader::Nested& object) {
    InfoDatum r;
    RecordFields::read(r, kInfoDatumFields, object);
    return r;
}

// Fills the company, branch and user names only. The other members keep their defaults,
// user_phone_number too, whereas a record read without a phone number carries the fixed text
// there.
InfoDatum InfoDatum::unregistered() {
    InfoDatum d;
    d.CompanyName = kUnregistered;
    d.BranchName = kUnregistered;
    d.user_name = kUnregistered;
    return d;
}

namespace {
// The false makes infoData required: a directory without users has to come as an empty list, not
// without the key.
constexpr std::array kCheckCompanyInfoFields{
    readOnly<&CheckCompanyInfo::success, ReadRule::requiredBool>("success"),
    readOnly<&CheckCompanyInfo::infoData, listOf<InfoDatum, false>>("infoData"),
};
} // namespace

CheckCompanyInfo CheckCompanyInfo::fromJson(const QJsonObject& o) {
    CheckCompanyInfo c;
    RecordFields::read(c, kCheckCompanyInfoFields, o);
    return c;
}

CheckCompanyInfo CheckCompanyInfo::read(JsonReader::Nested& object) {
    CheckCompanyInfo c;
    RecordFields::read(c, kCheckCompanyInfoFields, object);
    return c;
}

// Takes the raw reply body, so the caller needs no parsed document first; the rows follow the same
// field table as in the other two ways in.
CheckCompanyInfo checkCompanyInfoFromJson(const QByteArray& body) {
    return RecordFields::fromText<CheckCompanyInfo>(body);
}

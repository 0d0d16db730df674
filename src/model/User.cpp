/*
 * Converts the sign-in reply and its user record between JSON and the `User` and `Login` structs.
 * One table per struct ties a member to its JSON key and to the rule that reads it, and the shared
 * `RecordFields` functions walk that table. Both `User` readers and the writer use the same table,
 * so a row added there is read and written alike.
 */
#include "model/User.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// The JSON carries the quoted key, so a member can be renamed freely but its string cannot. The
// header promises 26 keys in this order, so adding or moving a row changes what `toJson` gives.
constexpr std::array kUserFields{
    field<&User::user_phone_number, ReadRule::requiredText>("user_phone_number"),
    field<&User::user_name, ReadRule::requiredText>("user_name"),
    field<&User::user_level, ReadRule::requiredInt>("user_level"),
    field<&User::CompanyLevel, ReadRule::requiredInt>("CompanyLevel"),
    field<&User::CompanyName, ReadRule::requiredText>("CompanyName"),
    field<&User::BranchName, ReadRule::requiredText>("BranchName"),
    field<&User::BranchID, ReadRule::requiredInt>("BranchID"),
    field<&User::BranchType, ReadRule::requiredText>("BranchType"),
    field<&User::user_id, ReadRule::requiredInt>("user_id"),
    field<&User::changed_pwd, ReadRule::flagOnlyNumberOne>("changed_pwd"),
    field<&User::CompanyID, ReadRule::requiredInt>("CompanyID"),
    field<&User::BranchAddress, ReadRule::lenientText>("BranchAddress"),
    field<&User::BranchAddressLat, ReadRule::lenientText>("BranchAddressLat"),
    field<&User::BranchAddressLong, ReadRule::lenientText>("BranchAddressLong"),
    field<&User::user_address, ReadRule::lenientText>("user_address"),
    field<&User::user_address_lat, ReadRule::lenientText>("user_address_lat"),
    field<&User::user_address_long, ReadRule::lenientText>("user_address_long"),
    field<&User::customer_key, ReadRule::requiredText>("customer_key"),
    field<&User::branchesUpperAddrName, ReadRule::lenientText>("branchesUpperAddrName"),
    field<&User::branchesMiddleAddrName, ReadRule::lenientText>("branchesMiddleAddrName"),
    field<&User::branchesLowerAddrName, ReadRule::lenientText>("branchesLowerAddrName"),
    field<&User::branchesDetailAddrName, ReadRule::lenientText>("branchesDetailAddrName"),
    field<&User::userUpperAddrName, ReadRule::lenientText>("userUpperAddrName"),
    field<&User::userMiddleAddrName, ReadRule::lenientText>("userMiddleAddrName"),
    field<&User::userLowerAddrName, ReadRule::lenientText>("userLowerAddrName"),
    field<&User::userDetailAddrName, ReadRule::lenientText>("userDetailAddrName"),
};
} // namespace

User User::fromJson(const QJsonObject& o) {
    User r;
    RecordFields::read(r, kUserFields, o);
    return r;
}

// Reads from an object already opened inside a larger reply, which lets `userOrNone` build the
// user while a `Login` is being read.
User User::read(JsonReader::Nested& object) {
    User r;
    RecordFields::read(r, kUserFields, object);
    return r;
}

OrderedJson User::toJson() const {
    return RecordFields::write(*this, kUserFields);
}

namespace {
// No user when the reply has none (absent or null).
std::optional<User> userOrNone(const JsonReader::Value& v, QAnyStringView key) {
    if (v.isNone())
        return std::nullopt;
    // A value of another kind is handed on as an object instead of being taken for "no user".
    return User::read(ReadRule::object(v, key));
}

// `Login` has no writer, hence the `readOnly` rows. `userOrNone` acts as a read rule, so the user
// is read through `kUserFields`.
constexpr std::array kLoginFields{
    readOnly<&Login::success, ReadRule::requiredBool>("success"),
    readOnly<&Login::infoData, userOrNone>("infoData"),
};
} // namespace

Login Login::fromJson(const QJsonObject& o) {
    Login l;
    RecordFields::read(l, kLoginFields, o);
    return l;
}

Login Login::read(JsonReader::Nested& object) {
    Login l;
    RecordFields::read(l, kLoginFields, object);
    return l;
}

#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace JsonReader {
class Nested;
}

class OrderedJson;

// The signed-in user exactly as the sign-in reply gives it. Its JSON form is also the user record
// that an order sub window receives under "userList".
struct User {
    QString user_phone_number;
    QString user_name;
    int user_level = 0;
    int CompanyLevel = 0; // 0 the operating company's office, 1 a customer company
    QString CompanyName;
    QString BranchName;
    int BranchID = 0;
    QString BranchType;
    int user_id = 0;
    bool changed_pwd = false; // the initial password has been replaced
    int CompanyID = 0;
    QString BranchAddress;
    QString BranchAddressLat;
    QString BranchAddressLong;
    QString user_address;
    QString user_address_lat;
    QString user_address_long;
    QString customer_key;
    QString branchesUpperAddrName;
    QString branchesMiddleAddrName;
    QString branchesLowerAddrName;
    QString branchesDetailAddrName;
    QString userUpperAddrName;
    QString userMiddleAddrName;
    QString userLowerAddrName;
    QString userDetailAddrName;

    // Throws JsonReadError when a required key is absent or of another type.
    static User fromJson(const QJsonObject& o);
    static User read(JsonReader::Nested& object);
    // The 26 keys in reading order; `changed_pwd` as a JSON boolean.
    OrderedJson toJson() const;

    bool operator==(const User&) const = default;
};

// The sign-in reply envelope: `success` and the user under `infoData`.
struct Login {
    bool success = false;
    std::optional<User> infoData;

    static Login fromJson(const QJsonObject& o);
    static Login read(JsonReader::Nested& object);
};

#pragma once

#include "platform/Http.h"

#include <QString>
#include <optional>

class OrderedJson;

// A user as the register adds or edits it; the address parts are those of the user address.
struct AddNewUserInfo {
    std::optional<QString> user_id; // none for a new user
    QString company_id;
    QString branch_id;
    QString user_position;
    QString user_phone_number;
    QString user_name;
    QString user_level;
    QString user_id_number;
    QString user_address;
    QString user_address_lat;
    QString user_address_long;
    QString user_memo;
    QString user_drive_license;
    QString upperAddrName;
    QString middleAddrName;
    QString lowerAddrName;
    QString detailAddrName;

    // Every value as text in the server's key order; a new user's `user_id` is the empty text.
    FormBody toForm() const;
    // The same keys and texts as a JSON object.
    OrderedJson toJson() const;
};

#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace JsonReader {
class Nested;
}

// One member of the member directory (a customer user, office staff or a driver) with company,
// branch and address. Every field is text. `one_of_address` and its coordinates and address
// parts are what the lookups put into the order form as the departure when the member is picked.
struct InfoDatum {
    QString user_id;
    QString CompanyID;
    QString BranchID;
    QString CompanyName;
    QString BranchType;
    QString BranchName;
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
    QString CompanyLevel;  // "0" office, "1" customer company
    QString user_regidate; // local "yyyy-MM-dd HH:mm:ss", "" for none
    QString BranchAddress;
    QString BranchAddressLat;
    QString BranchAddressLong;
    QString one_of_address;
    QString one_of_lat;
    QString one_of_long;
    QString upperAddrName;
    QString middleAddrName;
    QString lowerAddrName;
    QString detailAddrName;

    // Throws JsonReadError.
    static InfoDatum fromJson(const QJsonObject& o);
    static InfoDatum read(JsonReader::Nested& object);
    // The member shown beside a call from a number that no member has: company, branch and
    // name "미등록", everything else empty.
    static InfoDatum unregistered();

    bool operator==(const InfoDatum&) const = default;
};

// The envelope of the member directory.
struct CheckCompanyInfo {
    bool success = false;
    QList<InfoDatum> infoData;

    // Throws JsonReadError.
    static CheckCompanyInfo fromJson(const QJsonObject& o);
    static CheckCompanyInfo read(JsonReader::Nested& object);
};

// Decodes a reply body as CheckCompanyInfo. Throws JsonReadError when it cannot be read.
CheckCompanyInfo checkCompanyInfoFromJson(const QByteArray& body);

#pragma once

#include "platform/JsonReader.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace JsonReader {
class Nested;
}

// One row of the company register: a company with one of its branches. The company fields
// repeat on every row of the same company; a company without branches has no branch fields.
struct AllCompany {
    int CompanyID = 0;
    QString CompanyName;
    std::optional<int> CompanyLevel;
    std::optional<QString> BranchType;
    std::optional<int> BranchID;
    std::optional<QString> BranchName;
    std::optional<QString> BranchAddress;
    std::optional<QString> BranchAddressLat;
    std::optional<QString> BranchAddressLong;
    std::optional<QString> upperAddrName;
    std::optional<QString> middleAddrName;
    std::optional<QString> lowerAddrName;
    std::optional<QString> detailAddrName;
    bool hasAdditionalInfo = false; // the company defines additional order fields

    // Throws JsonReadError.
    static AllCompany fromJson(const QJsonObject& o);
    static AllCompany read(JsonReader::Nested& object);

    bool operator==(const AllCompany&) const = default;
};

// The envelope of the company register.
struct GetAllCompanyInfo {
    QList<AllCompany> infoData;

    // `success` must be a boolean but is not kept. Throws JsonReadError.
    static GetAllCompanyInfo fromJson(const QJsonObject& o);
    static GetAllCompanyInfo read(JsonReader::Nested& object);
};

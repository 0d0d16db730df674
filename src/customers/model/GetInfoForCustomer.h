#pragma once

#include "customers/model/InfoListForCustomer.h"
#include "customers/model/NamesData.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

class OrderedJson;
namespace JsonReader {
class Nested;
}

// The reply envelope of the customer's order lists.
struct GetInfoForCustomer {
    bool success = false;
    QList<InfoListForCustomer> infoData;
    // Without labels when the reply has no `namesData` (absent or null).
    NamesData namesData;

    // `success` and `infoData` are required. Throws JsonReadError.
    static GetInfoForCustomer fromJson(const QJsonObject& o);
    static GetInfoForCustomer read(JsonReader::Nested& object);
    OrderedJson toJson() const;
};

// Decodes a reply body as GetInfoForCustomer. Throws JsonReadError when it cannot be read.
GetInfoForCustomer getInfoForCustomerFromJson(const QByteArray& body);

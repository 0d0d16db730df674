#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace JsonReader {
class Nested;
}

class OrderedJson;

// The labels of a company's six additional order fields.
struct Names {
    QString additional_info1_name;
    QString additional_info2_name;
    QString additional_info3_name;
    QString additional_info4_name;
    QString additional_info5_name;
    QString additional_info6_name;

    static Names fromJson(const QJsonObject& o);
    static Names read(JsonReader::Nested& object);
    OrderedJson toJson() const;
};

// One order's values of the six additional fields.
struct AdditionalInfoData {
    QString additional_info_1;
    QString additional_info_2;
    QString additional_info_3;
    QString additional_info_4;
    QString additional_info_5;
    QString additional_info_6;

    static AdditionalInfoData fromJson(const QJsonObject& o);
    static AdditionalInfoData read(JsonReader::Nested& object);
    OrderedJson toJson() const;
};

// An order's additional fields with their labels, as the order edit asks for them.
struct AdditionalInfo {
    bool success = false;
    Names names;
    AdditionalInfoData datas;

    // `success`, `names` and `datas` are required. Throws JsonReadError.
    static AdditionalInfo fromJson(const QJsonObject& o);
    static AdditionalInfo read(JsonReader::Nested& object);
    OrderedJson toJson() const;
};

// Decodes a reply body as AdditionalInfo. Throws JsonReadError when it cannot be read.
AdditionalInfo additionalInfoFromJson(const QByteArray& body);

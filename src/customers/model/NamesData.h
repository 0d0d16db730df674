#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

class OrderedJson;
namespace JsonReader {
class Nested;
}

// The labels of a customer company's six additional order fields. Read from an object, every
// label is a text (absent reads ""); a NamesData made without an object holds no label at all,
// which its users must tell apart from an empty label.
struct NamesData {
    std::optional<QString> additional_info1_name;
    std::optional<QString> additional_info2_name;
    std::optional<QString> additional_info3_name;
    std::optional<QString> additional_info4_name;
    std::optional<QString> additional_info5_name;
    std::optional<QString> additional_info6_name;

    static NamesData fromJson(const QJsonObject& o);
    static NamesData read(JsonReader::Nested& object);
    // The six keys in order; a missing label is written as null.
    OrderedJson toJson() const;

    bool operator==(const NamesData&) const = default;
};

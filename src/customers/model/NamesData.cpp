#include "customers/model/NamesData.h"

#include "model/JsonRead.h"

NamesData NamesData::fromJson(const QJsonObject& o) {
    NamesData n;
    n.additional_info1_name = JsonRead::lenientText(o, QStringLiteral("additional_info1_name"));
    n.additional_info2_name = JsonRead::lenientText(o, QStringLiteral("additional_info2_name"));
    n.additional_info3_name = JsonRead::lenientText(o, QStringLiteral("additional_info3_name"));
    n.additional_info4_name = JsonRead::lenientText(o, QStringLiteral("additional_info4_name"));
    n.additional_info5_name = JsonRead::lenientText(o, QStringLiteral("additional_info5_name"));
    n.additional_info6_name = JsonRead::lenientText(o, QStringLiteral("additional_info6_name"));
    return n;
}

namespace {
OrderedJson label(const std::optional<QString>& text) {
    return text ? OrderedJson(*text) : OrderedJson();
}
} // namespace

OrderedJson NamesData::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("additional_info1_name"), label(additional_info1_name));
    o.insert(QStringLiteral("additional_info2_name"), label(additional_info2_name));
    o.insert(QStringLiteral("additional_info3_name"), label(additional_info3_name));
    o.insert(QStringLiteral("additional_info4_name"), label(additional_info4_name));
    o.insert(QStringLiteral("additional_info5_name"), label(additional_info5_name));
    o.insert(QStringLiteral("additional_info6_name"), label(additional_info6_name));
    return o;
}

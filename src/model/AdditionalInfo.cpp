#include "model/AdditionalInfo.h"

#include "model/JsonRead.h"
#include "platform/JsonReader.h"
#include "platform/OrderedJson.h"

Names Names::fromJson(const QJsonObject& o) {
    Names n;
    n.additional_info1_name = JsonRead::lenientText(o, QStringLiteral("additional_info1_name"));
    n.additional_info2_name = JsonRead::lenientText(o, QStringLiteral("additional_info2_name"));
    n.additional_info3_name = JsonRead::lenientText(o, QStringLiteral("additional_info3_name"));
    n.additional_info4_name = JsonRead::lenientText(o, QStringLiteral("additional_info4_name"));
    n.additional_info5_name = JsonRead::lenientText(o, QStringLiteral("additional_info5_name"));
    n.additional_info6_name = JsonRead::lenientText(o, QStringLiteral("additional_info6_name"));
    return n;
}

OrderedJson Names::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("additional_info1_name"), additional_info1_name);
    o.insert(QStringLiteral("additional_info2_name"), additional_info2_name);
    o.insert(QStringLiteral("additional_info3_name"), additional_info3_name);
    o.insert(QStringLiteral("additional_info4_name"), additional_info4_name);
    o.insert(QStringLiteral("additional_info5_name"), additional_info5_name);
    o.insert(QStringLiteral("additional_info6_name"), additional_info6_name);
    return o;
}

AdditionalInfoData AdditionalInfoData::fromJson(const QJsonObject& o) {
    AdditionalInfoData d;
    d.additional_info_1 = JsonRead::lenientText(o, QStringLiteral("additional_info_1"));
    d.additional_info_2 = JsonRead::lenientText(o, QStringLiteral("additional_info_2"));
    d.additional_info_3 = JsonRead::lenientText(o, QStringLiteral("additional_info_3"));
    d.additional_info_4 = JsonRead::lenientText(o, QStringLiteral("additional_info_4"));
    d.additional_info_5 = JsonRead::lenientText(o, QStringLiteral("additional_info_5"));
    d.additional_info_6 = JsonRead::lenientText(o, QStringLiteral("additional_info_6"));
    return d;
}

OrderedJson AdditionalInfoData::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("additional_info_1"), additional_info_1);
    o.insert(QStringLiteral("additional_info_2"), additional_info_2);
    o.insert(QStringLiteral("additional_info_3"), additional_info_3);
    o.insert(QStringLiteral("additional_info_4"), additional_info_4);
    o.insert(QStringLiteral("additional_info_5"), additional_info_5);
    o.insert(QStringLiteral("additional_info_6"), additional_info_6);
    return o;
}

AdditionalInfo AdditionalInfo::fromJson(const QJsonObject& o) {
    AdditionalInfo a;
    a.success = JsonRead::requiredBool(o, QStringLiteral("success"));
    a.names = Names::fromJson(JsonRead::object(o, QStringLiteral("names")));
    a.datas = AdditionalInfoData::fromJson(JsonRead::object(o, QStringLiteral("datas")));
    return a;
}

OrderedJson AdditionalInfo::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("success"), success);
    o.insert(QStringLiteral("names"), names.toJson());
    o.insert(QStringLiteral("datas"), datas.toJson());
    return o;
}

AdditionalInfo additionalInfoFromJson(const QByteArray& body) {
    const std::optional<QJsonObject> doc = JsonReader::parseObject(body);
    if (!doc)
        throw JsonReadError(QStringLiteral("body"), QStringLiteral("not a JSON object"));
    return AdditionalInfo::fromJson(*doc);
}

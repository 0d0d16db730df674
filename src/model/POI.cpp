/*
 * Reads a place from JSON through a field table and composes its address texts. pickedAddress
 * chooses between the road-name address and the one oldAddress builds from its parts.
 */
#include "model/POI.h"

#include "model/JsonRead.h"
#include "model/RecordFields.h"

#include <QJsonArray>

namespace {

using namespace RecordFields;

// The first road-name address of `newAddressList.newAddress`; "" when there is none.
QString firstRoadAddress(const Value& v, QAnyStringView) {
    // Anything but an object, an absent value included, means no road address and is not an error.
    if (v.type != Value::Type::Object)
        return {};
    // toObject() and toArray() give empty results for a missing or wrong type, so every such case
    // ends in the isEmpty() check below.
    const QJsonArray list =
        v.nested->toQt().toObject().value(QStringLiteral("newAddress")).toArray();
    if (list.isEmpty())
        return {};
    return JsonRead::lenientText(list.first().toObject(), QStringLiteral("fullAddressRoad"));
}

constexpr std::array kPoiFields{
    readOnly<&POI::name, ReadRule::requiredText>("name"),
    readOnly<&POI::noorLat, ReadRule::requiredText>("noorLat"),
    readOnly<&POI::noorLon, ReadRule::requiredText>("noorLon"),
    readOnly<&POI::upperAddrName, ReadRule::requiredText>("upperAddrName"),
    readOnly<&POI::middleAddrName, ReadRule::requiredText>("middleAddrName"),
    readOnly<&POI::lowerAddrName, ReadRule::requiredText>("lowerAddrName"),
    readOnly<&POI::detailAddrName, ReadRule::lenientText>("detailAddrName"),
    readOnly<&POI::mlClass, ReadRule::lenientText>("mlClass"),
    readOnly<&POI::firstNo, ReadRule::lenientText>("firstNo"),
    readOnly<&POI::secondNo, ReadRule::lenientText>("secondNo"),
    readOnly<&POI::fullAddressRoad, firstRoadAddress>("newAddressList"),
    readOnly<&POI::roadName, ReadRule::lenientText>("roadName"),
    readOnly<&POI::upperBizName, ReadRule::lenientText>("upperBizName"),
};
} // namespace

POI POI::fromJson(const QJsonObject& o) {
    POI p;
    RecordFields::read(p, kPoiFields, o);
    return p;
}

POI POI::read(JsonReader::Nested& object) {
    POI p;
    RecordFields::read(p, kPoiFields, object);
    return p;
}

// With parts "A", "B", "C", no detail, firstNo "12" and secondNo "3", mlClass "1" gives "A B C
// 12-3". With firstNo "12" alone, "1" gives "A B C 12" and "2" gives "A B C 산12". Any other
// mlClass adds no number.
QString POI::oldAddress() const {
    QString out = upperAddrName + u' ' + middleAddrName + u' ' + lowerAddrName;
    if (!detailAddrName.isEmpty())
        out += u' ' + detailAddrName;
    if (mlClass == QLatin1String("1")) {
        out += u' ' + firstNo;
        if (!secondNo.isEmpty())
            out += u'-' + secondNo;
    } else if (mlClass == QLatin1String("2")) {
        out += QStringLiteral(" 산") + firstNo;
    }
    return out;
}

// roadName decides which address is used, but the text returned is fullAddressRoad. The place's
// name is appended only when upperBizName is filled.
QString POI::pickedAddress() const {
    QString out = roadName.isEmpty() ? oldAddress() : fullAddressRoad;
    if (!upperBizName.isEmpty())
        out += u' ' + name;
    return out;
}

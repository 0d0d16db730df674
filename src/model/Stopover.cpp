/*
 * Maps a stopover to and from JSON through one field table, so both directions share the same keys
 * and order. Absent or null members are accepted throughout: texts become empty, `order` becomes 0
 * and the id stays unset.
 */
#include "model/Stopover.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// A stopover not stored yet is sent with an empty id.
OrderedJson idOrEmpty(const std::optional<int>& id) {
    // Without this writer an unset id would go out as a default OrderedJson instead of an empty
    // text. An id of 0 counts as set and is written as 0.
    return id ? OrderedJson(*id) : OrderedJson(QString());
}

constexpr std::array kStopoverFields{
    field<&Stopover::stopover_id, ReadRule::optionalInt, idOrEmpty>("stopover_id"),
    field<&Stopover::stopover_address, ReadRule::lenientText>("stopover_address"),
    field<&Stopover::stopover_lat, ReadRule::lenientText>("stopover_lat"),
    field<&Stopover::stopover_long, ReadRule::lenientText>("stopover_long"),
    field<&Stopover::upperAddrName, ReadRule::lenientText>("upperAddrName"),
    field<&Stopover::middleAddrName, ReadRule::lenientText>("middleAddrName"),
    field<&Stopover::lowerAddrName, ReadRule::lenientText>("lowerAddrName"),
    field<&Stopover::detailAddrName, ReadRule::lenientText>("detailAddrName"),
    field<&Stopover::order, ReadRule::intOrZero>("order"),
};

} // namespace

Stopover Stopover::fromJson(const QJsonObject& o) {
    Stopover s;
    RecordFields::read(s, kStopoverFields, o);
    return s;
}

Stopover Stopover::read(JsonReader::Nested& object) {
    Stopover s;
    RecordFields::read(s, kStopoverFields, object);
    return s;
}

OrderedJson Stopover::toJson() const {
    return RecordFields::write(*this, kStopoverFields);
}

OrderedJson stopoverList(const QList<Stopover>& stopovers) {
    return RecordFields::plain(stopovers);
}

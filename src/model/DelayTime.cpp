/*
 * Turns delay rows from JSON into structs and back. One table drives both directions, so the keys
 * read are also the keys written, and renaming one changes both. A whole reply goes through
 * delayTimeFromJson, which applies the row reading to a list.
 */
#include "model/DelayTime.h"

#include "model/RecordFieldWriting.h"
#include "platform/JsonReader.h"

namespace {

using namespace RecordFields;

constexpr std::array kDelayTimeFields{
    field<&DelayTime::id, ReadRule::requiredInt>("id"),
    field<&DelayTime::level, ReadRule::requiredInt>("level"),
    field<&DelayTime::delay, ReadRule::requiredInt>("delay"),
};
} // namespace

DelayTime DelayTime::fromJson(const QJsonObject& o) {
    DelayTime r;
    RecordFields::read(r, kDelayTimeFields, o);
    return r;
}

DelayTime DelayTime::read(JsonReader::Nested& object) {
    DelayTime r;
    RecordFields::read(r, kDelayTimeFields, object);
    return r;
}

OrderedJson DelayTime::toJson() const {
    return RecordFields::write(*this, kDelayTimeFields);
}

QList<DelayTime> delayTimeFromJson(const QByteArray& body) {
    return RecordFields::listFromText<DelayTime>(body);
}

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
    // The rows straight from the text, by the rules every record follows.
    struct Rows final : JsonReader::ElementVisitor {
        std::optional<QList<DelayTime>> rows;
        void element(const Value& v) override {
            if (v.type != Value::Type::Array)
                return;
            QList<DelayTime> list;
            ReadRule::forEachElement(v, QLatin1StringView(), false, [&](const Value& row) {
                list.append(DelayTime::read(ReadRule::object(row, QLatin1StringView())));
            });
            rows = std::move(list);
        }
    } top;
    try {
        JsonReader::read(body, top);
    } catch (const JsonReader::Unreadable&) {
        top.rows.reset();
    }
    if (!top.rows)
        throw JsonReadError(QString(), QStringLiteral("not a JSON array"));
    return std::move(*top.rows);
}

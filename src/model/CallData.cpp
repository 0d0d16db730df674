#include "model/CallData.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// CHANNEL is read apart: the provider writes it under one of two keys.
constexpr std::array kCallDataFields{
    readOnly<&CallData::NO, ReadRule::requiredInt>("NO"),
    readOnly<&CallData::TIME, ReadRule::requiredText>("TIME"),
    readOnly<&CallData::SRC, ReadRule::requiredText>("SRC"),
    readOnly<&CallData::DST, ReadRule::requiredText>("DST"),
    readOnly<&CallData::DURATION, ReadRule::requiredText>("DURATION"),
    readOnly<&CallData::STATUS, ReadRule::requiredText>("STATUS"),
    readOnly<&CallData::DSTCHANNEL, ReadRule::requiredText>("DSTCHANNEL"),
    readOnly<&CallData::ENDTIME, ReadRule::requiredText>("ENDTIME"),
    readOnly<&CallData::APPDATA, ReadRule::requiredText>("APPDATA"),
};
} // namespace

namespace {
// The fields by their description, and CHANNEL under either of the provider's keys: some of its
// replies spell it with a space. The key without the space wins when both are there.
class CallDataReader final : public JsonReader::MemberVisitor {
public:
    explicit CallDataReader(CallData& call) : m_call(call), m_fields(call, kCallDataFields) {}

    void member(std::string_view key, const Value& value) override {
        if (key == "CHANNEL")
            m_channel = ReadRule::requiredText(value, QLatin1StringView("CHANNEL"));
        else if (key == "CH ANNEL")
            m_spacedChannel = ReadRule::requiredText(value, QLatin1StringView("CH ANNEL"));
        else
            m_fields.member(key, value);
    }

    void finish() {
        m_fields.finish();
        if (!m_channel && !m_spacedChannel)
            throw JsonReadError(QStringLiteral("CH ANNEL"), QStringLiteral("missing"));
        m_call.CHANNEL = m_channel ? *m_channel : *m_spacedChannel;
    }

private:
    CallData& m_call;
    RecordFields::Reader<CallData, kCallDataFields.size()> m_fields;
    std::optional<QString> m_channel;
    std::optional<QString> m_spacedChannel;
};
} // namespace

CallData CallData::fromJson(const QJsonObject& o) {
    CallData c;
    CallDataReader reader(c);
    JsonReader::forEachMember(o, reader);
    reader.finish();
    return c;
}

CallData CallData::read(JsonReader::Nested& object) {
    CallData c;
    CallDataReader reader(c);
    object.forEachMember(reader);
    reader.finish();
    return c;
}

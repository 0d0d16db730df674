#include "model/CallData.h"

#include "model/JsonRead.h"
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

CallData CallData::fromJson(const QJsonObject& o) {
    CallData c;
    RecordFields::read(c, kCallDataFields, o);
    // Some of the provider's replies spell this key with a space.
    const QString channelKey = o.contains(QStringLiteral("CHANNEL")) ? QStringLiteral("CHANNEL")
                                                                     : QStringLiteral("CH ANNEL");
    c.CHANNEL = JsonRead::requiredText(o, channelKey);
    return c;
}

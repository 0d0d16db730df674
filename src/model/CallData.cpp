#include "model/CallData.h"

#include "model/JsonRead.h"

CallData CallData::fromJson(const QJsonObject& o) {
    CallData c;
    c.NO = JsonRead::requiredInt(o, QStringLiteral("NO"));
    c.TIME = JsonRead::requiredText(o, QStringLiteral("TIME"));
    c.SRC = JsonRead::requiredText(o, QStringLiteral("SRC"));
    c.DST = JsonRead::requiredText(o, QStringLiteral("DST"));
    c.DURATION = JsonRead::requiredText(o, QStringLiteral("DURATION"));
    c.STATUS = JsonRead::requiredText(o, QStringLiteral("STATUS"));
    // Some of the provider's replies spell this key with a space.
    const QString channelKey = o.contains(QStringLiteral("CHANNEL")) ? QStringLiteral("CHANNEL")
                                                                     : QStringLiteral("CH ANNEL");
    c.CHANNEL = JsonRead::requiredText(o, channelKey);
    c.DSTCHANNEL = JsonRead::requiredText(o, QStringLiteral("DSTCHANNEL"));
    c.ENDTIME = JsonRead::requiredText(o, QStringLiteral("ENDTIME"));
    c.APPDATA = JsonRead::requiredText(o, QStringLiteral("APPDATA"));
    return c;
}

#include "model/CallLogResponse.h"

#include "model/JsonRead.h"

ListInfo ListInfo::fromJson(const QJsonObject& o) {
    ListInfo l;
    l.page = JsonRead::requiredInt(o, QStringLiteral("page"));
    l.numperpage = o.value(QStringLiteral("numperpage"));
    l.total = JsonRead::requiredText(o, QStringLiteral("total"));
    return l;
}

CallLogResponse CallLogResponse::fromJson(const QJsonObject& o) {
    CallLogResponse r;
    r.SVC_RT = JsonRead::requiredText(o, QStringLiteral("SVC_RT"));
    r.SVC_MSG = JsonRead::requiredText(o, QStringLiteral("SVC_MSG"));
    const QJsonObject listInfo = JsonRead::object(o, QStringLiteral("LISTINFO"));
    try {
        r.LISTINFO = ListInfo::fromJson(listInfo);
    } catch (const JsonReadError& e) {
        throw JsonReadError(QStringLiteral("LISTINFO.") + e.key(), e.reason());
    }
    const QJsonArray datas = JsonRead::list(o, QStringLiteral("DATAS"));
    try {
        r.DATAS = JsonRead::readList<CallData>(datas, &CallData::fromJson);
    } catch (const JsonReadError& e) {
        throw JsonReadError(QStringLiteral("DATAS") + e.key(), e.reason());
    }
    return r;
}

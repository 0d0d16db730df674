#include "model/CallLogResponse.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// numperpage is kept as it came (a number or a text), apart from the rules.
constexpr std::array kListInfoFields{
    readOnly<&ListInfo::page, ReadRule::requiredInt>("page"),
    readOnly<&ListInfo::total, ReadRule::requiredText>("total"),
};

constexpr std::array kCallLogResponseFields{
    readOnly<&CallLogResponse::SVC_RT, ReadRule::requiredText>("SVC_RT"),
    readOnly<&CallLogResponse::SVC_MSG, ReadRule::requiredText>("SVC_MSG"),
    readOnlyNamingInner<&CallLogResponse::LISTINFO, record<ListInfo>>("LISTINFO"),
    readOnlyNamingInner<&CallLogResponse::DATAS, listOf<CallData, false>>("DATAS"),
};
} // namespace

ListInfo ListInfo::fromJson(const QJsonObject& o) {
    ListInfo l;
    RecordFields::read(l, kListInfoFields, o);
    l.numperpage = o.value(QStringLiteral("numperpage"));
    return l;
}

CallLogResponse CallLogResponse::fromJson(const QJsonObject& o) {
    CallLogResponse r;
    RecordFields::read(r, kCallLogResponseFields, o);
    return r;
}

/*
 * Reads the telephony provider's call-log reply through two constexpr tables that tie a JSON key
 * to a member and a read rule. The reply's table names the paging block and the calls as nested
 * records, so one read fills the whole tree. The same table serves a QJsonObject and a
 * JsonReader::Nested, which keeps both ways of reading on the same keys and rules.
 */
#include "model/CallLogResponse.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// The value as Qt's JSON types, apart from the rules; absent stays undefined.
QJsonValue keptAsItCame(const Value& v, QAnyStringView) {
    return v.toQt();
}

// numperpage is kept as it came (a number or a text).
constexpr std::array kListInfoFields{
    readOnly<&ListInfo::page, ReadRule::requiredInt>("page"),
    readOnly<&ListInfo::numperpage, keptAsItCame>("numperpage"),
    readOnly<&ListInfo::total, ReadRule::requiredText>("total"),
};

// A member without an entry here would keep its default value after a read.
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
    return l;
}

ListInfo ListInfo::read(JsonReader::Nested& object) {
    ListInfo l;
    RecordFields::read(l, kListInfoFields, object);
    return l;
}

CallLogResponse CallLogResponse::fromJson(const QJsonObject& o) {
    CallLogResponse r;
    RecordFields::read(r, kCallLogResponseFields, o);
    return r;
}

CallLogResponse CallLogResponse::read(JsonReader::Nested& object) {
    CallLogResponse r;
    RecordFields::read(r, kCallLogResponseFields, object);
    return r;
}

/*
 * Fills a NoticeDatum from JSON through one field table, which both a QJsonObject and a
 * JsonReader::Nested are read with, so the two entry points cannot drift apart.
 */
#include "model/NoticeDatum.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// Each entry ties a JSON key to the member it fills and the rule that reads it. A new member is
// read only once it has an entry here.
constexpr std::array kNoticeDatumFields{
    readOnly<&NoticeDatum::id, ReadRule::requiredInt>("id"),
    readOnly<&NoticeDatum::notice_title, ReadRule::requiredText>("notice_title"),
    readOnly<&NoticeDatum::notice_content, ReadRule::requiredText>("notice_content"),
    readOnly<&NoticeDatum::notice_writer, ReadRule::requiredInt>("notice_writer"),
    readOnly<&NoticeDatum::notice_created_date_time, ReadRule::requiredText>(
        "notice_created_date_time"),
    readOnly<&NoticeDatum::user_name, ReadRule::requiredText>("user_name"),
    readOnly<&NoticeDatum::post_type, ReadRule::intOrZero>("post_type"),
    readOnly<&NoticeDatum::isRead, ReadRule::intFromTextForm>("isRead"),
};
} // namespace

NoticeDatum NoticeDatum::fromJson(const QJsonObject& o) {
    NoticeDatum r;
    RecordFields::read(r, kNoticeDatumFields, o);
    return r;
}

NoticeDatum NoticeDatum::read(JsonReader::Nested& object) {
    NoticeDatum r;
    RecordFields::read(r, kNoticeDatumFields, object);
    return r;
}

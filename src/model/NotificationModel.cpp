/*
 * Fills a NotificationModel from JSON through one field table shared by both entry points. Besides
 * the ReadRule functions, the table uses two local rules that turn a text into a QDateTime. These
 * first let a ReadRule function fetch the text and then pass it to isoDateTime, which either
 * returns a valid time or throws.
 */
#include "model/NotificationModel.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// Tries the form with milliseconds first, then the plain ISO form. An invalid QDateTime never
// leaves this function: a text such as "yesterday" under modified_time throws "modified_time: not
// an ISO 8601 date-time", and so does an empty text.
QDateTime isoDateTime(QAnyStringView key, const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        throw JsonReadError(key.toString(), QStringLiteral("not an ISO 8601 date-time"));
    return t;
}

// An ISO 8601 date-time text; any other text fails the record.
QDateTime requiredDateTime(const Value& v, QAnyStringView key) {
    return isoDateTime(key, ReadRule::requiredText(v, key));
}

// The same, or nothing when absent or null.
std::optional<QDateTime> optionalDateTime(const Value& v, QAnyStringView key) {
    // Only an empty optional leads to no date. A text that is present but malformed still throws,
    // rather than passing for a missing date.
    if (const std::optional<QString> text = ReadRule::optionalText(v, key))
        return isoDateTime(key, *text);
    return std::nullopt;
}

// requiredDateTime and optionalDateTime take the same parameters as the ReadRule functions, so
// they can stand in the table as rules. The rule's result has to suit the member, which is why
// removed_date is a std::optional.
constexpr std::array kNotificationFields{
    readOnly<&NotificationModel::id, ReadRule::requiredInt>("id"),
    readOnly<&NotificationModel::modified_time, requiredDateTime>("modified_time"),
    readOnly<&NotificationModel::modified_user, ReadRule::requiredInt>("modified_user"),
    readOnly<&NotificationModel::modified_regi_id, ReadRule::requiredInt>("modified_regi_id"),
    readOnly<&NotificationModel::before_modified, ReadRule::requiredText>("before_modified"),
    readOnly<&NotificationModel::after_modified, ReadRule::requiredText>("after_modified"),
    readOnly<&NotificationModel::driver_phone_number, ReadRule::lenientText>("driver_phone_number"),
    readOnly<&NotificationModel::pay, ReadRule::lenientText>("pay"),
    readOnly<&NotificationModel::type, ReadRule::requiredInt>("type"),
    readOnly<&NotificationModel::is_removed, ReadRule::flagOnlyNumberOne>("is_removed"),
    readOnly<&NotificationModel::removed_user, ReadRule::intOrZero>("removed_user"),
    readOnly<&NotificationModel::regi_car_num, ReadRule::lenientText>("regi_car_num"),
    readOnly<&NotificationModel::regi_d_address, ReadRule::lenientText>("regi_d_address"),
    readOnly<&NotificationModel::regi_a_address, ReadRule::lenientText>("regi_a_address"),
    readOnly<&NotificationModel::CompanyName, ReadRule::requiredText>("CompanyName"),
    readOnly<&NotificationModel::BranchName, ReadRule::requiredText>("BranchName"),
    readOnly<&NotificationModel::modified_user_name, ReadRule::requiredText>("modified_user_name"),
    readOnly<&NotificationModel::removed_user_name, ReadRule::lenientText>("removed_user_name"),
    readOnly<&NotificationModel::removed_date, optionalDateTime>("removed_date"),
    readOnly<&NotificationModel::memo, ReadRule::lenientText>("memo"),
};
} // namespace

NotificationModel NotificationModel::fromJson(const QJsonObject& o) {
    NotificationModel n;
    RecordFields::read(n, kNotificationFields, o);
    return n;
}

NotificationModel NotificationModel::read(JsonReader::Nested& object) {
    NotificationModel n;
    RecordFields::read(n, kNotificationFields, object);
    return n;
}

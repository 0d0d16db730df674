#include "model/NotificationModel.h"

#include "model/JsonRead.h"

namespace {
// An ISO 8601 date-time text; any other text fails the record.
QDateTime isoDateTime(const QString& key, const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        throw JsonReadError(key, QStringLiteral("not an ISO 8601 date-time"));
    return t;
}
} // namespace

NotificationModel NotificationModel::fromJson(const QJsonObject& o) {
    using namespace JsonRead;
    NotificationModel n;
    n.id = requiredInt(o, QStringLiteral("id"));
    n.modified_time = isoDateTime(QStringLiteral("modified_time"),
                                  requiredText(o, QStringLiteral("modified_time")));
    n.modified_user = requiredInt(o, QStringLiteral("modified_user"));
    n.modified_regi_id = requiredInt(o, QStringLiteral("modified_regi_id"));
    n.before_modified = requiredText(o, QStringLiteral("before_modified"));
    n.after_modified = requiredText(o, QStringLiteral("after_modified"));
    n.driver_phone_number = lenientText(o, QStringLiteral("driver_phone_number"));
    n.pay = lenientText(o, QStringLiteral("pay"));
    n.type = requiredInt(o, QStringLiteral("type"));
    n.is_removed = flagOnlyNumberOne(o, QStringLiteral("is_removed"));
    n.removed_user = intOrZero(o, QStringLiteral("removed_user"));
    n.regi_car_num = lenientText(o, QStringLiteral("regi_car_num"));
    n.regi_d_address = lenientText(o, QStringLiteral("regi_d_address"));
    n.regi_a_address = lenientText(o, QStringLiteral("regi_a_address"));
    n.CompanyName = requiredText(o, QStringLiteral("CompanyName"));
    n.BranchName = requiredText(o, QStringLiteral("BranchName"));
    n.modified_user_name = requiredText(o, QStringLiteral("modified_user_name"));
    n.removed_user_name = lenientText(o, QStringLiteral("removed_user_name"));
    if (const std::optional<QString> removed = optionalText(o, QStringLiteral("removed_date")))
        n.removed_date = isoDateTime(QStringLiteral("removed_date"), *removed);
    n.memo = lenientText(o, QStringLiteral("memo"));
    return n;
}

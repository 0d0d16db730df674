#include "model/NoticeDatum.h"

#include "model/JsonRead.h"

NoticeDatum NoticeDatum::fromJson(const QJsonObject& o) {
    using namespace JsonRead;
    NoticeDatum n;
    n.id = requiredInt(o, QStringLiteral("id"));
    n.notice_title = requiredText(o, QStringLiteral("notice_title"));
    n.notice_content = requiredText(o, QStringLiteral("notice_content"));
    n.notice_writer = requiredInt(o, QStringLiteral("notice_writer"));
    n.notice_created_date_time = requiredText(o, QStringLiteral("notice_created_date_time"));
    n.user_name = requiredText(o, QStringLiteral("user_name"));
    n.post_type = intOrZero(o, QStringLiteral("post_type"));
    n.isRead = intFromTextForm(o, QStringLiteral("isRead"));
    return n;
}

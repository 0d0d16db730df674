/*
 * Answers the notice operations of the fake server from the notices kept in a shared DemoData. The
 * handlers hold that object by reference, so it must outlive the server's use of them. An added,
 * edited or deleted notice is therefore what the next listing works from.
 */
#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonObject>

namespace {
FakeReply success(bool ok) {
    return FakeReply::json(QJsonDocument(QJsonObject{{"success", ok}}));
}

// The pointer leads into data.notices itself, so an edit through it changes the stored notice.
// Adding or removing notices can invalidate it; use it at once. An unknown id gives null.
DemoNotice* noticeById(DemoData& data, int id) {
    for (DemoNotice& n : data.notices)
        if (n.id == id)
            return &n;
    return nullptr;
}
} // namespace

void addNoticeRoutes(FakeServer& server, DemoData& data) {
    server.setHandler("/notice/getNotice", [&data](const RecordedRequest& r) {
        // The listing takes its parameters from a JSON body, whereas the other handlers read form
        // values. A missing userId reads as 0 and a missing isOffice as false.
        const QJsonObject query = r.json().object();
        return FakeReply::json(QJsonDocument(
            data.noticesFor(query.value("userId").toInt(), query.value("isOffice").toBool())));
    });

    server.setHandler("/notice/addNotice", [&data](const RecordedRequest& r) {
        const DemoUser* writer = data.userById(r.formValue("writer").toInt());
        // An unknown writer and one outside the office get the same answer, and nothing is stored.
        if (!writer || !writer->isOffice())
            return success(false);
        // The values are matched to DemoNotice's fields by position, so their order must follow
        // its declaration.
        data.notices << DemoNotice{
            data.nextNoticeId(), r.formValue("noticeTitle"),      r.formValue("noticeContent"),
            writer->id(),        QDateTime::currentDateTimeUtc(), r.formValue("type").toInt()};
        return success(true);
    });

    server.setHandler("/notice/markAsRead", [&data](const RecordedRequest& r) {
        data.readMarks.insert({r.formValue("userId").toInt(), r.formValue("postId").toInt()});
        return FakeReply::text("OK");
    });

    server.setHandler("/notice/deleteNotice", [&data](const RecordedRequest& r) {
        const int id = r.formValue("id").toInt();
        // The size beforehand is what shows whether a notice went: an id that matches nothing
        // leaves it equal and answers false.
        const qsizetype before = data.notices.size();
        data.notices.removeIf([id](const DemoNotice& n) { return n.id == id; });
        return success(data.notices.size() < before);
    });

    // This operation answers a bare JSON boolean.
    server.setHandler("/notice/noticeEdit", [&data](const RecordedRequest& r) {
        DemoNotice* n = noticeById(data, r.formValue("id").toInt());
        if (!n)
            return FakeReply::json(QByteArray("false"));
        // Only the title and content change; the id, writer, time and type stay as they were.
        n->title = r.formValue("noticeTitle");
        n->content = r.formValue("noticeContent");
        return FakeReply::json(QByteArray("true"));
    });
}

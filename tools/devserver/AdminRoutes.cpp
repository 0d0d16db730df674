/*
 * Answers requests that delete orders and that read and save the delay of each level, working on
 * the DemoData it is given. Each handler that changes something checks the whole request first, so
 * a refused one leaves the data as it was. The handlers hold the data by reference, so it must
 * outlive them.
 */
#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
FakeReply deletion(bool done, const QString& message = {}, int status = 200) {
    // The outcome is told by status; message is added only when there is one, so a plain success
    // is {"status":"success"}.
    QJsonObject body{{"status", done ? "success" : "fail"}};
    if (!message.isEmpty())
        body.insert("message", message);
    return FakeReply::json(QJsonDocument(body), status);
}

bool isWholeJsonNumber(const QJsonValue& v) {
    // toInteger() falls back to 0 for a fraction: 1.5 is compared with 0 and refused, while 2.0
    // passes as 2.
    return v.isDouble() && v.toDouble() == double(v.toInteger());
}
} // namespace

void addAdminRoutes(FakeServer& server, DemoData& data) {
    // Orders go for good: from every list, the desk's included.
    server.setHandler("/order/deleteRegiInfo", [&data](const RecordedRequest& r) {
        if (r.method != "DELETE")
            return deletion(false, "DELETE 요청이 필요합니다.", 405);
        if (!r.header("Content-Type").startsWith("application/json") || !r.json().isObject())
            return deletion(false, "JSON 본문이 필요합니다.", 400);
        const QJsonValue ids = r.json().object().value("regi_ids");
        if (!ids.isArray() || ids.toArray().isEmpty())
            return deletion(false, "삭제할 접수번호가 없습니다.", 400);
        // Gathered in full before anything is deleted: [3, "4"] is refused at its second entry,
        // and order 3 stays too.
        QList<int> regiIds;
        for (const QJsonValue& id : ids.toArray()) {
            if (!isWholeJsonNumber(id))
                return deletion(false, "접수번호가 올바르지 않습니다.", 400);
            regiIds << id.toInt();
        }
        data.deleteOrders(regiIds);
        return deletion(true);
    });

    server.setHandler("/users/getLevelDelayTime", [&data](const RecordedRequest&) {
        QJsonArray rows;
        for (const DemoDelay& d : std::as_const(data.delays))
            rows.append(QJsonObject{{"id", d.id}, {"level", d.level}, {"delay", d.minutes}});
        return FakeReply::json(QJsonDocument(rows));
    });

    // Every row of the table at once; nothing is kept when one row is wrong.
    server.setHandler("/users/saveLevelDelayTimes", [&data](const RecordedRequest& r) {
        const auto refusal = [](const QString& message) {
            return FakeReply::json(
                QJsonDocument(QJsonObject{{"success", false}, {"message", message}}), 400);
        };
        if (!r.header("Content-Type").startsWith("application/json") || !r.json().isArray())
            return refusal("JSON 배열이 필요합니다.");
        // Levels not sent keep their minutes, and if an id comes twice the later row wins.
        QList<DemoDelay> saved = data.delays;
        for (const QJsonValue& v : r.json().array()) {
            const QJsonObject row = v.toObject();
            // An element that is no object reads as an empty one here, so its missing id refuses
            // it.
            if (!isWholeJsonNumber(row.value("id")) || !isWholeJsonNumber(row.value("delay")) ||
                row.value("delay").toInt() < 0)
                return refusal("딜레이 시간이 올바르지 않습니다.");
            const int id = row.value("id").toInt();
            auto it = std::find_if(saved.begin(), saved.end(),
                                   [id](const DemoDelay& d) { return d.id == id; });
            if (it == saved.end())
                return refusal("없는 레벨입니다.");
            it->minutes = row.value("delay").toInt();
        }
        data.delays = saved;
        return FakeReply::json(QJsonDocument(QJsonObject{{"success", true}}));
    });
}

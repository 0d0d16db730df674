/*
 * Serves the order operations: adding, editing, several lists and the extra fields, all over the
 * orders in one shared DemoData. The two writing handlers follow the same path: check the body,
 * change the stored data, then tell the desk. The lists pass through orderList, which strips the
 * extra fields; getAdditionalInfo hands those out separately. That last request can also alter the
 * order it reads.
 */
#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {
// The order lists carry an order without the values of the company's extra fields, which have
// an operation of their own.
FakeReply orderList(const QList<QJsonObject>& orders) {
    QJsonArray rows;
    // The loop variable is a copy on purpose: removing the fields here must not take them out of
    // the stored order.
    for (QJsonObject o : orders) {
        for (int k = 1; k <= 6; ++k)
            o.remove(QStringLiteral("additional_info_%1").arg(k));
        rows.append(o);
    }
    return json({{"success", true}, {"infoData", rows}});
}

constexpr int kRecentOrders = 30;
// The values getCurrentList accepts as its type. "unknown" is one of them; a type outside this
// list is refused with 400.
const QStringList kRecentTypes = {"carNum", "customer", "driver", "unknown"};
} // namespace

void addOrderRoutes(FakeServer& server, DemoData& data) {
    server.setHandler("/order/addInfoForDesktop", [&data](const RecordedRequest& r) {
        // Matching only the start of the header lets "application/json; charset=utf-8" through. A
        // body that is a JSON array is refused as well as one that does not parse.
        if (!r.header("Content-Type").startsWith("application/json") || !r.json().isObject())
            return refusal("JSON 본문이 필요합니다.", 400);
        const QJsonObject body = r.json().object();
        const QString problem = data.orderProblem(body);
        if (!problem.isEmpty())
            return refusal(problem, 400);
        const QJsonObject order = data.addOrder(body, QDateTime::currentDateTime());
        // Comes after addOrder because the message is built from the stored order it returns.
        // my_id must be a JSON string: a bare number turns into an empty string and then 0.
        data.tellDeskOfNewOrder(order, body.value("my_id").toString().toInt());
        return json({{"success", true}, {"regi_id", order.value("regi_id")}});
    });

    // A desk edit: refused with the order as it now stands when someone changed it since the
    // desk loaded it, unless the sender saves over that change.
    server.setHandler("/order/updateInfoForDesktop", [&data](const RecordedRequest& r) {
        if (!r.header("Content-Type").startsWith("application/json") || !r.json().isObject())
            return refusal("JSON 본문이 필요합니다.", 400);
        const QJsonObject body = r.json().object();
        const QString problem = data.updateProblem(body);
        if (!problem.isEmpty())
            return refusal(problem, 400);
        // A reference to the stored order, so applyUpdate below changes it in place.
        QJsonObject& order = *data.orderById(body.value("regi_id").toString().toInt());
        // Only the string "1" forces a save; a JSON true or the number 1 becomes an empty string
        // here and counts as not forced.
        const bool forced = body.value("isForced").toString() == QStringLiteral("1");
        if (!forced && DemoData::changedSince(order, body.value("last_modified_time").toString()))
            return json({{"success", false}, {"infoData", data.changedInfo(order)}});
        // Must be copied before applyUpdate, since order refers to the stored object and would
        // otherwise show the new values on both sides of the comparison.
        const QJsonObject before = order;
        data.applyUpdate(order, body, QDateTime::currentDateTime());
        data.tellDeskOfChange(before, order, body.value("myId").toString().toInt());
        return json({{"success", true}});
    });

    // Newest first.
    server.setHandler("/order/getCurrentList", [&data](const RecordedRequest& r) {
        const QString type = r.formValue("type");
        if (!kRecentTypes.contains(type))
            return refusal("알 수 없는 조회 구분입니다.", 400);
        QList<QJsonObject> found;
        // Walking backwards gives newest first as long as new orders are put at the end. The limit
        // counts matching orders, not orders looked at, so older matches still fill the list up to
        // 30.
        for (auto it = data.orders.crbegin(); it != data.orders.crend(); ++it)
            if (found.size() < kRecentOrders &&
                DemoData::orderConcerns(*it, r.formValue("userId"), r.formValue("userNumber"),
                                        type))
                found << *it;
        return orderList(found);
    });

    // The dispatch desk's list: the orders of a period in the status levels asked for.
    server.setHandler("/order/getInfoForDesktop", [&data](const RecordedRequest& r) {
        const QString dateFormat = QStringLiteral("yyyy-MM-dd");
        // Keeps the date part only, so "2024-05-01 13:00" reads as 2024-05-01.
        const QDate from = QDate::fromString(r.formValue("startDate").left(10), dateFormat);
        const QDate to = QDate::fromString(r.formValue("endDate").left(10), dateFormat);
        // An object of flags by level. Text that does not parse gives an empty object, and the
        // answer is then a successful but empty list.
        const QJsonObject levels =
            QJsonDocument::fromJson(r.formValue("regiLevels").toUtf8()).object();
        if (!from.isValid() || !to.isValid())
            return refusal("조회 기간이 올바르지 않습니다.", 400);
        QList<QJsonObject> found;
        for (const QJsonObject& o : data.orders) {
            const QDate day = QDate::fromString(o.value("regi_date").toString(), dateFormat);
            const QString level = QStringLiteral("regi_level_") + o.value("regi_level").toString();
            // Both ends of the period count. An order at level "2" is listed only if
            // "regi_level_2" is a JSON true. A regi_date that does not parse falls before every
            // valid start and is left out.
            if (day >= from && day <= to && levels.value(level).toBool())
                found << o;
        }
        return orderList(found);
    });

    server.setHandler("/order/getRegiInfoFromNotification", [&data](const RecordedRequest& r) {
        const QJsonObject* order = data.orderById(r.formValue("regi_id").toInt());
        // An unknown id is answered with an empty list, not with a refusal.
        return orderList(order ? QList<QJsonObject>{*order} : QList<QJsonObject>());
    });

    server.setHandler("/order/getAdditionalInfo", [&data](const RecordedRequest& r) {
        const DemoCompany* company = data.companyById(r.formValue("companyId").toInt());
        QJsonObject* order = data.orderById(r.formValue("regiId").toInt());
        if (!company || !order)
            return refusal("추가 정보가 없습니다.", 404);
        // The desk asks for these when it opens an order: the moment a colleague may change it.
        data.changeUnderTheUser(*order, QDateTime::currentDateTime());
        // Filled after the possible change above, so the values sent are the ones now stored.
        QJsonObject names, values;
        for (int k = 1; k <= 6; ++k) {
            // The two key patterns differ: for k = 1 the name goes under "additional_info1_name"
            // and the value under "additional_info_1". The company's names count from 0, hence k -
            // 1, and a name it lacks comes out empty.
            names.insert(QStringLiteral("additional_info%1_name").arg(k),
                         company->additionalNames.value(k - 1));
            const QString key = QStringLiteral("additional_info_%1").arg(k);
            values.insert(key, order->value(key).toString());
        }
        return json({{"success", true}, {"names", names}, {"datas", values}});
    });
}

#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
FakeReply json(const QJsonObject& o, int status = 200) {
    return FakeReply::json(QJsonDocument(o), status);
}

FakeReply refusal(const QString& message, int status = 200) {
    return json({{"success", false}, {"message", message}}, status);
}

DemoAddress area(const RecordedRequest& r, const QString& side) {
    DemoAddress a;
    a.upper = r.formValue(side + "_upperAddrName");
    a.middle = r.formValue(side + "_middleAddrName");
    a.lower = r.formValue(side + "_lowerAddrName");
    a.detail = r.formValue(side + "_detailAddrName");
    return a;
}

QJsonValue textOrNull(const QString& s) {
    return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

FakeReply regionalList(const QList<DemoRegionalFare>& fares) {
    QJsonArray rows;
    for (const DemoRegionalFare& f : fares)
        rows.append(QJsonObject{{"id", f.id},
                                {"start_upperAddrName", f.startUpper},
                                {"start_middleAddrName", textOrNull(f.startMiddle)},
                                {"start_lowerAddrName", QJsonValue::Null},
                                {"start_detailAddrName", QJsonValue::Null},
                                {"end_upperAddrName", f.endUpper},
                                {"end_middleAddrName", textOrNull(f.endMiddle)},
                                {"end_lowerAddrName", QJsonValue::Null},
                                {"end_detailAddrName", QJsonValue::Null},
                                {"price", QString::number(f.price)}});
    return json({{"success", true}, {"infoData", rows}});
}

FakeReply regionalPrice(const QList<DemoRegionalFare>& fares, const RecordedRequest& r) {
    const DemoAddress from = area(r, "start");
    const DemoAddress to = area(r, "end");
    if (from.upper.isEmpty() || to.upper.isEmpty())
        return refusal("출발지와 도착지의 시/도가 필요합니다.", 400);
    const std::optional<int> price = DemoData::regionalFare(fares, from, to);
    if (!price)
        return refusal("등록된 지역 요금이 없습니다.");
    return json({{"success", true}, {"data", QJsonObject{{"price", QString::number(*price)}}}});
}

const QStringList kFareKinds = {"delivery", "designated", "carrier", "chauffeur"};
} // namespace

void addFareRoutes(FakeServer& server, DemoData& data) {
    // The fare of a distance, from the branch's own table when it has one.
    server.setHandler("/price/getPriceInfo", [&data](const RecordedRequest& r) {
        const QString type = r.formValue("type");
        bool numeric = false;
        const int km = r.formValue("distance").toInt(&numeric);
        if (!numeric || km < 0)
            return refusal("거리가 올바르지 않습니다.", 400);
        if (!kFareKinds.contains(type))
            return refusal("알 수 없는 요금 종류입니다.", 400);
        const std::optional<int> price =
            data.distanceFare(type, r.formValue("branchId").toInt(), km);
        if (!price)
            return refusal("요금표가 없습니다.");
        return json({{"success", true}, {"price", QString::number(*price)}});
    });

    server.setHandler("/price/regionalPay", [&data](const RecordedRequest& r) {
        return regionalPrice(data.regionalFares, r);
    });
    server.setHandler("/price/regionalPayForDriver", [&data](const RecordedRequest& r) {
        return regionalPrice(data.regionalDriverFares, r);
    });
    server.setHandler("/price/getRegionalPay",
                      [&data](const RecordedRequest&) { return regionalList(data.regionalFares); });
    server.setHandler("/price/getRegionalPayForDriver", [&data](const RecordedRequest&) {
        return regionalList(data.regionalDriverFares);
    });
}

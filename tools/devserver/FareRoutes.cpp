#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
DemoAddress area(const RecordedRequest& r, const QString& side) {
    DemoAddress a;
    a.upper = r.formValue(side + "_upperAddrName");
    a.middle = r.formValue(side + "_middleAddrName");
    a.lower = r.formValue(side + "_lowerAddrName");
    a.detail = r.formValue(side + "_detailAddrName");
    return a;
}

FakeReply regionalList(const QList<DemoRegionalFare>& fares) {
    QJsonArray rows;
    for (const DemoRegionalFare& f : fares)
        rows.append(QJsonObject{{"id", f.id},
                                {"start_upperAddrName", f.startUpper},
                                {"start_middleAddrName", textOrNull(f.startMiddle)},
                                {"start_lowerAddrName", textOrNull(f.startLower)},
                                {"start_detailAddrName", textOrNull(f.startDetail)},
                                {"end_upperAddrName", f.endUpper},
                                {"end_middleAddrName", textOrNull(f.endMiddle)},
                                {"end_lowerAddrName", textOrNull(f.endLower)},
                                {"end_detailAddrName", textOrNull(f.endDetail)},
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

bool isDigits(const QString& s) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(s).hasMatch();
}

// The new prices of a regional fare list: a JSON array of {id, price}; every id must be listed
// and every price digits, or nothing changes.
FakeReply updateRegional(QList<DemoRegionalFare>& fares, const RecordedRequest& r) {
    const QJsonDocument doc = r.json();
    if (!doc.isArray())
        return refusal("요금 목록이 아닙니다.", 400);
    QList<DemoRegionalFare> updated = fares;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        const int id = o.value("id").toInt(-1);
        const QString price = o.value("price").toString();
        auto fare = std::find_if(updated.begin(), updated.end(),
                                 [id](const DemoRegionalFare& f) { return f.id == id; });
        if (fare == updated.end())
            return refusal(QStringLiteral("없는 요금입니다: %1").arg(id));
        if (!isDigits(price))
            return refusal(QStringLiteral("요금이 숫자가 아닙니다: %1").arg(price));
        fare->price = price.toInt();
    }
    fares = updated;
    return json({{"success", true}});
}

FakeReply addRegional(DemoData& data, QList<DemoRegionalFare>& fares, const RecordedRequest& r) {
    const DemoAddress from = area(r, "start");
    const DemoAddress to = area(r, "end");
    const QString price = r.formValue("price");
    if (from.upper.isEmpty() || to.upper.isEmpty())
        return refusal("출발지와 도착지의 시/도가 필요합니다.");
    if (!isDigits(price))
        return refusal("요금이 숫자가 아닙니다.");
    for (const DemoRegionalFare& f : fares)
        if (f.startUpper == from.upper && f.startMiddle == from.middle &&
            f.startLower == from.lower && f.startDetail == from.detail && f.endUpper == to.upper &&
            f.endMiddle == to.middle && f.endLower == to.lower && f.endDetail == to.detail)
            return refusal("이미 등록된 구간입니다.");
    fares << DemoRegionalFare{data.nextRegionalFareId(),
                              from.upper,
                              from.middle,
                              from.lower,
                              from.detail,
                              to.upper,
                              to.middle,
                              to.lower,
                              to.detail,
                              price.toInt()};
    return json({{"success", true}});
}

// The kinds of the distance tables by the key a save names them with.
const QHash<QString, QString> kTableKinds = {{"deliveryList", "delivery"},
                                             {"designatedDriverList", "designated"},
                                             {"chauffeurList", "chauffeur"},
                                             {"carrierDeliveryList", "carrier"}};

QJsonValue branchOf(int branchId, bool own) {
    return own && branchId != 0 ? QJsonValue(branchId) : QJsonValue(QJsonValue::Null);
}

QJsonArray distanceRows(const DemoData& data, const QString& kind, int branchId, bool range) {
    const QHash<int, QList<DemoDistanceFare>> tables = data.distanceFares.value(kind);
    const bool own = tables.contains(branchId);
    QJsonArray rows;
    for (const DemoDistanceFare& f : tables.value(own ? branchId : 0)) {
        QJsonObject o{{"id", f.id},
                      {"price", QString::number(f.price)},
                      {"branch_id", branchOf(branchId, own)}};
        if (range) {
            o.insert("start_km", f.fromKm);
            o.insert("end_km", f.toKm);
        } else {
            o.insert("distance", f.toKm);
        }
        rows.append(o);
    }
    return rows;
}

QJsonArray timeRows(const DemoData& data, int branchId) {
    const bool own = data.timeFares.contains(branchId);
    QJsonArray rows;
    for (const DemoTimeFare& f : data.timeFares.value(own ? branchId : 0))
        rows.append(QJsonObject{{"id", f.id},
                                {"baseTime", f.baseTime},
                                {"before9", QString::number(f.before9)},
                                {"after9", QString::number(f.after9)},
                                {"branch_id", branchOf(branchId, own)}});
    return rows;
}

// Stores one table sent by the fare page as the branch's own (branch 0: the base fares). A table
// that was still the base one gets rows of its own, with new ids.
FakeReply storeTable(DemoData& data, const RecordedRequest& r) {
    const QJsonObject body = r.json().object();
    const QString type = body.value("type").toString();
    bool numeric = false;
    const int branchId = body.value("branch_id").toString().toInt(&numeric);
    if (!numeric || (branchId != 0 && !data.branchById(branchId)))
        return refusal("없는 지점입니다.");
    const bool renumber = body.value("isNew").toString() == "1" && branchId != 0;
    const QJsonArray rows = body.value("data").toArray();
    if (rows.isEmpty())
        return refusal("저장할 요금이 없습니다.");
    if (type == "chauffeurTimeList") {
        QList<DemoTimeFare> table;
        for (const QJsonValue& v : rows) {
            const QJsonObject o = v.toObject();
            table << DemoTimeFare{renumber ? data.nextFareRowId++ : o.value("id").toInt(),
                                  o.value("baseTime").toInt(), o.value("before9").toInt(),
                                  o.value("after9").toInt()};
        }
        data.timeFares[branchId] = table;
        return json({{"success", true}});
    }
    const QString kind = kTableKinds.value(type);
    if (kind.isEmpty())
        return refusal("알 수 없는 요금표입니다.");
    const bool range = type == "chauffeurList" || type == "carrierDeliveryList";
    QList<DemoDistanceFare> table;
    int from = 0;
    for (const QJsonValue& v : rows) {
        const QJsonObject o = v.toObject();
        const QString price = o.value("price").toString();
        if (!isDigits(price))
            return refusal(QStringLiteral("요금이 숫자가 아닙니다: %1").arg(price));
        DemoDistanceFare f{renumber ? data.nextFareRowId++ : o.value("id").toInt(), from, 0,
                           price.toInt()};
        if (range) {
            f.fromKm = o.value("startKm").toInt();
            f.toKm = o.value("endKm").toInt();
            if (f.fromKm > f.toKm)
                return refusal("시작키로수가 끝키로수보다 큽니다.");
        } else {
            f.toKm = o.value("distance").toInt();
        }
        from = f.toKm + 1;
        table << f;
    }
    data.distanceFares[kind][branchId] = table;
    return json({{"success", true}});
}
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
    server.setHandler("/price/updateRegionalPay", [&data](const RecordedRequest& r) {
        return updateRegional(data.regionalFares, r);
    });
    server.setHandler("/price/updateRegionalPayForDriver", [&data](const RecordedRequest& r) {
        return updateRegional(data.regionalDriverFares, r);
    });
    server.setHandler("/price/addRegionalPay", [&data](const RecordedRequest& r) {
        return addRegional(data, data.regionalFares, r);
    });
    server.setHandler("/price/addRegionalPayForDriver", [&data](const RecordedRequest& r) {
        return addRegional(data, data.regionalDriverFares, r);
    });

    // The five distance fare tables of a branch: its own where it has them, else the base ones.
    server.setHandler("/price/getPriceList", [&data](const RecordedRequest& r) {
        bool numeric = false;
        const int branchId = r.formValue("branch_id").toInt(&numeric);
        if (!numeric || (branchId != 0 && !data.branchById(branchId)))
            return refusal("없는 지점입니다.");
        const QJsonObject tables{
            {"delivery", distanceRows(data, "delivery", branchId, false)},
            {"chauffeur", distanceRows(data, "chauffeur", branchId, true)},
            {"chauffeurTime", timeRows(data, branchId)},
            {"designated_driver", distanceRows(data, "designated", branchId, false)},
            {"carrier_delivery", distanceRows(data, "carrier", branchId, true)}};
        return json({{"success", true}, {"infoData", tables}});
    });
    server.setHandler("/price/priceListUpdate",
                      [&data](const RecordedRequest& r) { return storeTable(data, r); });
}

#include "model/FareRows.h"

#include "model/JsonRead.h"
#include "platform/OrderedJson.h"

namespace {
OrderedJson branchIdJson(const std::optional<int>& branchId) {
    return branchId ? OrderedJson(*branchId) : OrderedJson();
}

std::optional<int> readBranchId(const QJsonObject& o) {
    return JsonRead::optionalInt(o, QStringLiteral("branch_id"));
}

template <typename Row> Row readDistanceRow(const QJsonObject& o) {
    Row r;
    r.id = JsonRead::requiredInt(o, QStringLiteral("id"));
    r.distance = JsonRead::requiredInt(o, QStringLiteral("distance"));
    r.price = JsonRead::requiredText(o, QStringLiteral("price"));
    r.branch_id = readBranchId(o);
    return r;
}

template <typename Row> OrderedJson writeDistanceRow(const Row& r) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("id"), r.id);
    o.insert(QStringLiteral("distance"), r.distance);
    o.insert(QStringLiteral("price"), r.price);
    o.insert(QStringLiteral("branch_id"), branchIdJson(r.branch_id));
    return o;
}

template <typename Row> Row readRangeRow(const QJsonObject& o) {
    Row r;
    r.id = JsonRead::requiredInt(o, QStringLiteral("id"));
    r.startKm = JsonRead::requiredInt(o, QStringLiteral("start_km"));
    r.endKm = JsonRead::requiredInt(o, QStringLiteral("end_km"));
    r.price = JsonRead::requiredText(o, QStringLiteral("price"));
    r.branch_id = readBranchId(o);
    return r;
}

template <typename Row> OrderedJson writeRangeRow(const Row& r) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("id"), r.id);
    o.insert(QStringLiteral("startKm"), r.startKm);
    o.insert(QStringLiteral("endKm"), r.endKm);
    o.insert(QStringLiteral("price"), r.price);
    o.insert(QStringLiteral("branch_id"), branchIdJson(r.branch_id));
    return o;
}
} // namespace

Delivery Delivery::fromJson(const QJsonObject& o) {
    return readDistanceRow<Delivery>(o);
}

OrderedJson Delivery::toJson() const {
    return writeDistanceRow(*this);
}

DesignatedDriver DesignatedDriver::fromJson(const QJsonObject& o) {
    return readDistanceRow<DesignatedDriver>(o);
}

OrderedJson DesignatedDriver::toJson() const {
    return writeDistanceRow(*this);
}

Chauffeur Chauffeur::fromJson(const QJsonObject& o) {
    return readRangeRow<Chauffeur>(o);
}

OrderedJson Chauffeur::toJson() const {
    return writeRangeRow(*this);
}

CarrierDelivery CarrierDelivery::fromJson(const QJsonObject& o) {
    return readRangeRow<CarrierDelivery>(o);
}

OrderedJson CarrierDelivery::toJson() const {
    return writeRangeRow(*this);
}

ChauffeurTime ChauffeurTime::fromJson(const QJsonObject& o) {
    ChauffeurTime r;
    r.id = JsonRead::requiredInt(o, QStringLiteral("id"));
    r.baseTime = JsonRead::intFromTextForm(o, QStringLiteral("baseTime"));
    r.before9 = JsonRead::intFromTextForm(o, QStringLiteral("before9"));
    r.after9 = JsonRead::intFromTextForm(o, QStringLiteral("after9"));
    r.branch_id = readBranchId(o);
    return r;
}

OrderedJson ChauffeurTime::toJson() const {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("baseTime"), baseTime);
    o.insert(QStringLiteral("before9"), before9);
    o.insert(QStringLiteral("after9"), after9);
    o.insert(QStringLiteral("branch_id"), branchIdJson(branch_id));
    return o;
}

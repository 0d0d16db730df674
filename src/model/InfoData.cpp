/*
 * Reads the fare tables reply in two layers: the envelope's table passes infoData on as one
 * record, and that record's table reads the five lists, with the row types bringing their own
 * rules. A bad row or an absent table throws before anything is returned, so a caller gets all
 * five tables or none.
 */
#include "model/InfoData.h"

#include "model/RecordFields.h"

namespace {

using namespace RecordFields;

// "delivery[3].price" rather than "[3].price": an error names its table.
constexpr std::array kInfoDataFields{
    readOnlyNamingInner<&InfoData::delivery, listOf<Delivery, false>>("delivery"),
    readOnlyNamingInner<&InfoData::chauffeur, listOf<Chauffeur, false>>("chauffeur"),
    readOnlyNamingInner<&InfoData::chauffeurTime, listOf<ChauffeurTime, false>>("chauffeurTime"),
    readOnlyNamingInner<&InfoData::designated_driver, listOf<DesignatedDriver, false>>(
        "designated_driver"),
    readOnlyNamingInner<&InfoData::carrier_delivery, listOf<CarrierDelivery, false>>(
        "carrier_delivery"),
};

constexpr std::array kResponseModelFields{
    readOnly<&ResponseModel::success, ReadRule::requiredBool>("success"),
    readOnly<&ResponseModel::infoData, record<InfoData>>("infoData"),
};
} // namespace

InfoData InfoData::fromJson(const QJsonObject& o) {
    InfoData d;
    RecordFields::read(d, kInfoDataFields, o);
    return d;
}

InfoData InfoData::read(JsonReader::Nested& object) {
    InfoData d;
    RecordFields::read(d, kInfoDataFields, object);
    return d;
}

// success is stored, not acted on: a reply that says false is read by the same rules, and the
// caller must look at the flag.
ResponseModel ResponseModel::fromJson(const QJsonObject& o) {
    ResponseModel r;
    RecordFields::read(r, kResponseModelFields, o);
    return r;
}

ResponseModel ResponseModel::read(JsonReader::Nested& object) {
    ResponseModel r;
    RecordFields::read(r, kResponseModelFields, object);
    return r;
}

/*
 * Converts the reply envelope to and from JSON through one field table, which both readers and the
 * writer share, so that keys and rules cannot drift apart between them.
 */
#include "customers/model/GetInfoForCustomer.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// A member missing from this table is neither read nor written. The rows and the labels are
// records with field tables of their own, so their keys are changed there.
constexpr std::array kGetInfoForCustomerFields{
    field<&GetInfoForCustomer::success, ReadRule::requiredBool>("success"),
    field<&GetInfoForCustomer::infoData, listOf<InfoListForCustomer, false>>("infoData"),
    field<&GetInfoForCustomer::namesData, recordOrEmpty<NamesData>>("namesData"),
};

} // namespace

GetInfoForCustomer GetInfoForCustomer::fromJson(const QJsonObject& o) {
    GetInfoForCustomer g;
    RecordFields::read(g, kGetInfoForCustomerFields, o);
    return g;
}

GetInfoForCustomer GetInfoForCustomer::read(JsonReader::Nested& object) {
    GetInfoForCustomer g;
    RecordFields::read(g, kGetInfoForCustomerFields, object);
    return g;
}

OrderedJson GetInfoForCustomer::toJson() const {
    return RecordFields::write(*this, kGetInfoForCustomerFields);
}

GetInfoForCustomer getInfoForCustomerFromJson(const QByteArray& body) {
    return RecordFields::fromText<GetInfoForCustomer>(body);
}

#include "customers/model/GetInfoForCustomer.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

constexpr std::array kFields{
    field<&GetInfoForCustomer::success, ReadRule::requiredBool>("success"),
    field<&GetInfoForCustomer::infoData, listOf<InfoListForCustomer, false>>("infoData"),
    field<&GetInfoForCustomer::namesData, recordOrEmpty<NamesData>>("namesData"),
};

} // namespace

GetInfoForCustomer GetInfoForCustomer::fromJson(const QJsonObject& o) {
    GetInfoForCustomer g;
    RecordFields::read(g, kFields, o);
    return g;
}

GetInfoForCustomer GetInfoForCustomer::read(JsonReader::Nested& object) {
    GetInfoForCustomer g;
    RecordFields::read(g, kFields, object);
    return g;
}

OrderedJson GetInfoForCustomer::toJson() const {
    return RecordFields::write(*this, kFields);
}

GetInfoForCustomer getInfoForCustomerFromJson(const QByteArray& body) {
    return RecordFields::fromText<GetInfoForCustomer>(body);
}

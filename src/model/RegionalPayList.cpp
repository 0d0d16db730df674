/*
 * Describes a regional fare and its envelope as constant field tables and reads both through them,
 * from a Qt JSON object or from a nested reader. Both routes share one table and therefore the
 * same rules. Fares are also written through their table, which skips entries that have no writer.
 */
#include "model/RegionalPayList.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// Only `field` entries carry a writer, so turning a `readOnly` into a `field` adds its key to each
// update sent. The optional address parts keep an absent value apart from an empty text.
constexpr std::array kRegionalPayListFields{
    field<&RegionalPayList::id, ReadRule::requiredInt>("id"),
    readOnly<&RegionalPayList::start_upperAddrName, ReadRule::requiredText>("start_upperAddrName"),
    readOnly<&RegionalPayList::start_middleAddrName, ReadRule::optionalText>(
        "start_middleAddrName"),
    readOnly<&RegionalPayList::start_lowerAddrName, ReadRule::optionalText>("start_lowerAddrName"),
    readOnly<&RegionalPayList::start_detailAddrName, ReadRule::optionalText>(
        "start_detailAddrName"),
    readOnly<&RegionalPayList::end_upperAddrName, ReadRule::requiredText>("end_upperAddrName"),
    readOnly<&RegionalPayList::end_middleAddrName, ReadRule::optionalText>("end_middleAddrName"),
    readOnly<&RegionalPayList::end_lowerAddrName, ReadRule::optionalText>("end_lowerAddrName"),
    readOnly<&RegionalPayList::end_detailAddrName, ReadRule::optionalText>("end_detailAddrName"),
    field<&RegionalPayList::price, ReadRule::requiredText>("price"),
};
} // namespace

RegionalPayList RegionalPayList::fromJson(const QJsonObject& o) {
    RegionalPayList r;
    RecordFields::read(r, kRegionalPayListFields, o);
    return r;
}

RegionalPayList RegionalPayList::read(JsonReader::Nested& object) {
    RegionalPayList r;
    RecordFields::read(r, kRegionalPayListFields, object);
    return r;
}

OrderedJson RegionalPayList::toJson() const {
    return RecordFields::write(*this, kRegionalPayListFields);
}

namespace {
// The `false` makes an absent or null list an error, while an empty list is accepted. A bad price
// in the third fare is reported as "[2].price".
constexpr std::array kRegionalPayFields{
    readOnly<&RegionalPay::success, ReadRule::requiredBool>("success"),
    readOnly<&RegionalPay::infoData, listOf<RegionalPayList, false>>("infoData"),
};
} // namespace

RegionalPay RegionalPay::fromJson(const QJsonObject& o) {
    RegionalPay r;
    RecordFields::read(r, kRegionalPayFields, o);
    return r;
}

RegionalPay RegionalPay::read(JsonReader::Nested& object) {
    RegionalPay r;
    RecordFields::read(r, kRegionalPayFields, object);
    return r;
}

/*
 * Builds the JSON bodies for creating and updating an order. Key order matters, so each body is a
 * table of fields joined from shared blocks and single entries, and RecordFields::write goes
 * through that table. The blocks are templates over the record type, which works because AddInfo
 * and UpdateInfo name those members alike. Small converters handle the values that are not written
 * as held. Changing a shared block changes both bodies.
 */
#include "model/OrderBodies.h"

#include "model/RecordFieldWriting.h"

namespace {

using namespace RecordFields;

// The flags travel as the texts "1" and "0", not as JSON booleans.
QString flagText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Only an empty text is replaced; any other text, "0" included, goes out unchanged.
QString zeroIfEmpty(const QString& amount) {
    return amount.isEmpty() ? QStringLiteral("0") : amount;
}

// A list never set is sent as null.
OrderedJson listOrNull(const std::optional<QList<Stopover>>& stopovers) {
    // A list that was set but is empty still goes through stopoverList, so it stays distinct from
    // one never set.
    return stopovers ? stopoverList(*stopovers) : OrderedJson();
}

// The driver's first choice as the texts "true", "false" or "null".
QString choiceText(const std::optional<bool>& choice) {
    // An unset choice becomes the four-letter text "null", not a JSON null as in listOrNull.
    return choice ? QString::fromLatin1(*choice ? "true" : "false") : QStringLiteral("null");
}

// The blocks both bodies send, each in the order the server takes it.
template <typename R>
constexpr std::array kOrderHead{
    writeOnly<&R::regi_date>("regi_date"),
    writeOnly<&R::regi_user_id>("regi_user_id"),
    writeOnly<&R::regi_type>("regi_type"),
};

// regi_return_car_num is kept out of this block because its place differs: creation sends it
// before these fields, update after them.
template <typename R>
constexpr std::array kCarAndReturn{
    writeOnly<&R::regi_car_type>("regi_car_type"),
    writeOnly<&R::regi_car_num>("regi_car_num"),
    writeOnly<&R::regi_reserve_dt>("regi_reserve_dt"),
    writeOnly<&R::regi_is_return, flagText>("regi_is_return"),
    writeOnly<&R::regi_return_id>("regi_return_id"),
};

template <typename R>
constexpr std::array kDeparture{
    writeOnly<&R::regi_d_address>("regi_d_address"),
    writeOnly<&R::regi_d_lat>("regi_d_lat"),
    writeOnly<&R::regi_d_long>("regi_d_long"),
    writeOnly<&R::regi_d_contact>("regi_d_contact"),
};

// regi_a_address is not part of this block, unlike regi_d_address in kDeparture. Creation sends it
// directly before these fields, but update puts the pay and cost fields in between.
template <typename R>
constexpr std::array kArrival{
    writeOnly<&R::regi_a_lat>("regi_a_lat"),
    writeOnly<&R::regi_a_long>("regi_a_long"),
    writeOnly<&R::regi_a_contact>("regi_a_contact"),
};

// Only regi_pay_plus falls back to "0"; an empty regi_pay or regi_pay_for_driver is sent empty.
template <typename R>
constexpr std::array kPay{
    writeOnly<&R::regi_pay_type>("regi_pay_type"),
    writeOnly<&R::regi_pay>("regi_pay"),
    writeOnly<&R::regi_pay_plus, zeroIfEmpty>("regi_pay_plus"),
    writeOnly<&R::regi_pay_for_driver>("regi_pay_for_driver"),
};

template <typename R>
constexpr std::array kLevelAndMemos{
    writeOnly<&R::regi_level>("regi_level"),
    writeOnly<&R::regi_memo_for_office>("regi_memo_for_office"),
    writeOnly<&R::regi_memo_for_customer>("regi_memo_for_customer"),
    writeOnly<&R::regi_memo_for_driver>("regi_memo_for_driver"),
    writeOnly<&R::scheduled_date>("scheduled_date"),
};

// All six texts are sent whatever hasAdditionalInfo or isAdditionalInfoOpen says.
template <typename R>
constexpr std::array kAdditionalInfo{
    writeOnly<&R::additionalInfo1>("additionalInfo1"),
    writeOnly<&R::additionalInfo2>("additionalInfo2"),
    writeOnly<&R::additionalInfo3>("additionalInfo3"),
    writeOnly<&R::additionalInfo4>("additionalInfo4"),
    writeOnly<&R::additionalInfo5>("additionalInfo5"),
    writeOnly<&R::additionalInfo6>("additionalInfo6"),
};

// Separate from kAdditionalInfo because update sends company_id between the two, while creation
// sends them back to back.
template <typename R>
constexpr std::array kReturnTrip{
    writeOnly<&R::returnDistance>("returnDistance"),
    writeOnly<&R::returnPay>("returnPay"),
};

template <typename R>
constexpr std::array kAddressNames{
    writeOnly<&R::start_upperAddrName>("start_upperAddrName"),
    writeOnly<&R::start_middleAddrName>("start_middleAddrName"),
    writeOnly<&R::start_lowerAddrName>("start_lowerAddrName"),
    writeOnly<&R::start_detailAddrName>("start_detailAddrName"),
    writeOnly<&R::end_upperAddrName>("end_upperAddrName"),
    writeOnly<&R::end_middleAddrName>("end_middleAddrName"),
    writeOnly<&R::end_lowerAddrName>("end_lowerAddrName"),
    writeOnly<&R::end_detailAddrName>("end_detailAddrName"),
};

// The order of the arguments is the order of the keys in the body, so a new field has to be placed
// where the server takes it, not simply appended.
constexpr auto kAddInfoFields = join(
    kOrderHead<AddInfo>,
    std::array{writeOnly<&AddInfo::regi_return_car_num>("regi_return_car_num")},
    kCarAndReturn<AddInfo>, kDeparture<AddInfo>,
    std::array{writeOnly<&AddInfo::regi_a_address>("regi_a_address")}, kArrival<AddInfo>,
    std::array{writeOnly<&AddInfo::distance>("distance")}, kPay<AddInfo>,
    std::array{writeOnly<&AddInfo::regi_rent, zeroIfEmpty>("regi_rent"),
               writeOnly<&AddInfo::regi_program>("regi_program")},
    kLevelAndMemos<AddInfo>,
    std::array{writeOnly<&AddInfo::company_id>("company_id"),
               writeOnly<&AddInfo::hasAdditionalInfo, flagText>("hasAdditionalInfo")},
    kAdditionalInfo<AddInfo>, kReturnTrip<AddInfo>,
    std::array{writeOnly<&AddInfo::user_name>("user_name"),
               writeOnly<&AddInfo::user_contact>("user_contact"),
               writeOnly<&AddInfo::branch_id>("branch_id"), writeOnly<&AddInfo::my_id>("my_id")},
    kAddressNames<AddInfo>, std::array{writeOnly<&AddInfo::stopovers, listOrNull>("stopovers")});

// Starts with regi_id, which creation does not send. regi_fuel, regi_misc and regi_rent become "0"
// when empty, as regi_pay_plus does. The stopovers need no listOrNull because UpdateInfo holds a
// plain list, which can be empty but not unset.
constexpr auto kUpdateInfoFields =
    join(std::array{writeOnly<&UpdateInfo::regi_id>("regi_id")}, kOrderHead<UpdateInfo>,
         kCarAndReturn<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::regi_return_car_num>("regi_return_car_num")},
         kDeparture<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::regi_a_address>("regi_a_address")}, kPay<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::regi_fuel, zeroIfEmpty>("regi_fuel"),
                    writeOnly<&UpdateInfo::regi_misc, zeroIfEmpty>("regi_misc"),
                    writeOnly<&UpdateInfo::regi_rent, zeroIfEmpty>("regi_rent")},
         kArrival<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::regi_depart_time>("regi_depart_time"),
                    writeOnly<&UpdateInfo::regi_depart_km>("regi_depart_km"),
                    writeOnly<&UpdateInfo::regi_arrive_time>("regi_arrive_time"),
                    writeOnly<&UpdateInfo::regi_arrive_km>("regi_arrive_km"),
                    writeOnly<&UpdateInfo::distance>("distance"),
                    writeOnly<&UpdateInfo::regi_program>("regi_program")},
         kLevelAndMemos<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::userName>("userName"),
                    writeOnly<&UpdateInfo::userContact>("userContact"),
                    writeOnly<&UpdateInfo::isReturnAtFirst, flagText>("isReturnAtFirst"),
                    writeOnly<&UpdateInfo::isAdditionalInfoOpen, flagText>("isAdditionalInfoOpen")},
         kAdditionalInfo<UpdateInfo>, std::array{writeOnly<&UpdateInfo::company_id>("company_id")},
         kReturnTrip<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::isDriverAtFirst, choiceText>("isDriverAtFirst"),
                    writeOnly<&UpdateInfo::myId>("myId"),
                    writeOnly<&UpdateInfo::last_modified_time>("last_modified_time"),
                    writeOnly<&UpdateInfo::isForced, flagText>("isForced")},
         kAddressNames<UpdateInfo>,
         std::array{writeOnly<&UpdateInfo::user_compnay_level>("user_compnay_level"),
                    writeOnly<&UpdateInfo::stopovers>("stopovers")});

} // namespace

OrderedJson AddInfo::toJson() const {
    return RecordFields::write(*this, kAddInfoFields);
}

OrderedJson UpdateInfo::toJson() const {
    return RecordFields::write(*this, kUpdateInfoFields);
}

// Goes through the same field table as toJson, so the text shows the converted values: an empty
// regi_fuel appears as "regi_fuel: 0" and a true isForced as "isForced: 1".
QString UpdateInfo::toText() const {
    const OrderedJson json = toJson();
    // QJsonObject sorts its keys, so it serves only for looking values up; the loop takes the
    // sending order from json.keys().
    const QJsonObject values = json.toJsonValue().toObject();
    QStringList pairs;
    for (const QString& key : json.keys()) {
        const QJsonValue v = values.value(key);
        // Texts go in without quotes, while other values, such as the stopover list, are written
        // as JSON.
        pairs << key + QStringLiteral(": ") +
                     (v.isString() ? v.toString() : QString::fromUtf8(OrderedJson(v).toJson()));
    }
    return pairs.join(QStringLiteral(", "));
}

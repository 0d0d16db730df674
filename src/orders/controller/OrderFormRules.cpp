/*
 * Works out what an order still lacks before it is sent, turns reservation dates and times into
 * levels and moments, and fills the form from members, calls and past orders. The functions keep
 * no state of their own: they read the AddInfoController they are given or write into it. Both
 * copies of a requester with a payment method go through copyRequester first and set the method
 * afterwards, since copyRequester leaves it alone. Many values are written twice, once into the
 * field that holds the value and once into the box that shows it.
 */
#include "orders/controller/OrderFormRules.h"

#include "controller/InputFormatters.h"
#include "orders/controller/AddInfoController.h"

#include <algorithm>

namespace OrderFormRules {

namespace {

// For the boxes only: the contact fields beside them are set without this formatting, so a change
// here alters what is seen and not what is stored.
QString phoneShown(const QString& phone) {
    return NumberFormatter().format(phone);
}

} // namespace

QStringList missingPlaces(const PricedRoute& route, const QString& serviceType) {
    QStringList items;
    // An address alone does not count as picked: the coordinates and the upper address name must
    // be there too, so text typed over an empty end is still reported.
    const auto unpicked = [](const RouteEnd& end) {
        return end.address().isEmpty() || end.lat().isEmpty() || end.lng().isEmpty() ||
               end.upper().isEmpty();
    };
    if (unpicked(route.departure))
        items << QStringLiteral("출발지 주소 정보");
    if (unpicked(route.arrival))
        items << QStringLiteral("도착지 주소 정보");
    // A stopover typed and not picked has no place to send: it would be left out of the order
    // while the form shows it.
    if (keepsStopovers(serviceType))
        for (const auto& row : route.stopovers.value())
            if (row->typedNotPicked()) {
                // One item stands for all unpicked stopovers, so the loop stops at the first and
                // the warning does not repeat itself.
                items << QStringLiteral("경유지 주소 정보");
                break;
            }
    return items;
}

QStringList missingItems(const AddInfoController& form) {
    QStringList items;
    // A route that could not be measured has no distance to send either; one being measured
    // has the submission wait for it.
    if (!form.route().hasMeasuredDistance() && !form.route().isWorking())
        items << QStringLiteral("거리 정보");
    // The id decides, not the name shown. A caller without a user_id leaves it empty after
    // copyCaller and is therefore still listed here.
    if (form.requesterId().isEmpty())
        items << QStringLiteral("의뢰자 정보");
    items << missingPlaces(form.route(), form.serviceType());
    return items;
}

QString missingItemsText(const QStringList& items) {
    return QStringLiteral("다음 항목을 입력해주세요: ") + items.join(QStringLiteral(", "));
}

QDateTime nextHalfHour(const QDateTime& now) {
    // Counting starts from the full hour, so the minutes only choose the step: 10:10 gives 10:00
    // plus 90 minutes, 11:30, and 10:40 gives 10:00 plus 120, 12:00. From 22:30 on the result is
    // midnight of the next day.
    const QDateTime hourStart(now.date(), QTime(now.time().hour(), 0));
    return hourStart.addSecs(now.time().minute() < 30 ? 90 * 60 : 120 * 60);
}

QString regiLevelFor(const QString& date, const QString& reserveTime, const QDateTime& builtAt) {
    const QString zero = QStringLiteral("0");
    // Tested before anything else: as a time of today, midnight would lie before `builtAt` and
    // come out as "1".
    if (reserveTime == QStringLiteral("00:00"))
        return zero;
    // An unreadable date parses to an invalid QDate, which differs from the day of `builtAt` and
    // so gives "0" as well.
    if (QDate::fromString(date, QStringLiteral("yyyy-MM-dd")) != builtAt.date())
        return zero;
    const QTime time = QTime::fromString(reserveTime, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return zero;
    const QDateTime reserved(builtAt.date(), time, builtAt.timeSpec());
    // The limit itself is outside: built at 10:00, a reservation at 12:59 gives "1" and one at
    // 13:00 gives "0". A time of today that has already passed also gives "1".
    return reserved < builtAt.addSecs(10800) ? QStringLiteral("1") : zero;
}

QDateTime calculateInitialDateTime(const QString& date, const QString& reserveTime,
                                   const QDateTime& now) {
    const QDate day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    const QDateTime dayStart(day, QTime(0, 0));
    // Text without a readable hour becomes 0 and is then treated like an early morning
    // reservation.
    const int h = reserveTime.section(QLatin1Char(':'), 0, 0).toInt();
    // For a day that has not begun, an hour after 11 moves back two hours and drops its minutes:
    // 15:40 gives 13:00.
    if (dayStart > now && h > 11)
        return QDateTime(day, QTime(h - 2, 0));
    // Before 11 on a later day the offer moves to the afternoon before: 09:00 on the 10th, asked
    // on the 8th, gives 14:30 on the 9th.
    if (h < 11 && dayStart > now)
        return QDateTime(day.addDays(-1), QTime(14, 30));
    // Left for hour 11 and for a day already begun, and here the minutes count: 11:30 gives 09:30.
    // An unreadable time is taken as midnight, which lands on the evening before.
    const QTime time = QTime::fromString(reserveTime, QStringLiteral("HH:mm"));
    return QDateTime(day, time.isValid() ? time : QTime(0, 0)).addSecs(-7200);
}

// Spaces around the number are accepted, while empty text, other characters and a number too large
// for an int fail the conversion. With a `max` of 23, " 07 " gives 7 and "24" gives nullopt.
std::optional<int> timePart(const QString& text, int max) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > max)
        return std::nullopt;
    return n;
}

QStringList payTypes() {
    return {QStringLiteral("업체결제"), QStringLiteral("현금결제"), QStringLiteral("카드결제"),
            QStringLiteral("외상결제")};
}

QStringList programs() {
    return {QStringLiteral("드라벨론"), QStringLiteral("칼데온"), QStringLiteral("모르픽"),
            QStringLiteral("티넬로")};
}

// The selector is recognised by its current value alone, so the order of the tests matters: when
// two fields hold the same text, even an empty one, the earlier test decides the menu.
QStringList getMenuItems(const AddInfoController& form, const QString& value) {
    if (value == form.program())
        return programs();
    if (value == form.payType())
        return payTypes();
    if (value == form.serviceType())
        return {QStringLiteral("차량탁송"), QStringLiteral("대리운전"), QStringLiteral("일일기사"),
                QStringLiteral("셀프카")};
    if (value == form.memberType())
        return {QStringLiteral("계약업체"), QStringLiteral("일반계약"), QStringLiteral("일반업체")};
    if (value == form.level())
        return {QStringLiteral("접수대기"), QStringLiteral("접수요청")};
    return {};
}

// Every value other than "0" reads as the second text, an empty one included.
QString levelSelectorText(const QString& level) {
    return level == QStringLiteral("0") ? QStringLiteral("접수대기") : QStringLiteral("접수요청");
}

void copyRequester(AddInfoController& form, const InfoDatum& member, const QString& phone,
                   RequesterPick pick) {
    form.companyName.set(member.CompanyName);
    form.memberType.set(member.BranchType);
    form.branchName.set(member.BranchName);
    form.customerName.set(member.user_name);
    form.requesterContact.set(removeHyphens(phone));
    form.companyId.set(member.CompanyID);
    form.branchId.set(member.BranchID);
    form.requesterId.set(member.user_id);
    form.companyNameController.set(member.CompanyName);
    form.branchNameController.set(member.BranchName);
    form.customerNameController.set(member.user_name);
    // A member pick shows the phone as it was handed in; the other picks show it formatted.
    form.customerContactController.set(pick == RequesterPick::Member ? phone : phoneShown(phone));
    if (pick == RequesterPick::Member && member.one_of_address.isEmpty())
        return;
    // Taken before the fields below change, for the comparison at the end. routeEndSet then runs
    // once, after the whole departure is written, and not at all when the same departure is copied
    // again.
    const QString departureBefore = form.route().departure.pointText() + form.departAddress();
    form.departAddress.set(member.one_of_address);
    form.departLat.set(member.one_of_lat);
    form.departLong.set(member.one_of_long);
    form.startUpperAddrName.set(member.upperAddrName);
    form.startMiddleAddrName.set(member.middleAddrName);
    form.startLowerAddrName.set(member.lowerAddrName);
    form.startDetailAddrName.set(member.detailAddrName);
    // The box shows the departure the order is sent with, never another address of the member.
    form.departAddressBox.set(member.one_of_address);
    // The departure moved like any other: the route's distance and fare follow it.
    if (form.route().departure.pointText() + form.departAddress() != departureBefore)
        form.routeEndSet();
}

void copyOfficeMemberAsRequester(AddInfoController& form, const InfoDatum& member,
                                 const QString& phone, RequesterPick pick) {
    copyRequester(form, member, phone, pick);
    // Without this line the payment method chosen before would stay.
    form.payType.set(QStringLiteral("현금결제"));
}

void copyCaller(AddInfoController& form, const CombinedInfo& call) {
    const InfoDatum& member = call.infoDatum;
    copyRequester(form, member, call.callData.SRC, RequesterPick::Call);
    form.payType.set(member.BranchType == QStringLiteral("일반업체") ? QStringLiteral("현금결제")
                                                                     : QStringLiteral("업체결제"));
    // Has to follow the copy above, which wrote the call's own BranchType into the member type.
    if (member.user_id.isEmpty()) {
        form.memberType.set(QStringLiteral("일반업체"));
        form.payType.set(QStringLiteral("현금결제"));
    }
}

bool callAsksForRole(const CombinedInfo& call) {
    return call.infoDatum.CompanyLevel == QStringLiteral("0");
}

void copyDriver(AddInfoController& form, const InfoDatum& member) {
    form.driverName.set(member.user_name);
    form.driverContact.set(member.user_phone_number);
    form.driverNameController.set(member.user_name);
    form.driverContactController.set(phoneShown(member.user_phone_number));
}

// Distance and fares are taken over as the past order has them; unlike copyRequester, this does
// not call routeEndSet. The requester and driver name fields are not touched.
void copyOrder(AddInfoController& form, const GetInfo& o) {
    form.departAddress.set(o.regi_d_address);
    form.departAddressBox.set(o.regi_d_address);
    form.departLat.set(o.regi_d_lat);
    form.departLong.set(o.regi_d_long);
    form.departContact.set(o.regi_d_contact);
    form.departContactBox.set(phoneShown(o.regi_d_contact));
    form.arriveAddress.set(o.regi_a_address);
    form.arriveAddressBox.set(o.regi_a_address);
    form.arriveLat.set(o.regi_a_lat);
    form.arriveLong.set(o.regi_a_long);
    form.arriveContact.set(o.regi_a_contact);
    form.arriveContactBox.set(phoneShown(o.regi_a_contact));
    form.distance.set(o.distance);
    form.pay.set(o.regi_pay);
    form.payForDriver.set(o.regi_pay_for_driver);
    form.driverPayController.set(StringNumberFormatter().format(o.regi_pay_for_driver));
    form.payType.set(o.regi_pay_type);
    form.carType.set(o.regi_car_type);
    form.carTypeController.set(o.regi_car_type);
    form.carNum.set(o.regi_car_num);
    form.carNumController.set(o.regi_car_num);
    form.serviceType.set(o.regi_type);
    form.startUpperAddrName.set(o.start_upperAddrName);
    form.startMiddleAddrName.set(o.start_middleAddrName);
    form.startLowerAddrName.set(o.start_lowerAddrName);
    form.startDetailAddrName.set(o.start_detailAddrName);
    form.endUpperAddrName.set(o.end_upperAddrName);
    form.endMiddleAddrName.set(o.end_middleAddrName);
    form.endLowerAddrName.set(o.end_lowerAddrName);
    form.endDetailAddrName.set(o.end_detailAddrName);
}

// List order decides between several car types; an empty string means that no order had one.
QString carTypeFound(const QList<GetInfo>& orders) {
    for (const GetInfo& o : orders)
        if (!o.regi_car_type.isEmpty())
            return o.regi_car_type;
    return {};
}

} // namespace OrderFormRules

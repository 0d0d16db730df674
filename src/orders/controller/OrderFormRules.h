#pragma once

#include "model/CombinedInfo.h"
#include "model/GetInfo.h"
#include "model/InfoDatum.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class AddInfoController;
class PricedRoute;

// The rules the order entry form applies around AddInfoController: what a submission still
// lacks, the level a typed reservation time gives, the selector menus, the route reorder and the
// copies of a member or a past order into the form. Kept apart from the widgets so that they are
// tested without them.
namespace OrderFormRules {

// The places of a route an order cannot be sent with, as warning items: an end typed and never
// picked (or emptied), a stopover typed and never picked where the service keeps stopovers. The
// entry forms and the edit tabs refuse the same places.
QStringList missingPlaces(const PricedRoute& route, const QString& serviceType);
// The items still missing for a submission, in the order the warning lists them.
QStringList missingItems(const AddInfoController& form);
// The warning text for the missing items.
QString missingItemsText(const QStringList& items);

// "1" when the reservation is today (the day of `builtAt`), not "00:00", and starts less than
// three hours after `builtAt`; else "0".
QString regiLevelFor(const QString& date, const QString& reserveTime, const QDateTime& builtAt);

// The next bookable half hour after `now`: the next half past when the minute is below 30, else
// the full hour two hours on, carried into the next day past 22:30.
QDateTime nextHalfHour(const QDateTime& now);

// The first moment the booking flyout offers for a reservation date and time when nothing is
// booked yet.
QDateTime calculateInitialDateTime(const QString& date, const QString& reserveTime,
                                   const QDateTime& now);

// Whole number text of a box within 0..max, else nullopt.
std::optional<int> timePart(const QString& text, int max);

// The payment methods an order can have, in the order the menus offer them.
QStringList payTypes();
// The processing programs, in the order the program menu offers them.
QStringList programs();
// The menu of a selector showing `value`: the list of the first of program, payment method,
// service type, member type and level whose value equals it; empty when none does.
QStringList getMenuItems(const AddInfoController& form, const QString& value);
// What the level selector shows for a level value.
QString levelSelectorText(const QString& level);

// Where a dropped row ends up: the list reports its old position a and new position b; the row
// lands at b, or b - 1 when a < b (the row left a gap above its new place).
template <typename T> QList<T> reorder(QList<T> list, int a, int b) {
    if (a < 0 || a >= list.size())
        return list;
    T moved = list.takeAt(a);
    int to = a < b ? b - 1 : b;
    to = std::clamp(to, 0, int(list.size()));
    list.insert(to, moved);
    return list;
}

// Where a requester is taken from. The three lookup tabs copy a member slightly differently: a
// call or a driver always replaces the departure (also with an empty one) and shows the member's
// own address in the departure box; a member pick keeps the departure unless the member has one.
enum class RequesterPick { Call, Member, Driver };

// Copies a member into the requester fields, with `phone` as the requester phone. A departure
// that moved has the route measured and priced again, or, left without a point, no distance.
void copyRequester(AddInfoController& form, const InfoDatum& member, const QString& phone,
                   RequesterPick pick);
// An office member (driver or staff) chosen as the requester: copied like any requester, and
// always paying in cash whatever its member type implies.
void copyOfficeMemberAsRequester(AddInfoController& form, const InfoDatum& member,
                                 const QString& phone, RequesterPick pick);
// The copy of a double-tapped call that needs no choice (a customer or an unknown caller): the
// requester with the calling number, then the payment method its member type implies; an unknown
// caller becomes a cash-paying "일반업체" requester.
void copyCaller(AddInfoController& form, const CombinedInfo& call);
// True when a call's member is one of the office's own (driver or staff), whose double tap asks
// whether to fill the driver or the requester.
bool callAsksForRole(const CombinedInfo& call);
// Copies a member into the driver fields.
void copyDriver(AddInfoController& form, const InfoDatum& member);
// Copies a past order's route, fares, car and service type into the form.
void copyOrder(AddInfoController& form, const GetInfo& order);

// The car type the look-up writes: the first non-empty one among the orders found.
QString carTypeFound(const QList<GetInfo>& orders);

} // namespace OrderFormRules

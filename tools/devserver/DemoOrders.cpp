/*
 * Checks an order sent as JSON, turns it into a stored record, decides which records a lookup
 * matches, and fills the register with three sample drives. A body has to pass orderProblem before
 * addOrder takes it, because addOrder dereferences the requester it looks up without testing it.
 * Sample drives skip the check but go through addOrder too, so they get the same record shape and
 * draw on the same running ids as sent orders. Most values stay text from body to record, with
 * flags and some ids turned into numbers.
 */
#include "DemoData.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Every key of a new order; the server reads them all.
const QStringList kOrderKeys = {"regi_date",
                                "regi_user_id",
                                "regi_type",
                                "regi_return_car_num",
                                "regi_car_type",
                                "regi_car_num",
                                "regi_reserve_dt",
                                "regi_is_return",
                                "regi_return_id",
                                "regi_d_address",
                                "regi_d_lat",
                                "regi_d_long",
                                "regi_d_contact",
                                "regi_a_address",
                                "regi_a_lat",
                                "regi_a_long",
                                "regi_a_contact",
                                "distance",
                                "regi_pay_type",
                                "regi_pay",
                                "regi_pay_plus",
                                "regi_pay_for_driver",
                                "regi_rent",
                                "regi_program",
                                "regi_level",
                                "regi_memo_for_office",
                                "regi_memo_for_customer",
                                "regi_memo_for_driver",
                                "scheduled_date",
                                "company_id",
                                "hasAdditionalInfo",
                                "additionalInfo1",
                                "additionalInfo2",
                                "additionalInfo3",
                                "additionalInfo4",
                                "additionalInfo5",
                                "additionalInfo6",
                                "returnDistance",
                                "returnPay",
                                "user_name",
                                "user_contact",
                                "branch_id",
                                "my_id",
                                "start_upperAddrName",
                                "start_middleAddrName",
                                "start_lowerAddrName",
                                "start_detailAddrName",
                                "end_upperAddrName",
                                "end_middleAddrName",
                                "end_lowerAddrName",
                                "end_detailAddrName"};

// Compared as whole strings, so a client has to send exactly these spellings. seedOrders writes
// the first entry of this list and of the next one literally, so a change here has to be made
// there too.
const QStringList kServiceTypes = {"차량탁송", "대리운전", "일일기사", "셀프카"};
const QStringList kPayTypes = {"업체결제", "현금결제", "카드결제", "외상결제"};

// Accepts ASCII digits alone: "15000" passes, while "", "-5", "1,000" and "1.5" fail. The length
// is not limited, so a caller that converts the text has to deal with overflow itself.
bool isWholeNumber(const QString& s) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(s).hasMatch();
}

// Amounts stay text in the record. An amount left blank is stored as "0", so readers find a number
// there.
QString zeroIfEmpty(const QString& amount) {
    return amount.isEmpty() ? QStringLiteral("0") : amount;
}

// A flag sent as "1" or "0" is kept as the number, as the order records read it.
int flag(const QString& sent) {
    // Anything but exactly "1" counts as off, including an empty text, "true" and "01".
    return sent == QStringLiteral("1") ? 1 : 0;
}

// The caller passes a number already reduced by DemoData::digits; the stored side is reduced here,
// so both are compared in the same form. An empty number matches nothing, since otherwise a lookup
// without a number would match each order whose contact is blank. The parameter hides the function
// of the same name, hence the class qualifier.
bool sameNumber(const QJsonValue& stored, const QString& digits) {
    return !digits.isEmpty() && DemoData::digits(stored.toString()) == digits;
}

// Works on its own copy, so the caller's text is unchanged. "12가 3456" becomes "12가3456"; other
// white space such as tabs stays.
QString withoutSpaces(QString s) {
    return s.remove(u' ');
}
} // namespace

// Blank is allowed because addOrder stores it as "0".
bool isSentAmount(const QString& s) {
    return s.isEmpty() || isWholeNumber(s);
}

// Returns the message for the first rule the body breaks, or an empty string when it may be
// stored. The type checks come first, so the later ones can read each listed key as text.
QString DemoData::orderProblem(const QJsonObject& o) {
    // A key has to be present and hold a string, but the string may be empty: "" passes here,
    // while a missing key or the number 5 is refused.
    for (const QString& key : kOrderKeys)
        if (!o.value(key).isString())
            return QStringLiteral("필수 항목이 없습니다: ") + key;
    // A missing key yields an undefined value, which is neither array nor null, so it is refused.
    // An explicit null is accepted and ends up as an empty list in addOrder.
    const QJsonValue stopovers = o.value(QStringLiteral("stopovers"));
    if (!stopovers.isArray() && !stopovers.isNull())
        return QStringLiteral("필수 항목이 없습니다: stopovers");
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    // Impossible dates fail as well as badly formed ones: "2023-02-30" matches the pattern but is
    // no valid date.
    if (!QDate::fromString(text("regi_date"), QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("운행날짜가 올바르지 않습니다.");
    // Text that is no number converts to 0 and is then looked up as id 0. addOrder repeats this
    // lookup and relies on it having succeeded here.
    if (!memberById(text("regi_user_id").toInt()))
        return QStringLiteral("등록되지 않은 의뢰자입니다.");
    if (!memberById(text("my_id").toInt()))
        return QStringLiteral("접수자 정보가 올바르지 않습니다.");
    if (!kServiceTypes.contains(text("regi_type")))
        return QStringLiteral("운행구분이 올바르지 않습니다.");
    if (!kPayTypes.contains(text("regi_pay_type")))
        return QStringLiteral("결제방법이 올바르지 않습니다.");
    if (text("regi_d_address").isEmpty() || text("regi_a_address").isEmpty())
        return QStringLiteral("출발지와 도착지를 입력해 주세요.");
    // A number too large for an int converts to 0, so the second test refuses it together with a
    // real zero.
    if (!isWholeNumber(text("distance")) || text("distance").toInt() <= 0)
        return QStringLiteral("운행거리가 올바르지 않습니다.");
    for (const char* key : {"regi_pay", "regi_pay_plus", "regi_pay_for_driver", "regi_rent"})
        if (!isSentAmount(text(key)))
            return QStringLiteral("금액이 올바르지 않습니다: ") + QLatin1String(key);
    // A new order can arrive only at level "0" or "1". With "1", addOrder also fills the elapsed
    // field.
    if (text("regi_level") != QStringLiteral("0") && text("regi_level") != QStringLiteral("1"))
        return QStringLiteral("접수상태가 올바르지 않습니다.");
    // The schedule is optional, so only a text that is present has to be readable by localMoment,
    // which addOrder uses on it again.
    const QString scheduled = text("scheduled_date");
    if (!scheduled.isEmpty() && !localMoment(scheduled).isValid())
        return QStringLiteral("예약 접수 시각이 올바르지 않습니다.");
    return {};
}

// Appends the record to orders and returns it with its new id. The body must have passed
// orderProblem or, as in seedOrders, be built to the same rules.
QJsonObject DemoData::addOrder(const QJsonObject& o, const QDateTime& posted) {
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    const DemoMember requester = *memberById(text("regi_user_id").toInt());
    // The company named in the body wins; if the lookup finds none, the requester's own is taken.
    // The result is dereferenced below, so each member's company has to exist.
    const DemoCompany* company = companyById(text("company_id").toInt());
    if (!company)
        company = companyById(requester.companyId);
    // The same fallback as for the company, chosen separately, so nothing here ties the branch to
    // the chosen company.
    const DemoBranch* branch = branchById(text("branch_id").toInt());
    if (!branch)
        branch = branchById(requester.branchId);
    // May be null: the order then keeps the name and contact that were sent, but its user_id is
    // empty.
    const DemoMember* driver = memberByPhone(text("user_contact"));
    const QString scheduled = text("scheduled_date");
    // One moment serves as posting time, last change and, for level "1", start of the wait, so
    // these fields agree exactly.
    const QString now = serverTime(posted);

    QJsonArray stops;
    for (const QJsonValue& v : o.value(QStringLiteral("stopovers")).toArray()) {
        QJsonObject s = v.toObject();
        // Insert replaces a value of the same name, so an id sent by the client is overwritten.
        // Other keys of the stopover pass through unchanged.
        s.insert(QStringLiteral("stopover_id"), nextStopoverId++);
        // This is the conversion of a JSON value, which does not parse text: the number 2 stays 2,
        // while a missing value or the string "2" gives 0.
        s.insert(QStringLiteral("order"), s.value(QStringLiteral("order")).toInt());
        stops.append(s);
    }

    const QJsonObject order{
        {"regi_id", nextOrderId++},
        {"regi_name", requester.name},
        {"regi_company", company->name},
        {"regi_company_branch", branch->name},
        {"regi_branch_type", branch->type},
        {"regi_contact", requester.phone},
        {"regi_car_type", text("regi_car_type")},
        {"regi_car_num", text("regi_car_num")},
        {"regi_type", text("regi_type")},
        {"regi_date", text("regi_date")},
        {"regi_is_return", flag(text("regi_is_return"))},
        {"regi_return_id", text("regi_return_id")},
        {"regi_return_car_num", text("regi_return_car_num")},
        {"regi_reserve_dt", text("regi_reserve_dt")},
        {"regi_d_address", text("regi_d_address")},
        {"regi_d_contact", text("regi_d_contact")},
        {"regi_a_address", text("regi_a_address")},
        {"regi_a_contact", text("regi_a_contact")},
        {"regi_depart_time", ""},
        {"regi_depart_km", ""},
        {"regi_arrive_time", ""},
        {"regi_arrive_km", ""},
        {"regi_pay", zeroIfEmpty(text("regi_pay"))},
        {"regi_pay_plus", zeroIfEmpty(text("regi_pay_plus"))},
        {"regi_pay_for_driver", zeroIfEmpty(text("regi_pay_for_driver"))},
        {"regi_pay_type", text("regi_pay_type")},
        {"regi_level", text("regi_level")},
        {"regi_post_date", now},
        {"regi_d_lat", text("regi_d_lat")},
        {"regi_d_long", text("regi_d_long")},
        {"regi_a_lat", text("regi_a_lat")},
        {"regi_a_long", text("regi_a_long")},
        {"distance", text("distance")},
        {"user_id", driver ? QString::number(driver->id) : QString()},
        {"regi_fuel", "0"},
        {"regi_misc", "0"},
        {"regi_rent", zeroIfEmpty(text("regi_rent"))},
        {"scheduled_date", scheduled.isEmpty() ? QString() : serverTime(localMoment(scheduled))},
        {"regi_program", text("regi_program")},
        {"regi_user_id", requester.id},
        {"regi_memo_for_office", text("regi_memo_for_office")},
        {"regi_memo_for_customer", text("regi_memo_for_customer")},
        {"regi_memo_for_driver", text("regi_memo_for_driver")},
        {"user_name", text("user_name")},
        {"user_contact", digits(text("user_contact"))},
        {"company_id", company->id},
        {"branch_id", branch->id},
        {"has_additional_info", flag(text("hasAdditionalInfo"))},
        {"additional_info_1", text("additionalInfo1")},
        {"additional_info_2", text("additionalInfo2")},
        {"additional_info_3", text("additionalInfo3")},
        {"additional_info_4", text("additionalInfo4")},
        {"additional_info_5", text("additionalInfo5")},
        {"additional_info_6", text("additionalInfo6")},
        // A requested order waits from the moment it was registered.
        {"elapsed", text("regi_level") == QStringLiteral("1") ? now : QString()},
        {"last_modified_time", now},
        {"last_modified_user", text("my_id")},
        {"start_upperAddrName", text("start_upperAddrName")},
        {"start_middleAddrName", text("start_middleAddrName")},
        {"start_lowerAddrName", text("start_lowerAddrName")},
        {"start_detailAddrName", text("start_detailAddrName")},
        {"end_upperAddrName", text("end_upperAddrName")},
        {"end_middleAddrName", text("end_middleAddrName")},
        {"end_lowerAddrName", text("end_lowerAddrName")},
        {"end_detailAddrName", text("end_detailAddrName")},
        {"is_claimed", 0},
        {"is_issued_invoice", 0},
        {"is_deposited", 0},
        {"stopovers", stops},
    };
    // New records go to the end; seedOrders counts on this when it changes the last one.
    orders << order;
    return order;
}

// The type selects which fields are compared; an unknown type falls through to the contact numbers
// at the end. An empty id or number never matches by itself.
bool DemoData::orderConcerns(const QJsonObject& order, const QString& userId, const QString& number,
                             const QString& type) {
    if (type == QStringLiteral("carNum")) {
        const QString car = withoutSpaces(number);
        // The return car counts as well as the main one. Without the empty test, a blank search
        // would match each order that has no return car.
        return !car.isEmpty() &&
               (withoutSpaces(order.value(QStringLiteral("regi_car_num")).toString()) == car ||
                withoutSpaces(order.value(QStringLiteral("regi_return_car_num")).toString()) ==
                    car);
    }
    const QString phone = digits(number);
    // The record holds this id as a number, so it is turned into text to compare with the id
    // passed in.
    const QString requester = QString::number(order.value(QStringLiteral("regi_user_id")).toInt());
    const bool byId = !userId.isEmpty() && requester == userId;
    if (type == QStringLiteral("customer"))
        return byId || sameNumber(order.value(QStringLiteral("regi_contact")), phone);
    // A driver also gets the orders he requested himself. His own id is compared as text, since
    // addOrder stores user_id that way, and it is empty on orders without a known driver.
    if (type == QStringLiteral("driver"))
        return byId ||
               (!userId.isEmpty() && order.value(QStringLiteral("user_id")).toString() == userId) ||
               sameNumber(order.value(QStringLiteral("user_contact")), phone);
    // Someone the register does not know: any order that names the number.
    return sameNumber(order.value(QStringLiteral("regi_contact")), phone) ||
           sameNumber(order.value(QStringLiteral("regi_d_contact")), phone) ||
           sameNumber(order.value(QStringLiteral("regi_a_contact")), phone);
}

// Has to run after the members and places are filled: the member ids used below are dereferenced
// untested, and the places are taken by position up to index 9.
void DemoData::seedOrders() {
    // A few drives of the last days, priced as the order form would, so that the recent-orders
    // panel has something to show.
    const QDate today = QDate::currentDate();
    const auto drive = [this, &today](int daysAgo, int requesterId, const QString& car,
                                      const QString& carNum, const DemoPlace& from,
                                      const DemoPlace& to, int driverId) {
        const DemoMember requester = *memberById(requesterId);
        const DemoMember driver = *memberById(driverId);
        const DemoAddress start{from.roadAddress, from.lat,   from.lon, from.upper,
                                from.middle,      from.lower, {}};
        const DemoAddress end{to.roadAddress, to.lat, to.lon, to.upper, to.middle, to.lower, {}};
        // Whole kilometres, rounded to nearest, feed both the distance field and the fare. For the
        // last drive below, about 23.2 km in a straight line times the detour factor 1.3 gives
        // about 30.2 km, stored as 30.
        const int km = int(std::lround(drivingMetres({{from.lat.toDouble(), from.lon.toDouble()},
                                                      {to.lat.toDouble(), to.lon.toDouble()}}) /
                                       1000.0));
        QJsonObject body;
        // Starts with each key blank, so fields not set below still exist as strings. Company and
        // branch stay blank, which leads addOrder to the requester's own.
        for (const QString& key : kOrderKeys)
            body.insert(key, QString());
        const auto set = [&body](const char* key, const QString& value) {
            body.insert(QLatin1String(key), value);
        };
        set("regi_date", today.addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd")));
        set("regi_user_id", QString::number(requester.id));
        set("regi_type", QStringLiteral("차량탁송"));
        set("regi_car_type", car);
        set("regi_car_num", carNum);
        set("regi_reserve_dt", QStringLiteral("10:30"));
        set("regi_is_return", QStringLiteral("0"));
        set("regi_d_address", start.text);
        set("regi_d_lat", start.lat);
        set("regi_d_long", start.lng);
        set("regi_d_contact", requester.phone);
        set("regi_a_address", end.text);
        set("regi_a_lat", end.lat);
        set("regi_a_long", end.lng);
        set("distance", QString::number(km));
        set("regi_pay_type", QStringLiteral("업체결제"));
        set("regi_pay",
            QString::number(
                distanceFare(QStringLiteral("delivery"), requester.branchId, km).value_or(0)));
        set("regi_pay_for_driver",
            QString::number(regionalFare(regionalDriverFares, start, end).value_or(0)));
        set("regi_program", QStringLiteral("드라벨론"));
        set("regi_level", QStringLiteral("0"));
        set("user_name", driver.name);
        set("user_contact", driver.phone);
        set("my_id", QString::number(kColleagueId));
        set("start_upperAddrName", start.upper);
        set("start_middleAddrName", start.middle);
        set("start_lowerAddrName", start.lower);
        set("end_upperAddrName", end.upper);
        set("end_middleAddrName", end.middle);
        set("end_lowerAddrName", end.lower);
        // Registered at 15:20 on the day before the drive: a drive 6 days ago was posted 7 days
        // ago.
        addOrder(body, QDateTime(today.addDays(-daysAgo - 1), QTime(15, 20)));
        // Changes the record addOrder has just appended. The body was sent with level "0", so its
        // elapsed field stays empty.
        orders.last().insert(QStringLiteral("regi_level"), QStringLiteral("4")); // driven
    };
    // The indexes below are row positions in the place table, so reordering its rows changes these
    // routes.
    const QList<DemoPlace> p = places;
    // Oldest drive first, so that ids and posting times rise together.
    drive(6, 3, QStringLiteral("쏘나타"), QStringLiteral("12가3456"), p.at(3), p.at(7), 101);
    drive(3, 4, QStringLiteral("그랜저"), QStringLiteral("34나5678"), p.at(9), p.at(0), 102);
    drive(1, 3, QStringLiteral("쏘나타"), QStringLiteral("12가3456"), p.at(2), p.at(6), 103);
}

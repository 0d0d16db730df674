/*
 * Checks an order update, stores it and tells the desk what a customer changed. updateProblem has
 * to pass before applyUpdate, which trusts the texts to be present and well formed. Each change
 * ends in markChanged, whose time stamp changedSince compares with the one the user loaded, and
 * changeUnderTheUser makes such a conflict happen once. tellDeskOfChange compares the order before
 * and after, so the caller needs a copy from before the update.
 */
#include "DemoData.h"

#include <QRegularExpression>
#include <QTimeZone>

// Orders changed on the desk: saved edits, the check for a change made meanwhile, and the
// colleague who changes an order under the user.

namespace {
// Whole seconds, without a zone: the form in which changedSince compares times, so fractions of a
// second are lost there.
const QString kLocalTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Keys stored as the update sends them.
const QStringList kCopiedKeys = {"regi_date",
                                 "regi_type",
                                 "regi_car_type",
                                 "regi_car_num",
                                 "regi_reserve_dt",
                                 "regi_return_car_num",
                                 "regi_d_address",
                                 "regi_d_lat",
                                 "regi_d_long",
                                 "regi_d_contact",
                                 "regi_a_address",
                                 "regi_a_lat",
                                 "regi_a_long",
                                 "regi_a_contact",
                                 "regi_pay_type",
                                 "regi_pay",
                                 "regi_pay_plus",
                                 "regi_pay_for_driver",
                                 "regi_fuel",
                                 "regi_misc",
                                 "regi_rent",
                                 "regi_depart_time",
                                 "regi_depart_km",
                                 "regi_arrive_time",
                                 "regi_arrive_km",
                                 "distance",
                                 "regi_program",
                                 "regi_level",
                                 "regi_memo_for_office",
                                 "regi_memo_for_customer",
                                 "regi_memo_for_driver"};

// The keys only the office writes.
const QStringList kOfficeKeys = {"regi_memo_for_office", "regi_memo_for_driver", "regi_program"};

// The region names, stored as sent when the update carries them.
const QStringList kRegionKeys = {
    "start_upperAddrName", "start_middleAddrName", "start_lowerAddrName", "start_detailAddrName",
    "end_upperAddrName",   "end_middleAddrName",   "end_lowerAddrName",   "end_detailAddrName"};

// Every key an order update must carry as text: the stored ones and those read otherwise.
const QStringList kUpdateKeys =
    kCopiedKeys + QStringList{"regi_id",        "regi_user_id",   "regi_is_return",
                              "regi_return_id", "scheduled_date", "userName",
                              "userContact",    "myId",           "last_modified_time",
                              "isForced"};

// Compared as exact text, so "01" is no level.
const QStringList kLevels = {"0", "1", "2", "3", "4", "5"};

// Whole kilometres above 0, as an order is sent with.
bool isDistance(const QString& km) {
    // toInt() gives 0 for text that is no whole number or too large, so such input fails the first
    // test.
    return km.toInt() > 0 && isSentAmount(km);
}

// Invalid when the stamp is missing or unreadable; callers test for that.
QDateTime storedTime(const QJsonObject& order) {
    return QDateTime::fromString(order.value(QStringLiteral("last_modified_time")).toString(),
                                 Qt::ISODateWithMs);
}
} // namespace

// Unknown and repeated ids do no harm, and the result is the number of orders removed. Pointers
// from orderById are no longer good afterwards.
int DemoData::deleteOrders(const QList<int>& ids) {
    const QSet<int> gone(ids.cbegin(), ids.cend());
    return int(orders.removeIf([&gone](const QJsonObject& o) {
        return gone.contains(o.value(QStringLiteral("regi_id")).toInt());
    }));
}

// The pointer leads into the list itself, so changes through it are stored at once. It must not be
// kept while orders are added or deleted.
QJsonObject* DemoData::orderById(int id) {
    for (QJsonObject& o : orders)
        if (o.value(QStringLiteral("regi_id")).toInt() == id)
            return &o;
    return nullptr;
}

// Gives the first problem found as a message for the user, or an empty string when the update can
// be applied. Nothing is changed here.
QString DemoData::updateProblem(const QJsonObject& o) {
    for (const QString& key : kUpdateKeys)
        if (!o.value(key).isString())
            return QStringLiteral("필수 항목이 없습니다: ") + key;
    // Reads a missing key as empty text, which is why the loop above first makes sure the required
    // keys are there.
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    // Text that is no number becomes 0 and is then looked up like any other id.
    if (!orderById(text("regi_id").toInt()))
        return QStringLiteral("없는 접수입니다.");
    if (!memberById(text("myId").toInt()))
        return QStringLiteral("수정자 정보가 올바르지 않습니다.");
    // Checks the calendar too: the 30th of February is refused.
    if (!QDate::fromString(text("regi_date"), QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("운행날짜가 올바르지 않습니다.");
    if (!kLevels.contains(text("regi_level")))
        return QStringLiteral("접수상태가 올바르지 않습니다.");
    // A cancellation stands whatever the route: the distance held stays.
    if (!isDistance(text("distance")) && text("regi_level") != QStringLiteral("5"))
        return QStringLiteral("운행거리가 올바르지 않습니다.");
    for (const char* key : {"regi_pay", "regi_pay_plus", "regi_pay_for_driver", "regi_fuel",
                            "regi_misc", "regi_rent"})
        if (!isSentAmount(text(key)))
            return QStringLiteral("금액이 올바르지 않습니다: ") + QLatin1String(key);
    // Empty means that no time is scheduled, which is allowed.
    const QString scheduled = text("scheduled_date");
    if (!scheduled.isEmpty() && !localMoment(scheduled).isValid())
        return QStringLiteral("예약 접수 시각이 올바르지 않습니다.");
    // Stopovers may be missing or null, both of which applyUpdate stores as an empty list. The
    // entries themselves are not checked.
    const QJsonValue stopovers = o.value(QStringLiteral("stopovers"));
    if (!stopovers.isArray() && !stopovers.isNull() && !stopovers.isUndefined())
        return QStringLiteral("경유지 형식이 올바르지 않습니다.");
    return {};
}

// Text ending in Z is read as UTC, other text as the server's local time. The formats are tried
// from the longest down, and each must fit the whole text: "14:30" after the date fails the first
// two and fits the third. Empty or unreadable text gives an invalid time.
QDateTime DemoData::localMoment(const QString& text) {
    // The server's own form, as a list gave it and the customer side hands it back.
    if (text.endsWith(u'Z'))
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), kLocalTime,
                                  QStringLiteral("yyyy-MM-dd HH:mm")}) {
        const QDateTime t = QDateTime::fromString(text, format);
        if (t.isValid())
            return t;
    }
    return {};
}

bool DemoData::changedSince(const QJsonObject& order, const QString& loaded) {
    const QString sent = order.value(QStringLiteral("last_modified_time")).toString();
    if (loaded == sent)
        return false;
    const QDateTime stored = storedTime(order);
    // An unreadable stamp turns into empty text, so any loaded time that is not empty counts as
    // outdated.
    const QString local = stored.isValid() ? stored.toLocalTime().toString(kLocalTime) : QString();
    return local != loaded;
}

// Stamps the order with the user and a time at least one second after the previous stamp.
// changedSince may compare whole seconds, so two changes within one second would otherwise look
// like one: after 10:00:00.400, a change at 10:00:00.900 is stored as 10:00:01.400. A time before
// the previous stamp is moved up in the same way.
void DemoData::markChanged(QJsonObject& order, int userId, const QDateTime& at) {
    const QDateTime previous = storedTime(order);
    QDateTime when = at;
    if (previous.isValid() && when < previous.addSecs(1))
        when = previous.addSecs(1);
    order.insert(QStringLiteral("last_modified_time"), serverTime(when));
    order.insert(QStringLiteral("last_modified_user"), QString::number(userId));
}

void DemoData::applyUpdate(QJsonObject& order, const QJsonObject& body, const QDateTime& at) {
    const auto text = [&body](const char* key) {
        return body.value(QLatin1String(key)).toString();
    };
    // Level and distance are read now, because the copying below overwrites them and both old
    // values are needed later.
    const QString levelBefore = order.value(QStringLiteral("regi_level")).toString();
    const QJsonValue distanceBefore = order.value(QStringLiteral("distance"));
    // A customer company's save carries the office's memos and the program as it cannot know
    // them; the server keeps its own.
    const bool fromCustomer = text("user_compnay_level") == QStringLiteral("1");
    // Region names are optional: where one is missing, the stored name stays.
    for (const QString& key : kCopiedKeys + kRegionKeys)
        if (body.value(key).isString() && !(fromCustomer && kOfficeKeys.contains(key)))
            order.insert(key, body.value(key).toString());
    // The loop above has already stored the distance as sent. After updateProblem just a
    // cancellation gets here without a usable one, and it takes the old value back.
    if (!isDistance(text("distance")))
        order.insert(QStringLiteral("distance"), distanceBefore);
    // These extras count as 0 when left empty. The fare and the driver's pay are not in the list,
    // since empty text there means an order still waiting for its fare.
    for (const char* key : {"regi_pay_plus", "regi_fuel", "regi_misc", "regi_rent"})
        if (text(key).isEmpty())
            order.insert(QLatin1String(key), QStringLiteral("0"));
    // Stored as a number, unlike the text values around it.
    order.insert(QStringLiteral("regi_is_return"),
                 text("regi_is_return") == QStringLiteral("1") ? 1 : 0);
    // Stored in the server's form whichever accepted form was sent, or as empty text when nothing
    // is scheduled.
    const QDateTime scheduled = localMoment(text("scheduled_date"));
    order.insert(QStringLiteral("scheduled_date"),
                 scheduled.isValid() ? serverTime(scheduled) : QString());

    // The driver as typed: a registered driver by phone, else a name without a member.
    const QString driverName = text("userName");
    const QString driverContact = digits(text("userContact"));
    // An empty number is not looked up, so it cannot lead to a member. The name stays as typed
    // even when the phone belongs to a member with another name; sending both empty takes the
    // driver off the order.
    const DemoMember* driver = driverContact.isEmpty() ? nullptr : memberByPhone(driverContact);
    order.insert(QStringLiteral("user_name"), driverName);
    order.insert(QStringLiteral("user_contact"), driverContact);
    order.insert(QStringLiteral("user_id"), driver ? QString::number(driver->id) : QString());

    for (int k = 1; k <= 6; ++k) {
        // Optional fields: a missing one keeps the stored text, an empty one clears it.
        const QJsonValue v = body.value(QStringLiteral("additionalInfo%1").arg(k));
        if (v.isString())
            order.insert(QStringLiteral("additional_info_%1").arg(k), v.toString());
    }

    // The list is built anew in the order sent, so a stopover the update leaves out is gone.
    QJsonArray stops;
    for (const QJsonValue& v : body.value(QStringLiteral("stopovers")).toArray()) {
        QJsonObject stop = v.toObject();
        // The desk sends a stopover added in its route list with the id 0 (or none): it is new.
        const QJsonValue id = stop.value(QStringLiteral("stopover_id"));
        // An id sent as text is not a JSON number either, so that stopover gets a new id too.
        if (!id.isDouble() || id.toInt() <= 0)
            stop.insert(QStringLiteral("stopover_id"), nextStopoverId++);
        stops.append(stop);
    }
    order.insert(QStringLiteral("stopovers"), stops);

    // A request waits from the moment it became one.
    const QString level = order.value(QStringLiteral("regi_level")).toString();
    // Three cases: any level but 1 clears the waiting time, a change to 1 starts it at this
    // moment, and an order that was already at 1 keeps its start, so that saving it again does not
    // reset the wait.
    if (level != QStringLiteral("1"))
        order.insert(QStringLiteral("elapsed"), QString());
    else if (levelBefore != QStringLiteral("1"))
        order.insert(QStringLiteral("elapsed"), serverTime(at));
    markChanged(order, text("myId").toInt(), at);
}

// Works on a copy: the names of the last editor, the company and the branch are looked up for the
// answer and not stored in the order. Each is empty when its entry is no longer registered.
QJsonObject DemoData::changedInfo(const QJsonObject& order) {
    QJsonObject changed = order;
    const DemoMember* who =
        memberById(order.value(QStringLiteral("last_modified_user")).toString().toInt());
    const DemoCompany* company = who ? companyById(who->companyId) : nullptr;
    const DemoBranch* branch = who ? branchById(who->branchId) : nullptr;
    changed.insert(QStringLiteral("last_modified_user_company"),
                   company ? company->name : QString());
    changed.insert(QStringLiteral("last_modified_user_branch"), branch ? branch->name : QString());
    changed.insert(QStringLiteral("last_modified_user_name"), who ? who->name : QString());
    return changed;
}

// Plays a colleague who edits the order while the user has it open, so that the stamp the user
// loaded is out of date at the next save. True means the order was changed.
bool DemoData::changeUnderTheUser(QJsonObject& order, const QDateTime& at) {
    const QString level = order.value(QStringLiteral("regi_level")).toString();
    // Happens once for this object. An order past level 2 is turned away before the flag is set,
    // so the one edit is still to come.
    if (m_colleagueHasEdited || (level != QStringLiteral("0") && level != QStringLiteral("1") &&
                                 level != QStringLiteral("2")))
        return false;
    m_colleagueHasEdited = true;
    // Half an hour earlier: a drive booked for the first half hour of a day moves to the day
    // before. (Counted in UTC, where no day lacks a half hour.)
    const QDate day = QDate::fromString(order.value(QStringLiteral("regi_date")).toString(),
                                        QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(order.value(QStringLiteral("regi_reserve_dt")).toString(),
                                         QStringLiteral("HH:mm"));
    // updateProblem does not check the form of the reserve time, so it may be unreadable. Then
    // date and time stay, but note and stamp are still written.
    if (day.isValid() && time.isValid()) {
        // Date and time move together: 00:10 becomes 23:40 of the day before.
        const QDateTime earlier = QDateTime(day, time, QTimeZone::utc()).addSecs(-30 * 60);
        order.insert(QStringLiteral("regi_date"), earlier.toString(QStringLiteral("yyyy-MM-dd")));
        order.insert(QStringLiteral("regi_reserve_dt"), earlier.toString(QStringLiteral("HH:mm")));
    }
    const QString memo = order.value(QStringLiteral("regi_memo_for_office")).toString();
    const QString note = QStringLiteral("고객 요청으로 30분 당김");
    // Added behind an existing memo, so that the office's own text is not lost.
    order.insert(QStringLiteral("regi_memo_for_office"),
                 memo.isEmpty() ? note : memo + QStringLiteral(" / ") + note);
    markChanged(order, kColleagueId, at);
    return true;
}

// Appends a notification with the order's present values and returns it, so that the caller can
// fill in further fields. The reference must be used before the next notification is appended.
QJsonObject& DemoData::notifyDesk(int type, const QJsonObject& order, int userId,
                                  const QString& before, const QString& after) {
    const DemoMember* who = memberById(userId);
    const auto text = [&order](const char* key) {
        // Goes through QVariant because toString() on a JSON number would give empty text.
        return order.value(QLatin1String(key)).toVariant().toString();
    };
    deskNotifications << QJsonObject{
        {"id", nextNotificationId++},
        {"modified_time", serverTime(QDateTime::currentDateTime())},
        {"modified_user", userId},
        {"modified_regi_id", order.value(QStringLiteral("regi_id")).toInt()},
        {"before_modified", before},
        {"after_modified", after},
        {"driver_phone_number", ""},
        {"pay", text("regi_pay")},
        {"type", type},
        {"is_removed", 0},
        {"removed_user", 0},
        {"regi_car_num", text("regi_car_num")},
        {"regi_d_address", text("regi_d_address")},
        {"regi_a_address", text("regi_a_address")},
        {"CompanyName", text("regi_company")},
        {"BranchName", text("regi_company_branch")},
        {"modified_user_name", who ? who->name : QString()},
        {"memo", ""},
    };
    return deskNotifications.last();
}

namespace {
// True for members of a company at level 1. An unknown member or company counts as no customer, so
// the desk hears nothing of their changes.
bool isCustomer(DemoData& data, int memberId) {
    const DemoMember* m = data.memberById(memberId);
    const DemoCompany* company = m ? data.companyById(m->companyId) : nullptr;
    return company && company->level == 1;
}

// Date and time as one text, so that moving both gives a single notification. Trimming removes the
// space left over when one of them is missing.
QString appointment(const QJsonObject& order) {
    const QString when = order.value(QStringLiteral("regi_date")).toString() + u' ' +
                         order.value(QStringLiteral("regi_reserve_dt")).toString();
    return when.trimmed();
}
} // namespace

void DemoData::tellDeskOfNewOrder(const QJsonObject& order, int senderId) {
    if (!isCustomer(*this, senderId))
        return;
    // A request to assign a driver, through the company's own program, with no driver yet.
    const QString program = order.value(QStringLiteral("regi_program")).toString();
    // The program goes where other notifications have the old value, and the new value stays
    // empty.
    notifyDesk(5, order, senderId, program.isEmpty() ? QStringLiteral("드라벨론") : program,
               QString());
}

// Sends one notification per kind of change: 1 for the appointment, 2 for a cancellation, 3 for
// the start address, 4 for the destination. One save can send up to three of them.
void DemoData::tellDeskOfChange(const QJsonObject& before, const QJsonObject& after, int senderId) {
    if (!isCustomer(*this, senderId))
        return;
    const auto text = [](const QJsonObject& o, const char* key) {
        return o.value(QLatin1String(key)).toString();
    };
    const QString levelBefore = text(before, "regi_level");
    const QString levelAfter = text(after, "regi_level");
    // A cancellation is told alone, even if the same save changed the time or an address. Saving
    // an order that was already cancelled does not tell it again and goes on to the comparisons
    // below.
    if (levelAfter == QStringLiteral("5") && levelBefore != levelAfter) {
        // The customer's memo is added to the notification just made, as notifyDesk leaves that
        // field empty.
        notifyDesk(2, after, senderId, levelBefore, levelAfter)
            .insert(QStringLiteral("memo"), text(after, "regi_memo_for_customer"));
        return;
    }
    if (appointment(before) != appointment(after))
        notifyDesk(1, after, senderId, appointment(before), appointment(after));
    if (text(before, "regi_d_address") != text(after, "regi_d_address"))
        notifyDesk(3, after, senderId, text(before, "regi_d_address"),
                   text(after, "regi_d_address"));
    if (text(before, "regi_a_address") != text(after, "regi_a_address"))
        notifyDesk(4, after, senderId, text(before, "regi_a_address"),
                   text(after, "regi_a_address"));
}

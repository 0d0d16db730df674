#pragma once

#include "controller/PricedRoute.h"
#include "model/GetInfo.h"
#include "model/OrderBodies.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <type_traits>

// The texts of an existing order that an editor holds besides its route, by the order's keys.
// Both order editors keep them here and give them the names their views bind to.
struct OrderEditTexts {
    Rx<QString> regi_id;
    Rx<QString> regi_name;
    Rx<QString> regi_company;
    Rx<QString> regi_company_branch;
    Rx<QString> regi_branch_type;
    Rx<QString> regi_contact;
    Rx<QString> regi_car_type;
    Rx<QString> regi_car_num;
    Rx<QString> regi_type;
    Rx<QString> regi_date;
    Rx<QString> regi_return_id;
    Rx<QString> regi_return_car_num;
    Rx<QString> regi_reserve_dt;
    Rx<QString> regi_depart_time;
    Rx<QString> regi_depart_km;
    Rx<QString> regi_arrive_time;
    Rx<QString> regi_arrive_km;
    Rx<QString> regi_pay_plus;
    Rx<QString> regi_pay_type;
    Rx<QString> regi_level;
    Rx<QString> regi_post_date;
    Rx<QString> user_id; // the assigned driver
    Rx<QString> regi_fuel;
    Rx<QString> regi_misc;
    Rx<QString> regi_rent;
    Rx<QString> scheduled_date;
    Rx<QString> regi_program;
    Rx<QString> regi_user_id; // the requester
    Rx<QString> regi_memo_for_office;
    Rx<QString> regi_memo_for_customer;
    Rx<QString> regi_memo_for_driver;
    Rx<QString> user_name;
    Rx<QString> user_contact;
    Rx<QString> company_id;
    Rx<QString> branch_id;
    Rx<QString> last_modified_time;
};

// Every text field of an order that an editor loads from a list record and sends back in the
// update body, said once: where it lives in the record, in the editor (its texts or its route)
// and in the body, and which editor loads and sends it. The ends' phones, places and distances
// go into the body with writeRoute; the table only loads them.
namespace OrderEditFields {

// The editors, as the rows name them.
enum Side : unsigned char { Office = 1, Customer = 2, Both = Office | Customer };

enum class Form : unsigned char {
    Text,  // as it stands
    Phone, // held hyphenated where the editor says so; sent without hyphens
    Time,  // an empty time is held as "00:00"
};

// Where a field lives in the editor: one accessor for reading and writing alike.
struct Place {
    template <typename F>
    constexpr Place(F f) : edit(f), view(f) {} // NOLINT: rows are written as lambdas
    Rx<QString>& (*edit)(OrderEditTexts&, PricedRoute&);
    const Rx<QString>& (*view)(const OrderEditTexts&, const PricedRoute&);
};

template <Rx<QString> OrderEditTexts::*M> constexpr Place text() {
    return Place([](auto& texts, auto&) -> auto& { return texts.*M; });
}
template <Rx<QString> PricedRoute::*M> constexpr Place route() {
    return Place([](auto&, auto& r) -> auto& { return r.*M; });
}
template <Rx<QString> RouteEnd::*M> constexpr Place departure() {
    return Place([](auto&, auto& r) -> auto& { return r.departure.*M; });
}
template <Rx<QString> RouteEnd::*M> constexpr Place arrival() {
    return Place([](auto&, auto& r) -> auto& { return r.arrival.*M; });
}

inline QString textOf(const QString& t) {
    return t;
}
inline QString textOf(int n) {
    return QString::number(n);
}
inline QString textOf(const std::optional<QString>& t) {
    return t.value_or(QString());
}

template <typename Record> struct Row {
    Place place;
    QString (*read)(const Record&); // none: this record does not hold the field
    QString UpdateInfo::*body;      // none: not sent in the update body, or sent by writeRoute
    unsigned char loadedBy;
    unsigned char sentBy;
    Form form = Form::Text;
};

// A reader of one kind of record only; other records hold no such field.
template <typename Record, typename F> constexpr QString (*onlyIn(F f))(const Record&) {
    if constexpr (std::is_invocable_v<F, const Record&>)
        return f;
    else
        return nullptr;
}

template <typename Record> const auto& rows() {
    using R = const Record&;
    using U = UpdateInfo;
    using T = OrderEditTexts;
    static const auto table = std::to_array<Row<Record>>({
        // clang-format off
        {text<&T::regi_id>(), [](R r) { return textOf(r.regi_id); }, &U::regi_id, Both, Both},
        {text<&T::regi_name>(), [](R r) { return r.regi_name; }, nullptr, Both, Both},
        {text<&T::regi_company>(), [](R r) { return r.regi_company; }, nullptr, Both, Both},
        {text<&T::regi_company_branch>(), [](R r) { return r.regi_company_branch; }, nullptr, Both, Both},
        {text<&T::regi_branch_type>(), [](R r) { return r.regi_branch_type; }, nullptr, Both, Both},
        {text<&T::regi_contact>(), [](R r) { return r.regi_contact; }, nullptr, Both, Both, Form::Phone},
        {text<&T::regi_car_type>(), [](R r) { return r.regi_car_type; }, &U::regi_car_type, Both, Both},
        {text<&T::regi_car_num>(), [](R r) { return r.regi_car_num; }, &U::regi_car_num, Both, Both},
        {text<&T::regi_type>(), [](R r) { return r.regi_type; }, &U::regi_type, Both, Both},
        {text<&T::regi_date>(), [](R r) { return r.regi_date; }, &U::regi_date, Both, Both},
        {text<&T::regi_return_id>(), [](R r) { return r.regi_return_id; }, &U::regi_return_id, Both, Both},
        {text<&T::regi_return_car_num>(), [](R r) { return r.regi_return_car_num; }, &U::regi_return_car_num, Both, Both},
        {text<&T::regi_reserve_dt>(), [](R r) { return r.regi_reserve_dt; }, &U::regi_reserve_dt, Both, Both},
        {departure<&RouteEnd::address>(), [](R r) { return r.regi_d_address; }, nullptr, Both, Both},
        {departure<&RouteEnd::contact>(), [](R r) { return r.regi_d_contact; }, nullptr, Both, Both, Form::Phone},
        {arrival<&RouteEnd::address>(), [](R r) { return r.regi_a_address; }, nullptr, Both, Both},
        {arrival<&RouteEnd::contact>(), [](R r) { return r.regi_a_contact; }, nullptr, Both, Both, Form::Phone},
        {text<&T::regi_depart_time>(), [](R r) { return r.regi_depart_time; }, &U::regi_depart_time, Both, Both, Form::Time},
        {text<&T::regi_depart_km>(), [](R r) { return r.regi_depart_km; }, &U::regi_depart_km, Both, Both},
        {text<&T::regi_arrive_time>(), [](R r) { return r.regi_arrive_time; }, &U::regi_arrive_time, Both, Both, Form::Time},
        {text<&T::regi_arrive_km>(), [](R r) { return r.regi_arrive_km; }, &U::regi_arrive_km, Both, Both},
        {route<&PricedRoute::pay>(), [](R r) { return r.regi_pay; }, &U::regi_pay, Both, Both},
        {text<&T::regi_pay_plus>(), [](R r) { return r.regi_pay_plus; }, &U::regi_pay_plus, Both, Both},
        {route<&PricedRoute::payForDriver>(), [](R r) { return r.regi_pay_for_driver; }, &U::regi_pay_for_driver, Both, Both},
        {text<&T::regi_pay_type>(), [](R r) { return r.regi_pay_type; }, &U::regi_pay_type, Both, Both},
        {text<&T::regi_level>(), [](R r) { return r.regi_level; }, &U::regi_level, Both, Both},
        {text<&T::regi_post_date>(), [](R r) { return r.regi_post_date; }, nullptr, Both, Both},
        {departure<&RouteEnd::lat>(), [](R r) { return r.regi_d_lat; }, nullptr, Both, Both},
        {departure<&RouteEnd::lng>(), [](R r) { return r.regi_d_long; }, nullptr, Both, Both},
        {arrival<&RouteEnd::lat>(), [](R r) { return r.regi_a_lat; }, nullptr, Both, Both},
        {arrival<&RouteEnd::lng>(), [](R r) { return r.regi_a_long; }, nullptr, Both, Both},
        {route<&PricedRoute::distance>(), [](R r) { return r.distance; }, nullptr, Both, Both},
        {text<&T::user_id>(), [](R r) { return textOf(r.user_id); }, nullptr, Both, Both},
        {text<&T::regi_fuel>(), [](R r) { return r.regi_fuel; }, &U::regi_fuel, Both, Both},
        {text<&T::regi_misc>(), [](R r) { return r.regi_misc; }, &U::regi_misc, Both, Both},
        {text<&T::regi_rent>(), [](R r) { return r.regi_rent; }, &U::regi_rent, Both, Both},
        {text<&T::scheduled_date>(), [](R r) { return textOf(r.scheduled_date); }, &U::scheduled_date, Both, Both},
        {text<&T::regi_program>(), onlyIn<Record>([](const GetInfo& r) { return r.regi_program; }), &U::regi_program, Office, Both},
        {text<&T::regi_user_id>(), [](R r) { return r.regi_user_id; }, &U::regi_user_id, Both, Both},
        {text<&T::regi_memo_for_office>(), onlyIn<Record>([](const GetInfo& r) { return r.regi_memo_for_office; }), &U::regi_memo_for_office, Office, Office},
        {text<&T::regi_memo_for_customer>(), [](R r) { return r.regi_memo_for_customer; }, &U::regi_memo_for_customer, Both, Both},
        {text<&T::regi_memo_for_driver>(), onlyIn<Record>([](const GetInfo& r) { return r.regi_memo_for_driver; }), &U::regi_memo_for_driver, Office, Office},
        {text<&T::user_name>(), [](R r) { return textOf(r.user_name); }, &U::userName, Both, Both},
        {text<&T::user_contact>(), [](R r) { return textOf(r.user_contact); }, &U::userContact, Both, Both, Form::Phone},
        {text<&T::company_id>(), [](R r) { return r.company_id; }, &U::company_id, Both, Both},
        {text<&T::branch_id>(), onlyIn<Record>([](const GetInfo& r) { return r.branch_id; }), nullptr, Office, Office},
        {text<&T::last_modified_time>(), [](R r) { return r.last_modified_time; }, &U::last_modified_time, Both, Both},
        {departure<&RouteEnd::upper>(), [](R r) { return r.start_upperAddrName; }, nullptr, Both, Both},
        {departure<&RouteEnd::middle>(), [](R r) { return r.start_middleAddrName; }, nullptr, Both, Both},
        {departure<&RouteEnd::lower>(), [](R r) { return r.start_lowerAddrName; }, nullptr, Both, Both},
        {departure<&RouteEnd::detail>(), [](R r) { return r.start_detailAddrName; }, nullptr, Both, Both},
        {arrival<&RouteEnd::upper>(), [](R r) { return r.end_upperAddrName; }, nullptr, Both, Both},
        {arrival<&RouteEnd::middle>(), [](R r) { return r.end_middleAddrName; }, nullptr, Both, Both},
        {arrival<&RouteEnd::lower>(), [](R r) { return r.end_lowerAddrName; }, nullptr, Both, Both},
        {arrival<&RouteEnd::detail>(), [](R r) { return r.end_detailAddrName; }, nullptr, Both, Both},
        // clang-format on
    });
    return table;
}

// The texts a follow-up order (a new order made from the edited one) takes over as they stand in
// the editor; its day, time, level, route and fares are its own.
struct FollowUpRow {
    Rx<QString> OrderEditTexts::*text;
    QString AddInfo::*entry;
    unsigned char carriedBy;
    bool amount = false; // sent without its thousands commas
};

inline const auto& followUpRows() {
    using T = OrderEditTexts;
    using A = AddInfo;
    static const auto table = std::to_array<FollowUpRow>({
        // clang-format off
        {&T::regi_user_id, &A::regi_user_id, Both},
        {&T::regi_type, &A::regi_type, Both},
        {&T::regi_return_car_num, &A::regi_return_car_num, Both},
        {&T::regi_car_type, &A::regi_car_type, Both},
        {&T::regi_car_num, &A::regi_car_num, Both},
        {&T::regi_pay_type, &A::regi_pay_type, Both},
        {&T::regi_pay_plus, &A::regi_pay_plus, Office, true},
        {&T::regi_rent, &A::regi_rent, Both, true},
        {&T::regi_memo_for_office, &A::regi_memo_for_office, Office},
        {&T::regi_memo_for_customer, &A::regi_memo_for_customer, Both},
        {&T::regi_memo_for_driver, &A::regi_memo_for_driver, Office},
        {&T::company_id, &A::company_id, Both},
        {&T::branch_id, &A::branch_id, Both},
        // clang-format on
    });
    return table;
}

// When a follow-up order runs, as its flyout set it.
struct FollowUpSchedule {
    QString date;
    QString time;
    QString level;
    QString scheduledDate;
};

// Writes a follow-up order: the texts `side` carries, its schedule, and its own route `way`
// with its fares (without commas), under the company's own program.
void writeFollowUp(AddInfo& entry, const OrderEditTexts& texts, Side side, const PricedRoute& way,
                   const FollowUpSchedule& schedule);

// Why a follow-up order was not made, in Korean, from what the server's answer was; one that
// may have arrived is told in the write's own words (WriteDeclaration::unknownOutcome).
QString followUpFailureText(const Result<bool>& added);

// How an editor holds the phones it loads.
enum class Phones : unsigned char { AsStored, Hyphenated };

QString heldForm(const QString& stored, Form form, Phones phones);
QString sentForm(const QString& held, Form form);

// The text each field took from the server, field by field: a field that still holds it is
// untouched, any other holds what the user changed and has not saved.
using Loaded = QHash<const RxBase*, QString>;

// Loads the rows `side` loads from `record` into the editor's texts and route, and remembers what
// each field took in `loaded`.
template <typename Record>
void load(const Record& record, OrderEditTexts& texts, PricedRoute& route, Side side, Phones phones,
          Loaded& loaded) {
    loaded.clear();
    for (const Row<Record>& row : rows<Record>())
        if ((row.loadedBy & side) && row.read) {
            Rx<QString>& field = row.place.edit(texts, route);
            field.set(heldForm(row.read(record), row.form, phones));
            loaded.insert(&field, field());
        }
}

// What a reload of the loaded order did, field by field.
struct Refreshed {
    QList<const RxBase*> taken;     // untouched fields that took a new server text
    QList<const RxBase*> kept;      // fields the user changed: they keep what was typed
    QList<const RxBase*> overtaken; // of those, the ones the server changed since they were loaded
    bool took(const RxBase& field) const { return taken.contains(&field); }
    bool keeps(const RxBase& field) const { return kept.contains(&field); }
};

// Takes the server's copy `fresh` of the loaded order into every field the user has not changed
// and keeps what the user typed into the others. The order's change stamp moves only while no
// typed field was changed on the server meanwhile: the save of such a field is then refused as
// a change made meanwhile and shows it, instead of overwriting it unseen.
template <typename Record>
Refreshed refresh(const Record& fresh, OrderEditTexts& texts, PricedRoute& route, Side side,
                  Phones phones, Loaded& loaded) {
    Refreshed out;
    Rx<QString>& stamp = texts.last_modified_time;
    QString freshStamp = stamp();
    for (const Row<Record>& row : rows<Record>()) {
        if (!(row.loadedBy & side) || !row.read)
            continue;
        Rx<QString>& field = row.place.edit(texts, route);
        const QString server = heldForm(row.read(fresh), row.form, phones);
        if (&field == &stamp) {
            freshStamp = server;
            continue;
        }
        const QString was = loaded.value(&field);
        if (field() == was) {
            if (server != was) {
                field.set(server);
                out.taken.append(&field);
            }
            loaded.insert(&field, server);
        } else if (field() == server) {
            loaded.insert(&field, server); // typed what the server now holds: nothing unsaved
        } else {
            out.kept.append(&field);
            if (server != was)
                out.overtaken.append(&field);
        }
    }
    if (out.overtaken.isEmpty()) {
        stamp.set(freshStamp);
        loaded.insert(&stamp, freshStamp);
    }
    return out;
}

// Whether `field` holds something else than it took from the server: changed and not saved.
inline bool isUnsaved(const Rx<QString>& field, const Loaded& loaded) {
    const auto it = loaded.constFind(&field);
    return it != loaded.cend() && *it != field();
}

// Writes the rows `side` sends into the update body; the route's own part is writeRoute's.
void write(UpdateInfo& body, const OrderEditTexts& texts, const PricedRoute& route, Side side);

} // namespace OrderEditFields

#pragma once

#include "controller/ActionOutcome.h"
#include "controller/AdditionalFieldSlots.h"
#include "controller/EditedOrderRoute.h"
#include "controller/SaveOutcome.h"
#include "customers/controller/CustomerReserveTime.h"
#include "customers/model/InfoListForCustomer.h"
#include "customers/model/NamesData.h"
#include "orders/controller/OrderEditFields.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct UpdateInfo;
struct UpdateAnswer;
template <typename T> class Result;

// The one order a customer company's user has selected, as an editable copy: loaded from the
// list row (initData), saved (customerUpdateInfo), cancelled with a reason (cancelOrder), and
// the base of a new order that runs its way back on another day (addAdditionalInfo). The route
// with its fares and the six additional fields are the parts every order editor shares.
//
// A save or a cancellation is built from a copy of the fields: the controller's state changes
// only when the server took it, so a failed cancellation leaves level and memo as they were.
// Nothing is sent without a signed-in user, and no save or re-registration without a whole
// distance above 0; a cancellation never depends on the route.
class CustomerUpdateController : public Controller,
                                 public EditedOrderRoute,
                                 public AdditionalFieldSlots,
                                 protected OrderEditTexts {
    Q_OBJECT
public:
    CustomerUpdateController();
    ~CustomerUpdateController() override;

    // --- the order, by its keys (the texts as OrderEditTexts holds them) ---
    using OrderEditTexts::regi_branch_type;
    using OrderEditTexts::regi_car_num;
    using OrderEditTexts::regi_car_type;
    using OrderEditTexts::regi_company;
    using OrderEditTexts::regi_company_branch;
    using OrderEditTexts::regi_contact; // hyphenated
    using OrderEditTexts::regi_date;
    using OrderEditTexts::regi_id;
    using OrderEditTexts::regi_name;
    using OrderEditTexts::regi_type;
    Rx<bool> regi_is_return{false};
    using OrderEditTexts::regi_arrive_km;
    using OrderEditTexts::regi_arrive_time;
    using OrderEditTexts::regi_depart_km;
    using OrderEditTexts::regi_depart_time;
    using OrderEditTexts::regi_reserve_dt;
    using OrderEditTexts::regi_return_car_num;
    using OrderEditTexts::regi_return_id;
    Rx<QString>& regi_pay = pay;
    using OrderEditTexts::regi_pay_plus;
    Rx<QString>& regi_pay_for_driver = payForDriver;
    using OrderEditTexts::company_id;
    using OrderEditTexts::last_modified_time;
    using OrderEditTexts::regi_fuel;
    using OrderEditTexts::regi_level;
    using OrderEditTexts::regi_memo_for_customer;
    using OrderEditTexts::regi_misc;
    using OrderEditTexts::regi_pay_type;
    using OrderEditTexts::regi_post_date;
    using OrderEditTexts::regi_rent;
    using OrderEditTexts::regi_user_id;
    using OrderEditTexts::scheduled_date;
    using OrderEditTexts::user_contact; // hyphenated
    using OrderEditTexts::user_id;      // the assigned driver; "" for none
    using OrderEditTexts::user_name;
    // The branch the order is priced and re-registered for: the order's own when the list gives
    // it, else the signed-in user's.
    Rx<QString>& branchId = branch_id;

    // --- further state ---
    BusyFlag isBusy;                   // a route, save or re-registration is on its way
    Rx<bool> isCompleted{false};       // level "4": the tabs lock their controls
    Rx<bool> wasRoundTrip{false};      // the round trip as loaded
    Rx<bool> hasAdditionalInfo{false}; // the company has additional fields
    Rx<bool> isAdditionalInfoOpen{false};
    Rx<QString> returnPay;
    Rx<QString> returnCarNumBox; // the edit tab's return car number box
    // The re-registration's day, time, level and scheduled request time.
    Rx<QString> additionalDate; // today when created
    Rx<QString> additionalTime{QStringLiteral("00:00")};
    Rx<QString> additionalLevel{QStringLiteral("0")};
    Rx<QString> additionalScheduledDate;

    // The "추가접수" flyout's hour and minute boxes, as typed.
    Rx<QString> additionalHourBox;
    Rx<QString> additionalMinuteBox;

    // The flyout opens at the next half hour from `now` (07:00 at the earliest, tomorrow's past
    // 22:30), its boxes showing it, checked at once against the flyout's day (the half hour's
    // day when the day kept from last time lies before it).
    void startReRegistration(const QDateTime& now);
    // The flyout's boxes checked against `additionalDate` by the customer reserve-time rule of
    // the flyout (hours 7 to 23), which gives the level and the scheduled request time; a
    // rejected time puts the last accepted one back into the boxes, a time too early today the
    // next half hour. Runs when a box is left and when the day changes.
    CustomerReserveTime::Outcome checkReRegistrationTime(const QDateTime& now);
    // A day picked in the flyout's calendar, checked with the boxes as they stand.
    CustomerReserveTime::Outcome pickReRegistrationDay(const QDate& day, const QDateTime& now);
    // The day and time `moment` typed into the flyout and checked.
    CustomerReserveTime::Outcome setReRegistration(const QDateTime& moment, const QDateTime& now);

    // The clock "now" is read from; tests fix it.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const { return m_clock(); }

    // The signed-in user on whose behalf orders are sent, and whose branch prices an order the
    // list gives without one.
    void setSignedInUser(int userId, int companyLevel, int branchId);

    // The company's six labels, as the list controller last fetched them; the next load shows
    // them.
    void setAdditionalLabels(const NamesData& names);
    // Loads an order, replacing everything that described the previous one.
    void initData(const InfoListForCustomer& row);
    // The server's copy of the loaded order, fetched again: every field the user has not changed
    // takes it, the changed ones keep what was typed (OrderEditFields::refresh).
    void refreshData(const InfoListForCustomer& row);
    // The user changed `field` since the order was loaded and has not saved it.
    bool isUnsaved(const Rx<QString>& field) const {
        return OrderEditFields::isUnsaved(field, m_loaded);
    }
    // The fields the edit and fare tabs change, by their labels, as the copy now holds them, and
    // whether the user changed each since the order was loaded and has not saved it.
    struct EditedText {
        QString label;
        QString text;
        bool unsaved = false;
        bool operator==(const EditedText&) const = default;
    };
    QList<EditedText> editedTexts() const;

    // Sends the edited order. Saved, or failed with the reason (a measure on its way is waited
    // for and a route changed since it was measured is measured; nothing sent without a whole
    // distance above 0 for the route; a failure on the way or a refusal that says why, in Korean by
    // the kind of failure), or Conflict when the server declined it (`success` false) without a
    // word (the order changed meanwhile). A round trip is measured back and priced first.
    // What a save sent, as far as the list shows it again, and the server's stamp of the copy it
    // was sent against; filled in as the save goes out.
    struct SentSave {
        QString regiId;
        QStringList fields;
        QString modifiedBefore;
        // Whether `row`, a copy of the order as the list gives it, holds what was sent; and
        // whether it was changed on the server since the copy the save was sent against (a lost
        // answer was then most likely the server's refusal of that change).
        bool heldBy(const InfoListForCustomer& row) const;
        bool changedBy(const InfoListForCustomer& row) const;
    };
    QCoro::Task<SaveOutcome> customerUpdateInfo(std::shared_ptr<SentSave> sending = {});
    // "접수 취소": the order sent with level "5" and "(취소사유: " + reason + ") " before the
    // customer memo. A reason under 2 characters is refused without a request. The controller
    // takes level and memo only when the server took them. Sent whole without a clear answer:
    // told as unknown (`unknown`), not as a failure.
    QCoro::Task<ActionOutcome> cancelOrder(QString reason);
    // Why a cancellation with `reason` is not sent (a reason under 2 characters), if it is not.
    static std::optional<ActionOutcome> refusedReason(const QString& reason);
    // Registers the way back as a new order (the arrival as departure, no stopovers, no driver)
    // on `additionalDate` at `additionalTime`, measured and priced for its own direction on a
    // route of its own: the loaded order keeps its distance and fares. A call while one runs is
    // ignored; a time already past or outside the flyout's hours is refused unsent.
    // What a re-registration sent, as far as the list shows it, filled in as it goes out, and
    // the orders the list showed before it went.
    struct SentReRegistration {
        QString carNum;
        QString day;
        QString time;
        QString departure;
        QString arrival;
        QSet<QString> listedBefore;
        // Whether `row`, as the list gives it, is that way back: an order not listed before it
        // went, of its car, day, time and both ends.
        bool heldBy(const InfoListForCustomer& row) const;
    };
    QCoro::Task<ActionOutcome> addAdditionalInfo(std::shared_ptr<SentReRegistration> sent = {});

    // The route between two points into `target` (`distance` or `returnDistance`), then the
    // fares. False, with nothing changed, when the route cannot be had.
    QCoro::Task<bool> setDistance(QString fromLat, QString fromLng, QString toLat, QString toLng,
                                  Rx<QString>& target);
    // The fares again for the distance as it stands; nothing without a distance.
    QCoro::Task<void> setPay();
    // The round-trip check box: the route is measured again and priced with the new flag.
    void setRoundTrip(bool on);
    // A service type from the edit tab's menu; the fares follow.
    void pickServiceType(const QString& type);
    // The linked return order to jump to: only for an order loaded as a round trip whose return
    // id is a whole number.
    std::optional<int> returnOrderId() const;

    // EditedOrderRoute
    Rx<QString>& serviceTypeField() override { return regi_type; }
    void swapAddresses() override;
    QCoro::Task<bool> pickEndAddress(POI place, bool departure) override;
    QString routeServiceType() const override { return regi_type(); }
    // The direct route, then the fares.
    QCoro::Task<void> getDistance() override;
    // The route through the stopovers; the fares keep their values.
    QCoro::Task<void> getDistanceWithStopover() override;

    // The route list's buttons. Only a route without stopovers is priced again: a place picked
    // in a row is measured through the stopovers, or between the two ends (then priced) when
    // there are none; a reorder likewise; the copy to the arrival measures nothing. The rows have
    // no clear button.
    void routePointPicked() override;
    void reorderRoute(const RouteRows& rows) override;
    void copyDepartureToArrival(const RouteRows& rows) override;
    bool offersAddressClear() const override { return false; }

private:
    static QStringList listedFields(const QString& date, const QString& time, const QString& type,
                                    const QString& carType, const QString& carNum,
                                    const QString& departure, const QString& arrival,
                                    const QString& departureContact, const QString& arrivalContact,
                                    const QString& payType, const QString& memo,
                                    const QString& level);

    struct SignedInUser {
        int userId = 0;
        int companyLevel = 0;
        int branchId = 0;
    };

    UpdateInfo buildUpdateInfo() const;
    // Through the stopovers (not priced) while there are any, else between the ends, priced.
    QCoro::Task<void> measureRouteAsItStands() override;
    // The server's answer; nothing when the controller went away meanwhile.
    QCoro::Task<std::optional<Result<UpdateAnswer>>> send(UpdateInfo info);

    std::optional<SignedInUser> m_user;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    NamesData m_labels;
    OrderEditFields::Loaded m_loaded;
    bool m_loadedRoundTrip = false;
    Texts m_loadedAdditional;
};

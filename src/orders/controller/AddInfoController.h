#pragma once

#include "controller/AdditionalFieldSlots.h"
#include "controller/OrderRoute.h"
#include "controller/PricedRoute.h"
#include "model/OrderBodies.h"
#include "model/StopoverModel.h"
#include "model/User.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class CurrentListController;
struct AddressPickTarget;

// The one new order being entered in a window: every field the order forms show and edit, the
// holders of the form's text boxes, and the operations that reset, prefill, price and submit it.
// The forms bind to the public observables; the controller changes what a box shows only by
// setting its holder.

class AddInfoController : public Controller, public OrderRouteFields, public AdditionalFieldSlots {
    Q_OBJECT
public:
    // The route with its fares (OrderRouteFields) and the six additional fields
    // (AdditionalFieldSlots) are the parts both order controllers share; the members below are
    // the rest of the order and the names this controller gives the route's boxes.
    AddInfoController();

    // Ties the payment method to the member type.
    void onInit() override;

    // ---- Order fields (sent with the order) ----
    Rx<QString> date;        // "yyyy-MM-dd"
    Rx<QString> requesterId; // the requesting member's user id
    Rx<QString> serviceType{QStringLiteral("차량탁송")};
    Rx<QString> carType;
    Rx<QString> carNum;
    Rx<QString> reserveTime{QStringLiteral("00:00")};
    Rx<bool> isRoundTrip{false};
    Rx<QString> returnId;
    Rx<QString> returnCarNum;
    Rx<QString> payType{QStringLiteral("현금결제")};
    Rx<QString> payPlus;
    Rx<QString> rent;
    Rx<QString> program{QStringLiteral("드라벨론")};
    Rx<QString> level{QStringLiteral("0")};
    Rx<QString> memoForOffice;
    Rx<QString> memoForCustomer;
    Rx<QString> memoForDriver;
    Rx<bool> showAdditionalInfo{false};
    Rx<QString> returnPay;
    // No regional fare was found; the form warns and clears it.
    Rx<bool>& noPriceInfo = m_route.noPriceInfo;
    Rx<QString> newCustomerMessage;
    Rx<QString> driverName;
    Rx<QString> driverContact;
    Rx<QString> scheduledDate; // "yyyy-MM-dd HH:mm" or empty

    // ---- Requester (not sent, except through requesterId, companyId and branchId) ----
    Rx<QString> companyName;
    Rx<QString> memberType{QStringLiteral("일반업체")};
    Rx<QString> branchName;
    Rx<QString> companyId;
    Rx<QString> branchId;
    Rx<QString> customerName;
    Rx<QString> requesterContact; // digits only
    Rx<bool> hasAdditionalInfo{false};

    BusyFlag& isDistanceLoading = m_route.isDistanceLoading; // a distance is being measured

    // ---- Text holders of the form's boxes ----
    Rx<QString> companyNameController;
    Rx<QString> branchNameController;
    Rx<QString> customerNameController;
    Rx<QString> customerContactController;
    Rx<QString> driverNameController;
    Rx<QString> driverContactController;
    Rx<QString>& departContactBox = m_route.departure.contactBox;
    Rx<QString>& arriveContactBox = m_route.arrival.contactBox;
    Rx<QString> returnCarNumController;
    Rx<QString> carNumController;
    Rx<QString> carTypeController;
    Rx<QString> reserveHourController;
    Rx<QString> reserveMinuteController;
    Rx<QString> driverPayController;
    Rx<QString> memoForCustomerController;
    Rx<QString> memoForOfficeController;
    Rx<QString> memoForDriverController;
    Rx<QString>& departAddressBox = m_route.departure.box;
    Rx<QString>& arriveAddressBox = m_route.arrival.box;

    // ---- Resets and prefills ----
    void reSet();            // the office form's "리셋"
    void reSetForCustomer(); // the customer forms, before a new prefill
    // Prefill from the signed-in user, then the company's additional-field labels. Does nothing
    // for an office user (company level 0).
    QCoro::Task<void> readyForCustomer(User signedInUser);
    // Starts `readyForCustomer` without waiting for it; for the sign-in's signal.
    void prepareForCustomer(const User& signedInUser);
    // Prefill from the user record of a customer order window's argument. A value of the wrong
    // kind stops the prefill at that field.
    QCoro::Task<void> readyForCustomerNewWindow(QJsonObject userRecord);

    // The next bookable time "HH:mm": the next half past when the minute is below 30, else the
    // full hour two hours on. When that moment falls on the next day, `date` moves to that day.
    QString calculateNextHalfHour();
    // The clock the form reads "now" from; tests fix it.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const { return m_clock(); }

    // The requester company's additional-field labels.
    QCoro::Task<void> checkHasInfo(QString companyId);

    // Looks up the orders of a car number in the recent-orders list and takes the car type the
    // first of them names; a car type the user typed stays when none does (also when the orders
    // could not be loaded, which the recent-orders list shows).
    QCoro::Task<void> lookUpCarType(CurrentListController* orders, QString carNumber);

    // ---- Route ----
    // Exchanges departure and arrival (boxes and phones included), then measures the new
    // direction when a distance was measured before.
    QCoro::Task<void> swapLocations();
    // addStopover, removeStopover and clearAddress (the box, the end it stands for, the distance
    // and the customer fare) are those of OrderRouteFields.
    // How the form lays out the route of the current service type.
    RouteLayout routeLayout() const { return routeLayoutFor(serviceType()); }

    // Distance and fares. None of them throws; a failure leaves what it could not compute.
    QCoro::Task<void> getDistance() override;
    QCoro::Task<void> getDistanceWithStopover() override;
    // The way back of a round trip; true when `returnDistance` was stored.
    QCoro::Task<bool> getReturnDistance(QString fromLat, QString fromLng, QString toLat,
                                        QString toLng);
    QCoro::Task<void> getPay();
    QCoro::Task<void> setPay();

    // ---- Submission ----
    // Sends the order; true when the server accepted it. A call while one runs answers false at
    // once and sends nothing. The order goes with the distance, way back and fares of its route:
    // a measure or pricing on its way is waited for (route().writeStage says so), and the
    // question's "취소" meanwhile (route().withdrawWrite()) sends nothing and leaves `addFailure`
    // empty. When the order was not registered, `addFailure` says why, in Korean.
    QCoro::Task<bool> addInfo(QString myId);
    Rx<QString> addFailure;
    // The last order went whole and got no clear answer: the server may have registered it, and
    // the page shows the list before another press.
    Rx<bool> addMayHaveArrived{false};
    // What the user reads when an order was not registered: that it failed, and why when known;
    // or that it may have been registered and where to look before sending it again.
    QString addFailureText() const;
    // The title over that text: a failure, or that the outcome is unknown.
    QString addFailureTitle() const;
    // An order is on its way, or waits for its route; one withdrawn meanwhile is not.
    bool isAddingInfo() const {
        return m_addingInfo() && m_route.writeStage() != PricedRoute::WriteStage::None;
    }

    // ---- An order whose registration went unanswered ----
    // The last such order is kept, as sent, until a list shows it, an order is registered, or the
    // user sends it again knowingly: a second "접수" of the same form must ask first.
    // Whether the form, sent by `myId` now, would send that order again.
    bool repeatsUnclearOrder(const QString& myId) const;
    // The order in a few words: car number, day and time, departure and arrival.
    QString unclearOrderName() const;
    // What a second "접수" of that order asks first, naming it, and what a list that shows it
    // says.
    QString repeatQuestionText() const;
    QString unclearOrderFoundText() const;
    // A list showed it: the server holds it.
    bool unclearOrderFound() const { return m_unclear && m_unclear->found; }
    // Takes in `orders`, a list the page has just read (any order record with the order fields'
    // names): looks for that order there, and true when it is there now and was not known to be
    // before. An order is taken for it only by every field the list shows of what was sent, and
    // only when it was not listed before the order went out nor registered long before: an older
    // order of the same car, day and route is not this order's outcome. Every list read before
    // an order goes out is noted for that.
    template <typename Order> bool findUnclearOrder(const QList<Order>& orders) {
        bool foundNow = false;
        for (const Order& o : orders) {
            const ListedOrder listed = ListedOrder::of(o);
            if (m_unclear && !m_unclear->found && isUnclearOrder(listed))
                foundNow = m_unclear->found = true;
            m_listedIds.insert(listed.id);
        }
        return foundNow;
    }
    // Reads the orders of the unanswered order's car number into the recent-orders list, and
    // looks for it there; true when found. A failed read leaves it unknown.
    QCoro::Task<bool> lookForUnclearOrder(CurrentListController* orders);
    // ---- What was entered ----
    // The form as it stands is one a window may close on without asking: prefilled, reset or
    // just registered.
    void markUntyped();
    // Something was typed or picked since: closing the window would lose an order not
    // registered.
    bool hasUnregisteredInput() const;

    // Registers the requester as a new member; false with `newCustomerMessage` set otherwise.
    // A second press while the first is on its way sends nothing and answers false with no
    // message.
    QCoro::Task<bool> addNewCustomer();
    // The last registration went whole and got no clear answer: the member may be registered,
    // and `newCustomerMessage` says where to look before registering them again.
    Rx<bool> newCustomerMayHaveArrived{false};
    bool isAddingCustomer() const { return m_addingCustomer(); }

    // OrderRoute
    QString routeServiceType() const override { return serviceType(); }

private:
    // What a list shows of an order, as far as it tells one order from another.
    struct ListedOrder {
        QString id;
        QString carNum, day, time, departure, arrival;
        QString serviceType, carType, payType, memoForCustomer, postDate;
        std::optional<QString> memoForOffice, memoForDriver; // not in every list
        template <typename Order> static ListedOrder of(const Order& o) {
            ListedOrder l;
            if constexpr (std::is_integral_v<decltype(o.regi_id)>)
                l.id = QString::number(o.regi_id);
            else
                l.id = o.regi_id;
            l.carNum = o.regi_car_num;
            l.day = o.regi_date;
            l.time = o.regi_reserve_dt;
            l.departure = o.regi_d_address;
            l.arrival = o.regi_a_address;
            l.serviceType = o.regi_type;
            l.carType = o.regi_car_type;
            l.payType = o.regi_pay_type;
            l.memoForCustomer = o.regi_memo_for_customer;
            l.postDate = o.regi_post_date;
            if constexpr (requires { o.regi_memo_for_office; })
                l.memoForOffice = o.regi_memo_for_office;
            if constexpr (requires { o.regi_memo_for_driver; })
                l.memoForDriver = o.regi_memo_for_driver;
            return l;
        }
    };
    bool isUnclearOrder(const ListedOrder& listed) const;
    struct UnclearOrder {
        AddInfo sent;
        QByteArray body;
        bool found = false;
        // The orders listed before it went out, and when it went.
        QSet<QString> listedBefore;
        QDateTime sentAt;
    };
    QSet<QString> m_listedIds;
    std::optional<UnclearOrder> m_unclear;

    void resetOrder();
    AddInfo buildAddInfo(const QString& myId, QList<Stopover> stopoversToSend) const;
    bool prefillFromUserRecord(const QJsonObject& user);
    // The parts of the prefill that do not depend on the user.
    void prefillBooking();
    void prefillEnds(const QString& branchType);

    // The form's order as it was when last marked untyped.
    QByteArray entered() const;
    QByteArray m_untyped;

    std::function<QDateTime()> m_clock;
    BusyFlag m_addingInfo;
    BusyFlag m_addingCustomer;
};

#pragma once

#include "controller/ActionOutcome.h"
#include "controller/AdditionalFieldSlots.h"
#include "controller/OrderRoute.h"
#include "controller/PricedRoute.h"
#include "controller/WritePath.h"
#include "model/InfoDatum.h"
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
    // The order's one path: one at a time, an unknown outcome remembered by what makes the
    // order this order (orderKey) until a list shows it registered (readOrders), and told then.
    WritePath ordering{WriteId::OrderEntry};
    // What makes an order the same order for a second press: its car, day, time and ends, as a
    // list tells one order from another. A copy that differs in its fares or memos would still
    // register the car twice for that moment.
    QString orderKey() const;
    // Sends the order through `ordering`. A call while one runs is ignored and sends nothing.
    // The order goes with the distance, way back and fares of its route: a measure or pricing
    // on its way is waited for (route().writeStage says so), and the question's "취소"
    // meanwhile (route().withdrawWrite()) ends it at once, ignored, sending nothing. A failure
    // says why, in Korean; an answer lost after the order went whole is told as unknown.
    QCoro::Task<ActionOutcome> addInfo(QString myId);
    // An order is on its way, or waits for its route; one withdrawn meanwhile is not.
    bool isAddingInfo() const {
        return m_addingInfo() && m_route.writeStage() != PricedRoute::WriteStage::None;
    }
    // Takes in `orders`, a list the page has just read (any order record with the order fields'
    // names). An order whose answer was lost is registered when the list shows an order it did
    // not show before that order went, and not registered long before it, with every field the
    // list shows of what was sent. A list without it does not say it was not registered: the
    // list may not cover its day, car or status. Every list read is noted for the next order.
    template <typename Order> void readOrders(const QList<Order>& orders) {
        QList<ListedOrder> listed;
        listed.reserve(orders.size());
        for (const Order& o : orders)
            listed.append(ListedOrder::of(o));
        readListedOrders(listed);
    }
    // Reads the orders of the unknown order's car into the recent-orders list (the host reads
    // that list with readOrders); the last look-up again when it had no car number.
    QCoro::Task<void> lookForUnclearOrder(CurrentListController* orders);
    // ---- What was entered ----
    // The form as it stands is one a window may close on without asking: prefilled, reset or
    // just registered.
    void markUntyped();
    // Something was typed or picked since: closing the window would lose an order not
    // registered.
    bool hasUnregisteredInput() const;

    // The requester as a new member, through `addingMember`: one at a time, an unknown outcome
    // remembered by the branch, name and phone until the member directory read shows the member
    // (readMembers). Registered, the member becomes the requester the order is sent for.
    WritePath addingMember{WriteId::NewMember};
    QString newCustomerKey() const;
    QCoro::Task<ActionOutcome> addNewCustomer();
    bool isAddingCustomer() const { return addingMember.isSending(); }
    // Takes in the member directory as read: a member it lists that was not listed before the
    // registration went, with the name and phone sent, is that registration, held. A directory
    // without them does not say it was not registered. Every directory read is noted.
    void readMembers(const QList<InfoDatum>& members);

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
    void readListedOrders(const QList<ListedOrder>& listed);
    struct SentOrder;
    static bool isSentOrder(const ListedOrder& listed, const SentOrder& sent);
    QCoro::Task<WriteAnswer> sendOrder(AddInfo order);
    QCoro::Task<WriteAnswer> sendNewCustomer();
    // What an order whose answer was lost carried, with the orders listed before it went, when
    // it went and the form as it stood: a list that shows it settles it.
    struct SentOrder {
        AddInfo sent;
        QSet<QString> listedBefore;
        QDateTime sentAt;
        QByteArray entered;
    };
    QSet<QString> m_listedIds;
    // The member a registration whose answer was lost carried, and the members listed before.
    struct SentMember {
        QString name, phone;
        QSet<QString> listedBefore;
    };
    QSet<QString> m_membersListed;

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
};

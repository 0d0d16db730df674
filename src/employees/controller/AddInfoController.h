#pragma once

#include "controller/GetPricing.h"
#include "controller/OrderRoute.h"
#include "model/OrderBodies.h"
#include "model/StopoverModel.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <array>
#include <functional>
#include <memory>

// The one new order being entered in a window: every field the order forms show and edit, the
// holders of the form's text boxes, and the operations that reset, prefill, price and submit it.
// The forms bind to the public observables; the controller changes what a box shows only by
// setting its holder.
class AddInfoController : public Controller, public OrderRoute {
    Q_OBJECT
public:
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
    Rx<QString> departAddress;
    Rx<QString> departLat;
    Rx<QString> departLong;
    Rx<QString> departContact;
    Rx<QString> arriveAddress;
    Rx<QString> arriveLat;
    Rx<QString> arriveLong;
    Rx<QString> arriveContact;
    Rx<QString> distance; // whole kilometres, or "실패"
    Rx<QString> payType{QStringLiteral("현금결제")};
    Rx<QString> pay;
    Rx<QString> payPlus;
    Rx<QString> payForDriver;
    Rx<QString> rent;
    Rx<QString> program{QStringLiteral("드라벨론")};
    Rx<QString> level{QStringLiteral("0")};
    Rx<QString> memoForOffice;
    Rx<QString> memoForCustomer;
    Rx<QString> memoForDriver;
    Rx<int> numberOfAdditionalName{0};
    Rx<bool> showAdditionalInfo{false};
    Rx<QString> additionalName1, additionalName2, additionalName3, additionalName4, additionalName5,
        additionalName6;
    Rx<QString> additionalInfo1, additionalInfo2, additionalInfo3, additionalInfo4, additionalInfo5,
        additionalInfo6;
    Rx<QString> returnDistance;
    Rx<QString> returnPay;
    Rx<bool> noPriceInfo{false}; // no regional fare was found; the form warns and clears it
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

    Rx<QString> startUpperAddrName, startMiddleAddrName, startLowerAddrName, startDetailAddrName;
    Rx<QString> endUpperAddrName, endMiddleAddrName, endLowerAddrName, endDetailAddrName;
    Rx<bool> isDistanceLoading{false};
    RxList<std::shared_ptr<StopoverModel>> stopovers;

    // ---- Text holders of the form's boxes ----
    Rx<QString> companyNameController;
    Rx<QString> branchNameController;
    Rx<QString> customerNameController;
    Rx<QString> customerContactController;
    Rx<QString> driverNameController;
    Rx<QString> driverContactController;
    Rx<QString> departContactBox;
    Rx<QString> arriveContactBox;
    Rx<QString> returnCarNumController;
    Rx<QString> carNumController;
    Rx<QString> carTypeController;
    Rx<QString> reserveHourController;
    Rx<QString> reserveMinuteController;
    Rx<QString> driverPayController;
    Rx<QString> memoForCustomerController;
    Rx<QString> memoForOfficeController;
    Rx<QString> memoForDriverController;
    Rx<QString> additionalInfo1Controller, additionalInfo2Controller, additionalInfo3Controller,
        additionalInfo4Controller, additionalInfo5Controller, additionalInfo6Controller;
    Rx<QString> departAddressBox;
    Rx<QString> arriveAddressBox;

    // The six additional labels, values and value boxes in slot order.
    std::array<Rx<QString>*, 6> additionalNames();
    std::array<Rx<QString>*, 6> additionalInfos();
    std::array<Rx<QString>*, 6> additionalInfoControllers();

    // ---- Resets and prefills ----
    void reSet();            // the office form's "리셋"
    void reSetForCustomer(); // the customer forms, before a new prefill
    // Prefill from the signed-in user in the record's JSON form (the keys of the user record).
    // Does nothing for an empty record (nobody signed in) or an office user (company level 0).
    QCoro::Task<void> readyForCustomer(QJsonObject signedInUser);
    // Prefill from the user record of a customer order window's argument. A value of the wrong
    // kind stops the prefill at that field.
    QCoro::Task<void> readyForCustomerNewWindow(QJsonObject userRecord);

    // The next bookable time "HH:mm": the next half past when the minute is below 30, else the
    // full hour two hours on. When that moment falls on the next day, `date` moves to that day.
    QString calculateNextHalfHour();
    // The clock the form reads "now" from; tests fix it.
    void setClock(std::function<QDateTime()> clock);

    // The requester company's additional-field labels.
    QCoro::Task<void> checkHasInfo(QString companyId);

    // ---- Route ----
    void addStopover();
    void removeStopover(int index);
    QCoro::Task<void> swapLocations();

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
    // once and sends nothing.
    QCoro::Task<bool> addInfo(QString myId);
    bool isAddingInfo() const { return m_addingInfo; }
    // Registers the requester as a new member; false with `newCustomerMessage` set otherwise.
    QCoro::Task<bool> addNewCustomer();

    // OrderRoute
    RoutePoint departurePoint() override;
    RoutePoint arrivalPoint() override;
    RxList<std::shared_ptr<StopoverModel>>& stopoverRows() override { return stopovers; }
    QString routeServiceType() const override { return serviceType(); }

private:
    AddInfo buildAddInfo(const QString& myId, QList<Stopover> stopoversToSend) const;
    bool prefillFromUserRecord(const QJsonObject& user);
    PricingInput pricingInput() const;
    QCoro::Task<void> priceFor(QString distanceText);
    QCoro::Task<void> measure(bool throughStopovers);

    std::function<QDateTime()> m_clock;
    bool m_addingInfo = false;
};

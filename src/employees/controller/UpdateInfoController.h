#pragma once

#include "controller/ActionOutcome.h"
#include "controller/AdditionalFieldSlots.h"
#include "controller/DeBouncer.h"
#include "controller/EditedOrderRoute.h"
#include "controller/OrderRoute.h"
#include "controller/PricedRoute.h"
#include "controller/SaveOutcome.h"
#include "controller/WritePath.h"
#include "model/ChangedInfo.h"
#include "model/GetInfo.h"
#include "model/OrderBodies.h"
#include "model/POI.h"
#include "model/StopoverModel.h"
#include "orders/controller/OrderEditFields.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// The one existing order that the dispatch desk is editing. The desk loads the selected order
// with initData, its tabs bind to the observable fields and box holders below, and the order goes
// back to the server with updateInfo (the server detects concurrent changes) or is used as the
// base of a follow-up order that runs the way back (addInfo).
//
// Fields hold what the boxes store, so phone numbers may carry hyphens: the operations that send
// remove them (and the follow-up order also the commas of its amounts).
class UpdateInfoController : public Controller,
                             public EditedOrderRoute,
                             public AdditionalFieldSlots,
                             protected OrderEditTexts {
    Q_OBJECT
public:
    // The route with its fares (OrderRouteFields) and the six additional fields
    // (AdditionalFieldSlots) are the parts both order controllers share; the members below are
    // the rest of the order and the names this controller gives the route's boxes.
    explicit UpdateInfoController(QObject* parent = nullptr);
    ~UpdateInfoController() override;

    // --- the order (its texts as OrderEditTexts holds them) ---
    Rx<QString>& regiId = regi_id;
    Rx<QString>& regiName = regi_name;
    Rx<QString>& regiCompany = regi_company;
    Rx<QString>& regiCompanyBranch = regi_company_branch;
    Rx<QString>& regiBranchType = regi_branch_type;
    Rx<QString>& regiContact = regi_contact;
    Rx<QString>& carType = regi_car_type;
    Rx<QString>& carNum = regi_car_num;
    Rx<QString>& serviceType = regi_type;
    Rx<QString>& date = regi_date;
    Rx<bool> isRoundTrip{false};
    Rx<QString>& returnId = regi_return_id;
    Rx<QString>& returnCarNum = regi_return_car_num;
    Rx<QString>& reserveTime = regi_reserve_dt;
    Rx<QString>& departTime = regi_depart_time;
    Rx<QString>& departKm = regi_depart_km;
    Rx<QString>& arriveTime = regi_arrive_time;
    Rx<QString>& arriveKm = regi_arrive_km;
    Rx<QString>& payPlus = regi_pay_plus;
    Rx<QString>& payType = regi_pay_type;
    Rx<QString>& level = regi_level;
    Rx<QString>& postDate = regi_post_date;
    Rx<QString>& driverUserId = user_id;
    Rx<QString>& fuel = regi_fuel;
    Rx<QString>& misc = regi_misc;
    Rx<QString>& rent = regi_rent;
    Rx<QString>& scheduledDate = scheduled_date;
    Rx<QString>& program = regi_program;
    Rx<QString>& requesterId = regi_user_id;
    Rx<QString>& memoForOffice = regi_memo_for_office;
    Rx<QString>& memoForCustomer = regi_memo_for_customer;
    Rx<QString>& memoForDriver = regi_memo_for_driver;
    Rx<QString>& driverName = user_name;
    Rx<QString>& driverContact = user_contact;
    Rx<QString>& companyId = company_id;
    Rx<QString>& branchId = branch_id;
    Rx<QString>& lastModifiedTime = last_modified_time;

    // --- further state ---
    Rx<bool> isReturnAtFirst{false}; // the round-trip flag as loaded
    Rx<bool> isDriverAtFirst{false}; // the order had a driver when loaded
    Rx<bool> hasAdditionalInfo{false};
    Rx<bool> isAdditionalInfoOpen{false};
    Rx<QString> returnPay;
    // The save's one path: one at a time, its unknown outcome remembered by the order until a
    // copy of it read from the server holds what was sent.
    WritePath saving{WriteId::OrderSave};
    const BusyFlag& isSaving = saving.isSending; // an update is on its way
    // The follow-up's one path: one at a time, its unknown outcome remembered by the order it
    // follows until the desk's list shows it registered (readOrders), and told then.
    WritePath followingUp{WriteId::FollowUp};
    const BusyFlag& isAddingFollowUp = followingUp.isSending; // a follow-up is on its way

    // The follow-up order that addInfo registers; the desk's follow-up dialog sets them.
    Rx<QString> additionalDate; // today "yyyy-MM-dd" when created
    Rx<QString> additionalTime{QStringLiteral("00:00")};
    Rx<QString> additionalLevel{QStringLiteral("0")};
    Rx<QString> additionalScheduledDate;

    // The order as the server held it when it last refused an update (at most one record).
    RxList<ChangedInfo> changedInfo;
    // The cancellation reason as last typed for the loaded order, kept when a save fails or the
    // reason dialog is left, so that the next try starts from it.
    Rx<QString> cancelReasonController;
    // Departure, the stopovers (the same objects), arrival: the route as the edit tab lists it.
    RxList<std::shared_ptr<StopoverModel>> routeStopovers;

    // --- text holders of the edit tabs' boxes ---
    Rx<QString> regiNameController;
    Rx<QString> carTypeController, carNumController;
    Rx<QString> returnCarNumController;
    Rx<QString>& dContactController = m_route.departure.contactBox;
    Rx<QString>& aContactController = m_route.arrival.contactBox;
    Rx<QString> driverNameController, driverContactController;
    Rx<QString> reserveHourController, reserveMinuteController;
    Rx<QString> departHourController, departMinuteController;
    Rx<QString> arriveHourController, arriveMinuteController;
    Rx<QString> departKmController, arriveKmController;
    Rx<QString> payController, driverPayController;
    Rx<QString> memoForOfficeController, memoForCustomerController, memoForDriverController;
    Rx<QString>& dAddressController = m_route.departure.box;
    Rx<QString>& aAddressController = m_route.arrival.box;

    // The signed-in user on whose behalf orders are sent (`myId`, `user_compnay_level`,
    // `my_id`). Without one, updateInfo and addInfo send nothing.
    void setSignedInUser(int userId, int companyLevel);
    void clearSignedInUser();

    // Loads an order. The additional fields are asked for here and arrive later. The order
    // becomes the base that a save is compared against: only loading an order (a new
    // selection, or the saved order again after a save) moves it, never a refresh of the list.
    void initData(const GetInfo& order);
    // The server's copy of the loaded order, fetched again: every field the user has not changed
    // takes it, with its box; the changed ones keep what was typed (OrderEditFields::refresh).
    // The base a save is compared against moves with it, except while a typed field was changed
    // on the server meanwhile: the save is then refused and the conflict dialog lists it.
    void refreshData(const GetInfo& order);
    // The user changed `field` since the order was loaded and has not saved it.
    bool isUnsaved(const Rx<QString>& field) const {
        return OrderEditFields::isUnsaved(field, m_loaded);
    }
    // Any field, the round-trip switch or the stopovers hold what the user changed and has not
    // saved.
    bool hasUnsavedEdits() const;
    // The order as it was loaded; none before the first load.
    const std::optional<GetInfo>& baseOrder() const { return m_base; }
    // The six additional labels and values of an order. An answer for an order that is no longer
    // the loaded one is dropped.
    QCoro::Task<void> getAdditionalInfoData(QString companyId, QString orderId);
    // Puts the cancellation reason in front of the office memo, replacing a reason put there
    // before, so that a retry does not carry it twice. A reason under three characters is
    // refused and changes nothing.
    ActionOutcome acceptCancelReason(const QString& reason);
    // Takes the reason put in front of the office memo out again (the reason dialog was left
    // without a save); the typed reason stays in its holder.
    void withdrawCancelReason();
    // Sends the edited order; `isForced` saves it over a concurrent change. Nothing is sent
    // while a save runs or without a signed-in user. The route is sent with its own distance: a
    // measure on its way is waited for, a route not measured since it changed is measured, and
    // without a whole distance above 0 for it nothing is sent. An order
    // that carries additional fields not yet loaded has them asked for first, and is not sent
    // while they cannot be had.
    QCoro::Task<SaveOutcome> updateInfo(bool isForced);
    // What makes a save this save: the order it saves.
    QString saveKey() const { return regiId(); }
    // Registers the follow-up order (arrival to departure), measured and priced on a route of
    // its own: the edited order keeps its distance and fares. A call while one is running is
    // ignored and sends nothing; an operation moment already past is refused unsent.
    QCoro::Task<ActionOutcome> addInfo();
    // What makes a follow-up this one: the order it follows (the list read again may have reset
    // the moment chosen).
    QString followUpKey() const { return regiId(); }
    // The desk's list as read: a follow-up whose answer was lost is registered when the list
    // shows an order it did not show before the follow-up went, of the car, day, time and way
    // back that were sent. A list without it does not say it was not registered: the list may
    // not cover its day or status.
    void readOrders(const QList<GetInfo>& orders);
    // "취소" while the follow-up waits for its way back to be measured: it is then not sent.
    void withdrawFollowUp() { m_followUpWithdrawn = true; }
    // The follow-up order's operation day and time, then its status and reservation by the
    // follow-up rule, reckoned from the controller's clock. A moment already past becomes the
    // next half hour, as on the entry form.
    void setFollowUpOperation(const QDate& day, const QTime& time);
    // The follow-up dialog opens: an operation moment already past (the controller starts at
    // today's 00:00) becomes the next half hour, so that what the dialog shows can be sent.
    void startFollowUp();
    // The follow-up's operation moment as chosen; invalid while it has no time.
    QDateTime followUpOperation() const;
    // The date and time flyout's "취소": the operation day back to today, no time.
    void cancelFollowUpOperation();
    // The status menu: "1" (requested at once) drops the reservation moment, "0" keeps it.
    void setFollowUpLevel(const QString& level);
    // The reservation flyout: the moment as chosen, not compared with the operation; an
    // invalid moment is none.
    void setFollowUpReservation(const QDateTime& moment);
    // The clock "now" is read from; tests fix it.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const { return m_clock(); }
    // Empties the controller for a new selection.
    void clear();
    // Forgets the follow-up order's release time and level.
    void cancelAdditional();

    // Both fares for the order as it stands, into the fields and the pay boxes.
    QCoro::Task<void> reGetPay();
    // The direct route between the two ends, then the fares. A failed route marks the distance
    // "실패" and leaves the fares alone.
    QCoro::Task<void> getDistance() override;
    // The route through the stopovers that have coordinates, then the fares; failure as above.
    QCoro::Task<void> getDistanceWithStopover() override;
    // The route between two points into `distance`, then the fares. False, with nothing changed,
    // when a coordinate is not a number or the route cannot be had.
    QCoro::Task<bool> setDistance(QString fromLat, QString fromLng, QString toLat, QString toLng);
    // The same into `returnDistance`; the fares are priced with the one-way `distance`.
    QCoro::Task<bool> getReturnDistance(QString fromLat, QString fromLng, QString toLat,
                                        QString toLng);

    // Typing in the driver boxes: the text reaches `driverName` or `driverContact` 500 ms after
    // the last change, and only while the order it was typed for is still loaded. A pick of a
    // suggestion, a clear or another order drops a pending commit.
    void typeDriverName(const QString& text);
    void typeDriverContact(const QString& text);
    void cancelDriverCommits();

    // The route list is `routeStopovers`, kept here and made again when a stopover is added or
    // removed, when the route is reordered and when the order is loaded.
    RouteRows routeRows() const override { return routeStopovers(); }
    QList<RxBase*> routeRowSources() override { return {&routeStopovers}; }
    void addStopover() override;
    void removeStopover(int index) override;
    // The clear button of a route row's box: empties the row's place and box, the distance and
    // the customer fare with its box. An end row empties that end of the order as well (a save
    // then asks for it); the driver fare stays.
    void clearAddress(const AddressPickTarget& target) override;
    void clearRouteRow(int index);
    // The arrival (and the list's last row) becomes the order's departure as it stands.
    void copyDepartureToArrival(const RouteRows& rows) override;
    // The first row becomes the departure, the last the arrival, the rows between the stopovers;
    // when the new departure has coordinates the route is measured again, through the stopovers
    // when any remain.
    void reorderRoute(const RouteRows& rows) override;

    // The edit tab's picks.
    // A service type: types other than car delivery are no round trip; the fares are priced
    // again. A type that goes through stopovers lists the order's own route when the type
    // before did not.
    void pickServiceType(const QString& type);
    // The round-trip switch; the fares are priced again.
    void setRoundTrip(bool on);
    // A member of the directory as the requester (the five texts shown and `requesterId`); the
    // company, branch and fares stay, the branch type counts at the next pricing.
    void pickRequester(const QVariantMap& member);
    // A driver of the directory: both driver fields and boxes. A pending typed commit is dropped.
    void pickDriver(const QVariantMap& driver);
    // The clear button of a driver box: both driver fields and boxes empty.
    void clearDriver();
    // The paired return order to jump to: only for an order loaded as a round trip whose return
    // id is a whole number.
    std::optional<int> returnOrderId() const;
    // A place picked in an end's search dialog: written into that end, then the direct route
    // between the ends is measured and priced and the fare boxes show the new fares grouped.
    // False when the route could not be measured (the place stays written, distance and fares
    // keep their values).
    QCoro::Task<bool> pickEndAddress(POI place, bool departure) override;
    // Exchanges departure and arrival, then starts measuring the new route without waiting. When
    // it cannot be measured the distance is "실패" and the fares are emptied, so the other
    // direction's cannot be sent.
    void swapAddresses() override;
    Rx<QString>& serviceTypeField() override { return serviceType; }

    // The edit tab's label of a status code; "기타" for any other text.
    static QString getRegiLevelDescription(const QString& code);

    // OrderRoute
    QString routeServiceType() const override { return serviceType(); }

private:
    struct SignedInUser {
        int userId = 0;
        int companyLevel = 0;
    };

    void rebuildRouteStopovers();
    // The stopovers a save would send, by place and in their order along the route.
    QList<Stopover> stopoverPlaces() const;
    UpdateInfo buildUpdateInfo(bool isForced) const;
    AddInfo buildFollowUpOrder(const PricedRoute& way) const;
    void resetFields();

    QCoro::Task<WriteAnswer> sendFollowUp();
    QCoro::Task<WriteAnswer> sendSave(bool isForced, std::shared_ptr<SaveOutcome> outcome);
    // What a follow-up whose answer was lost carried, and the orders the desk listed before it
    // went.
    struct SentFollowUp {
        QString carNum, day, time, departure, arrival;
        QSet<int> listedBefore;
    };
    QSet<int> m_listedIds;
    // What a save whose answer was lost carried, and when the order it was made on was last
    // changed: a refresh that shows the order as it was then says it did not land.
    struct SentSave {
        UpdateInfo info;
        QString baseModified;
    };
    bool m_followUpWithdrawn = false;
    std::optional<SignedInUser> m_user;
    std::optional<GetInfo> m_base;
    OrderEditFields::Loaded m_loaded;
    bool m_loadedRoundTrip = false;
    QList<Stopover> m_loadedStopovers;
    std::function<QDateTime()> m_clock;
    // The cancellation prefix last put in front of the office memo.
    QString m_cancelPrefix;
    // The order whose additional fields came in; until they have, a save would send them empty
    // over what the server holds.
    QString m_additionalLoadedFor;
    DeBouncer m_driverNameCommit{500};
    DeBouncer m_driverContactCommit{500};
};

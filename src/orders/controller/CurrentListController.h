#pragma once

#include "model/GetInfo.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/GridModel.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <functional>
#include <optional>

// The recent orders beside the order form: the orders the server returns for a car number or
// for the caller of an inbound call, with the count of today's orders of the last car-number
// look-up (the car-number box shows it).
class CurrentListController : public Controller {
    Q_OBJECT
public:
    explicit CurrentListController(int userLevel);

    // 1 shows the billed fare in the detail flyout.
    const int userLevel;

    RxList<GetInfo> currentList; // in the order of the reply
    BusyFlag isLoading;
    Rx<int> todayCount{0}; // orders of the last "carNum" look-up dated today
    RxList<QString> columns;
    RxMap<QString, int> columnWidths;

    // Local today; replaceable so that tests can fix the day.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // Why the latest look-up failed, in Korean; empty once one succeeded.
    Rx<QString> loadFailure;

    // `type` is "carNum", "driver", "customer" or "unknown". A failure keeps the rows shown (an
    // order the user looks for may be among them), gives for "carNum" a count of 0 and says why in
    // `loadFailure`. Only the reply to the latest look-up is shown: one that comes
    // back after a newer look-up started is dropped, so the grid never shows the orders of a
    // car or caller that is no longer the one asked about.
    QCoro::Task<void> getCurrentList(QString userId, QString userNumber, QString type);
    // Asks again for what the latest look-up asked for, so that the grid shows what the server
    // holds now (an order whose registration went unanswered may be among it); nothing when no
    // look-up was made yet.
    QCoro::Task<void> reloadLast();

    QString getValueForColumn(const GetInfo& order, const QString& title) const;

    // The order of a double-tapped grid row, counting the header row as 0; none for the header
    // or a row past the list.
    std::optional<GetInfo> orderAtGridRow(int gridRow) const;

    // The level text of the detail flyout.
    static QString getRegiLevelDescription(const QString& regiLevel);
    // `regi_pay` plus `regi_pay_plus`, each read as a whole number (anything else counts 0).
    static qint64 billedFare(const GetInfo& order);

private:
    quint64 m_latestRequest = 0;
    struct LookUp {
        QString userId, userNumber, type;
    };
    std::optional<LookUp> m_last;
    quint64 m_latestCarNumRequest = 0;
};

// The recent-orders grid's rows: one per entry of `currentList`, following it for the grid's
// life; a row's id is the order's `regi_id`.
class CurrentDataSource : public ListGridModel<GetInfo> {
public:
    explicit CurrentDataSource(const CurrentListController& controller, QObject* parent = nullptr);
};

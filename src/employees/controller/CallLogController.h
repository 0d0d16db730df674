#pragma once

#include "model/CombinedInfo.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/GridModel.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QMap>
#include <optional>

// The inbound calls of the office's two lines beside the order form, newest first, each paired
// with the member whose phone number it came from.
class CallLogController : public Controller {
    Q_OBJECT
public:
    CallLogController();

    // Follows the member directory: a member it now holds (one just registered) names their
    // calls at once, without a fetch of the call log.
    void onInit() override;

    RxList<CombinedInfo> callLogs; // newest first
    BusyFlag isLoading;
    // Why the last fetch failed, in Korean; the rows are those of the one before and the page
    // says so. Empty after a fetch that succeeded.
    Rx<QString> loadFailure;
    Rx<std::optional<CombinedInfo>> selectedCombinedInfo;
    RxList<QString> columns;
    RxMap<QString, int> columnWidths;

    // Loads the calls of both lines, sorts them newest first and pairs them with the members of
    // the member directory. Never throws: when a line fails or a call's time cannot be read the
    // rows stay as they were.
    QCoro::Task<void> fetchCallLogs();

    // One pair per call, in call order. A member listed later wins over an earlier one with the
    // same digits; a caller without any digits (a withheld number) pairs with nobody.
    static QList<CombinedInfo> combineCallDataAndInfoDatum(const QList<CallData>& calls,
                                                           const QList<InfoDatum>& members);
    // The decimal digits of a phone number, in order.
    static QString normalizePhoneNumber(const QString& phone);
    // The recent-orders look-up for a caller: "driver" for the office's own members, "customer"
    // for a customer company's, "unknown" for anyone else.
    static QString recentOrdersType(const InfoDatum& member);

    QString getValueForColumn(const CombinedInfo& entry, const QString& title) const;
    // Pairs the calls shown with the directory's members anew.
    void nameCallers();
    // The pair behind a grid row (a row of CallLogDataSource); none past the list.
    std::optional<CombinedInfo> getInfoForSelectedRow(int row) const;
    // What tells one call from another across fetches: its line's number, time and caller.
    static QString callId(const CallData& call);
};

// The call-log grid's rows: one per entry of `callLogs`, following it for the grid's life; a
// row's id is callId().
class CallLogDataSource : public ListGridModel<CombinedInfo> {
public:
    explicit CallLogDataSource(const CallLogController& controller, QObject* parent = nullptr);
};

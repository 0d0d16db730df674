#pragma once

#include "employees/controller/CompanySummary.h"
#include "model/GetInfo.h"
#include "orders/controller/FetchOrder.h"
#include "platform/GridColumnLayout.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The administrator's order overview: every order of a period in the levels "1" to "4", its
// totals per processing program and payment method, its 26 columns and their widths (in memory
// only). A fetch that fails keeps what is shown and says why in `adminFetchFailure`; a reply
// overtaken by a newer fetch is dropped. The desk's loading flag is not raised: it belongs to the
// desk and the deletion page, which show their rings by it.
class OrderOverview {
public:
    static const QStringList& columnsForAdmin();
    // The overview's widths as they start; a title without an entry is 50 wide.
    static const QMap<QString, double>& defaultColumnWidthsForAdmin();
    static constexpr int kAdminColumnWidth = 50;

    explicit OrderOverview(QObject& owner);

    RxList<GetInfo> infoListForAdmin;
    Rx<std::optional<GetInfo>> selectedInfoForAdmin;
    RxList<CompanySummary> companySummaries; // in the order the programs first occur
    GridColumnLayout columnLayoutForAdmin{GridColumn::list(columnsForAdmin(), {})};
    RxMap<QString, double>& columnWidthsForAdmin = columnLayoutForAdmin.widths;
    // Why the last overview fetch failed (what was shown before stays); none after a fetch that
    // succeeded.
    Rx<std::optional<Failure>> adminFetchFailure;
    // The range `infoListForAdmin` holds ("" before the first fetch).
    Rx<QString> adminStartDate;
    Rx<QString> adminEndDate;

    // Replaces the overview's orders with those of the period. False when the fetch failed
    // (the list keeps what it held, `adminFetchFailure` says why) or a newer one overtook it.
    QCoro::Task<bool> fetchDataForAdmin(QString startDate, QString endDate);
    // Regroups `infoListForAdmin` into `companySummaries`; calling it again gives the same.
    void calculateSummaries();
    // One overview cell: a text (amounts with thousands separators), or for "청구완료",
    // "계산서발행" and "결제완료" the order's flag as a bool.
    QVariant getValueForColumnForAdmin(const GetInfo& order, const QString& title) const;
    // The order of an overview row (its index in `infoListForAdmin`), or none.
    std::optional<GetInfo> getInfoForAdminSelectedRow(int row) const;

protected:
    virtual ~OrderOverview() = default;
    // A fetch of the overview's list succeeded (whether or not it brought anything new).
    virtual void adminListRead() {}

private:
    QObject& m_owner;
    FetchOrder m_fetches;
};

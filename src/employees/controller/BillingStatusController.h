#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/BillingStatus.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QStringList>
#include <functional>
#include <variant>

class BranchStatementList;

// The billing status page's month: the billing record of every branch billed for it, their
// cells and summary rows, and the six cells an administrator edits (claim, invoice and payment
// dates, the amount paid and two taxes). The month picked and the month loaded are kept apart:
// the rows, their captions and every reload belong to the month loaded, until "조회" loads
// another.
class BillingStatusController : public Controller {
    Q_OBJECT
public:
    // The 17 columns in order, their widths, and the code an edit of a column sends.
    static const QStringList& columns();
    static const QMap<QString, int>& columnWidths();
    static const QMap<QString, QString>& columnCodes();

    Rx<QString> billingYear;  // picked: "2026"
    Rx<QString> billingMonth; // picked: "3", no leading zero
    RxList<BillingStatus> billingStatusList;
    Rx<QString> loadedYear; // the month `billingStatusList` belongs to ("" before a load)
    Rx<QString> loadedMonth;
    BusyFlag isLoading;

    // Today, for the month the page starts at; replaceable in tests.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The statements whose billing records a month read here may settle ("청구하기"'s, found in
    // the registry; none while that page was never built); replaceable in tests.
    std::function<BranchStatementList*()> statements;
    BillingStatusController();

    // The picked month becomes the current one.
    void onReady() override;

    // Loads the picked month's records. A failure keeps the rows shown and says why.
    QCoro::Task<ActionOutcome> loadBillingStatus();

    // One cell of a record (amounts with thousands separators; "운행날짜" as "MM-dd~MM-dd").
    QString getValueForColumn(const BillingStatus& record, const QString& title) const;
    // The record rows ("번호" from 1), one text per column.
    QList<QStringList> createRowsForBillingStatus(const QList<BillingStatus>& records) const;
    // The five summary rows of `records`, captioned with the loaded month.
    QList<QStringList> summaryRows(const QList<BillingStatus>& records) const;

    // Saves a typed cell of the record at `row`: dates must be "yyyy-MM-dd" and amounts whole
    // won (thousands commas allowed); anything else is refused with a message and nothing is
    // sent. Then the loaded month is loaded again. Ignored for a text that is the cell's own, a
    // column that cannot be edited, or a row that is no record.
    // Without a clear answer the month is loaded again, and its record tells whether the value
    // was saved; unreadable, the outcome is unknown until a later load of a month that lists the
    // record shows the value or another.
    QCoro::Task<ActionOutcome> updateBillingStatusCell(int row, QString title, QString typed);
    // The cell saves' one path: a save at a time, a lost one remembered by record, column and
    // value.
    WritePath cellSaving{WriteId::BillingCell};
    // What makes a save of `typed` into the cell of the record at `row` that save: the record,
    // the column and the value as it would be sent.
    QString cellKey(int row, const QString& title, const QString& typed) const;

private:
    QCoro::Task<ActionOutcome> _load(QString year, QString month);
    QCoro::Task<WriteAnswer> _sendCell(BillingStatus record, QString title, QString value);
    // Whether `records` shows the cell save of `key` held, lacking, or does not list its record.
    WritePath::Shown _cellShows(const QString& key, const QList<BillingStatus>& records) const;
    // The value a cell of `title` sends for `typed`; a failure when it is none.
    static std::variant<QString, ActionOutcome> _valueOf(const QString& title,
                                                         const QString& typed);
};

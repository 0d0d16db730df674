#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/RegionalPayList.h"
#include "platform/Controller.h"
#include "platform/GridModel.h"
#include "platform/Rx.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

class AddRegionalPriceService;

// A fare is shared between the loaded table and the shown list, so that a price edited in the
// grid is the loaded fare's price too and survives a change of the filter.
using RegionalFare = std::shared_ptr<RegionalPayList>;

class RegionalFareSource;

// What the customer and the driver regional fare controllers share: one fare table as last
// loaded, the fares the grid shows, the inputs of a new fare, filtering, price saving and
// adding. The two differ only in the server operations they call and in their row source.
class RegionalPayControllerBase : public Controller {
    Q_OBJECT
public:
    ~RegionalPayControllerBase() override;

    // Creates the row source (still empty) and starts loading the table without waiting.
    void onInit() override;

    RxList<RegionalFare> regionalPayList;         // the table as last loaded
    RxList<RegionalFare> filteredRegionalPayList; // the fares the grid shows
    Rx<QString> errorText;                        // why the last add or save failed, in Korean
    Rx<bool> isEdited{false};                     // a price was edited since the last load

    // The new fare: departure parts, arrival parts and price (digits).
    Rx<QString> startUpperAddrName, startMiddleAddrName, startLowerAddrName, startDetailAddrName;
    Rx<QString> endUpperAddrName, endMiddleAddrName, endLowerAddrName, endDetailAddrName;
    Rx<QString> price;

    RxList<QString> columns;
    RxMap<QString, int> columnWidths;

    // The two filter boxes: each names an area, matched at either end of a fare.
    Rx<QString> departureFilter, arrivalFilter;

    // Loads the table; drops any filter (the filter boxes keep their texts) and clears the
    // unsaved flag. A failed load changes nothing (the table, its unsent edits and the flag
    // stay), emits loadFailed with what the user reads, and gives false.
    QCoro::Task<bool> getRegionalPay();

    QString getValueForColumn(const RegionalPayList& fare, const QString& title) const;

    void filterData();

    // Sends the prices of every fare of the table, those the filter hides too, so that no edit
    // is lost to a filter; on failure the error text says why.
    QCoro::Task<bool> saveRegionalPay();

    // "수정" and the add dialog's "저장", each on its own path: one at a time, an unknown outcome
    // remembered by what was sent until a load of the table shows it (the prices sent there, or
    // others; a new fare of that route and price listed), and told then.
    WritePath saving{WriteId::RegionalFares};
    WritePath adding{WriteId::NewRegionalFare};
    const BusyFlag& isSaving = saving.isSending; // "수정" runs
    const BusyFlag& isAdding = adding.isSending; // the add dialog's "저장" runs

    // "수정": nothing edited since the last load gives "변경사항 없음."; otherwise sends the
    // prices and, once the server took them, reloads the table. Ignored while it runs. A price
    // edited while it runs was not sent: it stays on the reloaded table, unsaved. Without a
    // clear answer the table is read again: holding the prices sent, it shows them and the save
    // is done; otherwise the edits stay, unsaved, and the save failed; unreadable, the outcome
    // is unknown, and saving the same prices again asks first.
    QCoro::Task<ActionOutcome> saveEditedPrices();
    // What makes a save of the table as it is this save: every fare's price by id.
    QString pricesKey() const;
    // The add dialog's "저장": the departure and arrival 시도 and the price are required; once
    // added, the arrival and the price are emptied for the next fare. Ignored while it runs.
    // Without a clear answer the table is read again: a new fare of that route and price there
    // means it was added; otherwise the outcome is unknown, and adding the same fare again asks
    // first, naming it.
    QCoro::Task<ActionOutcome> addEnteredFare();
    // What makes an add of the inputs as they are this add: the eight parts and the price.
    QString newFareKey() const;
    // The desk's pair of section fares: adds the fare of the inputs through the same path, empty
    // region names allowed, and leaves the inputs as they are for the other half and a retry;
    // on failure the error text says why: the server's refusal with its message, or why no
    // answer came.
    QCoro::Task<ActionOutcome> addPairedFare();

    void reset();
    void subReset();

Q_SIGNALS:
    // A load failed; `message` says so in Korean, for the page's information bar.
    void loadFailed(const QString& message);

public:
    // The grid's rows, made by the start step and kept for the controller's life.
    RegionalFareSource* source() const { return m_source.get(); }

protected:
    RegionalPayControllerBase();

    virtual QCoro::Task<Result<QList<RegionalPayList>>> loadFares() = 0;
    virtual QCoro::Task<Result<bool>> storePrices(QList<RegionalPayList> fares) = 0;
    virtual QCoro::Task<Result<bool>> addFare(QStringList parts, QString price) = 0;
    virtual std::unique_ptr<RegionalFareSource> makeSource() = 0;

    // One of the two calls of AddRegionalPriceService, which differ only in their endpoint.
    using AddCall = QCoro::Task<Result<bool>> (AddRegionalPriceService::*)(
        QString, QString, QString, QString, QString, QString, QString, QString, QString);
    // Adds a fare through `add`, with the eight address parts of `parts` (the start's upper to
    // detail, then the end's).
    static QCoro::Task<Result<bool>> addWith(AddCall add, QStringList parts, QString price);

private:
    // Loads the table; the prices of `edited` (the table as it was) that differ from `sent` were
    // changed after a save sent them, and stay as unsaved edits on the loaded table.
    QCoro::Task<bool> loadTable(QList<RegionalFare> edited, QHash<int, QString> sent);
    void showLoaded(const QList<RegionalPayList>& loaded, const QList<RegionalFare>& edited,
                    const QHash<int, QString>& sent);
    QCoro::Task<WriteAnswer> sendPrices(QList<RegionalFare> table, QHash<int, QString> sent,
                                        QString name);
    // After a save of `sent` (the prices of `table`) without a clear answer.
    QCoro::Task<WriteAnswer> readAfterLostSave(QList<RegionalFare> table, QHash<int, QString> sent,
                                               QString why, QString name);
    // Once added, the arrival and the price are emptied for the next fare where `emptyAfter`.
    QCoro::Task<WriteAnswer> sendFare(RegionalPayList entered, QString name, bool emptyAfter);
    static QString keyOf(const QHash<int, QString>& prices);
    // The new fare as the question names it: "서울 강남구 → 경기 수원시, 30,000원".
    QString newFareName() const;
    RegionalPayList enteredFare() const;
    static bool sameRoute(const RegionalPayList& a, const RegionalPayList& b);
    // A fare an add sent, and the fares listed before it went.
    struct SentFare {
        RegionalPayList fare;
        QSet<int> listedBefore;
    };
    // Whether `loaded` lists a fare of the sent one's route and price that was not there before.
    static bool listsNewFare(const QList<RegionalPayList>& loaded, const SentFare& sent);

    std::unique_ptr<RegionalFareSource> m_source;
};

// The grid rows of a regional fare controller: one row per shown fare, in the same order, for
// the controller's life; a row's id is the fare's id. Only the "요금" cell takes edits.
class RegionalFareSource : public ListGridModel<RegionalFare> {
    Q_OBJECT
public:
    // Shows `fares` until the next update.
    RegionalFareSource(RegionalPayControllerBase& controller, const QList<RegionalFare>& fares,
                       QObject* parent = nullptr);

    // The text of the price cell's edit box.
    Rx<QString> editingController;
    // What was typed into the price cell during the current edit, without ","; none until
    // something is typed.
    std::optional<QString> newCellValue;

    // Rows become the controller's rows of `fares`; the grid is told.
    void updateDataGridRows(const QList<RegionalFare>& fares);

    // An edit of a cell begins: the edit box shows the cell's text, nothing is pending.
    void startEdit(int row, int column);
    // The edit box's text changed.
    void onEditTextChanged(const QString& text);
    // Applies the pending value to the shown fare of `row` when `column` is "요금" and the value
    // is a price (whole won, not negative; an emptied cell is refused); true when applied.
    bool onCellSubmit(int row, int column);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit through a view: the price cell takes the text like an edit box submitted with it;
    // a text that leaves the price as it was changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    RegionalPayControllerBase& m_controller;
};

/*
 * Loads, edits, saves and exchanges as CSV the fare tables of a branch, or the base fares under id
 * 0. A string key names a table; withTable turns it into the observable list, and the cellOf and
 * setCellOf overloads cover what differs by row kind. A load goes through loadAndShow, which drops
 * overtaken replies, to apply, which spares tables listed in unsavedTables. Edits and imports add
 * a key to that list. A save runs through saving to sendTable, which takes the key off once the
 * server is known to hold the table.
 */
#include "employees/controller/GetPriceListController.h"

#include "employees/service/GetPriceListService.h"
#include "employees/service/PriceListUpdateService.h"
#include "model/FareNumbers.h"
#include "model/FareTableFile.h"
#include "platform/Cp949.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

// These keys also go to the server with a save and form the middle part of saveKey, so they are
// more than local names and must not contain a line break.
const QString GetPriceListController::kDelivery = QStringLiteral("deliveryList");
const QString GetPriceListController::kDesignatedDriver = QStringLiteral("designatedDriverList");
const QString GetPriceListController::kChauffeur = QStringLiteral("chauffeurList");
const QString GetPriceListController::kChauffeurTime = QStringLiteral("chauffeurTimeList");
const QString GetPriceListController::kCarrierDelivery = QStringLiteral("carrierDeliveryList");

namespace {
const QString kLoadFailed = QStringLiteral("요금표 불러오기 실패");
const QString kFaresSaveFailed = QStringLiteral("요금 저장 실패");
const QString kExportFailed = QStringLiteral("다운로드 실패");
const QString kImportFailed = QStringLiteral("업로드 실패");

// Looks at the first row only, so it relies on the rows of one table having the same owner. An
// empty table counts as not the branch's own.
template <typename Row> bool ownRows(const QList<Row>& rows) {
    return !rows.isEmpty() && rows.first().branch_id.has_value();
}

// The cells of each row kind, by column name.
QString cellOf(const Delivery& r, const QString& c) {
    // A column name that the row kind does not have reads as an empty cell here and in the other
    // overloads.
    return c == u"Distance" ? QString::number(r.distance) : c == u"Price" ? r.price : QString();
}
QString cellOf(const DesignatedDriver& r, const QString& c) {
    return c == u"Distance" ? QString::number(r.distance) : c == u"Price" ? r.price : QString();
}
// Chauffeur and CarrierDelivery rows share these field names, so one template serves both.
template <typename Row> QString rangeCell(const Row& r, const QString& c) {
    if (c == u"Start Km")
        return QString::number(r.startKm);
    if (c == u"End Km")
        return QString::number(r.endKm);
    return c == u"Price" ? r.price : QString();
}
QString cellOf(const Chauffeur& r, const QString& c) {
    return rangeCell(r, c);
}
QString cellOf(const CarrierDelivery& r, const QString& c) {
    return rangeCell(r, c);
}
QString cellOf(const ChauffeurTime& r, const QString& c) {
    if (c == u"baseTime")
        return QString::number(r.baseTime);
    if (c == u"before9")
        return QString::number(r.before9);
    return c == u"after9" ? QString::number(r.after9) : QString();
}

// Only the price of a distance row can be typed; the distance is fixed, which is why its column
// carries false in columnsOf. A refused value leaves the row as it was.
template <typename Row> bool setDistanceCell(Row& r, const QString& c, const QString& typed) {
    if (c != u"Price")
        return false;
    const std::optional<QString> price = readPrice(typed);
    if (price)
        r.price = *price;
    return price.has_value();
}
bool setCellOf(Delivery& r, const QString& c, const QString& typed) {
    return setDistanceCell(r, c, typed);
}
bool setCellOf(DesignatedDriver& r, const QString& c, const QString& typed) {
    return setDistanceCell(r, c, typed);
}
template <typename Row> bool setRangeCell(Row& r, const QString& c, const QString& typed) {
    if (c == u"Price") {
        const std::optional<QString> price = readPrice(typed);
        if (price)
            r.price = *price;
        return price.has_value();
    }
    // Points at the field to change, or at nothing for an unknown column. Both the field and the
    // number are tested before the write, so a refusal changes nothing.
    int* target = c == u"Start Km" ? &r.startKm : c == u"End Km" ? &r.endKm : nullptr;
    const std::optional<int> number = readWholeNumber(typed);
    if (!target || !number)
        return false;
    *target = *number;
    return true;
}
bool setCellOf(Chauffeur& r, const QString& c, const QString& typed) {
    return setRangeCell(r, c, typed);
}
bool setCellOf(CarrierDelivery& r, const QString& c, const QString& typed) {
    return setRangeCell(r, c, typed);
}
bool setCellOf(ChauffeurTime& r, const QString& c, const QString& typed) {
    int* target = c == u"baseTime"  ? &r.baseTime
                  : c == u"before9" ? &r.before9
                  : c == u"after9"  ? &r.after9
                                    : nullptr;
    // Hours and fares below zero have no meaning, as in every price cell.
    const std::optional<int> number = readWholeNumber(typed);
    // Zero is accepted and -1 is refused. The range tables make no such test on their kilometre
    // cells.
    if (!target || !number || *number < 0)
        return false;
    *target = *number;
    return true;
}

template <typename Row>
QString tableCell(const RxList<Row>& table, int row, const QString& column) {
    return row >= 0 && row < table.size() ? cellOf(table.at(row), column) : QString();
}

template <typename Row>
bool setTableCell(RxList<Row>& table, int row, const QString& column, const QString& typed) {
    if (row < 0 || row >= table.size())
        return false;
    // The edit is tried on a copy and put into the list only when accepted, so a refused value
    // never reaches the table.
    Row edited = table.at(row);
    if (!setCellOf(edited, column, typed))
        return false;
    table.replace(row, edited);
    return true;
}

// Takes the rows by value so that the coroutine owns them during the wait, whatever happens to the
// controller's list meanwhile.
template <typename Row> QCoro::Task<Result<bool>> send(QList<Row> rows, QString key, int branchId) {
    // Rows whose first entry has no branch id are not yet the branch's own, so the server is told
    // that this is a new table; an id there makes it an update.
    const bool isNew = !ownRows(rows);
    PriceListUpdateService service;
    // Awaited here and not just returned, because the service is a local that has to live until
    // the reply is in.
    co_return co_await service.priceListUpdate(rows, key, isNew, branchId);
}

// All or nothing: the file is applied to a copy of the rows, and the table is set only if no error
// text came back.
template <typename Row> QString importInto(RxList<Row>& table, const QString& text) {
    QList<Row> rows = table.value();
    QString error;
    // Chosen at compile time, so a row type is compiled only against the reader and the apply
    // function meant for it.
    if constexpr (std::is_same_v<Row, Delivery> || std::is_same_v<Row, DesignatedDriver>)
        error = FareTableFile::applyDistance(FareTableFile::readDistance(text), rows);
    else if constexpr (std::is_same_v<Row, ChauffeurTime>)
        return QStringLiteral("파일로 올릴 수 없는 표입니다."); // the time table has no file
    else
        error = FareTableFile::applyRange(FareTableFile::readRange(text), rows);
    if (error.isEmpty())
        table.set(rows);
    return error;
}

// The cells of a table, row by row, as the grid shows them: what a save of it sends.
template <typename Row> QStringList cellsOf(const QList<Row>& rows, const QString& key) {
    // Flattens row by row in the order of columnsOf: distance rows 10/5000 and 20/9000 give 10,
    // 5000, 20, 9000. Shown and loaded tables are compared in this form, so both must be built
    // here.
    QStringList cells;
    const QList<GetPriceListController::Column> columns = GetPriceListController::columnsOf(key);
    for (const Row& row : rows)
        for (const GetPriceListController::Column& column : columns)
            cells << cellOf(row, column.name);
    return cells;
}

// The table of a key as loaded.
QStringList loadedCells(const InfoData& t, const QString& key) {
    if (key == GetPriceListController::kDelivery)
        return cellsOf(t.delivery, key);
    if (key == GetPriceListController::kChauffeur)
        return cellsOf(t.chauffeur, key);
    if (key == GetPriceListController::kChauffeurTime)
        return cellsOf(t.chauffeurTime, key);
    if (key == GetPriceListController::kCarrierDelivery)
        return cellsOf(t.carrier_delivery, key);
    // The same fallback as in withTable. The two must stay in step, since sendTable compares the
    // cells loaded here with the cells shown through withTable.
    return cellsOf(t.designated_driver, key);
}

// The table as the user reads its name.
QString tableName(const QString& key) {
    if (key == GetPriceListController::kDelivery)
        return QStringLiteral("차량탁송 요금표");
    if (key == GetPriceListController::kChauffeur)
        return QStringLiteral("일일기사 요금표");
    if (key == GetPriceListController::kChauffeurTime)
        return QStringLiteral("일일기사 기본시간 요금표");
    if (key == GetPriceListController::kCarrierDelivery)
        return QStringLiteral("셀프카 요금표");
    return QStringLiteral("대리운전 요금표");
}

// Needed because withTable accepts any text: without this test first, a misspelt key would read or
// edit the designated driving table.
bool isTableKey(const QString& key) {
    return key == GetPriceListController::kDelivery ||
           key == GetPriceListController::kDesignatedDriver ||
           key == GetPriceListController::kChauffeur ||
           key == GetPriceListController::kChauffeurTime ||
           key == GetPriceListController::kCarrierDelivery;
}

// Runs `f` on the table of a key; any key that names no other table means the designated
// driving table, as the server's save does.
template <typename C, typename F> decltype(auto) withTable(C& c, const QString& key, F&& f) {
    // The controller type is a template parameter, so a const caller gets const lists and an
    // editing one gets lists it can change. For one call, `f` must return the same type for each
    // table.
    if (key == GetPriceListController::kDelivery)
        return f(c.deliveryList);
    if (key == GetPriceListController::kChauffeur)
        return f(c.chauffeurList);
    if (key == GetPriceListController::kChauffeurTime)
        return f(c.chauffeurTimeList);
    if (key == GetPriceListController::kCarrierDelivery)
        return f(c.carrierDeliveryList);
    return f(c.designatedDriverList);
}
} // namespace

struct GetPriceListController::Load {
    // Set only when the load succeeded; otherwise error holds the reason for the user.
    std::optional<InfoData> tables;
    QString error;
};

QList<GetPriceListController::TreeCompany>
GetPriceListController::branchTree(const QList<InfoDatum>& members) {
    QList<TreeCompany> companies;
    for (const InfoDatum& m : members) {
        // Members of another level add neither a company nor a branch to the tree.
        if (m.CompanyLevel != u"1")
            continue;
        // Searched in a list and not a map, so companies stay in the order in which they are first
        // met.
        auto company = std::find_if(companies.begin(), companies.end(),
                                    [&](const TreeCompany& c) { return c.name == m.CompanyName; });
        if (company == companies.end()) {
            companies.append({m.CompanyName, {}});
            // Appending may move the list's storage, so the iterator is taken again and points at
            // the new last entry.
            company = companies.end() - 1;
        }
        bool numeric = false;
        const int branchId = m.BranchID.toInt(&numeric);
        // The company was added before this test, so it shows in the tree even if none of its
        // branch ids is a number.
        if (!numeric)
            continue;
        // A branch id met twice within a company keeps its first place but takes the later name
        // and type: 7 "A", then 7 "B", leaves one entry, 7 "B".
        auto branch = std::find_if(company->branches.begin(), company->branches.end(),
                                   [&](const TreeBranch& b) { return b.branchId == branchId; });
        if (branch == company->branches.end())
            company->branches.append({branchId, m.BranchName, m.BranchType});
        else
            *branch = {branchId, m.BranchName, m.BranchType};
    }
    return companies;
}

// Only fetches and touches no member, which lets sendTable look at the server's table without
// changing the screen.
QCoro::Task<GetPriceListController::Load> GetPriceListController::load(QString branchId) {
    Load result;
    GetPriceListService service;
    const Result<InfoData> reply = co_await service.getPriceList(branchId);
    if (reply.ok()) {
        result.tables = reply.value();
    } else {
        // A refusal is an answer from the server, so it is only told to the user; other failures
        // are logged too.
        if (reply.kind() != FailureKind::Refused)
            qCWarning(lcController).noquote() << "fares not loaded:" << reply.error();
        result.error = FailureMessage::reason(reply);
    }
    co_return result;
}

// Callers must have checked that the load holds tables, because they are dereferenced here without
// a test.
void GetPriceListController::apply(const Load& loaded) {
    // A table with unsaved changes keeps its rows: only a load of another branch, which drops the
    // marks first, replaces them.
    const InfoData& t = *loaded.tables;
    const QStringList keep = unsavedTables();
    // Rows and own-table flag change together or not at all, so a table that is kept also keeps
    // its flag. The time table passes null because it has no such flag.
    const auto show = [&keep](const QString& key, auto& table, const auto& rows, Rx<bool>* own) {
        if (keep.contains(key))
            return;
        table.set(rows);
        if (own)
            own->set(ownRows(rows));
    };
    show(kDelivery, deliveryList, t.delivery, &hasOwnDelivery);
    show(kChauffeur, chauffeurList, t.chauffeur, &hasOwnChauffeur);
    show(kChauffeurTime, chauffeurTimeList, t.chauffeurTime, nullptr);
    show(kDesignatedDriver, designatedDriverList, t.designated_driver, &hasOwnDesignatedDriver);
    show(kCarrierDelivery, carrierDeliveryList, t.carrier_delivery, &hasOwnCarrierDelivery);
}

void GetPriceListController::markUnsaved(const QString& key) {
    // A key is listed once, at the place of its first unsaved change.
    if (!unsavedTables().contains(key))
        unsavedTables.set(unsavedTables() + QStringList{key});
}

void GetPriceListController::markSaved(const QString& key) {
    QStringList keys = unsavedTables();
    keys.removeAll(key);
    unsavedTables.set(keys);
}

// Selecting gives up unsaved edits once the load has succeeded; a failed load leaves them and the
// earlier branch in place.
QCoro::Task<ActionOutcome> GetPriceListController::selectBranch(int branchId, QString branchType) {
    co_return co_await loadAndShow(branchId, branchType, true);
}

QCoro::Task<ActionOutcome> GetPriceListController::selectBaseFares() {
    // A null type, unlike an empty one, tells loadAndShow to leave selectedBranchType alone.
    const QString noBranchType;
    co_return co_await loadAndShow(0, noBranchType, true);
}

// Reloads without selecting: the chosen branch and the unsaved marks stay, so edited tables keep
// their rows.
QCoro::Task<ActionOutcome> GetPriceListController::fetchPriceList(QString branchId) {
    const auto branchNumber = branchId.toInt();
    const QString noBranchType;
    co_return co_await loadAndShow(branchNumber, noBranchType, false);
}

GetPriceListController::GetPriceListController() {
    // Derived from both flags, so the end of a load does not clear it while a save is still
    // running, or the other way round.
    const auto follow = [this] { isLoading.set(m_loading() || m_saving()); };
    connect(&m_loading, &RxBase::changed, this, follow);
    connect(&m_saving, &RxBase::changed, this, follow);
}

QCoro::Task<ActionOutcome> GetPriceListController::loadAndShow(int branchId, QString branchType,
                                                               bool select) {
    QPointer<GetPriceListController> self(this);
    // Each load takes the next number. If load 5 starts while 4 is waiting, the reply to 4 finds 5
    // here and is ignored, even if it comes last.
    const quint64 ticket = ++m_latestLoad;
    // Held in an optional so that the busy state can end before the tables are shown and not only
    // when the coroutine does.
    std::optional<BusyScope> loading(std::in_place, m_loading);
    const auto branchIdText = QString::number(branchId);
    const Load loaded = co_await load(branchIdText);
    if (!self || ticket != m_latestLoad)
        co_return ActionOutcome::ignored();
    loading.reset();
    if (loaded.tables) {
        // The branch's tables now show whether a save told as unknown arrived; another
        // branch's say nothing of it.
        const QString branch = QString::number(branchId);
        // Each write is a text made by saveKey and is split here into branch, table key and cells.
        // A branch that does not match ends the check before any cells are compared.
        saving.readKeys([&loaded, &branch](const QString& write) {
            const QStringList parts = write.split(u'\n');
            if (parts.value(0) != branch)
                return WritePath::Shown::NotCovered;
            // Joined with the same comma as in saveKey, so the texts match only if the server's
            // cells are the ones that were sent.
            return loadedCells(*loaded.tables, parts.value(1)).join(u',') == parts.value(2)
                       ? WritePath::Shown::Holds
                       : WritePath::Shown::Lacks;
        });
        // Must come before apply, which would otherwise keep the edited rows of the previous
        // branch under the new one.
        if (select)
            unsavedTables.set({});
        apply(loaded);
        // Set only after a successful load, because saves take their branch id from here.
        if (select)
            selectedBranchId.set(branchId);
        if (!branchType.isNull())
            selectedBranchType.set(branchType);
    }
    if (!loaded.tables)
        co_return ActionOutcome::failed(kLoadFailed, loaded.error);
    co_return ActionOutcome::done();
}

QCoro::Task<ActionOutcome> GetPriceListController::updatePriceList(QString key) {
    // A save during a load could send rows that are about to be replaced, so the call is ignored
    // and not queued.
    if (m_loading || m_saving || saving.isSending())
        co_return ActionOutcome::ignored();
    // An empty table is stopped here and never reaches the server.
    const bool empty = withTable(*this, key, [](const auto& t) { return t.isEmpty(); });
    if (empty)
        co_return ActionOutcome::failed(kFaresSaveFailed,
                                        QStringLiteral("저장할 요금이 없습니다."));
    // Captures the key by value, since the function is handed on. The rows are read when sendTable
    // runs.
    WritePath::Send send = [this, key] { return sendTable(key); };
    // A later save of the same table of the same branch replaces what this one wrote.
    const QString table = QString::number(selectedBranchId()) + u'\n' + key;
    // saveKey covers branch, table and cells, while the last argument leaves the cells out: it
    // names the place written to, whatever the values.
    QCoro::Task<ActionOutcome> run =
        saving.run(saveKey(key), tableName(key), std::move(send), table);
    co_return co_await std::move(run);
}

// Ends in one of three ways: the server took the table, it certainly did not, or the reply leaves
// it open and the table is read back to find out.
QCoro::Task<WriteAnswer> GetPriceListController::sendTable(QString key) {
    QPointer<GetPriceListController> self(this);
    // Branch and load number are fixed before the first wait, because the user may choose another
    // branch while the save is under way.
    const int branchId = selectedBranchId();
    const quint64 loadsBefore = m_latestLoad;
    std::optional<BusyScope> busy(std::in_place, m_saving);
    // Taken before sending, so a later comparison is with what was sent and not with what the grid
    // shows by then.
    const QStringList sentCells = shownCells(key);
    const auto sendRows = [&](const auto& t) { return send(t.value(), key, branchId); };
    // withTable hands back the task that send returns for the chosen row type; it is awaited here.
    const Result<bool> saved = co_await withTable(*this, key, sendRows);
    if (!saved.ok() && saved.kind() != FailureKind::Refused)
        qCWarning(lcController).noquote() << "fares not saved:" << saved.error();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    const QString check = QStringLiteral("요금표를 다시 불러와 저장 여부를");
    if (FailureMessage::mayHaveArrived(saved)) {
        // Read again, the branch's table tells whether it was saved.
        const QString branchIdText = QString::number(branchId);
        const Load held = co_await load(branchIdText);
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        busy.reset();
        // If the second read fails too, there are no tables to compare, holds is false and the
        // outcome stays unclear.
        const bool holds = held.tables && loadedCells(*held.tables, key) == sentCells;
        if (holds) {
            // Only the saved table loses its mark, so apply still leaves other edited tables
            // alone.
            markSaved(key);
            // What the server holds shows, unless a branch chosen meanwhile owns the screen.
            if (m_latestLoad == loadsBefore && selectedBranchId() == branchId)
                apply(held);
        }
        co_return readAtOnceAnswer(
            holds, saving.heldOutcome(tableName(key)),
            ActionOutcome::unclear(QStringLiteral("요금표 저장"),
                                   FailureMessage::changeReason(saved, check)));
    }
    busy.reset();
    // The key stays in unsavedTables, so the edited rows survive a reload and can be sent again.
    if (!saved.ok())
        co_return WriteAnswer{
            ActionOutcome::failed(kFaresSaveFailed, FailureMessage::changeReason(saved, check))};
    // Must come before the reload below, because apply skips tables that are still marked and
    // would not show the server's version of this one.
    markSaved(key);
    // A branch chosen in the tree meanwhile owns the screen now; otherwise show what the server
    // holds for the saved branch (it may have made the branch a table of its own).
    if (m_latestLoad != loadsBefore)
        co_return WriteAnswer{ActionOutcome::done()};
    const auto branchIdText = QString::number(branchId);
    // Goes through fetchPriceList and not selectBranch, so unsaved edits in the other tables are
    // not lost.
    const ActionOutcome reload = co_await fetchPriceList(branchIdText);
    // The server took the table: the save is done, and the tables left as they were say so.
    if (reload.isFailed())
        co_return WriteAnswer{ActionOutcome::done(
            QStringLiteral("요금표 저장"),
            QStringLiteral(
                "요금은 저장되었습니다. 다시 불러오지 못해 화면은 저장한 그대로입니다. ") +
                reload.text)};
    co_return WriteAnswer{ActionOutcome::done()};
}

QStringList GetPriceListController::shownCells(const QString& key) const {
    return withTable(*this, key, [&key](const auto& t) { return cellsOf(t.value(), key); });
}

// Three parts divided by line breaks: branch 7 with one delivery row 10/5000 gives "7",
// "deliveryList" and "10,5000". loadAndShow splits the text again, so order and separators must
// change in both places.
QString GetPriceListController::saveKey(const QString& key) const {
    return QString::number(selectedBranchId()) + u'\n' + key + u'\n' + shownCells(key).join(u',');
}

QString GetPriceListController::unsavedSaveKey() const {
    const QStringList unsaved = unsavedTables();
    // An unsaved table whose present content repeats a write known to saving comes first;
    // otherwise the first unsaved table is used, and an empty string says there is none.
    for (const QString& key : unsaved)
        if (saving.repeats(saveKey(key)))
            return saveKey(key);
    return unsaved.isEmpty() ? QString() : saveKey(unsaved.first());
}

QCoro::Task<ActionOutcome> GetPriceListController::saveUnsavedTables() {
    QPointer<GetPriceListController> self(this);
    for (const QString& key : unsavedTables()) {
        // Each save is awaited before the next starts, because updatePriceList ignores a call made
        // while another is running.
        const ActionOutcome outcome = co_await updatePriceList(key);
        if (!self)
            co_return ActionOutcome::ignored();
        // Stops at the first save that is not done. The tables after it are not sent and keep
        // their marks.
        if (!outcome.isDone())
            co_return outcome;
    }
    co_return ActionOutcome::done();
}

// The first text of a column is the name that cellOf and setCellOf compare with, the second its
// title. Renaming only the first would leave the cells blank and refuse edits. An unknown key has
// no columns.
QList<GetPriceListController::Column> GetPriceListController::columnsOf(const QString& key) {
    if (key == kDelivery || key == kDesignatedDriver)
        return {{QStringLiteral("Distance"), QStringLiteral("키로수"), false},
                {QStringLiteral("Price"), QStringLiteral("요금")}};
    if (key == kChauffeur || key == kCarrierDelivery)
        return {{QStringLiteral("Start Km"), QStringLiteral("시작Km")},
                {QStringLiteral("End Km"), QStringLiteral("종류km")},
                {QStringLiteral("Price"), QStringLiteral("Price")}};
    if (key == kChauffeurTime)
        return {{QStringLiteral("baseTime"), QStringLiteral("기본시간")},
                {QStringLiteral("before9"), QStringLiteral("21시전")},
                {QStringLiteral("after9"), QStringLiteral("21시이후")}};
    return {};
}

const RxBase* GetPriceListController::table(const QString& key) const {
    if (!isTableKey(key))
        return nullptr;
    // The return type is spelled out because the tables are lists of different row types, while
    // withTable needs one common type; the shared base gives it.
    return withTable(*this, key, [](const auto& t) -> const RxBase* { return &t; });
}

int GetPriceListController::rowCount(const QString& key) const {
    if (!isTableKey(key))
        return 0;
    return withTable(*this, key, [](const auto& t) { return int(t.size()); });
}

QVariant GetPriceListController::rowId(const QString& key, int row) const {
    // An unknown key has a row count of 0, so this range test refuses it as well and withTable is
    // not reached.
    if (row < 0 || row >= rowCount(key))
        return {};
    return withTable(*this, key, [row](const auto& t) { return QVariant(t.at(row).id); });
}

QString GetPriceListController::cellText(const QString& key, int row, const QString& column) const {
    if (!isTableKey(key))
        return {};
    return withTable(*this, key, [&](const auto& t) { return tableCell(t, row, column); });
}

bool GetPriceListController::setCell(const QString& key, int row, const QString& column,
                                     const QString& typed) {
    if (!isTableKey(key))
        return false;
    // Compared as shown text after the edit, so typing the same value again is accepted but does
    // not mark the table as unsaved.
    const QString before = cellText(key, row, column);
    const bool stored =
        withTable(*this, key, [&](auto& t) { return setTableCell(t, row, column, typed); });
    if (stored && cellText(key, row, column) != before)
        markUnsaved(key);
    return stored;
}

// The time table and unknown keys have no text form and give an empty string; exportListToCsv
// turns away keys without a file form before it calls this.
QString GetPriceListController::convertListToCsv(const QString& key) const {
    if (key == kDelivery)
        return FareTableFile::distanceText(deliveryList.value());
    if (key == kDesignatedDriver)
        return FareTableFile::distanceText(designatedDriverList.value());
    if (key == kChauffeur)
        return FareTableFile::rangeText(chauffeurList.value());
    if (key == kCarrierDelivery)
        return FareTableFile::rangeText(carrierDeliveryList.value());
    return {};
}

ActionOutcome GetPriceListController::exportListToCsv(const QString& key,
                                                      const QString& folder) const {
    if (!FareTableFile::formOf(key))
        return ActionOutcome::failed(kExportFailed, QStringLiteral("파일로 내려받을 수 없는 "
                                                                   "표입니다."));
    // Encoded in full before a file is opened, so a character that the code page lacks leaves an
    // earlier export as it was.
    const std::optional<QByteArray> bytes = Cp949::encode(convertListToCsv(key));
    if (!bytes)
        return ActionOutcome::failed(kExportFailed,
                                     QStringLiteral("한글 Windows(코드 페이지 949)로 쓸 수 없는 "
                                                    "글자가 있어 파일을 만들지 않았습니다."));
    const QString path = QDir(folder).absoluteFilePath(FareTableFile::fileName(key));
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed or short
    // write does not damage an existing file of that name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return ActionOutcome::failed(kExportFailed,
                                     QStringLiteral("%1 파일을 쓸 수 없습니다: %2")
                                         .arg(QDir::toNativeSeparators(path), file.errorString()));
    // The path goes back as the outcome's text, so the caller can tell where the file is.
    return ActionOutcome::done(QString(), path);
}

ActionOutcome GetPriceListController::importAndUpdateList(const QString& key,
                                                          const QString& filePath) {
    const std::optional<FareTableFile::Form> form = FareTableFile::formOf(key);
    if (!form)
        return ActionOutcome::failed(kImportFailed,
                                     QStringLiteral("파일로 올릴 수 없는 표입니다."));
    // isLoading covers saves too: imported rows could be overwritten by a running load, or be
    // taken for the rows that a running save has sent.
    if (isLoading())
        return ActionOutcome::ignored();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return ActionOutcome::failed(
            kImportFailed, QStringLiteral("%1 파일을 열 수 없습니다: %2")
                               .arg(QDir::toNativeSeparators(filePath), file.errorString()));
    const std::optional<QString> text = Cp949::decode(file.readAll());
    if (!text)
        return ActionOutcome::failed(kImportFailed,
                                     QStringLiteral("한글 Windows(코드 페이지 949) 형식의 CSV "
                                                    "파일이 아닙니다."));
    // Rows change only if the whole file could be applied, which is why the message below can say
    // that the table is unchanged.
    const QString error = withTable(*this, key, [&](auto& t) { return importInto(t, *text); });
    if (!error.isEmpty())
        return ActionOutcome::failed(kImportFailed,
                                     error + QStringLiteral(" 표는 바뀌지 않았습니다."));
    // Marked even if the file held the same values. Only the table on screen has changed; sending
    // it is left to updatePriceList.
    markUnsaved(key);
    return ActionOutcome::done();
}

/*
 * Keeps a table of regional fares that can be loaded, filtered, repriced in the grid and extended
 * by new fares. The rows are shared pointers held by the full list, the filtered list and the grid
 * source alike, so an edit in the grid is at once an edit of the table. Price saves run through
 * `saving` and adds through `adding`; when an answer is lost, the table is read again to see
 * whether the change arrived, and what stays unclear is settled by a later load in `showLoaded`.
 * The object may go away during a wait, so the coroutines check a `QPointer` before touching
 * members again.
 */
#include "employees/controller/RegionalPayControllerBase.h"

#include "controller/InputFormatters.h"
#include "employees/service/AddRegionalPriceService.h"
#include "model/FareNumbers.h"
#include "platform/Log.h"
#include "service/FailureMessage.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace {
const QString kPriceColumn = QStringLiteral("요금");
// Where a fare change that may have been taken is looked up.
const QString kCheckTheList = QStringLiteral("지역 요금 목록에서 저장 여부를");

// Makes a missing part and an empty one the same, both for display and for comparing routes.
QString part(const std::optional<QString>& p) {
    return p.value_or(QString());
}

// Joined with blanks and in lower case, so that a search term may run across neighbouring parts;
// `filterData` lowers its terms to match.
QString departureText(const RegionalPayList& f) {
    const QStringList parts{f.start_upperAddrName, part(f.start_middleAddrName),
                            part(f.start_lowerAddrName), part(f.start_detailAddrName)};
    return parts.join(QLatin1Char(' ')).toLower();
}

QString arrivalText(const RegionalPayList& f) {
    const QStringList parts{f.end_upperAddrName, part(f.end_middleAddrName),
                            part(f.end_lowerAddrName), part(f.end_detailAddrName)};
    return parts.join(QLatin1Char(' ')).toLower();
}
} // namespace

RegionalPayControllerBase::RegionalPayControllerBase()
    : columns({QStringLiteral("번호"), QStringLiteral("출발/시도"), QStringLiteral("출발/시군구"),
               QStringLiteral("출발/동면"), QStringLiteral("출발/리"), QStringLiteral("도착/시도"),
               QStringLiteral("도착/시군구"), QStringLiteral("도착/동면"),
               QStringLiteral("도착/리"), kPriceColumn}),
      columnWidths({{QStringLiteral("번호"), 50},
                    {QStringLiteral("출발/시도"), 100},
                    {QStringLiteral("출발/시군구"), 150},
                    {QStringLiteral("출발/동면"), 100},
                    {QStringLiteral("출발/리"), 100},
                    {QStringLiteral("도착/시도"), 100},
                    {QStringLiteral("도착/시군구"), 150},
                    {QStringLiteral("도착/동면"), 100},
                    {QStringLiteral("도착/리"), 100},
                    {kPriceColumn, 100}}) {}

RegionalPayControllerBase::~RegionalPayControllerBase() = default;

// The grid source is made first, so the load finds it when it hands over its rows. The load is not
// awaited here; its failure is told through `loadFailed`.
void RegionalPayControllerBase::onInit() {
    m_source = makeSource();
    getRegionalPay();
}

namespace {
// The prices of `fares` by id.
QHash<int, QString> pricesOf(const QList<RegionalFare>& fares) {
    QHash<int, QString> prices;
    for (const RegionalFare& fare : fares)
        prices.insert(fare->id, fare->price);
    return prices;
}

// The prices of `fares` that differ from `sent`: edits made after those prices went out.
QHash<int, QString> editedSince(const QList<RegionalFare>& fares, const QHash<int, QString>& sent) {
    // With 7 sent at "50000" and 8 at "60000", a table that now has 7 at "55000" gives just 7 with
    // "55000".
    QHash<int, QString> edited;
    for (const RegionalFare& fare : fares)
        if (fare->price != sent.value(fare->id))
            edited.insert(fare->id, fare->price);
    return edited;
}
} // namespace

// Passing no edits lets the loaded prices replace those on the table, unsaved edits included, and
// leaves `isEdited` false.
QCoro::Task<bool> RegionalPayControllerBase::getRegionalPay() {
    QList<RegionalFare> noEdits;
    QHash<int, QString> nothingSent;
    co_return co_await loadTable(std::move(noEdits), std::move(nothingSent));
}

// Takes its arguments by value because they are used after the wait, when the caller's own may be
// gone. `edited` are the rows as the user has them and `sent` the prices that went out; their
// difference survives the load.
QCoro::Task<bool> RegionalPayControllerBase::loadTable(QList<RegionalFare> edited,
                                                       QHash<int, QString> sent) {
    QPointer<RegionalPayControllerBase> self(this);
    const Result<QList<RegionalPayList>> loaded = co_await loadFares();
    if (!self)
        co_return false;
    // A failed load leaves lists, grid and `isEdited` as they were; `sendPrices` relies on that
    // when its reload fails.
    if (!loaded.ok()) {
        qCWarning(lcController).noquote() << "regional fares not loaded:" << loaded.error();
        Q_EMIT loadFailed(FailureMessage::text(QStringLiteral("지역 요금을 불러오지 못했습니다."),
                                               loaded.asFailure()));
        co_return false;
    }
    showLoaded(loaded.value(), edited, sent);
    co_return true;
}

// Does three things with a fresh list: settles writes whose outcome was unknown, lays unsent edits
// over the loaded prices, and puts the result into both lists and the grid. `loadTable` and
// `readAfterLostSave` both end here.
void RegionalPayControllerBase::showLoaded(const QList<RegionalPayList>& loaded,
                                           const QList<RegionalFare>& edited,
                                           const QHash<int, QString>& sent) {
    // The table shows what the server holds: a save told as unknown is known now, and an add
    // once its fare is listed (one not listed yet may still come).
    saving.readKeys([&loaded](const QString& key) {
        // Takes apart what `keyOf` built. For "3:50000,7:62000" a loaded fare 7 at "60000" shows
        // that the save is lacking, while an id that the loaded list does not have counts neither
        // way.
        for (const QString& pair : key.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype colon = pair.indexOf(u':');
            const int id = pair.left(colon).toInt();
            const QString price = pair.mid(colon + 1);
            for (const RegionalPayList& fare : loaded)
                if (fare.id == id && fare.price != price)
                    return WritePath::Shown::Lacks;
        }
        return WritePath::Shown::Holds;
    });
    adding.readShows([&loaded](const UnclearCopy& copy) {
        // A fare that is not found stays NotCovered rather than Lacks, so the question remains
        // open for the next load.
        const SentFare* sent = copy.sentAs<SentFare>();
        return sent && listsNewFare(loaded, *sent) ? WritePath::Shown::Holds
                                                   : WritePath::Shown::NotCovered;
    });
    // A price changed while the table was being saved and reloaded was not sent: it stays
    // on the new table as an edit still to save.
    const QHash<int, QString> unsent = editedSince(edited, sent);
    // Becomes true when at least one edit really differs from what the server now holds.
    bool keptAny = false;
    QList<RegionalFare> fares;
    fares.reserve(loaded.size());
    for (const RegionalPayList& fare : loaded) {
        // Every load makes new row objects, so the old rows that `edited` points to keep their
        // prices while the new ones are filled.
        auto row = std::make_shared<RegionalPayList>(fare);
        if (const auto it = unsent.constFind(row->id); it != unsent.cend()) {
            // Compared before the price is overwritten: an edit to "55000" that the server already
            // holds at "55000" leaves nothing to save.
            keptAny = keptAny || row->price != *it;
            row->price = *it;
        }
        fares.append(std::move(row));
    }
    // Both lists get the same row pointers, which is why an edit made in a filtered grid also
    // reaches the full table. The filter boxes are not read here, so the grid shows all loaded
    // fares until `filterData` runs.
    regionalPayList.set(fares);
    filteredRegionalPayList.set(fares);
    if (m_source)
        m_source->updateDataGridRows(filteredRegionalPayList.value());
    isEdited.set(keptAny);
}

// "번호" is the fare's id, not its position in the grid. The price comes with thousands separators,
// so code that compares cell text has to strip the commas first. An unknown title gives an empty
// text.
QString RegionalPayControllerBase::getValueForColumn(const RegionalPayList& f,
                                                     const QString& title) const {
    if (title == QStringLiteral("번호"))
        return QString::number(f.id);
    if (title == QStringLiteral("출발/시도"))
        return f.start_upperAddrName;
    if (title == QStringLiteral("출발/시군구"))
        return part(f.start_middleAddrName);
    if (title == QStringLiteral("출발/동면"))
        return part(f.start_lowerAddrName);
    if (title == QStringLiteral("출발/리"))
        return part(f.start_detailAddrName);
    if (title == QStringLiteral("도착/시도"))
        return f.end_upperAddrName;
    if (title == QStringLiteral("도착/시군구"))
        return part(f.end_middleAddrName);
    if (title == QStringLiteral("도착/동면"))
        return part(f.end_lowerAddrName);
    if (title == QStringLiteral("도착/리"))
        return part(f.end_detailAddrName);
    if (title == kPriceColumn)
        return StringNumberFormatter().format(f.price);
    return {};
}

// The two terms work in both directions: "서울" and "부산" keep the fares from 서울 to 부산 and those from
// 부산 to 서울. With a single term it is enough that either end contains it, whichever box it was
// typed in. Just the shown rows change; `regionalPayList` keeps all fares.
void RegionalPayControllerBase::filterData() {
    const QString a = departureFilter.value().toLower();
    const QString b = arrivalFilter.value().toLower();
    QList<RegionalFare> kept;
    for (const RegionalFare& fare : regionalPayList) {
        const QString d = departureText(*fare);
        const QString r = arrivalText(*fare);
        bool keep = false;
        if (a.isEmpty() && b.isEmpty())
            keep = true;
        else if (b.isEmpty())
            keep = d.contains(a) || r.contains(a);
        else if (a.isEmpty())
            keep = d.contains(b) || r.contains(b);
        else
            keep = (d.contains(a) && r.contains(b)) || (r.contains(a) && d.contains(b));
        if (keep)
            kept.append(fare);
    }
    filteredRegionalPayList.set(kept);
    if (m_source)
        m_source->updateDataGridRows(kept);
}

// Sends the whole table and reports failure through `errorText`. Unlike `saveEditedPrices` it does
// not go through `saving`, does not reload and leaves `isEdited` as it is.
QCoro::Task<bool> RegionalPayControllerBase::saveRegionalPay() {
    QPointer<RegionalPayControllerBase> self(this);
    // Copies the values, because the shared rows can still be edited while the request is out.
    QList<RegionalPayList> fares;
    for (const RegionalFare& fare : regionalPayList)
        fares.append(*fare);
    const Result<bool> saved = co_await storePrices(fares);
    if (!self)
        co_return false;
    if (saved.ok())
        co_return true;
    qCWarning(lcController).noquote() << "regional fares not saved:" << saved.error();
    errorText.set(FailureMessage::changeReason(saved, kCheckTheList));
    co_return false;
}

QCoro::Task<ActionOutcome> RegionalPayControllerBase::saveEditedPrices() {
    if (isSaving())
        co_return ActionOutcome::ignored();
    if (!isEdited())
        co_return ActionOutcome::failed(QStringLiteral("변경사항 없음."),
                                        QStringLiteral("변경된 요금이 없습니다."));
    // The grid stays editable meanwhile: what is sent is held, so that an edit made during the
    // save is told from the sent prices and kept.
    const QList<RegionalFare> table = regionalPayList.value();
    // `table` shares its rows with the grid, so their prices move with later edits. `sent` is a
    // copy that stands still, and comparing the two later finds those edits.
    const QHash<int, QString> sent = pricesOf(table);
    const QString name = QStringLiteral("요금 %1건").arg(sent.size());
    // Captures by value, since the send may outlast this function's locals.
    WritePath::Send send = [this, table, sent, name] { return sendPrices(table, sent, name); };
    // The key holds each id with its price, which lets `showLoaded` check a save of unknown
    // outcome against a later list.
    QCoro::Task<ActionOutcome> run = saving.run(keyOf(sent), name, std::move(send));
    co_return co_await std::move(run);
}

// Has three ends: the server took the prices and the table is reloaded, the request surely did not
// arrive and the save failed, or nobody knows and `readAfterLostSave` looks.
QCoro::Task<WriteAnswer> RegionalPayControllerBase::sendPrices(QList<RegionalFare> table,
                                                               QHash<int, QString> sent,
                                                               QString name) {
    QPointer<RegionalPayControllerBase> self(this);
    QList<RegionalPayList> fares;
    for (const RegionalFare& fare : table)
        fares.append(*fare);
    const Result<bool> saved = co_await storePrices(fares);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (saved.ok()) {
        // A reload that fails after the server took the prices keeps the table as saved (its
        // own bar says the reload failed); only edits made since are unsent.
        const bool reloaded = co_await loadTable(table, sent);
        if (!self)
            co_return WriteAnswer{ActionOutcome::ignored()};
        // A successful reload has already set `isEdited` in `showLoaded`. After a failed one the
        // old rows are still shown, so whatever differs from `sent` is what remains to save.
        if (!reloaded)
            isEdited.set(!editedSince(regionalPayList.value(), sent).isEmpty());
        co_return WriteAnswer{ActionOutcome::done(QStringLiteral("변경 완료"),
                                                  QStringLiteral("요금이 변경되었습니다."))};
    }
    qCWarning(lcController).noquote() << "regional fares not saved:" << saved.error();
    errorText.set(FailureMessage::changeReason(saved, kCheckTheList));
    // Only a request that cannot have reached the server may be called failed; otherwise the
    // prices could be stored although the user was told they were not.
    if (!FailureMessage::mayHaveArrived(saved))
        co_return WriteAnswer{ActionOutcome::failed(QStringLiteral("요금 변경 실패"), errorText())};
    // Copied because `errorText` is shared with adding a fare and may change during the next wait.
    const QString reason = errorText();
    QCoro::Task<WriteAnswer> reading = readAfterLostSave(table, sent, reason, name);
    co_return co_await std::move(reading);
}

QCoro::Task<WriteAnswer> RegionalPayControllerBase::readAfterLostSave(QList<RegionalFare> table,
                                                                      QHash<int, QString> sent,
                                                                      QString why, QString name) {
    QPointer<RegionalPayControllerBase> self(this);
    // Read again, the server's prices tell whether they were saved.
    const Result<QList<RegionalPayList>> held = co_await loadFares();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (!held.ok())
        qCWarning(lcController).noquote() << "regional fares not read again:" << held.error();
    // The save arrived when each loaded fare that was sent carries its sent price. With 3 at
    // "50000" and 7 at "62000" sent, a list with 7 at "60000" says no. Fares that were not sent do
    // not count, and a failed read is never taken as arrived.
    const bool arrived = held.ok() && std::all_of(held.value().cbegin(), held.value().cend(),
                                                  [&sent](const RegionalPayList& fare) {
                                                      return !sent.contains(fare.id) ||
                                                             sent.value(fare.id) == fare.price;
                                                  });
    // The table shows what the server holds; edits made since stay unsaved on it. Not shown
    // saved, the edits stay on the table, still to save.
    if (arrived)
        showLoaded(held.value(), table, sent);
    co_return readAtOnceAnswer(arrived, saving.heldOutcome(name),
                               ActionOutcome::unclear(QStringLiteral("지역 요금 저장"), why));
}

// Sorted by id because a `QHash` has no fixed order and the same prices must give the same key.
// Prices of 62000 for 7 and 50000 for 3 give "3:50000,7:62000", the form that `showLoaded` splits
// again.
QString RegionalPayControllerBase::keyOf(const QHash<int, QString>& prices) {
    QList<int> ids = prices.keys();
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id) + u':' + prices.value(id);
    return parts.join(u',');
}

QString RegionalPayControllerBase::pricesKey() const {
    return keyOf(pricesOf(regionalPayList.value()));
}

// Empty parts keep their line, so the same name entered as a middle part and as a lower part gives
// two different keys. The price belongs to the key, so a new price for the same route is another
// fare.
QString RegionalPayControllerBase::newFareKey() const {
    return QStringList{startUpperAddrName,  startMiddleAddrName, startLowerAddrName,
                       startDetailAddrName, endUpperAddrName,    endMiddleAddrName,
                       endLowerAddrName,    endDetailAddrName,   price}
        .join(u'\n');
}

// The name a person reads, so empty parts are dropped here: 서울, 강남구 to 부산 at 50000 becomes "서울 강남구
// → 부산, 50,000원".
QString RegionalPayControllerBase::newFareName() const {
    const auto place = [](const QStringList& parts) {
        QStringList named;
        for (const QString& p : parts)
            if (!p.isEmpty())
                named << p;
        return named.join(u' ');
    };
    return place(
               {startUpperAddrName, startMiddleAddrName, startLowerAddrName, startDetailAddrName}) +
           QStringLiteral(" → ") +
           place({endUpperAddrName, endMiddleAddrName, endLowerAddrName, endDetailAddrName}) +
           QStringLiteral(", ") + StringNumberFormatter().format(price) + u'원';
}

// Requires both upper names and a price; the middle, lower and detail parts may stay empty.
QCoro::Task<ActionOutcome> RegionalPayControllerBase::addEnteredFare() {
    if (isAdding())
        co_return ActionOutcome::ignored();
    if (startUpperAddrName().isEmpty() || endUpperAddrName().isEmpty() || price().isEmpty())
        co_return ActionOutcome::failed(
            QStringLiteral("정보를 입력해 주세요."),
            QStringLiteral("출발지 / 도착지 / 요금중 입력안된 정보가 있습니다."));
    const QString name = newFareName();
    // Taken now, so that typing during the request changes neither the fare sent nor the one
    // looked for afterwards.
    const RegionalPayList entered = enteredFare();
    WritePath::Send send = [this, entered, name] { return sendFare(entered, name, true); };
    QCoro::Task<ActionOutcome> run = adding.run(newFareKey(), name, std::move(send));
    co_return co_await std::move(run);
}

// Checks no boxes itself: `OrderSectionFares::save` has already required the prices and lets
// region names be empty. The boxes are not emptied after success, because a retry compares
// `newFareKey` again to tell which half is stored.
QCoro::Task<ActionOutcome> RegionalPayControllerBase::addPairedFare() {
    const QString name = newFareName();
    const RegionalPayList entered = enteredFare();
    WritePath::Send send = [this, entered, name] { return sendFare(entered, name, false); };
    QCoro::Task<ActionOutcome> run = adding.run(newFareKey(), name, std::move(send));
    co_return co_await std::move(run);
}

QCoro::Task<WriteAnswer> RegionalPayControllerBase::sendFare(RegionalPayList entered, QString name,
                                                             bool emptyAfter) {
    QPointer<RegionalPayControllerBase> self(this);
    // The ids known before the request. If the answer is lost, they keep an equal fare that was
    // already listed from passing as the new one.
    QSet<int> listedBefore;
    for (const RegionalFare& fare : regionalPayList)
        listedBefore.insert(fare->id);
    // Four departure parts, then four arrival parts, the order in which `addWith` reads them.
    const QStringList parts{entered.start_upperAddrName,       part(entered.start_middleAddrName),
                            part(entered.start_lowerAddrName), part(entered.start_detailAddrName),
                            entered.end_upperAddrName,         part(entered.end_middleAddrName),
                            part(entered.end_lowerAddrName),   part(entered.end_detailAddrName)};
    const Result<bool> added = co_await addFare(parts, entered.price);
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    if (added.ok()) {
        // Empties the arrival, the price and the error but leaves the departure, ready for another
        // fare from the same place.
        if (emptyAfter)
            subReset();
        co_return WriteAnswer{
            ActionOutcome::done(QStringLiteral("정보저장 성공"),
                                QStringLiteral("요금정보가 성공적으로 저장되었습니다."))};
    }
    qCWarning(lcController).noquote() << "regional fare not added:" << added.error();
    errorText.set(FailureMessage::changeReason(added, kCheckTheList));
    if (!FailureMessage::mayHaveArrived(added))
        co_return WriteAnswer{ActionOutcome::failed(QStringLiteral("정보저장 실패"),
                                                    QStringLiteral("에러메세지: ") + errorText())};
    const QString why = errorText();
    const SentFare sent{entered, listedBefore};
    // Read again, the table tells whether the fare arrived; the page reloads it anyway once the
    // dialog closes.
    const Result<QList<RegionalPayList>> held = co_await loadFares();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Finding the fare in the fresh list makes up for the lost answer, so the boxes are emptied as
    // after a plain success.
    if (held.ok() && listsNewFare(held.value(), sent)) {
        if (emptyAfter)
            subReset();
        co_return WriteAnswer{adding.heldOutcome(name)};
    }
    // The fare and the earlier ids travel with the unclear answer; `showLoaded` gets them back
    // through `sentAs` and can settle the add on a later load.
    co_return WriteAnswer::of(
        ActionOutcome::unclear(
            QStringLiteral("구간요금 저장"),
            held.ok() ? why + QStringLiteral(" 다시 불러온 목록에는 아직 보이지 않습니다.") : why),
        sent);
}

// A match needs an id not listed before, the same route and the same price. Commas are stripped
// from copies of both prices, so "50,000" equals "50000" and the fares themselves stay unchanged.
bool RegionalPayControllerBase::listsNewFare(const QList<RegionalPayList>& loaded,
                                             const SentFare& sent) {
    return std::any_of(loaded.cbegin(), loaded.cend(), [&](const RegionalPayList& fare) {
        return !sent.listedBefore.contains(fare.id) && sameRoute(fare, sent.fare) &&
               QString(fare.price).remove(u',') == QString(sent.fare.price).remove(u',');
    });
}

// Parts left empty are stored as empty texts rather than missing ones; `sameRoute` treats the two
// alike.
RegionalPayList RegionalPayControllerBase::enteredFare() const {
    RegionalPayList fare;
    fare.start_upperAddrName = startUpperAddrName();
    fare.start_middleAddrName = startMiddleAddrName();
    fare.start_lowerAddrName = startLowerAddrName();
    fare.start_detailAddrName = startDetailAddrName();
    fare.end_upperAddrName = endUpperAddrName();
    fare.end_middleAddrName = endMiddleAddrName();
    fare.end_lowerAddrName = endLowerAddrName();
    fare.end_detailAddrName = endDetailAddrName();
    fare.price = price();
    return fare;
}

// Direction counts: the way back is a different route, unlike in `filterData`.
bool RegionalPayControllerBase::sameRoute(const RegionalPayList& a, const RegionalPayList& b) {
    return a.start_upperAddrName == b.start_upperAddrName &&
           part(a.start_middleAddrName) == part(b.start_middleAddrName) &&
           part(a.start_lowerAddrName) == part(b.start_lowerAddrName) &&
           part(a.start_detailAddrName) == part(b.start_detailAddrName) &&
           a.end_upperAddrName == b.end_upperAddrName &&
           part(a.end_middleAddrName) == part(b.end_middleAddrName) &&
           part(a.end_lowerAddrName) == part(b.end_lowerAddrName) &&
           part(a.end_detailAddrName) == part(b.end_detailAddrName);
}

void RegionalPayControllerBase::reset() {
    for (Rx<QString>* box :
         {&startUpperAddrName, &startMiddleAddrName, &startLowerAddrName, &startDetailAddrName})
        box->set(QString());
    subReset();
}

void RegionalPayControllerBase::subReset() {
    for (Rx<QString>* box :
         {&endUpperAddrName, &endMiddleAddrName, &endLowerAddrName, &endDetailAddrName})
        box->set(QString());
    price.set(QString());
    errorText.set(QString());
}

// Rows are known by fare id, so a reload can match new row objects to the ones shown. The edit
// rule text is given for the price column and empty for the others.
RegionalFareSource::RegionalFareSource(RegionalPayControllerBase& controller,
                                       const QList<RegionalFare>& fares, QObject* parent)
    : ListGridModel(GridColumn::list(controller.columns.value(), controller.columnWidths.value()),
                    parent),
      m_controller(controller) {
    setText([&controller](const RegionalFare& fare, const QString& title) {
        return controller.getValueForColumn(*fare, title);
    });
    setRowId([](const RegionalFare& fare) { return fare->id; });
    setRole(GridRole::EditRule, [](const RegionalFare&, const QString& title) {
        return title == kPriceColumn
                   ? QStringLiteral("요금은 0 이상의 정수(원)만 입력할 수 있습니다.")
                   : QString();
    });
    // A reload brings new fares: a row changed when its fare's values did.
    setSame([](const RegionalFare& a, const RegionalFare& b) { return a == b || *a == *b; });
    updateDataGridRows(fares);
}

void RegionalFareSource::updateDataGridRows(const QList<RegionalFare>& fares) {
    setRecords(fares);
}

// Forgetting the last typed value matters: a submit without typing must not write the previous
// cell's price into this one.
void RegionalFareSource::startEdit(int row, int column) {
    editingController.set(cellText(row, column));
    newCellValue.reset();
}

// The comma-free form is what `onCellSubmit` reads; the editing text keeps what was typed.
void RegionalFareSource::onEditTextChanged(const QString& text) {
    editingController.set(text);
    newCellValue = removeComma(text);
}

bool RegionalFareSource::onCellSubmit(int row, int column) {
    if (title(column) != kPriceColumn || !newCellValue)
        return false;
    // The row's fare is the shown list's fare: the edit is the table's too.
    const RegionalFare* fare = recordAt(row);
    // Both the row and the typed price are checked before anything is written, so a refused text
    // leaves the fare and `isEdited` untouched.
    const std::optional<QString> typed = readPrice(*newCellValue);
    if (!fare || !typed)
        return false;
    (*fare)->price = *typed;
    setRecord(row, *fare);
    // Set without comparing with the loaded price, so typing the old price back in a second edit
    // still counts as a change.
    m_controller.isEdited.set(true);
    return true;
}

Qt::ItemFlags RegionalFareSource::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ListGridModel::flags(index);
    if (index.isValid() && title(index.column()) == kPriceColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

// Runs a view's edit through the same start, change and submit steps. The comparison ignores
// commas: a cell showing "50,000" that comes back as "50000" is no change, so no new value is
// noted and the submit returns false.
bool RegionalFareSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || title(index.column()) != kPriceColumn)
        return false;
    startEdit(index.row(), index.column());
    const QString typed = value.toString();
    if (removeComma(typed) != removeComma(cellText(index.row(), index.column())))
        onEditTextChanged(typed);
    return onCellSubmit(index.row(), index.column());
}

// `add` picks the service method, so different fare tables can share this unpacking. The service
// lives in the coroutine until the awaited call has ended.
QCoro::Task<Result<bool>> RegionalPayControllerBase::addWith(AddCall add, QStringList parts,
                                                             QString price) {
    // `value` gives an empty text for a position the list does not have, where indexing would be
    // out of range.
    const QString startUpper = parts.value(0);
    const QString startMiddle = parts.value(1);
    const QString startLower = parts.value(2);
    const QString startDetail = parts.value(3);
    const QString endUpper = parts.value(4);
    const QString endMiddle = parts.value(5);
    const QString endLower = parts.value(6);
    const QString endDetail = parts.value(7);
    AddRegionalPriceService service;
    co_return co_await (service.*add)(startUpper, startMiddle, startLower, startDetail, endUpper,
                                      endMiddle, endLower, endDetail, price);
}

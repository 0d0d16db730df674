/*
 * Reads a month's billing records, turns them into grid texts and totals, and writes single edited
 * cells back. Korean column titles are the shared key: the same title picks a record field, a
 * width and the code sent to the server, so a title changed in one table must change in the
 * others. An edit is checked, given a key, run through the shared write path and followed by a
 * reload of the loaded month. That reload is also the evidence for whether a save without a clear
 * answer took effect. After a wait on the server, the coroutines check that the controller still
 * exists before they use its members.
 */
#include "employees/controller/BillingStatusController.h"

#include "controller/InputFormatters.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/service/BillingStatusService.h"
#include "model/FareNumbers.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"

#include <QHash>
#include <QPointer>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// An absent amount adds nothing to a total, while its cell stays empty rather than showing 0.
qint64 amountOrZero(const std::optional<QString>& text) {
    return text ? amountOrZero(*text) : 0;
}

using StatusField = std::optional<QString> BillingStatus::*;

// Maps an amount column to its record field. Looking up a title that is not here with value()
// gives a null member pointer, which callers test as false to mean "not an amount column".
const QHash<QString, StatusField>& amountFields() {
    static const QHash<QString, StatusField> fields = {
        {QStringLiteral("운행료"), &BillingStatus::billing_fare},
        {QStringLiteral("부가세"), &BillingStatus::billing_vat},
        {QStringLiteral("주유비"), &BillingStatus::billing_fuel},
        {QStringLiteral("주유비부가세"), &BillingStatus::billing_fuel_vat},
        {QStringLiteral("기타비용"), &BillingStatus::billing_misc},
        {QStringLiteral("기타비용부가세"), &BillingStatus::billing_misc_vat},
        {QStringLiteral("청구금액"), &BillingStatus::billing_total},
        {QStringLiteral("전월미수금"), &BillingStatus::total_outstanding_amount_before},
        {QStringLiteral("입금액"), &BillingStatus::amount_deposited},
        {QStringLiteral("미결제액"), &BillingStatus::outstanding_amount},
    };
    return fields;
}

// The date columns, whose texts are shown as they came. Membership here also decides that typed
// text is checked as a date instead of an amount.
const QHash<QString, StatusField>& dateFields() {
    static const QHash<QString, StatusField> fields = {
        {QStringLiteral("청구일"), &BillingStatus::billing_claimed_date},
        {QStringLiteral("계산서발행일"), &BillingStatus::billing_issued_invoice_date},
        {QStringLiteral("입금일"), &BillingStatus::billing_deposited_date},
    };
    return fields;
}

// Reads the first ten characters, so "2024-03-31 09:00" becomes "03-31". Text that does not parse
// as a date is returned whole.
QString dayOfMonth(const QString& date) {
    const QDate day = QDate::fromString(date.left(10), kDateFormat);
    return day.isValid() ? day.toString(QStringLiteral("MM-dd")) : date;
}
} // namespace

// The order here is the cell order of record rows and summary rows alike, since both are built by
// position in this list.
const QStringList& BillingStatusController::columns() {
    static const QStringList titles = {QStringLiteral("번호"),     QStringLiteral("업체명"),
                                       QStringLiteral("지점명"),   QStringLiteral("운행날짜"),
                                       QStringLiteral("운행료"),   QStringLiteral("부가세"),
                                       QStringLiteral("주유비"),   QStringLiteral("주유비부가세"),
                                       QStringLiteral("기타비용"), QStringLiteral("기타비용부가세"),
                                       QStringLiteral("청구금액"), QStringLiteral("전월미수금"),
                                       QStringLiteral("청구일"),   QStringLiteral("계산서발행일"),
                                       QStringLiteral("입금일"),   QStringLiteral("입금액"),
                                       QStringLiteral("미결제액")};
    return titles;
}

// Each column first gets 90, so one added to columns() has a width even without an entry of its
// own; the later inserts replace that default.
const QMap<QString, int>& BillingStatusController::columnWidths() {
    static const QMap<QString, int> widths = [] {
        QMap<QString, int> w;
        for (const QString& title : columns())
            w.insert(title, 90);
        w.insert(QStringLiteral("번호"), 45);
        w.insert(QStringLiteral("업체명"), 140);
        w.insert(QStringLiteral("지점명"), 80);
        for (const QString& date :
             {QStringLiteral("청구일"), QStringLiteral("계산서발행일"), QStringLiteral("입금일")})
            w.insert(date, 110);
        return w;
    }();
    return widths;
}

// Having a code is what makes a column editable: an edit of a title without one is ignored.
const QMap<QString, QString>& BillingStatusController::columnCodes() {
    static const QMap<QString, QString> codes = {
        {QStringLiteral("주유비부가세"), QStringLiteral("1")},
        {QStringLiteral("기타비용부가세"), QStringLiteral("2")},
        {QStringLiteral("청구일"), QStringLiteral("3")},
        {QStringLiteral("계산서발행일"), QStringLiteral("4")},
        {QStringLiteral("입금일"), QStringLiteral("5")},
        {QStringLiteral("입금액"), QStringLiteral("6")},
    };
    return codes;
}

// The registry is asked each time the function is called, not once here, so a
// GetInfoListController registered later is still found.
BillingStatusController::BillingStatusController()
    : statements([]() -> BranchStatementList* {
          return Registry::instance().peek<GetInfoListController>();
      }) {}

// QString::number gives the month without padding, so March is "3".
void BillingStatusController::onReady() {
    const QDate now = today();
    billingYear.set(QString::number(now.year()));
    billingMonth.set(QString::number(now.month()));
}

QCoro::Task<ActionOutcome> BillingStatusController::loadBillingStatus() {
    return _load(billingYear(), billingMonth());
}

// Year and month are taken by value, so the request, the settling and the month recorded
// afterwards agree even if the picked month changes during the wait.
QCoro::Task<ActionOutcome> BillingStatusController::_load(QString year, QString month) {
    BusyScope loading(isLoading);
    QPointer<BillingStatusController> self(this);
    BillingStatusService service;
    Result<QList<BillingStatus>> records = co_await service.getBillingStatus(year, month);
    // Returning here leaves the list and the loaded month untouched, so they still belong
    // together.
    if (!records.ok()) {
        qCWarning(lcController).noquote() << "billing status load failed:" << records.error();
        co_return ActionOutcome::failed(
            QStringLiteral("조회 실패"),
            FailureMessage::text(QStringLiteral("청구현황을 불러오지 못했습니다."), records));
    }
    if (!self)
        co_return ActionOutcome::ignored();
    // The month's records show whether a cell save told as unknown holds, where they list its
    // record.
    const QList<BillingStatus>& loaded = records.value();
    // `loaded` refers into `records`, so this check and the settling below must come before the
    // list is moved out.
    cellSaving.readKeys([this, &loaded](const QString& key) { return _cellShows(key, loaded); });
    // And whether a branch's billing record told as unknown is there, where it is of this month.
    if (BranchStatementList* billed = statements ? statements() : nullptr)
        billed->settleBillingRecords(year, month, loaded);
    // The month is set before the list, so whoever rebuilds on the list's change already finds the
    // matching month for its captions.
    loadedYear.set(year);
    loadedMonth.set(month);
    billingStatusList.set(std::move(records.value()));
    co_return ActionOutcome::done();
}

// Tries the fixed titles first, then the amount fields, then the date fields. A title found in
// none of them, such as "번호", gives an empty text.
QString BillingStatusController::getValueForColumn(const BillingStatus& r,
                                                   const QString& title) const {
    if (title == u"업체명")
        return r.CompanyName;
    if (title == u"지점명")
        return r.BranchName;
    if (title == u"운행날짜") {
        // A period needs both ends; with one missing the cell is empty instead of showing half a
        // range.
        if (!r.start_date || !r.end_date)
            return QString();
        return dayOfMonth(*r.start_date) + u'~' + dayOfMonth(*r.end_date);
    }
    if (const StatusField field = amountFields().value(title)) {
        const std::optional<QString>& text = r.*field;
        if (!text)
            return QString();
        // A text that is no whole number is shown as it came rather than as 0.
        const std::optional<qint64> amount = readWholeAmount(*text);
        return amount ? StringNumberFormatter::amount(*amount) : *text;
    }
    if (const StatusField field = dateFields().value(title))
        return (r.*field).value_or(QString());
    return QString();
}

QList<QStringList>
BillingStatusController::createRowsForBillingStatus(const QList<BillingStatus>& records) const {
    QList<QStringList> rows;
    // The number is the position in the list, not the record's id, so it can change with a reload.
    for (qsizetype i = 0; i < records.size(); ++i) {
        QStringList row;
        for (const QString& title : columns())
            row.append(title == u"번호" ? QString::number(i + 1)
                                        : getValueForColumn(records.at(i), title));
        rows.append(row);
    }
    return rows;
}

QList<QStringList> BillingStatusController::summaryRows(const QList<BillingStatus>& records) const {
    // Adds one field over the given records; an empty list gives 0.
    const auto sum = [&records](StatusField field) {
        qint64 total = 0;
        for (const BillingStatus& r : records)
            total += amountOrZero(r.*field);
        return total;
    };
    using B = BillingStatus;
    // The claimed total is added up from the six parts, not read from billing_total. Parts of
    // 100000, 10000, 50000, 5000, 2000 and 200 give 167200.
    const qint64 costs = sum(&B::billing_fare) + sum(&B::billing_vat) + sum(&B::billing_fuel) +
                         sum(&B::billing_fuel_vat) + sum(&B::billing_misc) +
                         sum(&B::billing_misc_vat);
    const qint64 before = sum(&B::total_outstanding_amount_before);
    const qint64 outstanding = sum(&B::outstanding_amount);
    // Uses the loaded month, so picking another month does not relabel these rows: "3" gives "3월".
    const QString caption = loadedMonth() + QStringLiteral("월");
    // Builds a full-width row with empty texts where no cell is given. The titles passed must be
    // in columns(), because the index found is used without a check.
    const auto row = [](std::initializer_list<std::pair<const char16_t*, QString>> cells) {
        QStringList r(columns().size());
        for (const auto& [title, text] : cells)
            r[columns().indexOf(QString::fromUtf16(title))] = text;
        return r;
    };
    // In order: column totals, an empty spacer, captions for the month, its claimed, paid and
    // unpaid sums, then the earlier balance, the current one and both together. With 30000 from
    // before and 20000 outstanding, the last figure is 50000.
    return {
        row({{u"운행날짜", QStringLiteral("합계")},
             {u"운행료", StringNumberFormatter::amount(sum(&B::billing_fare))},
             {u"부가세", StringNumberFormatter::amount(sum(&B::billing_vat))},
             {u"주유비", StringNumberFormatter::amount(sum(&B::billing_fuel))},
             {u"주유비부가세", StringNumberFormatter::amount(sum(&B::billing_fuel_vat))},
             {u"기타비용", StringNumberFormatter::amount(sum(&B::billing_misc))},
             {u"기타비용부가세", StringNumberFormatter::amount(sum(&B::billing_misc_vat))},
             {u"청구금액", StringNumberFormatter::amount(costs)},
             {u"전월미수금", StringNumberFormatter::amount(before)},
             {u"미결제액", StringNumberFormatter::amount(outstanding)}}),
        row({}),
        row({{u"운행료", caption},
             {u"부가세", QStringLiteral("청구금액")},
             {u"주유비", caption},
             {u"주유비부가세", QStringLiteral("입금액")},
             {u"기타비용", caption},
             {u"기타비용부가세", QStringLiteral("미수금")}}),
        row({{u"운행료", QStringLiteral("청구합계")},
             {u"부가세", StringNumberFormatter::amount(costs)},
             {u"주유비", QStringLiteral("입금합계")},
             {u"주유비부가세", StringNumberFormatter::amount(sum(&B::amount_deposited))},
             {u"기타비용", QStringLiteral("미수합계")},
             {u"기타비용부가세", StringNumberFormatter::amount(outstanding)}}),
        row({{u"운행료", QStringLiteral("전미수계")},
             {u"부가세", StringNumberFormatter::amount(before)},
             {u"주유비", QStringLiteral("당월미수계")},
             {u"주유비부가세", StringNumberFormatter::amount(outstanding)},
             {u"기타비용", QStringLiteral("총미수합계")},
             {u"기타비용부가세", StringNumberFormatter::amount(before + outstanding)}}),
    };
}

// The variant holds the text to send when the input is accepted, or the failure to show when it is
// not. Surrounding blanks are dropped first.
std::variant<QString, ActionOutcome> BillingStatusController::_valueOf(const QString& title,
                                                                       const QString& typed) {
    const QString value = typed.trimmed();
    if (dateFields().contains(title)) {
        // An emptied box takes back a date entered by mistake; anything else must be a date.
        if (!value.isEmpty() && !QDate::fromString(value, kDateFormat).isValid())
            return ActionOutcome::failed(
                QStringLiteral("입력 오류"),
                QStringLiteral("%1은 2024-03-31처럼 연-월-일로 입력해 주세요.").arg(title));
        return value;
    }
    const std::optional<QString> amount = readPrice(value);
    // A whole number that readPrice still refuses is answered with the upper limit kMostWon; other
    // refused text gets the message asking for digits.
    if (!amount && StringNumberFormatter::wholeNumber(value))
        return ActionOutcome::failed(QStringLiteral("입력 오류"),
                                     QStringLiteral("%1에는 %2원까지만 입력할 수 있습니다.")
                                         .arg(title, StringNumberFormatter::amount(kMostWon)));
    if (!amount)
        return ActionOutcome::failed(
            QStringLiteral("입력 오류"),
            QStringLiteral("%1에는 원 단위 금액(숫자)만 입력할 수 있습니다.").arg(title));
    return *amount;
}

// An empty key means there is no such save: the row is out of range or the typed text is refused.
QString BillingStatusController::cellKey(int row, const QString& title,
                                         const QString& typed) const {
    if (row < 0 || row >= billingStatusList.size())
        return QString();
    const std::variant<QString, ActionOutcome> value = _valueOf(title, typed);
    if (!std::holds_alternative<QString>(value))
        return QString();
    // Uses the record's id because a row number may point to another record after a reload. Id 17
    // with a payment date gives "17", "입금일" and "2024-03-31" joined by line breaks. _sendCell
    // builds the same form and _cellShows splits it, so the three must change together.
    return QString::number(billingStatusList.at(row).id) + u'\n' + title + u'\n' +
           std::get<QString>(value);
}

WritePath::Shown BillingStatusController::_cellShows(const QString& key,
                                                     const QList<BillingStatus>& records) const {
    // Splitting keeps empty parts, so a key for a cleared date still has three, the last one
    // empty.
    const QStringList parts = key.split(u'\n');
    if (parts.size() != 3)
        return WritePath::Shown::NotCovered;
    const QString& title = parts.at(1);
    const StatusField field =
        dateFields().contains(title) ? dateFields().value(title) : amountFields().value(title);
    for (const BillingStatus& record : records) {
        if (QString::number(record.id) != parts.at(0))
            continue;
        // The record is listed, but the title names no known field, so nothing can be compared.
        if (!field)
            return WritePath::Shown::NotCovered;
        // Puts the sent value into a copy and compares both as the grid would show them, not as
        // raw text. A cleared date therefore holds whether the server returns an empty text or
        // none, since both show as empty.
        BillingStatus sent = record;
        sent.*field = parts.at(2);
        return getValueForColumn(record, title) == getValueForColumn(sent, title)
                   ? WritePath::Shown::Holds
                   : WritePath::Shown::Lacks;
    }
    // A record missing from this month says nothing about the save, so it is not reported as
    // lacking the value.
    return WritePath::Shown::NotCovered;
}

QCoro::Task<ActionOutcome> BillingStatusController::updateBillingStatusCell(int row, QString title,
                                                                            QString typed) {
    const QString code = columnCodes().value(title);
    if (code.isEmpty() || row < 0 || row >= billingStatusList.size())
        co_return ActionOutcome::ignored();
    // A copy, because the reload after the save replaces the list while this record is still
    // needed.
    const BillingStatus record = billingStatusList.at(row);
    // Compared with the displayed text and before validation, so leaving a cell unchanged is not
    // refused even when its text would not pass as input.
    if (typed == getValueForColumn(record, title))
        co_return ActionOutcome::ignored();
    const std::variant<QString, ActionOutcome> value = _valueOf(title, typed);
    if (!std::holds_alternative<QString>(value))
        co_return std::get<ActionOutcome>(value);
    const QString sent = std::get<QString>(value);
    const QString key = cellKey(row, title, typed);
    // The readable name of this save, made of company, branch, column and value; a cleared cell is
    // named "빈칸" so the value is not blank.
    const QString name = record.CompanyName + u'(' + record.BranchName + QStringLiteral(") ") +
                         title + QStringLiteral(": ") +
                         (sent.isEmpty() ? QStringLiteral("빈칸") : sent);
    // Captures the record and value by copy, so what is sent does not depend on the row still
    // holding the same record.
    WritePath::Send send = [this, record, title, sent] { return _sendCell(record, title, sent); };
    QCoro::Task<ActionOutcome> run = cellSaving.run(key, name, std::move(send));
    co_return co_await std::move(run);
}

QCoro::Task<WriteAnswer> BillingStatusController::_sendCell(BillingStatus record, QString title,
                                                            QString value) {
    QPointer<BillingStatusController> self(this);
    BillingStatusService service;
    const auto idText = QString::number(record.id);
    const auto code = columnCodes().value(title);
    const Result<bool> saved = co_await service.updateBillingStatusSingleValue(idText, code, value);
    // A failure does not end the save here: the reload below is still needed to find out what the
    // server holds.
    if (!saved.ok())
        qCWarning(lcController).noquote() << "billing status update failed:" << saved.error();
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Loaded again either way, so the grid shows what the server holds.
    const auto year = loadedYear();
    const auto month = loadedMonth();
    // The loaded month is read after the write has been answered, so if another month was loaded
    // meanwhile, that one is reloaded and may not list this record.
    const ActionOutcome reloaded = co_await _load(year, month);
    // The reload is a second wait during which the controller may have gone, so the check is
    // repeated.
    if (!self)
        co_return WriteAnswer{ActionOutcome::ignored()};
    // Taken, it is done whatever the reload came to; a reload that failed leaves the old value
    // on the grid, which the user is told.
    if (saved.ok() && reloaded.isFailed())
        co_return WriteAnswer{ActionOutcome::done(
            QStringLiteral("저장 완료"), QStringLiteral("값을 저장했습니다. ") + reloaded.text)};
    // A lost answer is told by the month read again, where it holds the value.
    const QString key = idText + u'\n' + title + u'\n' + value;
    // The rows are consulted only when the save gave no success and the reload worked; after a
    // failed reload they are old and prove nothing.
    const WritePath::Shown shown = reloaded.isDone() && !saved.ok()
                                       ? _cellShows(key, billingStatusList.value())
                                       : WritePath::Shown::NotCovered;
    co_return cellSaveAnswer(saved, shown, QStringLiteral("청구현황 저장"));
}

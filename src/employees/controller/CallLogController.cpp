/*
 * Loads the calls, sorts them by their parsed time and joins each to a directory member through
 * the bare digits of the phone number. A fetch sets the rows after the reply and the times in it
 * were read, so a failure leaves the old rows standing beside a filled loadFailure. A change of
 * the directory repeats the join over the rows already held, through the connection made in
 * onInit(). The grid model at the end asks the controller for its cell texts and follows callLogs.
 */
#include "employees/controller/CallLogController.h"

#include "controller/InputFormatters.h"
#include "employees/controller/CompanyInfoController.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "service/CallLogService.h"
#include "service/FailureMessage.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

namespace {
// The provider writes call times as local "yyyy-MM-dd HH:mm:ss".
QDateTime callTime(const QString& text) {
    // "2024-03-05 14:07:09" is read by the first format, "2024-03-05T14:07:09" by the ISO one. A
    // text neither can read comes back as an invalid time, which callers have to test.
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t;
}

// Newest first; nothing when a time cannot be read (the time goes to the log).
std::optional<QList<CallData>> newestFirst(const QList<CallData>& calls) {
    // Each time is parsed once and kept beside its call, so the sort compares ready values.
    QList<QPair<QDateTime, CallData>> timed;
    timed.reserve(calls.size());
    for (const CallData& call : calls) {
        const QDateTime t = callTime(call.TIME);
        if (!t.isValid()) {
            qCWarning(lcController).noquote()
                << "Call log: Unreadable call time:" << Log::replyText(call.TIME);
            // One unreadable time gives up the whole list, as that call has no place in the order.
            // An empty list of calls is no failure and comes back empty.
            return std::nullopt;
        }
        timed.append({t, call});
    }
    // Stable, so calls of the same second keep the order they arrived in.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<CallData> sorted;
    sorted.reserve(timed.size());
    for (const auto& [t, call] : timed)
        sorted.append(call);
    return sorted;
}
} // namespace

// The titles double as keys: getValueForColumn() compares against these texts and the widths are
// looked up by them. A title changed here alone leaves its column blank.
CallLogController::CallLogController()
    : columns({QStringLiteral("시간"), QStringLiteral("전화번호"), QStringLiteral("회사"),
               QStringLiteral("지점"), QStringLiteral("이름"), QStringLiteral("고객메모")}),
      columnWidths({{QStringLiteral("시간"), 100},
                    {QStringLiteral("전화번호"), 130},
                    {QStringLiteral("회사"), 200},
                    {QStringLiteral("지점"), 100},
                    {QStringLiteral("이름"), 100},
                    {QStringLiteral("고객메모"), 300}}) {}

void CallLogController::onInit() {
    if (auto* directory = findController<CompanyInfoController>())
        connect(&directory->all, &RxBase::changed, this, &CallLogController::nameCallers);
}

void CallLogController::nameCallers() {
    if (callLogs.isEmpty())
        return;
    // The calls are taken back out of their pairs, in order, and the old members dropped, so a
    // caller no longer in the directory becomes unregistered again.
    QList<CallData> calls;
    calls.reserve(callLogs.size());
    for (const CombinedInfo& entry : callLogs)
        calls.append(entry.callData);
    QList<InfoDatum> members;
    if (auto* directory = findController<CompanyInfoController>())
        members = directory->all.value();
    const QList<CombinedInfo> named = combineCallDataAndInfoDatum(calls, members);
    // A directory reload that changes no caller leaves the list untouched.
    if (named != callLogs.value())
        callLogs.set(named);
}

QCoro::Task<void> CallLogController::fetchCallLogs() {
    // The controller may be destroyed while the request is under way; members are touched after
    // the wait only where this pointer still holds.
    QPointer<CallLogController> self(this);
    const BusyScope busy(isLoading);
    const Result<QList<CallData>> calls = co_await CallLogService::fetchCallLogs();
    if (!calls.ok()) {
        qCWarning(lcController).noquote() << "Call log:" << calls.error();
        if (self)
            loadFailure.set(FailureMessage::reason(calls));
        co_return;
    }
    if (!self)
        co_return;
    const std::optional<QList<CallData>> sorted = newestFirst(calls.value());
    if (!sorted) {
        loadFailure.set(FailureMessage::reason(FailureKind::Unreadable));
        co_return;
    }
    // Read after the wait, so members that arrived while the calls were loading count too.
    QList<InfoDatum> members;
    if (auto* directory = findController<CompanyInfoController>())
        members = directory->all.value();
    callLogs.set(combineCallDataAndInfoDatum(*sorted, members));
    loadFailure.set(QString());
}

QList<CombinedInfo>
CallLogController::combineCallDataAndInfoDatum(const QList<CallData>& calls,
                                               const QList<InfoDatum>& members) {
    // Keyed by digits: "010-1234-5678" and "01012345678" meet under the same key.
    QHash<QString, InfoDatum> byPhone;
    for (const InfoDatum& m : members) {
        const QString key = normalizePhoneNumber(m.user_phone_number);
        // A member without a phone number ("미등록") is nobody's caller.
        if (!key.isEmpty())
            byPhone.insert(key, m);
    }
    QList<CombinedInfo> pairs;
    pairs.reserve(calls.size());
    for (const CallData& call : calls)
        pairs.append(
            {call, byPhone.value(normalizePhoneNumber(call.SRC), InfoDatum::unregistered())});
    return pairs;
}

QString CallLogController::normalizePhoneNumber(const QString& phone) {
    QString digits;
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

QString CallLogController::recentOrdersType(const InfoDatum& member) {
    if (member.CompanyLevel == QStringLiteral("0"))
        return QStringLiteral("driver");
    if (member.CompanyLevel == QStringLiteral("1"))
        return QStringLiteral("customer");
    return QStringLiteral("unknown");
}

// "2024-03-05 14:07:09" shows as "03-05 14:07"; a time that cannot be read shows as it came. An
// unknown title gives an empty text.
QString CallLogController::getValueForColumn(const CombinedInfo& entry,
                                             const QString& title) const {
    if (title == QStringLiteral("시간")) {
        const QDateTime t = callTime(entry.callData.TIME);
        return t.isValid() ? t.toString(QStringLiteral("MM-dd HH:mm")) : entry.callData.TIME;
    }
    if (title == QStringLiteral("전화번호"))
        return NumberFormatter().format(entry.callData.SRC);
    if (title == QStringLiteral("회사"))
        return entry.infoDatum.CompanyName;
    if (title == QStringLiteral("지점"))
        return entry.infoDatum.BranchName;
    if (title == QStringLiteral("이름"))
        return entry.infoDatum.user_name;
    if (title == QStringLiteral("고객메모"))
        return entry.infoDatum.user_memo;
    return {};
}

std::optional<CombinedInfo> CallLogController::getInfoForSelectedRow(int row) const {
    if (row < 0 || row >= callLogs.size())
        return std::nullopt;
    return callLogs.at(row);
}

QString CallLogController::callId(const CallData& call) {
    return QString::number(call.NO) + QLatin1Char('|') + call.TIME + QLatin1Char('|') + call.SRC;
}

CallLogDataSource::CallLogDataSource(const CallLogController& controller, QObject* parent)
    : ListGridModel(GridColumn::list(controller.columns.value(), controller.columnWidths.value()),
                    parent) {
    // The controller is captured by reference and has to outlive this model.
    setText([&controller](const CombinedInfo& entry, const QString& title) {
        return controller.getValueForColumn(entry, title);
    });
    setRowId([](const CombinedInfo& entry) {
        return QVariant(CallLogController::callId(entry.callData));
    });
    follow(controller.callLogs);
}

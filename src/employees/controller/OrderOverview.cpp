/*
 * Loads the administrator's orders of a period, groups them into summaries by program, and turns
 * an order and a column title into a cell value. A fetch takes a number from `m_fetches` before
 * its request goes out, and its reply changes the shown state only when the wait on that number
 * yields a result. The fetch itself does not regroup anything: `calculateSummaries` reads whatever
 * `infoListForAdmin` holds when it is called, and `adminListRead` tells a subclass that a new list
 * is in place. The Korean titles are the keys that tie columns, widths and cell lookup together,
 * so a changed title has to change in each of them.
 */
#include "employees/controller/OrderOverview.h"

#include "controller/InputFormatters.h"
#include "service/GetInfoListForAdminService.h"

#include <QHash>
#include <QPointer>

// Built on the first call and shared afterwards, so the reference stays valid while the program
// runs.
const QStringList& OrderOverview::columnsForAdmin() {
    static const QStringList columns = {
        QStringLiteral("번호"),       QStringLiteral("운행날짜"), QStringLiteral("운행구분"),
        QStringLiteral("업체명"),     QStringLiteral("지점명"),   QStringLiteral("의뢰자명"),
        QStringLiteral("담당기사"),   QStringLiteral("차량종류"), QStringLiteral("차량번호"),
        QStringLiteral("출발지"),     QStringLiteral("도착지"),   QStringLiteral("거리"),
        QStringLiteral("출발시간"),   QStringLiteral("도착시간"), QStringLiteral("출발Km"),
        QStringLiteral("도착Km"),     QStringLiteral("결제방법"), QStringLiteral("청구요금"),
        QStringLiteral("추가요금"),   QStringLiteral("기사요금"), QStringLiteral("주유비"),
        QStringLiteral("잡비"),       QStringLiteral("특이사항"), QStringLiteral("청구완료"),
        QStringLiteral("계산서발행"), QStringLiteral("결제완료")};
    return columns;
}

const QMap<QString, double>& OrderOverview::defaultColumnWidthsForAdmin() {
    // "청구완료" and "결제완료" have no entry of their own and start at the overview's default.
    static const QMap<QString, double> widths = {
        {QStringLiteral("번호"), 45},       {QStringLiteral("운행날짜"), 80},
        {QStringLiteral("운행구분"), 70},   {QStringLiteral("업체명"), 90},
        {QStringLiteral("지점명"), 80},     {QStringLiteral("의뢰자명"), 55},
        {QStringLiteral("담당기사"), 55},   {QStringLiteral("차량종류"), 70},
        {QStringLiteral("차량번호"), 75},   {QStringLiteral("출발지"), 90},
        {QStringLiteral("도착지"), 90},     {QStringLiteral("거리"), 50},
        {QStringLiteral("출발시간"), 50},   {QStringLiteral("도착시간"), 50},
        {QStringLiteral("출발Km"), 60},     {QStringLiteral("도착Km"), 60},
        {QStringLiteral("결제방법"), 70},   {QStringLiteral("청구요금"), 60},
        {QStringLiteral("추가요금"), 70},   {QStringLiteral("기사요금"), 60},
        {QStringLiteral("주유비"), 60},     {QStringLiteral("잡비"), 60},
        {QStringLiteral("특이사항"), 50},   {QStringLiteral("청구유무"), 55},
        {QStringLiteral("계산서발행"), 55}, {QStringLiteral("결제유무"), 55},
        {QStringLiteral("고객메모"), 200},  {QStringLiteral("사무실메모"), 200}};
    return widths;
}

OrderOverview::OrderOverview(QObject& owner) : m_owner(owner) {
    // `columnWidthsForAdmin` is a reference to the widths inside `columnLayoutForAdmin`, which was
    // built without any; setting it here gives the layout itself its starting widths.
    columnWidthsForAdmin.set(defaultColumnWidthsForAdmin());
}

QCoro::Task<bool> OrderOverview::fetchDataForAdmin(QString startDate, QString endDate) {
    // The number is drawn when the fetch is asked for, not when it answers. If May is requested,
    // then June, and May's reply comes last, May is the older number and June stays on screen.
    const quint64 fetch = m_fetches.start();
    QCoro::Task<Result<QList<GetInfo>>> request =
        GetInfoListForAdminService::fetchListForAdmin(startDate, endDate);
    QPointer<QObject> owner(&m_owner);
    std::optional<Result<QList<GetInfo>>> result =
        co_await m_fetches.newest(owner, fetch, std::move(request), "administrator list");
    // Leaves everything alone, `adminFetchFailure` included, because the state now belongs to the
    // newer fetch.
    if (!result)
        co_return false;
    // A failure records its reason and nothing else, so list, range and selection keep matching
    // one another.
    if (!result->ok()) {
        adminFetchFailure.set(result->asFailure());
        co_return false;
    }
    adminFetchFailure.set(std::nullopt);
    // The selection is a copy of an order from the old list and would outlive it, so it goes
    // before the new list comes in. The range is set ahead of the list too, so that code reacting
    // to `infoListForAdmin` already reads the dates that belong to it.
    selectedInfoForAdmin.set(std::nullopt);
    adminStartDate.set(startDate);
    adminEndDate.set(endDate);
    infoListForAdmin.set(std::move(result->value()));
    // Comes last, so that an override finds the failure, the range and the list all up to date.
    adminListRead();
    co_return true;
}

// Groups in one pass. `byProgram` holds positions in `summaries` rather than pointers, since
// appending may move the elements. Orders of programs A, B, A get the positions 0, 1, 0 and leave
// two summaries, A with two orders and B with one.
void OrderOverview::calculateSummaries() {
    QList<CompanySummary> summaries;
    QHash<QString, qsizetype> byProgram;
    for (const GetInfo& order : infoListForAdmin) {
        auto it = byProgram.constFind(order.regi_program);
        if (it == byProgram.constEnd()) {
            // The size before the append is the position the new summary is about to take, so the
            // insert has to come first.
            it = byProgram.insert(order.regi_program, summaries.size());
            summaries.append(CompanySummary(order.regi_program));
        }
        summaries[*it].addInfo(order);
    }
    companySummaries.set(summaries);
}

// Two titles are computed and the others go through a table of member pointers. The type of the
// returned value matters as well as its content: `OverviewDataSource` draws a bool as a check box
// and the rest as text.
QVariant OrderOverview::getValueForColumnForAdmin(const GetInfo& o, const QString& title) const {
    enum class Kind { Text, Amount, Flag };
    // `kind` decides which pointer may be followed: `flag` for Flag, `text` for Text and Amount.
    // The other one stays null.
    struct Cell {
        Kind kind;
        QString GetInfo::*text = nullptr;
        bool GetInfo::*flag = nullptr;
    };
    static const QHash<QString, Cell> cells = {
        {QStringLiteral("운행날짜"), {Kind::Text, &GetInfo::regi_date}},
        {QStringLiteral("운행구분"), {Kind::Text, &GetInfo::regi_type}},
        {QStringLiteral("업체명"), {Kind::Text, &GetInfo::regi_company}},
        {QStringLiteral("지점명"), {Kind::Text, &GetInfo::regi_company_branch}},
        {QStringLiteral("의뢰자명"), {Kind::Text, &GetInfo::regi_name}},
        {QStringLiteral("담당기사"), {Kind::Text, &GetInfo::user_name}},
        {QStringLiteral("차량종류"), {Kind::Text, &GetInfo::regi_car_type}},
        {QStringLiteral("차량번호"), {Kind::Text, &GetInfo::regi_car_num}},
        {QStringLiteral("출발지"), {Kind::Text, &GetInfo::regi_d_address}},
        {QStringLiteral("도착지"), {Kind::Text, &GetInfo::regi_a_address}},
        {QStringLiteral("출발시간"), {Kind::Text, &GetInfo::regi_depart_time}},
        {QStringLiteral("도착시간"), {Kind::Text, &GetInfo::regi_arrive_time}},
        {QStringLiteral("거리"), {Kind::Text, &GetInfo::distance}},
        {QStringLiteral("출발Km"), {Kind::Text, &GetInfo::regi_depart_km}},
        {QStringLiteral("도착Km"), {Kind::Text, &GetInfo::regi_arrive_km}},
        {QStringLiteral("결제방법"), {Kind::Text, &GetInfo::regi_pay_type}},
        {QStringLiteral("청구요금"), {Kind::Amount, &GetInfo::regi_pay}},
        {QStringLiteral("추가요금"), {Kind::Amount, &GetInfo::regi_pay_plus}},
        {QStringLiteral("기사요금"), {Kind::Amount, &GetInfo::regi_pay_for_driver}},
        {QStringLiteral("주유비"), {Kind::Amount, &GetInfo::regi_fuel}},
        {QStringLiteral("잡비"), {Kind::Amount, &GetInfo::regi_misc}},
        {QStringLiteral("고객메모"), {Kind::Text, &GetInfo::regi_memo_for_customer}},
        {QStringLiteral("기사메모"), {Kind::Text, &GetInfo::regi_memo_for_driver}},
        {QStringLiteral("사무실메모"), {Kind::Text, &GetInfo::regi_memo_for_office}},
        {QStringLiteral("청구완료"), {Kind::Flag, nullptr, &GetInfo::is_claimed}},
        {QStringLiteral("계산서발행"), {Kind::Flag, nullptr, &GetInfo::is_issued_invoice}},
        {QStringLiteral("결제완료"), {Kind::Flag, nullptr, &GetInfo::is_deposited}},
    };
    if (title == u"편도/왕복")
        return o.regi_is_return ? QStringLiteral("왕복") : QStringLiteral("편도");
    if (title == u"접수번호")
        return QString::number(o.regi_id);
    const auto it = cells.constFind(title);
    // "번호" ends here as well, because it depends on the row and not on the order;
    // `OverviewDataSource::cell` fills it in.
    if (it == cells.constEnd())
        return QString(); // "특이사항" and any title the overview does not fill
    switch (it->kind) {
    case Kind::Flag:
        return o.*(it->flag);
    case Kind::Amount:
        return StringNumberFormatter().format(o.*(it->text));
    case Kind::Text:
        break;
    }
    return o.*(it->text);
}

std::optional<GetInfo> OrderOverview::getInfoForAdminSelectedRow(int row) const {
    // Covers -1 as well as a row remembered from a longer list. The order is returned as a copy,
    // so it stays usable after a later fetch replaces the list.
    if (row < 0 || row >= infoListForAdmin.size())
        return std::nullopt;
    return infoListForAdmin.at(row);
}

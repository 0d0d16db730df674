/*
 * Loads a list of orders for a user or car number, publishes it to the views, and turns each order
 * into the cell texts of a grid. getCurrentList remembers its arguments, numbers the request,
 * awaits the service and then publishes the outcome; reloadLast repeats it with the remembered
 * arguments. The grid model is bound to the same currentList and asks getValueForColumn for its
 * texts, so column titles serve as the keys between the two.
 */
#include "orders/controller/CurrentListController.h"

#include "controller/InputFormatters.h"
#include "service/FailureMessage.h"
#include "service/GetCurrentListService.h"

#include <QPointer>

namespace {
const QString kCarNum = QStringLiteral("carNum");

// `regi_date` as a date: its first ten characters in the form yyyy-MM-dd (a full timestamp
// keeps the day it names).
QDate orderDate(const GetInfo& order) {
    // Text that does not parse gives an invalid QDate: it matches no real day in today's count,
    // and getValueForColumn tests for it.
    return QDate::fromString(order.regi_date.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Blank or non-numeric text counts as 0, so one missing part does not spoil a sum.
qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

// Each title must match exactly in the column list, the width map and getValueForColumn; a title
// changed in only one place loses its width or its text.
CurrentListController::CurrentListController(int level)
    : userLevel(level),
      columns({QStringLiteral("운행날짜"), QStringLiteral("운행구분"), QStringLiteral("담당기사"),
               QStringLiteral("차량번호"), QStringLiteral("출발지"), QStringLiteral("도착지"),
               QStringLiteral("결제방법"), QStringLiteral("운행요금"), QStringLiteral("기사요금"),
               QStringLiteral("상세정보")}),
      columnWidths({{QStringLiteral("운행날짜"), 100},
                    {QStringLiteral("운행구분"), 70},
                    {QStringLiteral("담당기사"), 70},
                    {QStringLiteral("차량번호"), 90},
                    // Wide enough for a road address to the street number.
                    {QStringLiteral("출발지"), 220},
                    {QStringLiteral("도착지"), 220},
                    {QStringLiteral("결제방법"), 100},
                    {QStringLiteral("운행요금"), 100},
                    {QStringLiteral("기사요금"), 100},
                    {QStringLiteral("상세정보"), 60}}) {}

QCoro::Task<void> CurrentListController::getCurrentList(QString userId, QString userNumber,
                                                        QString type) {
    // The controller may be destroyed while the reply is awaited, so no member may be touched
    // after the co_await until this is checked.
    QPointer<CurrentListController> self(this);
    // Stored before the request goes out, so reloadLast can also repeat a look-up that failed.
    m_last = LookUp{userId, userNumber, type};
    const quint64 request = ++m_latestRequest;
    const bool carNum = type == kCarNum;
    // Car-number look-ups keep their own latest number, so a later look-up of another type does
    // not discard their count. If car request 4 is followed by request 5 of another type, answer 4
    // still sets todayCount but leaves the list alone.
    if (carNum)
        m_latestCarNumRequest = request;
    const BusyScope busy(isLoading);
    GetCurrentListService service;
    const Result<QList<GetInfo>> reply = co_await service.getCurrentList(userId, userNumber, type);
    if (!self)
        co_return;
    const QList<GetInfo>& orders = reply.value();
    if (carNum && request == m_latestCarNumRequest) {
        // Read after the reply and once for the whole loop, so a look-up running past midnight
        // counts by the new day.
        const QDate day = today();
        int count = 0;
        for (const GetInfo& order : orders)
            if (orderDate(order) == day)
                ++count;
        todayCount.set(count);
    }
    // Replies can arrive out of order; an overtaken one must not replace the newer list or its
    // failure message.
    if (request != m_latestRequest)
        co_return;
    // Success clears the earlier message; a failure sets one and keeps the orders already listed.
    loadFailure.set(reply.ok() ? QString() : FailureMessage::reason(reply));
    if (reply.ok())
        currentList.set(orders);
}

QCoro::Task<void> CurrentListController::reloadLast() {
    if (!m_last)
        co_return;
    const LookUp last = *m_last;
    co_await getCurrentList(last.userId, last.userNumber, last.type);
}

QString CurrentListController::getValueForColumn(const GetInfo& order, const QString& title) const {
    if (title == QStringLiteral("운행날짜")) {
        const QDate date = orderDate(order);
        // A date that cannot be parsed is shown as received instead of as an empty cell.
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : order.regi_date;
    }
    if (title == QStringLiteral("운행구분"))
        return order.regi_type;
    if (title == QStringLiteral("담당기사"))
        return order.user_name;
    if (title == QStringLiteral("차량번호"))
        return order.regi_car_num;
    if (title == QStringLiteral("출발지"))
        return order.regi_d_address;
    if (title == QStringLiteral("도착지"))
        return order.regi_a_address;
    if (title == QStringLiteral("결제방법"))
        return order.regi_pay_type;
    if (title == QStringLiteral("운행요금"))
        return StringNumberFormatter::amount(billedFare(order));
    if (title == QStringLiteral("기사요금"))
        return StringNumberFormatter().format(order.regi_pay_for_driver);
    // The "상세정보" column has no text of its own and ends here, like an unknown title.
    return {};
}

std::optional<GetInfo> CurrentListController::orderAtGridRow(int gridRow) const {
    // Grid rows count orders from 1: with three orders, rows 1 to 3 give positions 0 to 2, while
    // rows 0 and 4 give nullopt.
    const int position = gridRow - 1;
    if (position < 0 || position >= currentList.size())
        return std::nullopt;
    return currentList.at(position);
}

QString CurrentListController::getRegiLevelDescription(const QString& regiLevel) {
    static const QMap<QString, QString> labels = {
        {QStringLiteral("0"), QStringLiteral("운행대기")},
        {QStringLiteral("1"), QStringLiteral("접수요청")},
        {QStringLiteral("2"), QStringLiteral("접수승인")},
        {QStringLiteral("3"), QStringLiteral("운행시작")},
        {QStringLiteral("4"), QStringLiteral("운행종료")},
        {QStringLiteral("5"), QStringLiteral("접수취소")}};
    return labels.value(regiLevel, QStringLiteral("알 수 없는 상태"));
}

qint64 CurrentListController::billedFare(const GetInfo& order) {
    // For example, "50000" with an empty surcharge gives 50000, and with "10000" gives 60000.
    return wholeNumber(order.regi_pay) + wholeNumber(order.regi_pay_plus);
}

CurrentDataSource::CurrentDataSource(const CurrentListController& controller, QObject* parent)
    : ListGridModel(GridColumn::list(controller.columns.value(), controller.columnWidths.value()),
                    parent) {
    // The callback holds the controller by reference, so the controller must outlive every use of
    // it by this model.
    setText([&controller](const GetInfo& order, const QString& title) {
        return controller.getValueForColumn(order, title);
    });
    setRowId([](const GetInfo& order) { return QVariant(order.regi_id); });
    follow(controller.currentList);
}

#pragma once

#include "platform/Rx.h"

#include <QStringList>
#include <functional>

class DistanceRow;
class OrderRouteFields;
class QScrollArea;
class QWidget;

// What the order edit tabs of the desk's and the customer's detail panes share.
namespace EditTabParts {

// `content` in a column filling `owner` that scrolls up and down only: the column is never
// narrower than its rows.
QScrollArea* scrollUpAndDown(QWidget* owner, QWidget* content);

// The service types an order can be changed to, in menu order.
const QStringList& serviceTypes();
// "운행구분"'s selector over the order's `type`; a pick goes to `pick`.
QWidget* serviceTypeSelector(Rx<QString>& type, std::function<void(const QString&)> pick);

// The row under the addresses: "출발지연락처", "도착지연락처" and "거리" of the order's route.
DistanceRow* contactRow(OrderRouteFields& form);

// "회수차량번호": `box` with the button that looks for the return order (`find`), shown while
// the order is a round trip and keeping its place in the row when hidden.
QWidget* returnCarCell(QWidget* box, Rx<bool>& roundTrip, std::function<void()> find);

// What the page's bar says when a change on the edit tab priced the order anew (`before` may be
// empty): the fares are on the fare tab, out of sight, and no fare is to be saved unseen.
QString repricedText(const QString& before, const QString& after);

} // namespace EditTabParts

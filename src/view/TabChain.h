#pragma once

#include <QList>

class QWidget;

// The order Tab walks a window's widgets in. Widgets made after a page was shown join the end of
// its window's cycle; these put them where the eye expects them.
namespace TabChain {

// Puts `widgets` right after `anchor`, in the order given. Widgets that take no focus move too:
// a list that places the rows it makes later right after itself must itself be in its place.
void placeAfter(QWidget* anchor, const QList<QWidget*>& widgets);

// `root` and every widget inside it, in their present Tab order.
QList<QWidget*> inChainOrder(QWidget* root);

} // namespace TabChain

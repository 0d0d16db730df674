#include "view/TabChain.h"

#include <QWidget>

namespace TabChain {

void placeAfter(QWidget* anchor, const QList<QWidget*>& widgets) {
    // setTabOrder passes over widgets that take no focus: those are lent Tab focus for the move.
    // A widget with a focus proxy is left alone, since its policy would pass to the proxy.
    QList<QWidget*> lent;
    for (QWidget* w : widgets + QList<QWidget*>{anchor}) {
        if (w->focusPolicy() == Qt::NoFocus && !w->focusProxy() && !lent.contains(w)) {
            w->setFocusPolicy(Qt::TabFocus);
            lent << w;
        }
    }
    QWidget* previous = anchor;
    for (QWidget* w : widgets) {
        if (w->focusProxy())
            continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget* w : std::as_const(lent))
        w->setFocusPolicy(Qt::NoFocus);
}

QList<QWidget*> inChainOrder(QWidget* root) {
    QList<QWidget*> widgets{root};
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (root->isAncestorOf(w))
            widgets << w;
    return widgets;
}

} // namespace TabChain

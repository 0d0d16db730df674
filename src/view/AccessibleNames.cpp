#include "view/AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>

void AccessibleNames::install(QApplication& app) {
    app.installEventFilter(new AccessibleNames(&app));
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event) {
    // A tool tip given after a name of its own was set leaves that name; one that changes
    // renames a button it named before ("메뉴 펼치기" and "메뉴 접기" in turn).
    if (event->type() == QEvent::ToolTipChange) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            button && button->text().isEmpty() &&
            (button->accessibleName().isEmpty() || button->property("namedByToolTip").toBool())) {
            button->setAccessibleName(button->toolTip());
            button->setProperty("namedByToolTip", true);
        }
    }
    // A suggestion list leaves the keys in its box all along, but a screen reader follows its
    // rows as the focus; as it closes the reader is told that the focus is back in the box.
    if (event->type() == QEvent::Hide && QAccessible::isActive()) {
        if (auto* popup = qobject_cast<QWidget*>(watched);
            popup && popup->isWindow() && popup->windowType() == Qt::Popup && popup->focusProxy() &&
            popup->focusProxy()->hasFocus()) {
            QAccessibleEvent told(popup->focusProxy(), QAccessible::Focus);
            QAccessible::updateAccessibility(&told);
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "view/AccessibleNames.h"

#include <QAbstractButton>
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
    return QObject::eventFilter(watched, event);
}

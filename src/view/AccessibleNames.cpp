#include "view/AccessibleNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QTabBar>

namespace {
const char* const kRole = "accessibleRole";

QAccessibleInterface* withRole(const QString&, QObject* object) {
    const QVariant role = object->property(kRole);
    if (!role.isValid() || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}
} // namespace

void AccessibleNames::install(QApplication& app) {
    app.installEventFilter(new AccessibleNames(&app));
}

void AccessibleNames::setRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(withRole);
        return true;
    }();
    Q_UNUSED(installed)
    widget->setProperty(kRole, int(role));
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
    // A tab list is told by the name of its current tab, which changes unannounced: a reader
    // would keep the first tab's name. Each change of tab renames it.
    if (event->type() == QEvent::Polish) {
        if (auto* tabs = qobject_cast<QTabBar*>(watched);
            tabs && !tabs->property("renamedWithItsTab").toBool()) {
            tabs->setProperty("renamedWithItsTab", true);
            connect(tabs, &QTabBar::currentChanged, tabs, [tabs] {
                QAccessibleEvent renamed(tabs, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            });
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

#pragma once

#include "controller/ActionOutcome.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DeskTopNotificationUI;
class DesktopNotificationController;
class QPropertyAnimation;
class QToolButton;
class QWidget;

// The desk's notifications laid over the page: the bell at the bottom right (red while there are
// open notifications) and the panel that slides in from the right edge with the open list and,
// on demand, the removed list beside it. Each list opens at its newest card. A press anywhere
// outside the panel closes it and still reaches what was pressed.
class NotificationPanel : public QObject {
    Q_OBJECT
public:
    NotificationPanel(QWidget* page, int userId);

    QToolButton* button() const { return m_button; }
    QWidget* panel() const { return m_panel; }
    // Lays the bell and the panel out again over the page's current size.
    void place(bool animate = false);

Q_SIGNALS:
    void told(const ActionOutcome& outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBell();
    // The bell and the panel's controls that take Tab, in the focus chain's order.
    QList<QWidget*> tabStops() const;
    // Moves the focus to the next (or previous) of tabStops(); false when the page's window does
    // not hold the focus.
    bool moveFocus(bool forward);

    QWidget* m_page;
    DesktopNotificationController* m_notifications;
    QToolButton* m_button;
    QWidget* m_panel;
    DeskTopNotificationUI* m_removed;
    DeskTopNotificationUI* m_open;
    QPropertyAnimation* m_slide;
};

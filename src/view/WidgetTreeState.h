#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

// Where the user was inside a widget tree that is about to be made anew with the same shape (an
// open order's tab rebuilt because the server's copy changed): the widget with the focus, its
// cursor and selection, and how far each scroll area was scrolled. Widgets are found again by
// their place among the root's descendants and their class, so a tree of another shape takes
// nothing it does not match.
class WidgetTreeState {
public:
    // The state of `root`; empty when the focus is outside it and nothing is scrolled.
    static WidgetTreeState of(const QWidget* root);

    // Gives the widgets of `root` the state taken from the old tree. The scroll positions are
    // set once the new tree is laid out, since a scroll area without its contents' size has no
    // range to scroll in.
    void applyTo(QWidget* root) const;

private:
    struct Scrolled {
        int index = -1;
        QString className;
        QPoint offset;
    };
    void applyFocus(QWidget* root) const;
    void applyScrolls(QWidget* root) const;

    int m_focusIndex = -1;
    QString m_focusClass;
    int m_cursor = -1;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
    QList<Scrolled> m_scrolled;
};

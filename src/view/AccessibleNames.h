#pragma once

#include <QAccessible>
#include <QObject>

class QApplication;

// Names for a screen reader where a control shows none in words: a button that shows only an
// icon is named by its tool tip, wherever in the program it is made; a closed suggestion list tells
// the reader the focus is back in its box; a tab list tells that its name changed with its tab.
class AccessibleNames : public QObject {
    Q_OBJECT
public:
    // Watches every control of `app` from now on.
    static void install(QApplication& app);
    // Tells a screen reader what `widget`, a plain widget that takes the keys, is: a notice row
    // or a photo that Enter opens is a button, an area that scrolls is a pane. Without it the
    // reader says "filler" or "frame". Given before the widget is named or shown, which is when
    // a reader first asks what it is.
    static void setRole(QWidget* widget, QAccessible::Role role);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

#pragma once

#include <QObject>

class QApplication;

// Names for a screen reader where a control shows none in words: a button that shows only an
// icon is named by its tool tip, wherever in the program it is made; a closed suggestion list tells
// the reader the focus is back in its box.
class AccessibleNames : public QObject {
    Q_OBJECT
public:
    // Watches every control of `app` from now on.
    static void install(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

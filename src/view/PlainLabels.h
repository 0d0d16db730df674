#pragma once

#include <QObject>

class QApplication;

// Every label of the program shows its text as it stands. The program writes no markup of its
// own, and a name, an address or a message from the server or a file must never be drawn as one
// (a member named "<b>홍길동</b>" in bold, its tags gone): a label left to guess whether its text
// is markup is made plain before it is first shown.
class PlainLabels : public QObject {
    Q_OBJECT
public:
    // Watches every label of `app` from now on.
    static void install(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

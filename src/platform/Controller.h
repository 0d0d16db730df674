#pragma once

#include <QObject>

// A long-lived holder of a screen's or feature's state and operations, kept in the Registry.
// onInit runs when it is registered (or first found, for a lazy one), onReady on the next turn
// of the event loop, onClose when it is removed: timers, sockets and web views are released there.
class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr) : QObject(parent) {}
    ~Controller() override = default;

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}
};

#pragma once

#include <QJsonObject>
#include <QWidget>

class CustomerOrderHost;

// The customer order entry window of the sub-window mode: the customer order form over the
// window's own order entry controller, prepared from the argument the order list wrote (the
// customer's user record and the company's additional-field labels); the window never asks the
// server for those labels and has no signed-in user of its own. A typed order not registered yet
// is asked about before the window goes.
class NewWindowForCustomer : public QWidget {
    Q_OBJECT
public:
    // `args`: the decoded sub-window argument.
    explicit NewWindowForCustomer(QJsonObject args, QWidget* parent = nullptr);

    CustomerOrderHost* host() const { return m_host; }

    // The `user_id` of the argument's `userList` as decimal text (empty when there is none).
    static QString userIdText(const QJsonObject& args);

private:
    void build();

    QJsonObject m_args;
    CustomerOrderHost* m_host = nullptr;
};

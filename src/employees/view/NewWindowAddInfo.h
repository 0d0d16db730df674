#pragma once

#include <QJsonObject>
#include <QWidget>

class AddInfoController;
class OrderEntryHost;

// The office order entry window of the sub-window mode: the order form and lookup panel of the
// reception page, registering orders in the name of the user the argument names. A typed order
// not registered yet is asked about before the window goes.
class NewWindowAddInfo : public QWidget {
    Q_OBJECT
public:
    // `args`: the decoded sub-window argument; `userId` and `userLevel` are read.
    explicit NewWindowAddInfo(QJsonObject args, QWidget* parent = nullptr);

    OrderEntryHost* host() const { return m_host; }

    // The argument's `userId` as decimal text (empty when it holds no whole number).
    static QString userIdText(const QJsonObject& args);
    // The argument's `userLevel` (0 when it holds no whole number).
    static int userLevelOf(const QJsonObject& args);

private:
    QJsonObject m_args;
    OrderEntryHost* m_host = nullptr;
    AddInfoController* m_form = nullptr;
};

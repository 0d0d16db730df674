#pragma once

#include <QWidget>

class OrderEntryHost;

// The office shell's reception page "운행접수": the order form and lookup panel over the main
// window's form controller, registering orders in the name of the signed-in user.
class EmployeesPage2 : public QWidget {
    Q_OBJECT
public:
    explicit EmployeesPage2(QWidget* parent = nullptr);

    OrderEntryHost* host() const { return m_host; }

private:
    OrderEntryHost* m_host = nullptr;
};

#pragma once

#include <QWidget>

class CustomerOrderHost;

// "운행접수" of the customer shell: the customer order form over the main window's order entry
// controller, which the sign-in prepared for the signed-in customer; orders are registered in
// that user's name.
class CustomersPage2 : public QWidget {
    Q_OBJECT
public:
    explicit CustomersPage2(QWidget* parent = nullptr);

    CustomerOrderHost* host() const { return m_host; }

private:
    CustomerOrderHost* m_host = nullptr;
};

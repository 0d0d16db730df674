#pragma once

#include "customers/controller/WebViewController2.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QToolButton;

// The content of the checkout dialog: the server's checkout page for the ticked orders, with a
// close button over its top right corner from the start, so that the dialog can always be left
// (also while the page loads or when it cannot be loaded). It registers the checkout controller
// (WebViewController2) with its web view; the payment page removes it after the dialog.
class Payments : public QWidget {
    Q_OBJECT
public:
    explicit Payments(WebViewController2::Checkout checkout, QWidget* parent = nullptr);
    ~Payments() override;

    QToolButton* closeButton() const { return m_close; }

Q_SIGNALS:
    // The page said it is done, or the close button was pressed.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Escape closes the checkout wherever in it the keys are, as 닫기 does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();

    QPointer<WebViewController2> m_controller;
    QStackedWidget* m_stack = nullptr;
    QToolButton* m_close = nullptr;
    bool m_showsPage = false;
};

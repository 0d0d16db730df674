#pragma once

#include "platform/Controller.h"
#include "platform/Rx.h"
#include "platform/WebMessagePort.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

// The card checkout: the server's checkout page in a web view, given the amount, an order name,
// the customer and the ticked orders in its address. The page posts a message when it is done;
// the dialog showing it closes then (or by its close button), and the payment list is fetched
// again. The port only passes on messages from pages of the configured server.
class WebViewController2 : public Controller {
    Q_OBJECT
public:
    struct Checkout {
        qint64 amount = 0;
        QString orderName;
        QString customerKey;
        QString customerName;
        QString customerMobilePhone;
        QStringList regiIdList;
    };

    WebViewController2(std::unique_ptr<WebMessagePort> webView, Checkout checkout);
    ~WebViewController2() override;

    WebMessagePort* webviewController() const { return m_webView.get(); }

    Rx<bool> pageLoaded{false}; // the checkout page has loaded
    Rx<bool> loadFailed{false}; // the checkout page could not be loaded

    // Loads the checkout address.
    void onInit() override;
    void initializeWebView();
    void loadUrl(const QUrl& url);

    // The checkout page's query: `amount`, `orderName`, `customerKey`, `customerName`,
    // `customerMobilePhone` and `regiIdList` (a JSON array of the ids as strings), each key and
    // value encoded as a URL query component (UTF-8, every byte but letters, digits and "-._~"
    // percent-encoded, a blank as "+"), joined by "&"; an empty value leaves the bare key.
    static QString checkoutQuery(const Checkout& checkout);
    // The checkout page's address on the configured server.
    static QUrl checkoutUrl(const Checkout& checkout);

Q_SIGNALS:
    // The page said it is done; the dialog closes.
    void finished();

private:
    std::unique_ptr<WebMessagePort> m_webView;
    Checkout m_checkout;
};

/*
 * Opens a checkout page whose address carries the order data, and turns the web view's signals
 * into the controller's own state and its finished signal. The constructor connects those signals
 * before onInit starts the load, so the outcome of the first load is not missed. checkoutUrl puts
 * the query built by checkoutQuery on the server's address.
 */
#include "customers/controller/WebViewController2.h"

#include "api/API.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Works on UTF-8 bytes, not characters: the byte 0xEA becomes "%EA", so one Korean syllable gives
// three such groups. A literal plus becomes "%2B" and stays distinct from a blank.
QString queryComponent(const QString& text) {
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~')
            out.append(QChar(c));
        else if (c == ' ')
            out.append(u'+');
        else
            out.append(QStringLiteral("%%1").arg(c, 2, 16, QChar(u'0')).toUpper());
    }
    return out;
}
} // namespace

WebViewController2::WebViewController2(std::unique_ptr<WebMessagePort> webView, Checkout checkout)
    : m_webView(std::move(webView)), m_checkout(std::move(checkout)) {
    connect(m_webView.get(), &WebMessagePort::webMessageReceived, this,
            [this] { Q_EMIT finished(); });
    // Both flags are set on every outcome, so a later load that succeeds clears an earlier
    // failure.
    connect(m_webView.get(), &WebMessagePort::loadFinished, this, [this](bool ok) {
        loadFailed.set(!ok);
        pageLoaded.set(ok);
    });
}

WebViewController2::~WebViewController2() = default;

void WebViewController2::onInit() {
    Controller::onInit();
    initializeWebView();
}

void WebViewController2::initializeWebView() {
    loadUrl(checkoutUrl(m_checkout));
}

void WebViewController2::loadUrl(const QUrl& url) {
    qCDebug(lcController) << "checkout page loading";
    m_webView->load(url);
}

QString WebViewController2::checkoutQuery(const Checkout& c) {
    QJsonArray ids;
    for (const QString& id : c.regiIdList)
        ids.append(id);
    // The ids 12 and 13 give ["12","13"]; an empty list gives "[]", so this value is never the
    // bare-key case below.
    const QString idList = QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    const std::pair<const char*, QString> items[] = {
        {"amount", QString::number(c.amount)},
        {"orderName", c.orderName},
        {"customerKey", c.customerKey},
        {"customerName", c.customerName},
        {"customerMobilePhone", c.customerMobilePhone},
        {"regiIdList", idList},
    };
    QStringList parts;
    for (const auto& [key, value] : items) {
        const QString k = queryComponent(QString::fromLatin1(key));
        parts.append(value.isEmpty() ? k : k + u'=' + queryComponent(value));
    }
    return parts.join(u'&');
}

QUrl WebViewController2::checkoutUrl(const Checkout& checkout) {
    QUrl url(API::payments());
    // The query is already percent-encoded; decoded mode would encode each "%" again as "%25".
    url.setQuery(checkoutQuery(checkout), QUrl::StrictMode);
    return url;
}

#include "network/NetworkThread.h"
#include "network/QtWebSocketTransport.h"
#include "network/ReplyReceiver.h"
#include "platform/NetworkPlugin.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace {

QNetworkRequest makeRequest(const HttpRequest& from) {
    QNetworkRequest request(from.url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // The program follows redirects itself, checking each address before anything is sent to it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Qt would otherwise ask for compressed bodies and hand them over inflated, so that a body cut
    // half-way could not be told from a whole one by its length.
    request.setRawHeader("Accept-Encoding", "identity");
    // Qt then reads a body of announced length straight into one buffer of that size, which is
    // handed over as it is, instead of queueing the body in blocks for the receiver to copy out
    // (which held up to twice the reply while a long list came in).
    if (from.bodyInPlace)
        request.setAttribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute,
                             from.maxReplyBytes);
    for (const auto& [name, value] : from.headers)
        request.setRawHeader(name, value);
    return request;
}

} // namespace

class QtNetworkPlugin : public QObject, public NetworkPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DD_NETWORK_PLUGIN_IID)
    Q_INTERFACES(NetworkPlugin)
public:
    void transfer(HttpRequest request, std::function<void(HttpHop)> done) override {
        QMetaObject::invokeMethod(
            NetworkThread::instance().context(),
            [request = std::move(request), done = std::move(done)]() mutable {
                QNetworkAccessManager& network = NetworkThread::instance().manager();
                QNetworkReply* reply = request.body.isEmpty() && request.verb == "GET"
                                           ? network.get(makeRequest(request))
                                           : network.sendCustomRequest(makeRequest(request),
                                                                       request.verb, request.body);
                new ReplyReceiver(reply, request, std::move(done));
            },
            Qt::QueuedConnection);
    }

    WebSocketTransport* createWebSocket(WebSocketTransport::Handlers handlers) override {
        return new QtWebSocketTransport(std::move(handlers));
    }

    void preloadTls() override {
#ifndef QT_NO_SSL
        QSslConfiguration::defaultConfiguration();
#endif
    }
};

#include "QtNetworkPlugin.moc"

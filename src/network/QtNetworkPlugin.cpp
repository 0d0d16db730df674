#include "network/NetworkThread.h"
#include "network/OneShotBody.h"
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
                if (request.once) {
                    sendOnce(request, std::move(done));
                    return;
                }
                QNetworkAccessManager& network = NetworkThread::instance().manager();
                QNetworkReply* reply = request.body.isEmpty() && request.verb == "GET"
                                           ? network.get(makeRequest(request))
                                           : network.sendCustomRequest(makeRequest(request),
                                                                       request.verb, request.body);
                new ReplyReceiver(reply, request, std::move(done));
            },
            Qt::QueuedConnection);
    }

private:
    // A manager of its own gives the request a connection of its own: an idle connection that the
    // server has just closed, which Qt would meet and send the request again over another, is
    // never chosen; and the body cannot be rewound, so nothing is sent a second time. The
    // manager goes with the reply.
    static void sendOnce(const HttpRequest& request, std::function<void(HttpHop)> done) {
        auto* own = NetworkThread::instance().makeManager();
        auto* body = new OneShotBody(request.body, own);
        QNetworkRequest out = makeRequest(request);
        out.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        out.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        QNetworkReply* reply = own->sendCustomRequest(out, request.verb, body);
        (new ReplyReceiver(reply, request, std::move(done)))->setManager(own);
    }

public:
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

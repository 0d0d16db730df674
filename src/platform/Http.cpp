#include "platform/Http.h"

#include "platform/Config.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <limits>
#include <memory>

namespace Http {

QByteArray encodeForm(const FormBody& fields) {
    QByteArray out;
    for (const auto& [key, value] : fields) {
        if (!out.isEmpty())
            out.append('&');
        out.append(QUrl::toPercentEncoding(key).replace("%20", "+"));
        out.append('=');
        out.append(QUrl::toPercentEncoding(value).replace("%20", "+"));
    }
    return out;
}

namespace {
QString decodeBody(const QByteArray& body, const QByteArray& contentType) {
    QByteArray charset = "UTF-8";
    for (const QByteArray& param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        if (p.toLower().startsWith("charset="))
            charset = p.mid(8).trimmed().replace('"', "");
    }
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

// A positive number of the configuration, or the fallback when the key is absent or not one.
double positiveSetting(const char* key, double fallback) {
    bool ok = false;
    const double v = QLocale::c().toDouble(Config::value(QLatin1String(key)).trimmed(), &ok);
    return ok && v > 0 ? v : fallback;
}

// Refuses every cookie, so no reply can plant state that a later request would carry.
class NoCookieJar : public QNetworkCookieJar {
public:
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// The thread every transfer runs on, and an object living there to run work through. Replies are
// received there chunk by chunk, so that tens of megabytes of a list never pass through the
// window's thread, which gets each reply whole, in one hand-over without a copy. The thread ends
// with the application object.
class NetworkThread {
public:
    static NetworkThread& instance() {
        static NetworkThread* thread = new NetworkThread;
        return *thread;
    }
    QObject* context() { return m_context; }
    QNetworkAccessManager& manager() {
        Q_ASSERT(QThread::currentThread() == &m_thread);
        if (!m_manager) {
            m_manager = new QNetworkAccessManager(m_context);
            m_manager->setCookieJar(new NoCookieJar);
            m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        }
        return *m_manager;
    }

private:
    NetworkThread() {
        m_thread.setObjectName(QStringLiteral("network"));
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        // Emitted on the network thread as it ends: the manager goes on its own thread.
        QObject* context = m_context;
        QObject::connect(
            &m_thread, &QThread::finished, context, [context] { delete context; },
            Qt::DirectConnection);
        m_thread.start();
        qAddPostRoutine([] {
            QThread& thread = instance().m_thread;
            thread.quit();
            thread.wait();
        });
    }

    QThread m_thread;
    QObject* m_context = nullptr;
    QNetworkAccessManager* m_manager = nullptr; // made on the network thread, on first use
};

int defaultPort(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

// Errors that mean the transfer itself broke, as opposed to those Qt derives from an HTTP status
// (400, 404, 500, ...) of a reply that arrived whole: connection and proxy errors (below 200), a
// request that could not be sent again, and a reply Qt could not make sense of.
bool isTransferError(QNetworkReply::NetworkError e) {
    const int code = int(e);
    return (code > 0 && code < 200) || e == QNetworkReply::ContentReSendError ||
           e == QNetworkReply::ProtocolFailure || e == QNetworkReply::ProtocolUnknownError;
}

// The path of a request for log lines: never the query, which may carry personal data.
QString logName(const QByteArray& verb, const QUrl& url) {
    return QString::fromLatin1(verb) + u' ' + url.path();
}

// Receives one reply: reads the body as it arrives into a buffer sized from Content-Length,
// and fails the transfer (by aborting it) when it runs out of time or grows past the cap.
class Receiver {
public:
    Receiver(QNetworkReply* reply, const Limits& limits) : m_reply(reply), m_limits(limits) {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context,
                         [this] { reserveFromLength(); });
        QObject::connect(reply, &QIODevice::readyRead, &m_context, [this] { take(); });
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] {
            fail(TransportFailure::TimedOut,
                 QStringLiteral("no complete reply within %1 s")
                     .arg(QLocale::c().toString(m_limits.timeoutMs / 1000.0)));
        });
        m_timer.start(m_limits.timeoutMs);
        m_clock.start();
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() {
        // The reply may be finishing inside one of its own signals: delete it on the next turn.
        m_reply->deleteLater();
    }

    qint64 elapsedMs() const { return m_clock.elapsed(); }

    HttpResponse finish() {
        m_timer.stop();
        if (m_failure.isEmpty())
            take();
        HttpResponse response;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!m_failure.isEmpty()) {
            response.failure = m_kind;
            response.transportError = m_failure;
        } else if (!status.isValid() || isTransferError(m_reply->error())) {
            response.failure = TransportFailure::NoConnection;
            response.transportError = m_reply->errorString();
        } else if (const QString cut = incomplete(); !cut.isEmpty()) {
            response.failure = TransportFailure::NoConnection;
            response.transportError = cut;
        } else if (const QByteArray encoding = contentEncoding();
                   !encoding.isEmpty() && encoding != "identity") {
            // Asked for none: a body in another encoding is not the reply's text, and its length
            // says nothing about whether it came whole.
            response.failure = TransportFailure::UnusableAnswer;
            response.transportError = QStringLiteral("reply in an encoding not asked for: ") +
                                      QString::fromLatin1(encoding);
        } else {
            response.status = status.toInt();
            response.body = std::move(m_body);
            response.contentType = m_reply->rawHeader("Content-Type");
        }
        return response;
    }

private:
    void reserveFromLength() {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        const qint64 n = length.toLongLong();
        if (n > m_limits.maxReplyBytes)
            fail(TransportFailure::TooLarge, tooLarge());
        else if (n > m_body.capacity())
            m_body.reserve(n);
    }

    void take() {
        if (!m_failure.isEmpty())
            return;
        const qint64 available = m_reply->bytesAvailable();
        if (available <= 0)
            return;
        const qsizetype held = m_body.size();
        if (held + available > m_limits.maxReplyBytes) {
            fail(TransportFailure::TooLarge, tooLarge());
            return;
        }
        if (held + available > m_body.capacity())
            m_body.reserve(qMax<qsizetype>(held + available, 2 * m_body.capacity()));
        m_body.resize(held + available);
        const qint64 got = m_reply->read(m_body.data() + held, available);
        m_body.resize(held + qMax<qint64>(got, 0));
    }

    QByteArray contentEncoding() const {
        return m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    }

    // A transfer that ended before its announced length is a failure, however it ended. No body
    // is decoded on its way (none is asked for encoded), so the length announced is the length
    // handed over.
    QString incomplete() const {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() || m_body.size() == length.toLongLong())
            return {};
        return QStringLiteral("reply cut short: %1 of %2 bytes")
            .arg(m_body.size())
            .arg(length.toLongLong());
    }

    QString tooLarge() const {
        return QStringLiteral("reply larger than %1 bytes").arg(m_limits.maxReplyBytes);
    }

    void fail(TransportFailure kind, const QString& why) {
        if (!m_failure.isEmpty())
            return;
        m_kind = kind;
        m_failure = why;
        m_body = QByteArray();
        // Aborting finishes the reply at once, which resumes the waiting request; never do that
        // from inside one of the reply's own signals.
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    QNetworkReply* m_reply;
    const Limits m_limits;
    QObject m_context; // ends every connection above with the receiver
    QTimer m_timer;
    QElapsedTimer m_clock;
    QByteArray m_body;
    TransportFailure m_kind = TransportFailure::None;
    QString m_failure;
};
} // namespace

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && !a.host().isEmpty() &&
           a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

Limits limits(Timeout timeout) {
    Limits l;
    const double seconds = timeout == Timeout::List
                               ? positiveSetting("HTTP_LIST_TIMEOUT_SECONDS", 180)
                               : positiveSetting("HTTP_TIMEOUT_SECONDS", 30);
    l.timeoutMs = int(qBound(1.0, seconds * 1000, double(std::numeric_limits<int>::max())));
    const double megabytes = positiveSetting("HTTP_MAX_REPLY_MB", 512);
    l.maxReplyBytes =
        qint64(qMin(megabytes * 1024 * 1024, double(std::numeric_limits<qsizetype>::max() / 2)));
    return l;
}

namespace {
constexpr int kMaxRedirects = 5;

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QNetworkRequest makeRequest(const QUrl& url, const HeaderList& headers) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Qt would otherwise ask for compressed bodies and hand them over inflated, so that a body cut
    // half-way could not be told from a whole one by its length.
    request.setRawHeader("Accept-Encoding", "identity");
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

HttpResponse transportFailure(const QString& why) {
    HttpResponse failed;
    failed.failure = TransportFailure::UnusableAnswer;
    failed.transportError = why;
    return failed;
}
} // namespace

namespace {
// Runs on the network thread. Redirects are followed here rather than by Qt, so that the origin
// check happens before a single byte of the next request is sent, and nothing depends on Qt's
// verified-redirect hand-shake (which, on a busy machine, could end the reply without a status).
QCoro::Task<HttpResponse> transfer(QByteArray verb, QUrl url, HeaderList headers, QByteArray body,
                                   Limits limit) {
    const QUrl origin = url;
    QNetworkAccessManager& network = NetworkThread::instance().manager();
    for (int hop = 0;; ++hop) {
        QNetworkReply* reply =
            body.isEmpty() && verb == "GET"
                ? network.get(makeRequest(url, headers))
                : network.sendCustomRequest(makeRequest(url, headers), verb, body);
        Receiver receiver(reply, limit);
        co_await reply;

        HttpResponse response = receiver.finish();
        if (!response.isTransportFailure() && isRedirect(response.status)) {
            const QUrl to = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location").trimmed()));
            if (!to.isValid() || reply->rawHeader("Location").trimmed().isEmpty())
                response = transportFailure(QStringLiteral("redirect without a location"));
            else if (!sameOrigin(origin, to))
                response =
                    transportFailure(QStringLiteral("redirected to another origin (%1)")
                                         .arg(to.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                          QUrl::RemoveQuery | QUrl::RemoveFragment)
                                                  .toString()));
            else if (hop >= kMaxRedirects)
                response = transportFailure(QStringLiteral("too many redirects"));
            else {
                // 307 and 308 repeat the request as it was; the others turn it into a GET, as
                // browsers and Qt itself do.
                if (response.status != 307 && response.status != 308 && verb != "GET" &&
                    verb != "HEAD") {
                    verb = "GET";
                    body.clear();
                    headers.removeIf([](const auto& h) {
                        return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
                    });
                }
                url = to;
                continue;
            }
        }
        if (response.isTransportFailure())
            qCWarning(lcPlatform).noquote()
                << logName(verb, url) << "failed:" << response.transportError;
        else
            qCDebug(lcPlatform).noquote()
                << logName(verb, url) << response.status << response.body.size() << "bytes in"
                << receiver.elapsedMs() << "ms";
        co_return response;
    }
}

QCoro::Task<void> transferInto(std::shared_ptr<QPromise<HttpResponse>> promise, QByteArray verb,
                               QUrl url, HeaderList headers, QByteArray body, Limits limit) {
    HttpResponse response = co_await transfer(std::move(verb), std::move(url), std::move(headers),
                                              std::move(body), limit);
    promise->addResult(std::move(response));
    promise->finish();
}
} // namespace

QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers, QByteArray body,
                               Timeout timeout) {
    // The configuration is read here, on the caller's thread.
    const Limits limit = limits(timeout);
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    QFuture<HttpResponse> future = promise->future();
    promise->start();
    // A caller that goes away meanwhile leaves the transfer to end by itself; its reply is
    // dropped with the promise.
    QMetaObject::invokeMethod(
        NetworkThread::instance().context(),
        [promise, verb = std::move(verb), url = std::move(url), headers = std::move(headers),
         body = std::move(body), limit]() mutable {
            transferInto(promise, std::move(verb), std::move(url), std::move(headers),
                         std::move(body), limit);
        },
        Qt::QueuedConnection);
    co_return co_await future;
}

namespace {
// gcc 12 cannot take string literals in braced lists inside coroutines; build them out here.
HeaderList contentTypeHeader(const QByteArray& type) {
    return {qMakePair(QByteArray("Content-Type"), type)};
}
const QByteArray kForm = "application/x-www-form-urlencoded; charset=utf-8";
} // namespace

QCoro::Task<HttpResponse> get(QUrl url, HeaderList headers) {
    return send("GET", std::move(url), std::move(headers), {});
}

QCoro::Task<HttpResponse> postForm(QUrl url, FormBody fields, Timeout timeout) {
    return send("POST", std::move(url), contentTypeHeader(kForm), encodeForm(fields), timeout);
}

QCoro::Task<HttpResponse> postJson(QUrl url, QByteArray json, QByteArray contentType) {
    return send("POST", std::move(url), contentTypeHeader(contentType), std::move(json));
}

QCoro::Task<HttpResponse> putJson(QUrl url, QByteArray json) {
    return send("PUT", std::move(url), contentTypeHeader(kJson), std::move(json));
}

QCoro::Task<HttpResponse> deleteJson(QUrl url, QByteArray json, QByteArray contentType) {
    return send("DELETE", std::move(url), contentTypeHeader(contentType), std::move(json));
}

QCoro::Task<HttpResponse> deleteForm(QUrl url, FormBody fields) {
    return send("DELETE", std::move(url), contentTypeHeader(kForm), encodeForm(fields));
}

QCoro::Task<HttpResponse> postEmpty(QUrl url, HeaderList headers) {
    return send("POST", std::move(url), std::move(headers), {});
}

} // namespace Http

QString HttpResponse::text() const {
    return Http::decodeBody(body, contentType);
}

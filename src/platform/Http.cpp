#include "platform/Http.h"

#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/NetworkLoader.h"
#include "platform/NetworkPlugin.h"

#include <QCoroFuture>
#include <QLocale>
#include <QPromise>
#include <QStringDecoder>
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

int defaultPort(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

// The path of a request for log lines: never the query, which may carry personal data.
QString logName(const QByteArray& verb, const QUrl& url) {
    return QString::fromLatin1(verb) + u' ' + url.path();
}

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

HttpResponse transportFailure(const QString& why) {
    HttpResponse failed;
    failed.failure = TransportFailure::UnusableAnswer;
    failed.transportError = why;
    return failed;
}
} // namespace

namespace {
// One request through the network plugin, without following a redirect.
QCoro::Task<HttpHop> sendOnce(NetworkPlugin& network, HttpRequest request) {
    auto promise = std::make_shared<QPromise<HttpHop>>();
    QFuture<HttpHop> future = promise->future();
    promise->start();
    // A caller that goes away meanwhile leaves the transfer to end by itself; its reply is
    // dropped with the promise.
    network.transfer(std::move(request), [promise](HttpHop hop) {
        promise->addResult(std::move(hop));
        promise->finish();
    });
    co_return co_await future;
}

void logOutcome(const QByteArray& verb, const QUrl& url, const HttpResponse& response,
                qint64 elapsedMs) {
    if (response.isTransportFailure())
        qCWarning(lcPlatform).noquote()
            << logName(verb, url) << "failed:" << response.transportError;
    else
        qCDebug(lcPlatform).noquote() << logName(verb, url) << response.status
                                      << response.body.size() << "bytes in" << elapsedMs << "ms";
}

HttpResponse networkUnavailable() {
    HttpResponse failed;
    failed.failure = TransportFailure::NotInstalled;
    failed.transportError =
        QStringLiteral("the network is unavailable: ") + NetworkLoader::unavailableReason();
    return failed;
}
} // namespace

// Redirects are followed here rather than by Qt, so that the origin check happens before a single
// byte of the next request is sent, and nothing depends on Qt's verified-redirect hand-shake
// (which, on a busy machine, could end the reply without a status).
QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers, QByteArray body,
                               Timeout timeout, Effect effect) {
    // The configuration is read here, on the caller's thread.
    const Limits limit = limits(timeout);
    NetworkPlugin* network = NetworkLoader::plugin();
    if (!network) {
        HttpResponse failed = networkUnavailable();
        logOutcome(verb, url, failed, 0);
        co_return failed;
    }
    const QUrl origin = url;
    for (int hop = 0;; ++hop) {
        // Built outside the co_await: gcc 12 can destroy a braced temporary there twice.
        HttpRequest request;
        request.verb = verb;
        request.url = url;
        request.headers = headers;
        request.body = body;
        request.timeoutMs = limit.timeoutMs;
        request.maxReplyBytes = limit.maxReplyBytes;
        // The lists run to tens of megabytes, which their readers read where they lie.
        request.bodyInPlace = timeout == Timeout::List;
        request.once = effect == Effect::Changes && verb != "GET" && verb != "HEAD";
        HttpHop got = co_await sendOnce(*network, std::move(request));
        HttpResponse response = std::move(got.response);
        if (!response.isTransportFailure() && isRedirect(response.status)) {
            const QUrl to = url.resolved(QUrl::fromEncoded(got.location));
            if (!to.isValid() || got.location.isEmpty())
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
        logOutcome(verb, url, response, got.elapsedMs);
        co_return response;
    }
}

namespace {
// gcc 12 cannot take string literals in braced lists inside coroutines; build them out here.
HeaderList contentTypeHeader(const QByteArray& type) {
    return {qMakePair(QByteArray("Content-Type"), type)};
}
const QByteArray kForm = "application/x-www-form-urlencoded; charset=utf-8";
} // namespace

QCoro::Task<HttpResponse> get(QUrl url, HeaderList headers) {
    return send("GET", std::move(url), std::move(headers), {}, Timeout::Standard,
                Effect::ReadsOnly);
}

QCoro::Task<HttpResponse> queryForm(QUrl url, FormBody fields, Timeout timeout) {
    return send("POST", std::move(url), contentTypeHeader(kForm), encodeForm(fields), timeout,
                Effect::ReadsOnly);
}

QCoro::Task<HttpResponse> queryJson(QUrl url, QByteArray json) {
    return send("POST", std::move(url), contentTypeHeader(kJson), std::move(json),
                Timeout::Standard, Effect::ReadsOnly);
}

QCoro::Task<HttpResponse> queryEmpty(QUrl url, HeaderList headers) {
    return send("POST", std::move(url), std::move(headers), {}, Timeout::Standard,
                Effect::ReadsOnly);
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

} // namespace Http

QString HttpResponse::text() const {
    return Http::decodeBody(body, contentType);
}

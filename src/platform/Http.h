#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// One reply as a service sees it: the status code and the whole body. `status` is 0 when no
// complete HTTP reply arrived (refused, unresolved, malformed address, timed out, redirected to
// another origin, cut short, larger than the size cap); `transportError` then says why and the body
// is empty, so that nothing of a partial reply is ever taken as an answer.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QByteArray contentType; // as the reply names it
    QString transportError;

    bool isTransportFailure() const { return status == 0; }
    // The body decoded by the charset the reply names (UTF-8 when it names none). Decoded on
    // each call: large lists are read from the bytes and never need it.
    QString text() const;
};

// Form fields in the order the server expects them.
using FormBody = QList<QPair<QString, QString>>;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Requests of one thread share one QNetworkAccessManager for the whole run, so connections and
// TLS sessions are reused; no cookies or credentials are kept, so nothing of one request reaches
// another. Every request has a transfer time-out (HTTP_TIMEOUT_SECONDS, or
// HTTP_LIST_TIMEOUT_SECONDS for the big lists), a reply is capped at HTTP_MAX_REPLY_MB, and a
// redirect is followed only within the same scheme, host and port. There is no retry.
namespace Http {

// How long a whole transfer may take before it fails. The order lists can run to tens of
// megabytes and get the longer time.
enum class Timeout { Standard, List };

// The limits as configured now (read from the configuration on every request).
struct Limits {
    int timeoutMs = 30000;
    qint64 maxReplyBytes = 512LL * 1024 * 1024;
};
Limits limits(Timeout timeout = Timeout::Standard);

inline constexpr const char* kJson = "application/json";
inline constexpr const char* kJsonUtf8 = "application/json; charset=UTF-8";

// Whether two addresses share scheme, host and port (a scheme's default port where none is
// written); an address without a host shares its origin with none.
bool sameOrigin(const QUrl& a, const QUrl& b);

// Strict application/x-www-form-urlencoded, UTF-8: "+", "&", "=", spaces and Korean survive.
QByteArray encodeForm(const FormBody& fields);

QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers, QByteArray body,
                               Timeout timeout = Timeout::Standard);

QCoro::Task<HttpResponse> get(QUrl url, HeaderList headers = {});
QCoro::Task<HttpResponse> postForm(QUrl url, FormBody fields, Timeout timeout = Timeout::Standard);
QCoro::Task<HttpResponse> postJson(QUrl url, QByteArray json, QByteArray contentType = kJson);
QCoro::Task<HttpResponse> putJson(QUrl url, QByteArray json);
QCoro::Task<HttpResponse> deleteJson(QUrl url, QByteArray json, QByteArray contentType = kJson);
QCoro::Task<HttpResponse> deleteForm(QUrl url, FormBody fields);
QCoro::Task<HttpResponse> postEmpty(QUrl url, HeaderList headers = {});

} // namespace Http

#pragma once

#include "platform/HttpResponse.h"

#include <QCoroTask>
#include <QUrl>

// Every request runs on the program's network thread through one QNetworkAccessManager for the
// whole run (both in the network plugin, which is opened at the first request: NetworkLoader), so
// connections and TLS sessions are reused and a reply's bytes are received off the caller's thread;
// the caller gets the reply whole, back on its own thread (which needs an event loop, as any
// awaiting coroutine does). No cookies or credentials are kept, so nothing of one request reaches
// another. Every request has a transfer time-out (HTTP_TIMEOUT_SECONDS, or
// HTTP_LIST_TIMEOUT_SECONDS for the big lists), a reply is capped at HTTP_MAX_REPLY_MB, and a
// redirect is followed only within the same scheme, host and port. Bodies are asked for without
// content encoding, so that the announced length is the length received and a cut reply is always
// told from a whole one. There is no retry.
namespace Http {

// How long a whole transfer may take before it fails. The order lists can run to tens of
// megabytes and get the longer time; their bodies are handed over in the buffer they were received
// into (HttpResponse::bodyStorage), never copied.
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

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
//
// A request that changes something on the server (every one but a GET and the queries below) goes
// out at most once, whatever its connection does: on a connection of its own, opened for it, so
// that an idle connection the server has just closed cannot swallow it, and never sent again by
// Qt. When no answer comes, its failure tells whether it was written whole (CutShort, TimedOut:
// it may have been carried out) or not (NoConnection: it was not).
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

// Whether a request changes something on the server or only reads (see above).
enum class Effect { Changes, ReadsOnly };

QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers, QByteArray body,
                               Timeout timeout = Timeout::Standard,
                               Effect effect = Effect::Changes);

QCoro::Task<HttpResponse> get(QUrl url, HeaderList headers = {});
QCoro::Task<HttpResponse> postForm(QUrl url, FormBody fields, Timeout timeout = Timeout::Standard);
QCoro::Task<HttpResponse> postJson(QUrl url, QByteArray json, QByteArray contentType = kJson);
QCoro::Task<HttpResponse> putJson(QUrl url, QByteArray json);
QCoro::Task<HttpResponse> deleteJson(QUrl url, QByteArray json, QByteArray contentType = kJson);
QCoro::Task<HttpResponse> deleteForm(QUrl url, FormBody fields);
// POSTs that only read (a list, a price, a check): they may share connections with other reads.
// (A change always has a body: Qt tells that a request went whole by its body alone.)
QCoro::Task<HttpResponse> queryForm(QUrl url, FormBody fields, Timeout timeout = Timeout::Standard);
QCoro::Task<HttpResponse> queryJson(QUrl url, QByteArray json);
QCoro::Task<HttpResponse> queryEmpty(QUrl url, HeaderList headers = {});

} // namespace Http

#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// One reply as a service sees it: the status code and the body. `status` is 0 when no HTTP reply
// arrived at all (refused, unresolved, malformed address); `transportError` then says why.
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

// Each call makes one request on a connection of its own, with no cookies, credentials or
// other state kept between requests, and no time-out or retry.
namespace Http {

inline constexpr const char* kJson = "application/json";
inline constexpr const char* kJsonUtf8 = "application/json; charset=UTF-8";

// Strict application/x-www-form-urlencoded, UTF-8: "+", "&", "=", spaces and Korean survive.
QByteArray encodeForm(const FormBody& fields);

QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers, QByteArray body);

QCoro::Task<HttpResponse> get(QUrl url, HeaderList headers = {});
QCoro::Task<HttpResponse> postForm(QUrl url, FormBody fields);
QCoro::Task<HttpResponse> postJson(QUrl url, QByteArray json, QByteArray contentType = kJson);
QCoro::Task<HttpResponse> putJson(QUrl url, QByteArray json);
QCoro::Task<HttpResponse> deleteJson(QUrl url, QByteArray json, QByteArray contentType = kJson);
QCoro::Task<HttpResponse> deleteForm(QUrl url, FormBody fields);
QCoro::Task<HttpResponse> postEmpty(QUrl url, HeaderList headers = {});

} // namespace Http

#include "platform/Http.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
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
} // namespace

QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, HeaderList headers, QByteArray body) {
    // A manager per request: nothing (connections, cookies, credentials) outlives the call.
    auto manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    QNetworkReply* reply = body.isEmpty() && verb == "GET"
                               ? manager->get(request)
                               : manager->sendCustomRequest(request, verb, body);
    co_await reply;

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        response.status = status.toInt();
        response.body = reply->readAll();
        response.contentType = reply->rawHeader("Content-Type");
    } else {
        response.transportError = reply->errorString();
    }
    delete reply;
    co_return response;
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

QCoro::Task<HttpResponse> postForm(QUrl url, FormBody fields) {
    return send("POST", std::move(url), contentTypeHeader(kForm), encodeForm(fields));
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

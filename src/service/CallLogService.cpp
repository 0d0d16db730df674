#include "service/CallLogService.h"

#include "model/CallLogResponse.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

#include <QCryptographicHash>

namespace {

QString setting(const char* key) {
    return Config::value(QString::fromLatin1(key));
}

QList<CallData> readLine(const HttpResponse& response) {
    if (response.isTransportFailure())
        throw TransportError(response);
    if (response.status != 200)
        throw ServiceError::refusal(
            response, QStringLiteral("Failed to load call logs from one of the URLs"));
    // The provider may name a charset other than UTF-8; `text` has already been decoded by it.
    return ReplyReading::requireRecord<CallLogResponse>(response.text().toUtf8(),
                                                        QStringLiteral("Call log: "))
        .DATAS;
}

} // namespace

QByteArray CallLogService::passwordDigest(const QString& password) {
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha512).toHex();
}

QUrl CallLogService::lineAddress(const QString& base, const QString& line,
                                 const QByteArray& digest) {
    // A line identifier is digits and the digest hexadecimal, so escaping changes nothing for
    // a sound setting; it only keeps a mistyped one from adding query parts.
    return QUrl(base + QStringLiteral("/RestApi/getinboundcall?id=") +
                QString::fromLatin1(QUrl::toPercentEncoding(line)) + QStringLiteral("&pass=") +
                QString::fromLatin1(digest) + QStringLiteral("&num_per_page=30"));
}

QCoro::Task<Result<QList<CallData>>> CallLogService::fetchCallLogs() {
    const QString base = setting(kHostKey);
    const QByteArray digest = passwordDigest(setting(kPasswordKey));
    const QUrl first = lineAddress(base, setting(kFirstLineKey), digest);
    const QUrl second = lineAddress(base, setting(kSecondLineKey), digest);

    // Tasks start running when created: both requests are on the wire before either reply is
    // awaited, and the result is put together in line order whichever answers first.
    QCoro::Task<HttpResponse> firstReply = Http::queryEmpty(first);
    QCoro::Task<HttpResponse> secondReply = Http::queryEmpty(second);
    const HttpResponse firstResponse = co_await firstReply;
    const HttpResponse secondResponse = co_await secondReply;

    co_return resultOf<QList<CallData>>([&] {
        QList<CallData> calls = readLine(firstResponse);
        calls += readLine(secondResponse);
        return calls;
    });
}

#include "network/ReplyReceiver.h"

#include <QLocale>
#include <QNetworkReply>

namespace {
// Errors that mean the transfer itself broke, as opposed to those Qt derives from an HTTP status
// (400, 404, 500, ...) of a reply that arrived whole: connection and proxy errors (below 200), a
// request that could not be sent again, and a reply Qt could not make sense of.
bool isTransferError(QNetworkReply::NetworkError e) {
    const int code = int(e);
    return (code > 0 && code < 200) || e == QNetworkReply::ContentReSendError ||
           e == QNetworkReply::ProtocolFailure || e == QNetworkReply::ProtocolUnknownError;
}
} // namespace

ReplyReceiver::ReplyReceiver(QNetworkReply* reply, int timeoutMs, qint64 maxReplyBytes,
                             std::function<void(HttpHop)> done)
    : m_reply(reply), m_timeoutMs(timeoutMs), m_maxReplyBytes(maxReplyBytes),
      m_done(std::move(done)) {
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { reserveFromLength(); });
    connect(reply, &QIODevice::readyRead, this, [this] { take(); });
    connect(reply, &QNetworkReply::finished, this, [this] {
        HttpHop hop;
        hop.response = finish();
        hop.location = m_reply->rawHeader("Location").trimmed();
        hop.elapsedMs = m_clock.elapsed();
        m_done(std::move(hop));
        deleteLater();
    });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        fail(TransportFailure::TimedOut, QStringLiteral("no complete reply within %1 s")
                                             .arg(QLocale::c().toString(m_timeoutMs / 1000.0)));
    });
    m_timer.start(m_timeoutMs);
    m_clock.start();
}

ReplyReceiver::~ReplyReceiver() {
    // The reply may still be inside one of its own signals.
    m_reply->deleteLater();
}

HttpResponse ReplyReceiver::finish() {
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
        // Asked for none: a body in another encoding is not the reply's text, and its length says
        // nothing about whether it came whole.
        response.failure = TransportFailure::UnusableAnswer;
        response.transportError =
            QStringLiteral("reply in an encoding not asked for: ") + QString::fromLatin1(encoding);
    } else {
        response.status = status.toInt();
        response.body = std::move(m_body);
        response.contentType = m_reply->rawHeader("Content-Type");
    }
    return response;
}

void ReplyReceiver::reserveFromLength() {
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    const qint64 n = length.toLongLong();
    if (n > m_maxReplyBytes)
        fail(TransportFailure::TooLarge, tooLarge());
    else if (n + kBodyPadding > m_body.capacity())
        m_body.reserve(n + kBodyPadding);
}

void ReplyReceiver::take() {
    if (!m_failure.isEmpty())
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype held = m_body.size();
    if (held + available > m_maxReplyBytes) {
        fail(TransportFailure::TooLarge, tooLarge());
        return;
    }
    if (held + available + kBodyPadding > m_body.capacity())
        m_body.reserve(qMax<qsizetype>(held + available + kBodyPadding, 2 * m_body.capacity()));
    m_body.resize(held + available);
    const qint64 got = m_reply->read(m_body.data() + held, available);
    m_body.resize(held + qMax<qint64>(got, 0));
}

QByteArray ReplyReceiver::contentEncoding() const {
    return m_reply->rawHeader("Content-Encoding").trimmed().toLower();
}

// A transfer that ended before its announced length is a failure, however it ended. No body is
// decoded on its way (none is asked for encoded), so the length announced is the length handed
// over.
QString ReplyReceiver::incomplete() const {
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || m_body.size() == length.toLongLong())
        return {};
    return QStringLiteral("reply cut short: %1 of %2 bytes")
        .arg(m_body.size())
        .arg(length.toLongLong());
}

QString ReplyReceiver::tooLarge() const {
    return QStringLiteral("reply larger than %1 bytes").arg(m_maxReplyBytes);
}

void ReplyReceiver::fail(TransportFailure kind, const QString& why) {
    if (!m_failure.isEmpty())
        return;
    m_kind = kind;
    m_failure = why;
    m_body = QByteArray();
    // Aborting finishes the reply at once, which hands over the outcome; never do that from
    // inside one of the reply's own signals.
    QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

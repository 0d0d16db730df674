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

ReplyReceiver::ReplyReceiver(QNetworkReply* reply, const HttpRequest& request,
                             std::function<void(HttpHop)> done)
    : m_reply(reply), m_timeoutMs(request.timeoutMs), m_maxReplyBytes(request.maxReplyBytes),
      m_mayTakeInPlace(request.bodyInPlace), m_once(request.once), m_done(std::move(done)) {
    connect(reply, &QNetworkReply::requestSent, this, [this] { m_sent = true; });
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
    if (m_reply)
        m_reply->deleteLater();
    if (m_manager)
        m_manager->deleteLater();
}

HttpResponse ReplyReceiver::finish() {
    m_timer.stop();
    if (m_failure.isEmpty())
        take();
    HttpResponse response;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!m_failure.isEmpty()) {
        // Out of time before the request had gone whole: the server cannot have carried it out.
        response.failure = m_once && !m_sent && m_kind == TransportFailure::TimedOut
                               ? TransportFailure::NoConnection
                               : m_kind;
        response.transportError = m_failure;
    } else if (!status.isValid()) {
        // A request sent once and written whole reached the server, whether the connection then
        // closed, the status line broke off or Qt was kept from sending it again.
        response.failure =
            m_once && m_sent ? TransportFailure::CutShort : TransportFailure::NoConnection;
        response.transportError = m_reply->errorString();
    } else if (isTransferError(m_reply->error())) {
        // A status came, so the server had the request.
        response.failure = TransportFailure::CutShort;
        response.transportError = m_reply->errorString();
    } else if (const QString cut = incomplete(); !cut.isEmpty()) {
        response.failure = TransportFailure::CutShort;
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
        if (m_inPlace) {
            response.body = QByteArray::fromRawData(m_inPlace.data(), received());
            response.bodyStorage = std::exchange(m_inPlace, {});
        } else {
            response.body = std::move(m_body);
        }
        response.contentType = m_reply->rawHeader("Content-Type");
    }
    return response;
}

void ReplyReceiver::reserveFromLength() {
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return;
    const qint64 n = length.toLongLong();
    // Qt receives small bodies in place of its own accord; those are copied out as any other.
    const QVariant inPlace = m_mayTakeInPlace
                                 ? m_reply->attribute(QNetworkRequest::DownloadBufferAttribute)
                                 : QVariant();
    if (n > m_maxReplyBytes)
        fail(TransportFailure::TooLarge, tooLarge());
    else if (inPlace.isValid())
        m_inPlace = inPlace.value<QSharedPointer<char>>();
    else if (n + kBodyPadding > m_body.capacity())
        m_body.reserve(n + kBodyPadding);
}

void ReplyReceiver::take() {
    // A body received in place stays where it is until the reply has finished.
    if (!m_failure.isEmpty() || m_inPlace)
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
    if (!length.isValid() || received() == length.toLongLong())
        return {};
    return QStringLiteral("reply cut short: %1 of %2 bytes")
        .arg(received())
        .arg(length.toLongLong());
}

qint64 ReplyReceiver::received() const {
    // Qt counts the bytes of a body received in place as available, none of them having been read.
    return m_inPlace ? m_reply->bytesAvailable() : m_body.size();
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
    m_inPlace.reset();
    // Aborting finishes the reply at once, which hands over the outcome; never do that from
    // inside one of the reply's own signals.
    QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

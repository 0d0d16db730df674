#pragma once

#include "platform/NetworkPlugin.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QNetworkReply;

// Receives one reply: reads the body as it arrives into one buffer sized from Content-Length (with
// the reader's padding after it, so that the body is read where it lies), fails
// the transfer (by aborting it) when it runs out of time or grows past the cap, and hands the
// outcome to `done` when the reply has finished. It then deletes itself and the reply.
class ReplyReceiver : public QObject {
public:
    ReplyReceiver(QNetworkReply* reply, int timeoutMs, qint64 maxReplyBytes,
                  std::function<void(HttpHop)> done);
    ~ReplyReceiver() override;

private:
    HttpResponse finish();
    void reserveFromLength();
    void take();
    QByteArray contentEncoding() const;
    QString incomplete() const;
    QString tooLarge() const;
    void fail(TransportFailure kind, const QString& why);

    QNetworkReply* m_reply;
    const int m_timeoutMs;
    const qint64 m_maxReplyBytes;
    std::function<void(HttpHop)> m_done;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QByteArray m_body;
    TransportFailure m_kind = TransportFailure::None;
    QString m_failure;
};

#pragma once

#include "platform/NetworkPlugin.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

class QNetworkReply;

// Receives one reply: reads the body as it arrives into one buffer sized from Content-Length (with
// the reader's padding after it, so that the body is read where it lies), or, for a request that
// asked for it in place, takes the one buffer Qt received the body into; fails
// the transfer (by aborting it) when it runs out of time or grows past the cap, and hands the
// outcome to `done` when the reply has finished. It then deletes itself and the reply. For a
// request sent once, a failure says whether the request was written whole (CutShort, TimedOut) or
// not (NoConnection).
class ReplyReceiver : public QObject {
public:
    ReplyReceiver(QNetworkReply* reply, const HttpRequest& request,
                  std::function<void(HttpHop)> done);
    ~ReplyReceiver() override;
    // The manager the reply came from, when it was made for this one request: it goes with the
    // reply.
    void setManager(QObject* manager) { m_manager = manager; }

private:
    HttpResponse finish();
    void reserveFromLength();
    void take();
    QByteArray contentEncoding() const;
    qint64 received() const;
    QString incomplete() const;
    QString tooLarge() const;
    void fail(TransportFailure kind, const QString& why);

    // The thread's manager may end before this receiver's deferred delete runs (the thread
    // ending), taking its replies with it.
    QPointer<QNetworkReply> m_reply;
    const int m_timeoutMs;
    const qint64 m_maxReplyBytes;
    const bool m_mayTakeInPlace;
    const bool m_once;
    bool m_sent = false; // the request was written whole
    QPointer<QObject> m_manager;
    std::function<void(HttpHop)> m_done;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QByteArray m_body;
    QSharedPointer<char> m_inPlace; // the body where Qt received it, when it did so
    TransportFailure m_kind = TransportFailure::None;
    QString m_failure;
};

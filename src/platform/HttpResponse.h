#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

// Why no complete HTTP reply arrived.
enum class TransportFailure {
    None,
    NoConnection, // refused, unresolved, malformed address, or the connection broke before an
                  // answer (for a request sent once: before the request was written whole)
    // The server began its answer and the connection broke before it was whole, or a request sent
    // once was written whole and the connection broke before an answer: unlike a connection that
    // never took the request, the server may have carried it out.
    CutShort,
    TimedOut,       // for a request sent once: only after it was written whole
    TooLarge,       // larger than the size cap
    UnusableAnswer, // a redirect that cannot be followed, or an encoding that was not asked for
    NotInstalled,   // the transport's plugin is missing or damaged: nothing was sent
};

// The free bytes a received body has after its end: the JSON reader reads up to that far past the
// text, and reads the text in place when they are there rather than copying it.
constexpr qsizetype kBodyPadding = 64;

// One reply as a service sees it: the status code and the whole body. Every reply that came whole
// with a status is a reply, whatever the status (a 400 with its body included). `status` is 0 when
// no complete HTTP reply arrived; `failure` and `transportError` (technical, for the log) then say
// why and the body is empty, so that nothing of a partial reply is ever taken as an answer.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    // Set when `body` is only a view of the buffer the transport received the reply into, as the
    // order lists are received (Http::Timeout::List), so that tens of megabytes are never held
    // twice. The body then lives as long as this response or a copy of it does; a QByteArray
    // copied out of `body` alone shares the view, not the buffer. Readers keep none of its bytes;
    // without the padding after it, the JSON reader reads a long one in chunks and copies a short
    // one (under 4 MB) once.
    QSharedPointer<char> bodyStorage;
    QByteArray contentType; // as the reply names it
    TransportFailure failure = TransportFailure::None;
    QString transportError;

    bool isTransportFailure() const { return status == 0; }
    // The body decoded by the charset the reply names (UTF-8 when it names none). Decoded on
    // each call: large lists are read from the bytes and never need it.
    QString text() const;
};

// Form fields in the order the server expects them.
using FormBody = QList<QPair<QString, QString>>;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

/*
 * Passes the text messages of a `QWebSocket` and its fall to the unconnected state on to the
 * owner's handlers, and sends text while the socket is connected. `release` ends the object's
 * life: it silences the handlers, closes the socket and schedules the deletion.
 */
#include "network/QtWebSocketTransport.h"

QtWebSocketTransport::QtWebSocketTransport(Handlers handlers)
    : m_handlers(std::move(handlers)), m_socket(QString(), QWebSocketProtocol::VersionLatest) {
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& message) {
        if (!m_released && m_handlers.text)
            m_handlers.text(message);
    });
    // Covers a refused or failed connection as well as a lost one.
    connect(&m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (!m_released && s == QAbstractSocket::UnconnectedState && m_handlers.closed)
            m_handlers.closed(m_socket.errorString());
    });
}

void QtWebSocketTransport::open(const QUrl& url) {
    m_socket.open(url);
}

void QtWebSocketTransport::sendText(const QString& message) {
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    m_socket.sendTextMessage(message);
    m_socket.flush();
}

void QtWebSocketTransport::release() {
    if (m_released)
        return;
    // Set before `close`, whose change of state would otherwise call `closed` on an owner that has
    // let go.
    m_released = true;
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        m_socket.close();
        m_socket.flush();
    }
    deleteLater();
}

/*
 * Opens one socket connection for an office-level user when the controller starts, and closes it
 * in onClose. The connect and disconnect events alone drive isConnected, which stays false for a
 * user who gets no connection.
 */
#include "employees/controller/SocketController.h"

#include "api/API.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

SocketController::SocketController(QString userId, int companyLevel, SocketIoClient::Timing timing)
    : m_userId(std::move(userId)), m_companyLevel(companyLevel), m_timing(timing) {}

void SocketController::onInit() {
    _initializeSocket();
}

void SocketController::onClose() {
    if (m_socket)
        m_socket->close();
}

void SocketController::_initializeSocket() {
    // The pointer is not cleared on close, so a later call also stops here instead of opening a
    // second connection.
    if (m_socket || m_companyLevel != kOfficeCompanyLevel)
        return;
    const QUrl server(API::hostConnect());
    // QUrl accepts text without a host, such as a plain path, as valid, so the host is checked on
    // its own.
    if (API::hostConnect().isEmpty() || !server.isValid() || server.host().isEmpty()) {
        qCWarning(lcController).noquote() << "presence connection not opened: no usable API_HOST";
        return;
    }
    SocketIoClient::Options options;
    options.server = server;
    options.query = {{QStringLiteral("userId"), m_userId}};
    options.timing = m_timing;
    m_socket = new SocketIoClient(options, this);
    // Subscribed before the event loop runs again, so the first "connect" is seen.
    m_socket->open();
    m_socket->on(QStringLiteral("connect"), [this](const QJsonValue&) {
        isConnected.set(true);
        qCDebug(lcController).noquote() << "connected as" << m_userId;
    });
    m_socket->on(QStringLiteral("messageToClient"), [](const QJsonValue&) {
        // What a message says is never logged: it may name customers.
        qCDebug(lcController).noquote() << "message from server";
    });
    m_socket->on(QStringLiteral("disconnect"), [this](const QJsonValue&) {
        isConnected.set(false);
        qCDebug(lcController).noquote() << "disconnected";
    });
}

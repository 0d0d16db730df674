#pragma once

#include "platform/Controller.h"
#include "platform/Rx.h"
#include "platform/SocketIoClient.h"

#include <QString>

// The office user's presence connection: the server learns from the handshake which office users
// are connected. Nothing is sent over it and nothing that arrives is acted on.
class SocketController : public Controller {
    Q_OBJECT
public:
    static constexpr int kOfficeCompanyLevel = 0;

    // `userId` is the signed-in user's id as decimal text. Only an office user (company level 0)
    // gets a connection; for anyone else the controller stays idle.
    SocketController(QString userId, int companyLevel, SocketIoClient::Timing timing = {});

    Rx<bool> isConnected{false};

    const QString& userId() const { return m_userId; }
    // The connection, or nullptr when none was opened.
    SocketIoClient* socket() const { return m_socket; }

    void onInit() override;
    void onClose() override;

private:
    void _initializeSocket();

    QString m_userId;
    int m_companyLevel;
    SocketIoClient::Timing m_timing;
    SocketIoClient* m_socket = nullptr;
};

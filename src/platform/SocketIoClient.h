#pragma once

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

class WebSocketTransport;

// A socket.io client of one namespace over Engine.IO 4, websocket transport only. It connects,
// answers the server's pings, hands the server's events to their subscribers and reconnects after
// a lost or failed connection with a growing, randomised delay. It emits no events of its own.
//
// Besides the server's events, subscribers may listen to "connect", "disconnect" (data: the
// reason) and "connect_error" (data: the reason or the server's refusal).
class SocketIoClient : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int reconnectionDelayMs = 1000;    // first delay after a loss
        int reconnectionDelayMaxMs = 5000; // doubling stops here
        double randomizationFactor = 0.5;  // each delay varies by up to this share
        int timeoutMs = 20000;             // an attempt not connected by then is given up
    };

    struct Options {
        QUrl server; // http(s) or ws(s); its path, "/" when empty, names the namespace
        QString path = QStringLiteral("/socket.io");
        QList<QPair<QString, QString>> query;
        bool reconnection = true;
        Timing timing;
    };

    enum class State { Disconnected, Connecting, Connected };

    using Handler = std::function<void(const QJsonValue& data)>;

    explicit SocketIoClient(Options options, QObject* parent = nullptr);
    ~SocketIoClient() override;

    void on(const QString& event, Handler handler);

    // Starts connecting; does nothing unless disconnected.
    void open();
    // Leaves the namespace, closes the transport and stops reconnecting.
    void close();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    QString nsp() const { return m_nsp; }
    // The websocket address of the Engine.IO endpoint, query included.
    QUrl engineUrl() const;

    // The delay before reconnection attempt `attempt` (0 for the first) for a random number in
    // [0, 1).
    static int reconnectionDelay(int attempt, const Timing& timing, double random);

private:
    void startAttempt();
    void onClosed(const QString& error);
    void onText(const QString& message);
    void onEnginePacket(QChar type, const QString& data);
    void onSocketPacket(const QString& packet);
    void lose(const QString& reason);
    void stopTransport();
    void scheduleReconnect();
    void resetPingTimeout();
    void send(const QString& packet);
    void dispatch(const QString& event, const QJsonValue& data);

    Options m_options;
    QString m_nsp;
    State m_state = State::Disconnected;
    bool m_engineOpen = false;
    bool m_stopped = true; // closed by the program: no reconnection
    int m_attempts = 0;
    int m_pingIntervalMs = 25000;
    int m_pingTimeoutMs = 20000;
    WebSocketTransport* m_ws = nullptr; // released, never deleted, by stopTransport()
    // Children of the client, so that a look at the client finds them.
    QTimer m_connectTimer{this};
    QTimer m_reconnectTimer{this};
    QTimer m_pingTimer{this};
    QHash<QString, QList<Handler>> m_handlers;
};

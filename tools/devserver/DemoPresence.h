#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>

class DemoData;
class FakeServer;
class QWebSocket;

// The office program's presence connection, answered as the company server answers it: socket.io
// (Engine.IO 4) over a websocket on the server's own address, at "/socket.io/", in the namespace
// "/" (the demo's API_HOST has no path), the user named by the handshake's `userId`. The server
// pings, and a client that leaves a ping unanswered is let go. Each user who joins and each who
// leaves makes one line.
class DemoPresence : public QObject {
    Q_OBJECT
public:
    // The usual server's defaults; a test may shorten them.
    struct Timing {
        int pingIntervalMs = 25000;
        int pingTimeoutMs = 20000;
    };

    DemoPresence(FakeServer& server, DemoData& data);
    DemoPresence(FakeServer& server, DemoData& data, Timing timing);
    ~DemoPresence() override;

    // The user ids of the connections that joined the namespace, in the order they joined.
    QStringList connectedUsers() const;

Q_SIGNALS:
    // "Presence: … connected" or "Presence: … left".
    void logLine(const QString& line);

private:
    struct Peer;
    void accept();
    void onMessage(Peer& peer, const QString& message);
    void onSocketPacket(Peer& peer, const QString& packet);
    void ping(Peer& peer);
    // Ends the connection (closing the websocket unless it closed itself) and forgets it.
    void drop(Peer& peer);
    QString who(const Peer& peer) const;

    FakeServer& m_server;
    DemoData& m_data;
    Timing m_timing;
    std::list<std::unique_ptr<Peer>> m_peers; // stable addresses for their handlers
};

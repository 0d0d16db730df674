#include "platform/SocketIoClient.h"

#include "platform/NetworkLoader.h"
#include "platform/NetworkPlugin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <cmath>
#include <utility>

namespace {
// Socket payloads are not records: numbers are read as Qt gives them.
std::optional<QJsonDocument> plainJson(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}
// Event names the protocol keeps for itself; a server event of that name is not passed on, so
// the server cannot fake a connection state.
bool isReserved(const QString& name) {
    static const QStringList reserved{
        QStringLiteral("connect"),     QStringLiteral("connect_error"),
        QStringLiteral("disconnect"),  QStringLiteral("disconnecting"),
        QStringLiteral("newListener"), QStringLiteral("removeListener")};
    return reserved.contains(name);
}

QString encodedQueryPair(const QString& key, const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
}
} // namespace

SocketIoClient::SocketIoClient(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    m_nsp = m_options.server.path();
    if (m_nsp.isEmpty())
        m_nsp = QStringLiteral("/");
    // The back-off is a promise to the server as much as to us: never reconnect early. A mute
    // server is found when its ping is late by the time it gave, not up to 5 % before or after
    // (as a coarse timer would), and so is a connection that does not open in time.
    for (QTimer* t : {&m_connectTimer, &m_reconnectTimer, &m_pingTimer}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { lose(QStringLiteral("timeout")); });
    connect(&m_pingTimer, &QTimer::timeout, this, [this] { lose(QStringLiteral("ping timeout")); });
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (!m_stopped)
            startAttempt();
    });
}

SocketIoClient::~SocketIoClient() {
    m_stopped = true;
    stopTransport();
}

void SocketIoClient::on(const QString& event, Handler handler) {
    m_handlers[event].append(std::move(handler));
}

QUrl SocketIoClient::engineUrl() const {
    QUrl url = m_options.server;
    const QString scheme = url.scheme().toLower();
    url.setScheme(scheme == QLatin1String("https") || scheme == QLatin1String("wss")
                      ? QStringLiteral("wss")
                      : QStringLiteral("ws"));
    QString path = m_options.path;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1Char('/'));
    // Values are percent-encoded whole, so that no value can add a key of its own ("&", "=") or
    // turn into something else on the server ("+" read as a space).
    QStringList pairs{QStringLiteral("EIO=4"), QStringLiteral("transport=websocket")};
    for (const auto& [key, value] : m_options.query)
        pairs << encodedQueryPair(key, value);
    url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}

int SocketIoClient::reconnectionDelay(int attempt, const Timing& timing, double random) {
    // The exponent is capped so the product stays finite; the maximum caps it anyway.
    double ms = timing.reconnectionDelayMs * std::pow(2.0, std::min(attempt, 30));
    if (timing.randomizationFactor > 0) {
        const double deviation = std::floor(random * timing.randomizationFactor * ms);
        ms = (int(std::floor(random * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    }
    return int(std::min(ms, double(timing.reconnectionDelayMaxMs)));
}

void SocketIoClient::open() {
    if (m_state != State::Disconnected || m_reconnectTimer.isActive())
        return;
    m_stopped = false;
    m_attempts = 0;
    startAttempt();
}

void SocketIoClient::close() {
    const bool wasConnected = m_state == State::Connected;
    m_stopped = true;
    m_reconnectTimer.stop();
    if (wasConnected)
        send(QStringLiteral("41") + (m_nsp == QLatin1String("/") ? QString() : m_nsp + ','));
    stopTransport();
    m_state = State::Disconnected;
    if (wasConnected)
        dispatch(QStringLiteral("disconnect"), QStringLiteral("io client disconnect"));
}

void SocketIoClient::startAttempt() {
    stopTransport();
    m_state = State::Connecting;
    m_engineOpen = false;
    m_connectTimer.start(m_options.timing.timeoutMs);
    NetworkPlugin* network = NetworkLoader::plugin();
    if (!network) {
        // Reported as a failed connection would be, after open() has returned.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_state == State::Connecting && !m_ws)
                    lose(QStringLiteral("transport error: the network is unavailable"));
            },
            Qt::QueuedConnection);
        return;
    }
    WebSocketTransport::Handlers handlers;
    handlers.text = [this](const QString& message) { onText(message); };
    handlers.closed = [this](const QString& error) { onClosed(error); };
    m_ws = network->createWebSocket(std::move(handlers));
    m_ws->open(engineUrl());
}

void SocketIoClient::onClosed(const QString& error) {
    lose(m_state == State::Connected ? QStringLiteral("transport close")
                                     : QStringLiteral("transport error: ") + error);
}

void SocketIoClient::onText(const QString& message) {
    if (message.isEmpty())
        return;
    // Any packet shows the server is alive.
    if (m_engineOpen)
        resetPingTimeout();
    onEnginePacket(message.at(0), message.mid(1));
}

void SocketIoClient::onEnginePacket(QChar type, const QString& data) {
    switch (type.unicode()) {
    case '0': { // open
        const auto doc = plainJson(data.toUtf8());
        if (!doc || !doc->isObject()) {
            lose(QStringLiteral("bad open packet"));
            return;
        }
        const QJsonObject open = doc->object();
        m_pingIntervalMs = open.value(QStringLiteral("pingInterval")).toInt(25000);
        m_pingTimeoutMs = open.value(QStringLiteral("pingTimeout")).toInt(20000);
        m_engineOpen = true;
        resetPingTimeout();
        send(QStringLiteral("40") + (m_nsp == QLatin1String("/") ? QString() : m_nsp + ','));
        return;
    }
    case '1': // the server closes the transport
        lose(QStringLiteral("transport close"));
        return;
    case '2': // ping, answered with the same payload
        send(QStringLiteral("3") + data);
        return;
    case '4':
        onSocketPacket(data);
        return;
    default: // pong, upgrade, noop: nothing to do over a websocket
        return;
    }
}

void SocketIoClient::onSocketPacket(const QString& packet) {
    if (packet.isEmpty() || !m_engineOpen)
        return;
    const QChar type = packet.at(0);
    qsizetype i = 1;
    // Binary packets carry their attachment count first; they are not supported and skipped.
    if (type == QLatin1Char('5') || type == QLatin1Char('6'))
        return;
    QString nsp = QStringLiteral("/");
    if (i < packet.size() && packet.at(i) == QLatin1Char('/')) {
        const qsizetype comma = packet.indexOf(QLatin1Char(','), i);
        nsp = comma < 0 ? packet.mid(i) : packet.mid(i, comma - i);
        i = comma < 0 ? packet.size() : comma + 1;
    }
    if (nsp != m_nsp)
        return;
    while (i < packet.size() && packet.at(i).isDigit()) // acknowledgement id: we never answer
        ++i;
    const QString payload = packet.mid(i);
    std::optional<QJsonDocument> doc;
    if (!payload.isEmpty())
        doc = plainJson(payload.toUtf8());

    switch (type.unicode()) {
    case '0': // namespace joined
        if (m_state == State::Connected)
            return;
        m_connectTimer.stop();
        m_attempts = 0;
        m_state = State::Connected;
        dispatch(QStringLiteral("connect"), QJsonValue());
        return;
    case '1': { // the server sent us away: as with the usual client, no reconnection
        const bool wasConnected = m_state == State::Connected;
        m_stopped = true;
        m_reconnectTimer.stop();
        stopTransport();
        m_state = State::Disconnected;
        if (wasConnected)
            dispatch(QStringLiteral("disconnect"), QStringLiteral("io server disconnect"));
        return;
    }
    case '2': { // event
        if (m_state != State::Connected || !doc || !doc->isArray())
            return;
        const QJsonArray args = doc->array();
        if (args.isEmpty() || !args.at(0).isString())
            return;
        const QString name = args.at(0).toString();
        if (isReserved(name))
            return;
        dispatch(name, args.size() > 1 ? args.at(1) : QJsonValue(QJsonValue::Undefined));
        return;
    }
    case '4': { // the server refused the namespace: not retried, as with the usual client
        m_stopped = true;
        m_reconnectTimer.stop();
        stopTransport();
        m_state = State::Disconnected;
        QJsonValue reason =
            doc ? (doc->isObject() ? QJsonValue(doc->object()) : QJsonValue(doc->array()))
                : QJsonValue(payload);
        dispatch(QStringLiteral("connect_error"), reason);
        return;
    }
    default:
        return;
    }
}

void SocketIoClient::lose(const QString& reason) {
    if (m_state == State::Disconnected)
        return;
    const bool wasConnected = m_state == State::Connected;
    stopTransport();
    m_state = State::Disconnected;
    dispatch(wasConnected ? QStringLiteral("disconnect") : QStringLiteral("connect_error"), reason);
    scheduleReconnect();
}

void SocketIoClient::stopTransport() {
    m_connectTimer.stop();
    m_pingTimer.stop();
    m_engineOpen = false;
    if (WebSocketTransport* ws = std::exchange(m_ws, nullptr))
        ws->release();
}

void SocketIoClient::scheduleReconnect() {
    if (m_stopped || !m_options.reconnection || m_reconnectTimer.isActive())
        return;
    const int delay = reconnectionDelay(m_attempts++, m_options.timing,
                                        QRandomGenerator::global()->generateDouble());
    m_reconnectTimer.start(delay);
}

void SocketIoClient::resetPingTimeout() {
    m_pingTimer.start(m_pingIntervalMs + m_pingTimeoutMs);
}

void SocketIoClient::send(const QString& packet) {
    if (m_ws)
        m_ws->sendText(packet);
}

void SocketIoClient::dispatch(const QString& event, const QJsonValue& data) {
    // A copy: a handler may subscribe further handlers.
    const QList<Handler> handlers = m_handlers.value(event);
    for (const Handler& h : handlers)
        h(data);
}

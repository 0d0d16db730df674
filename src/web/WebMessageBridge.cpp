#include "web/WebMessageBridge.h"

#include "api/API.h"
#include "platform/Http.h"

#include <QFile>
#include <QLoggingCategory>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebBridge, "dd.web.bridge", QtWarningMsg)

// The object the page's side of the channel sees. Only these three members are reachable from
// the page.
class WebMessageEndpoint : public QObject {
    Q_OBJECT
public:
    explicit WebMessageEndpoint(WebMessageBridge* bridge) : QObject(bridge), m_bridge(bridge) {}

public Q_SLOTS:
    void postMessage(const QString& json) { m_bridge->fromPage(json); }
    void ready() { m_bridge->pageReady(); }

Q_SIGNALS:
    void message(const QString& json);

private:
    WebMessageBridge* m_bridge;
};

namespace {

constexpr char kEndpointName[] = "ddHostBridge";

// Defines window.chrome.webview over the channel. Messages the page posts before the channel is
// up are kept and sent once it is; listeners get a MessageEvent whose data is the decoded JSON.
QString shimSource() {
    QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source;
    if (channelJs.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(channelJs.readAll());
    else
        qCWarning(lcWebBridge) << "qwebchannel.js is missing from the Qt WebChannel resources";
    source += QStringLiteral(R"JS(
;(function () {
    if (window.chrome && window.chrome.webview && window.chrome.webview.__ddBridge) return;
    var listeners = [];
    var pending = [];
    var endpoint = null;
    var target = {
        __ddBridge: true,
        postMessage: function (value) {
            var text = JSON.stringify(value === undefined ? null : value);
            if (endpoint) endpoint.postMessage(text); else pending.push(text);
        },
        addEventListener: function (type, listener) {
            if (type === 'message' && typeof listener === 'function' &&
                listeners.indexOf(listener) < 0) listeners.push(listener);
        },
        removeEventListener: function (type, listener) {
            var i = listeners.indexOf(listener);
            if (type === 'message' && i >= 0) listeners.splice(i, 1);
        }
    };
    window.chrome = window.chrome || {};
    window.chrome.webview = target;
    function deliver(text) {
        var data;
        try { data = JSON.parse(text); } catch (e) { data = text; }
        var event = new MessageEvent('message', { data: data });
        listeners.slice().forEach(function (l) {
            try { l.call(target, event); } catch (e) { console.error(e); }
        });
    }
    function connect() {
        if (typeof qt === 'undefined' || !qt.webChannelTransport) {
            setTimeout(connect, 10);
            return;
        }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            endpoint = channel.objects.)JS") +
              QLatin1String(kEndpointName) + QStringLiteral(R"JS(;
            endpoint.message.connect(deliver);
            pending.splice(0).forEach(function (t) { endpoint.postMessage(t); });
            endpoint.ready();
        });
    }
    connect();
})();
)JS");
    return source;
}

QWebEngineScript shimScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("dd-webview-shim"));
    script.setSourceCode(shimSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace

WebMessageBridge::WebMessageBridge(QObject* parent)
    : WebMessagePort(parent), m_view(new QWebEngineView), m_channel(new QWebChannel(this)),
      m_endpoint(new WebMessageEndpoint(this)),
      m_trustedOrigin([] { return QUrl(API::hostConnect()); }) {
    m_channel->registerObject(QLatin1String(kEndpointName), m_endpoint);
    QWebEnginePage* page = m_view->page();
    page->scripts().insert(shimScript());
    page->setWebChannel(m_channel, QWebEngineScript::MainWorld);
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_loaded = false;
        m_channelUp = false;
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loaded = ok;
        flush();
        Q_EMIT loadFinished(ok);
    });
}

WebMessageBridge::~WebMessageBridge() {
    // The view may sit in a page's layout; it goes with the bridge either way.
    delete m_view.data();
}

QWidget* WebMessageBridge::view() const {
    return m_view.data();
}

void WebMessageBridge::load(const QUrl& url) {
    m_view->load(url);
}

void WebMessageBridge::postWebMessage(const QString& json) {
    m_outbox.append(json);
    flush();
}

void WebMessageBridge::release() {
    if (m_view && m_view->parentWidget()) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
}

void WebMessageBridge::fromPage(const QString& json) {
    if (!m_view)
        return;
    const QUrl shown = m_view->page()->url();
    if (!Http::sameOrigin(shown, m_trustedOrigin())) {
        qCWarning(lcWebBridge) << "dropped a web message from"
                               << shown.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
        return;
    }
    Q_EMIT webMessageReceived(json);
}

void WebMessageBridge::pageReady() {
    m_channelUp = true;
    flush();
}

void WebMessageBridge::flush() {
    if (!m_loaded || !m_channelUp)
        return;
    const QStringList out = std::exchange(m_outbox, {});
    for (const QString& json : out)
        Q_EMIT m_endpoint->message(json);
}

#include "WebMessageBridge.moc"

// The browser engine's side of the web views, built as a plugin that the program loads the first
// time it shows a web view (see WebViewPlugin.h).
#include "web/WebViewPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebEngine, "dd.web.engine", QtWarningMsg)

// The object the page's side of the channel sees. Only these three members are reachable from
// the page.
class WebMessageEndpoint : public QObject {
    Q_OBJECT
public:
    explicit WebMessageEndpoint(std::function<void(const QString&)> fromPage,
                                std::function<void()> ready, QObject* parent)
        : QObject(parent), m_fromPage(std::move(fromPage)), m_ready(std::move(ready)) {}

public Q_SLOTS:
    void postMessage(const QString& json) { m_fromPage(json); }
    void ready() { m_ready(); }

Q_SIGNALS:
    void message(const QString& json);

private:
    std::function<void(const QString&)> m_fromPage;
    std::function<void()> m_ready;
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
        qCWarning(lcWebEngine) << "qwebchannel.js is missing from the Qt WebChannel resources";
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

// A view out of sight (its tab not chosen, its pane closed) keeps its page frozen: hidden, with no
// script timer, animation or frame running, so that a map shown once costs nothing until it is
// shown again. Messages posted meanwhile reach the page when it thaws.
class FreezingWebView : public QWebEngineView {
protected:
    void showEvent(QShowEvent* event) override {
        if (page()->lifecycleState() != QWebEnginePage::LifecycleState::Active)
            page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
        QWebEngineView::showEvent(event);
    }
    void hideEvent(QHideEvent* event) override {
        QWebEngineView::hideEvent(event);
        // Only a page that is not visible can be frozen.
        page()->setVisible(false);
        if (page()->lifecycleState() == QWebEnginePage::LifecycleState::Active)
            page()->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    }
};

} // namespace

// A web view whose pages talk to the program as they would to the Windows web view host:
// `window.chrome.webview.postMessage(value)` and
// `window.chrome.webview.addEventListener('message', e => ... e.data ...)`. That object is
// defined by a script injected at document creation into the page's own world, in the top frame
// only, and carried over a QWebChannel. Messages to the page wait until it has loaded and its
// side of the channel is up, so none is lost while the page loads.
class WebEnginePage : public QObject, public WebPageView {
public:
    // Without handlers the page is a warm spare: it loads a blank page, tells nobody, and is
    // ready to be handed over (adopt()) once that has loaded.
    explicit WebEnginePage(Handlers handlers)
        : m_handlers(std::move(handlers)), m_spare(!m_handlers.loadFinished),
          m_view(new FreezingWebView), m_channel(new QWebChannel(this)),
          m_endpoint(new WebMessageEndpoint([this](const QString& json) { fromPage(json); },
                                            [this] { pageReady(); }, this)) {
        m_channel->registerObject(QLatin1String(kEndpointName), m_endpoint);
        QWebEnginePage* page = m_view->page();
        page->scripts().insert(shimScript());
        page->setWebChannel(m_channel, QWebEngineScript::MainWorld);
        connect(page, &QWebEnginePage::loadStarted, this, [this] {
            m_loaded = false;
            m_channelUp = false;
            if (!m_spare)
                m_handlers.loadStarted();
        });
        connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
            if (m_spare) {
                m_warm = ok;
                return;
            }
            m_loaded = ok;
            flush();
            m_handlers.loadFinished(ok);
        });
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                    if (status == QWebEnginePage::NormalTerminationStatus)
                        return;
                    m_loaded = false;
                    m_channelUp = false;
                    if (m_spare) {
                        m_warm = false;
                        return;
                    }
                    qCWarning(lcWebEngine) << "the web page's process ended with" << code;
                    m_handlers.processEnded();
                });
        if (m_spare)
            m_view->load(QUrl(QStringLiteral("about:blank")));
    }

    // Whether the spare has its blank page loaded, so that no event of it reaches a new owner.
    bool isWarm() const { return m_spare && m_warm; }
    // Hands a warm spare to its owner.
    void adopt(Handlers handlers) {
        m_handlers = std::move(handlers);
        m_spare = false;
    }

    ~WebEnginePage() override {
        // The view may sit in a page's layout; it goes with this object either way.
        delete m_view.data();
    }

    QWidget* widget() const override { return m_view.data(); }
    void load(const QUrl& url) override { m_view->load(url); }
    QUrl url() const override { return m_view ? m_view->page()->url() : QUrl(); }

    void post(const QString& json) override {
        m_outbox.append(json);
        flush();
    }

private:
    void fromPage(const QString& json) {
        if (m_view && !m_spare)
            m_handlers.message(json, m_view->page()->url());
    }

    void pageReady() {
        m_channelUp = true;
        flush();
    }

    void flush() {
        if (!m_loaded || !m_channelUp)
            return;
        const QStringList out = std::exchange(m_outbox, {});
        for (const QString& json : out)
            Q_EMIT m_endpoint->message(json);
    }

    Handlers m_handlers;
    bool m_spare;
    bool m_warm = false;
    QPointer<QWebEngineView> m_view;
    QWebChannel* m_channel;
    WebMessageEndpoint* m_endpoint;
    QStringList m_outbox;
    bool m_loaded = false;
    bool m_channelUp = false;
};

class WebEnginePlugin : public QObject, public WebViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DD_WEB_VIEW_PLUGIN_IID)
    Q_INTERFACES(WebViewPlugin)
public:
    // Made before the engine's first view. Drawn by Qt Quick's software renderer, a view paints
    // into the window's own backing store like any widget. Drawn through OpenGL it would be a
    // texture that the window is composed with: the window is made again with an OpenGL surface
    // (a new native window) when the first view shows, and from then on every repaint of it, a
    // countdown's tick included, is composed through OpenGL, the map shown or not; offices run
    // the program in remote desktops and on machines without a graphics card, where that is the
    // processor's software rasteriser.
    WebEnginePlugin() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // The engine ends the process when it cannot find its helper process; better to say so.
    QString unavailableReason() const override {
        const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
        if (!named.isEmpty())
            return QFileInfo(named).isExecutable()
                       ? QString()
                       : QStringLiteral("QTWEBENGINEPROCESS_PATH names no program: ") + named;
        for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                                      QCoreApplication::applicationDirPath()})
            if (QFileInfo(QDir(folder).filePath(QStringLiteral("QtWebEngineProcess")))
                    .isExecutable())
                return {};
        return QStringLiteral("QtWebEngineProcess is not installed");
    }

    std::unique_ptr<WebPageView> createPage(WebPageView::Handlers handlers) override {
        if (m_spare && m_spare->isWarm()) {
            m_spare->adopt(std::move(handlers));
            return std::move(m_spare);
        }
        return std::make_unique<WebEnginePage>(std::move(handlers));
    }

    void warmUp() override {
        if (m_warmedUp)
            return;
        m_warmedUp = true;
        // The engine starts with its first page; the blank page starts the page process that the
        // first web view then takes over, instead of waiting for one of its own. The spare goes
        // with the application, before the engine's profile does.
        m_spare = std::make_unique<WebEnginePage>(WebPageView::Handlers{});
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_spare.reset(); });
    }

private:
    std::unique_ptr<WebEnginePage> m_spare;
    bool m_warmedUp = false;
};

#include "WebEnginePage.moc"

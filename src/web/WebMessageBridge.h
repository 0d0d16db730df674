#pragma once

#include "platform/WebMessagePort.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class QWebChannel;
class QWebEngineView;
class QWidget;
class WebMessageEndpoint;

// A web view whose pages talk to the program as they would to the Windows web view host:
// `window.chrome.webview.postMessage(value)` and
// `window.chrome.webview.addEventListener('message', e => ... e.data ...)`. That object is
// defined by a script injected at document creation into the page's own world, in the top frame
// only, and carried over a QWebChannel.
//
// Messages to the page wait until it has loaded and its side of the channel is up, so none is
// lost while the page loads. Messages from the page are taken only while the page shown comes
// from the trusted origin (scheme, host and port of the configured server by default); any other
// page's messages are dropped.
class WebMessageBridge : public WebMessagePort {
    Q_OBJECT
public:
    explicit WebMessageBridge(QObject* parent = nullptr);
    ~WebMessageBridge() override;

    void load(const QUrl& url) override;
    void postWebMessage(const QString& json) override;
    bool isLoaded() const override { return m_loaded; }

    // The view to lay out in a page. The bridge owns it: a page that shows it hands it back with
    // release() before the page goes, so that one view outlives the pages that show it.
    QWidget* view() const;
    // Takes the view out of the page that shows it.
    void release();

    // The address whose origin is trusted; the configured server's when not set.
    void setTrustedOrigin(std::function<QUrl()> origin) { m_trustedOrigin = std::move(origin); }

private:
    friend class WebMessageEndpoint;
    void fromPage(const QString& json);
    void pageReady();
    void flush();

    QPointer<QWebEngineView> m_view;
    QWebChannel* m_channel;
    WebMessageEndpoint* m_endpoint;
    std::function<QUrl()> m_trustedOrigin;
    QStringList m_outbox;
    bool m_loaded = false;
    bool m_channelUp = false;
};

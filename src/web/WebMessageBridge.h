#pragma once

#include "platform/WebMessagePort.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;
class WebPageView;

// A web view whose pages talk to the program as they would to the Windows web view host:
// `window.chrome.webview.postMessage(value)` and
// `window.chrome.webview.addEventListener('message', e => ... e.data ...)`.
//
// The browser engine is loaded with the first bridge (see WebEngineLoader). Where it cannot be
// loaded or cannot start, or its page's process ends, the view says so in Korean instead of
// showing the page, and the rest of the program goes on.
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

    // Whether the engine shows the page; when not, the view holds the notice why.
    bool showsPage() const;

    // The view to lay out in a page. The bridge owns it: a page that shows it hands it back with
    // release() before the page goes, so that one view outlives the pages that show it.
    QWidget* view() const;
    // Takes the view out of the page that shows it.
    void release();

    // What a screen reader calls the page ("주변기사 지도"): the view, and the widget the engine
    // gives the keys to once the page is drawn, which would otherwise be an unnamed client.
    void setAccessibleName(const QString& name);

    // The address whose origin is trusted; the configured server's when not set.
    void setTrustedOrigin(std::function<QUrl()> origin) { m_trustedOrigin = std::move(origin); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameTheKeys();
    // Puts the engine's key widget, made late, where the view stands in the Tab order.
    void keepTheKeysInPlace();
    void fromPage(const QString& json, const QUrl& shown);
    void showNotice(const QString& text, bool canReload);

    std::unique_ptr<WebPageView> m_page;
    QPointer<QWidget> m_view;
    QWidget* m_noticePanel = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_reload = nullptr;
    std::function<QUrl()> m_trustedOrigin;
    QString m_accessibleName;
    QUrl m_url;
    bool m_loaded = false;
};

#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

// The browser engine is a plugin of its own, loaded the first time a web view is shown, so that
// a start whose pages show none never loads it. This is all the program and the plugin share:
// plain C++ and Qt types, no symbol of either side.

// One embedded page with a message channel to it.
class WebPageView {
public:
    struct Handlers {
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        // A JSON text the page posted, with the address of the page shown when it arrived.
        std::function<void(const QString& json, const QUrl& shown)> message;
        // The page's process has ended abnormally: the view shows nothing any more.
        std::function<void()> processEnded;
    };

    virtual ~WebPageView() = default;
    // The view; it goes with this object, wherever it is laid out.
    virtual QWidget* widget() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    // Delivered to the page's listeners once it has loaded and its side of the channel is up.
    virtual void post(const QString& json) = 0;
};

class WebViewPlugin {
public:
    virtual ~WebViewPlugin() = default;
    // Why the engine cannot start on this machine (for the log), or an empty text.
    virtual QString unavailableReason() const = 0;
    virtual std::unique_ptr<WebPageView> createPage(WebPageView::Handlers handlers) = 0;
    // Starts the engine and a blank page's process ahead of the first page, from the event loop;
    // the next createPage() takes that page over once it is ready. Does nothing a second time.
    virtual void warmUp() = 0;
};

#define DD_WEB_VIEW_PLUGIN_IID "com.drabellon.reception.WebViewPlugin/2"
Q_DECLARE_INTERFACE(WebViewPlugin, DD_WEB_VIEW_PLUGIN_IID)

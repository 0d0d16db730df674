#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// A server page shown in an embedded web view, as the controllers that talk to it see it: load an
// address, post JSON messages to the page, receive the page's messages. The web view itself lives
// in the view libraries; the controllers stay free of widgets and of the browser engine, and their
// tests use a port of their own.
class WebMessagePort : public QObject {
    Q_OBJECT
public:
    explicit WebMessagePort(QObject* parent = nullptr) : QObject(parent) {}
    ~WebMessagePort() override = default;

    virtual void load(const QUrl& url) = 0;
    // Posts a JSON text; the page's message listeners receive it decoded as `event.data`.
    // Messages posted before the page has loaded are delivered once it has.
    virtual void postWebMessage(const QString& json) = 0;
    virtual bool isLoaded() const = 0;

Q_SIGNALS:
    // A message from the page, as JSON text; only from a page of the configured server.
    void webMessageReceived(const QString& json);
    void loadFinished(bool ok);
};

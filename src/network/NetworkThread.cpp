#include "network/NetworkThread.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkRequest>

namespace {
// Refuses every cookie, so no reply can plant state that a later request would carry.
class NoCookieJar : public QNetworkCookieJar {
public:
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};
} // namespace

NetworkThread& NetworkThread::instance() {
    static NetworkThread* thread = new NetworkThread;
    return *thread;
}

QNetworkAccessManager& NetworkThread::manager() {
    if (!m_manager)
        m_manager = makeManager();
    return *m_manager;
}

QNetworkAccessManager* NetworkThread::makeManager() {
    Q_ASSERT(QThread::currentThread() == &m_thread);
    auto* manager = new QNetworkAccessManager(m_context);
    manager->setCookieJar(new NoCookieJar);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return manager;
}

NetworkThread::NetworkThread() {
    m_thread.setObjectName(QStringLiteral("network"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    // Emitted on the network thread as it ends: the manager goes on its own thread.
    QObject* context = m_context;
    QObject::connect(
        &m_thread, &QThread::finished, context, [context] { delete context; },
        Qt::DirectConnection);
    m_thread.start();
    qAddPostRoutine([] {
        QThread& thread = instance().m_thread;
        thread.quit();
        thread.wait();
    });
}

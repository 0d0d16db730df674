#include "web/WebMessageBridge.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "web/WebEngineLoader.h"
#include "web/WebViewPlugin.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WebMessageBridge::WebMessageBridge(QObject* parent)
    : WebMessagePort(parent), m_view(new QWidget),
      m_trustedOrigin([] { return QUrl(API::hostConnect()); }) {
    m_view->setObjectName(QStringLiteral("webView"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_noticePanel = new QWidget(m_view);
    m_noticePanel->setObjectName(QStringLiteral("webViewNotice"));
    auto* noticeLayout = new QVBoxLayout(m_noticePanel);
    noticeLayout->addStretch();
    m_notice = new QLabel(m_noticePanel);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    noticeLayout->addWidget(m_notice);
    m_reload = new QPushButton(QStringLiteral("다시 불러오기"), m_noticePanel);
    m_reload->setObjectName(QStringLiteral("webViewReload"));
    noticeLayout->addWidget(m_reload, 0, Qt::AlignHCenter);
    noticeLayout->addStretch();
    m_noticePanel->hide();
    layout->addWidget(m_noticePanel);
    connect(m_reload, &QPushButton::clicked, this, [this] {
        m_noticePanel->hide();
        m_page->widget()->show();
        m_page->load(m_url);
    });

    WebViewPlugin* engine = WebEngineLoader::plugin();
    if (!engine) {
        showNotice(QStringLiteral("웹 화면을 표시할 수 없습니다.\n웹 엔진을 시작하지 못했습니다."),
                   false);
        return;
    }
    WebPageView::Handlers handlers;
    handlers.loadStarted = [this] { m_loaded = false; };
    handlers.loadFinished = [this](bool ok) {
        m_loaded = ok;
        Q_EMIT loadFinished(ok);
    };
    handlers.message = [this](const QString& json, const QUrl& shown) { fromPage(json, shown); };
    handlers.processEnded = [this] {
        m_loaded = false;
        showNotice(QStringLiteral("웹 화면이 비정상적으로 종료되었습니다."), true);
    };
    m_page = engine->createPage(std::move(handlers));
    layout->addWidget(m_page->widget(), 1);
    m_page->widget()->installEventFilter(this);
}

WebMessageBridge::~WebMessageBridge() {
    // The engine's view goes first, while the panel that holds it still exists; the panel may sit
    // in a page's layout and goes with the bridge either way.
    m_page.reset();
    delete m_view.data();
}

bool WebMessageBridge::showsPage() const {
    return m_page && !m_noticePanel->isVisibleTo(m_view);
}

QWidget* WebMessageBridge::view() const {
    return m_view.data();
}

void WebMessageBridge::load(const QUrl& url) {
    m_url = url;
    if (m_page)
        m_page->load(url);
}

void WebMessageBridge::postWebMessage(const QString& json) {
    if (m_page)
        m_page->post(json);
}

void WebMessageBridge::release() {
    if (m_view && m_view->parentWidget()) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
}

void WebMessageBridge::setAccessibleName(const QString& name) {
    m_accessibleName = name;
    if (m_view)
        m_view->setAccessibleName(name);
    nameTheKeys();
}

void WebMessageBridge::keepTheKeysInPlace() {
    if (!m_page || !m_view)
        return;
    // The engine's key widget comes long after the view was placed in its window's Tab order,
    // and a widget made late joins the end of the window's cycle: Tab would reach the map after
    // the last control of the window, and the page's own Tab leave it for what follows the view,
    // a ring that never gets out. The engine and its key widget take the view's place.
    QWidget* engine = m_page->widget();
    QList<QWidget*> keys{engine};
    for (QWidget* w : engine->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            keys << w;
    // setTabOrder passes over widgets that take no focus, and moves a widget's focus proxy in
    // its place: for the move the engine is lent focus and goes without its proxy.
    QWidget* proxy = engine->focusProxy();
    engine->setFocusProxy(nullptr);
    QList<QWidget*> lent;
    for (QWidget* w : keys + QList<QWidget*>{m_view.data()})
        if (w->focusPolicy() == Qt::NoFocus && !w->focusProxy()) {
            w->setFocusPolicy(Qt::TabFocus);
            lent << w;
        }
    QWidget* previous = m_view;
    for (QWidget* w : std::as_const(keys)) {
        if (w->focusProxy())
            continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget* w : std::as_const(lent))
        w->setFocusPolicy(Qt::NoFocus);
    engine->setFocusProxy(proxy);
}

void WebMessageBridge::nameTheKeys() {
    keepTheKeysInPlace();
    if (!m_page || m_accessibleName.isEmpty())
        return;
    QWidget* engine = m_page->widget();
    for (QWidget* w : QList<QWidget*>{engine} + engine->findChildren<QWidget*>())
        if (w->accessibleName() != m_accessibleName &&
            (w == engine || w->focusPolicy() != Qt::NoFocus))
            w->setAccessibleName(m_accessibleName);
}

bool WebMessageBridge::eventFilter(QObject* watched, QEvent* event) {
    // The engine's key widget comes when the page is first drawn; it is whole once the event
    // loop turns.
    if (event->type() == QEvent::ChildAdded && m_page && watched == m_page->widget())
        QTimer::singleShot(0, this, &WebMessageBridge::nameTheKeys);
    return WebMessagePort::eventFilter(watched, event);
}

void WebMessageBridge::fromPage(const QString& json, const QUrl& shown) {
    if (!Http::sameOrigin(shown, m_trustedOrigin())) {
        qCWarning(lcView) << "dropped a web message from"
                          << shown.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
        return;
    }
    Q_EMIT webMessageReceived(json);
}

void WebMessageBridge::showNotice(const QString& text, bool canReload) {
    m_notice->setText(text);
    m_reload->setVisible(canReload);
    if (m_page)
        m_page->widget()->hide();
    m_noticePanel->show();
}

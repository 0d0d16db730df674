#include "customers/view/Payments.h"

#include "platform/Registry.h"
#include "view/Icons.h"
#include "web/WebMessageBridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
enum PaymentsPage { PaymentsLoading = 0, PaymentsWeb = 1, PaymentsFailed = 2 };
} // namespace

Payments::Payments(WebViewController2::Checkout checkout, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Payments"));
    // Room for the checkout page's form and for the words of a failure.
    setMinimumSize(480, 360);
    // A checkout already registered stays the one shown (the registry keeps the first).
    m_controller =
        Registry::instance().put<WebViewController2>(std::make_unique<WebViewController2>(
            std::make_unique<WebMessageBridge>(), std::move(checkout)));
    auto* web = qobject_cast<WebMessageBridge*>(m_controller->webviewController());
    // An engine that cannot start says so in the view itself.
    m_showsPage = web && web->showsPage();

    m_stack = new QStackedWidget(this);
    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch(1);
    auto* ring = new QProgressBar;
    ring->setRange(0, 0);
    ring->setMaximumWidth(240);
    loadingColumn->addWidget(ring, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    m_stack->insertWidget(PaymentsLoading, loading);

    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("checkoutFrame"));
    frame->setStyleSheet(QStringLiteral("#checkoutFrame{border:2px solid black;}"));
    auto* frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(2, 2, 2, 2);
    // A screen reader tells the frame before the page inside has loaded and named itself.
    frame->setAccessibleName(QStringLiteral("결제 페이지"));
    if (web) {
        web->setAccessibleName(QStringLiteral("결제 페이지"));
        frameColumn->addWidget(web->view());
    }
    m_stack->insertWidget(PaymentsWeb, frame);

    auto* failed = new QLabel(QStringLiteral("결제 페이지를 불러오지 못했습니다.\n닫기 버튼으로 "
                                             "창을 닫은 뒤 다시 시도해 주세요."));
    failed->setObjectName(QStringLiteral("checkoutFailed"));
    failed->setAlignment(Qt::AlignCenter);
    failed->setWordWrap(true);
    m_stack->insertWidget(PaymentsFailed, failed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Laid over the page's top right corner; shown from the start.
    m_close = Icons::button(QStringLiteral("close"), QStringLiteral("닫기"));
    m_close->setObjectName(QStringLiteral("checkoutClose"));
    m_close->setParent(this);
    m_close->raise();
    connect(m_close, &QToolButton::clicked, this, &Payments::closeRequested);
    // The checkout's web page keeps every key it has the focus for, Escape too: Escape is taken
    // before it reaches the page.
    qApp->installEventFilter(this);

    WebViewController2* c = m_controller;
    connect(c, &WebViewController2::finished, this, &Payments::closeRequested);
    connect(&c->pageLoaded, &RxBase::changed, this, &Payments::showState);
    connect(&c->loadFailed, &RxBase::changed, this, &Payments::showState);
    showState();
}

Payments::~Payments() {
    // The web view belongs to the controller's bridge, which may outlive this content.
    if (m_controller)
        if (auto* bridge = qobject_cast<WebMessageBridge*>(m_controller->webviewController()))
            bridge->release();
}

bool Payments::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && w &&
            (w == this || isAncestorOf(w)) && w == QApplication::focusWidget()) {
            Q_EMIT closeRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Payments::showState() {
    if (!m_controller)
        return;
    if (m_controller->loadFailed())
        m_stack->setCurrentIndex(PaymentsFailed);
    else if (m_controller->pageLoaded() || !m_showsPage)
        m_stack->setCurrentIndex(PaymentsWeb);
    else
        m_stack->setCurrentIndex(PaymentsLoading);
}

void Payments::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_close->adjustSize();
    m_close->move(width() - m_close->width() - 20, 5);
    m_close->raise();
}

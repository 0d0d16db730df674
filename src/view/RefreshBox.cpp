/*
 * Lays out the refresh controls and keeps them in step with a RefreshCountdown, which holds the
 * actual state. A choice in the menu writes the interval there and restarts the countdown; changes
 * of the interval or of the seconds left come back through show(), which sets the controls to
 * match.
 */
#include "view/RefreshBox.h"

#include "controller/RefreshCountdown.h"
#include "view/EvenFiguresLabel.h"
#include "view/Icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

// The countdown is kept by reference, so it must outlive the box.
RefreshBox::RefreshBox(RefreshCountdown& countdown, std::function<void()> refreshNow,
                       QWidget* parent)
    : QWidget(parent), m_countdown(countdown), m_interval(new QComboBox(this)),
      m_stack(new QStackedWidget(this)), m_seconds(new EvenFiguresLabel(m_stack)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("새로고침"), this));
    m_interval->setObjectName(QStringLiteral("refreshInterval"));
    for (const auto& [label, seconds] : countdown.choices)
        m_interval->addItem(label, seconds);
    // activated comes only from the user, so the index set in show() does not restart the
    // countdown.
    connect(m_interval, &QComboBox::activated, this, [this](int index) {
        m_countdown.interval.set(m_interval->itemData(index).toInt());
        m_countdown.start();
    });
    row->addWidget(m_interval);

    m_stack->setFixedWidth(48);
    QToolButton* refresh = Icons::button(QStringLiteral("refresh"), QStringLiteral("지금 조회"));
    refresh->setParent(m_stack);
    refresh->setObjectName(QStringLiteral("refreshNow"));
    connect(refresh, &QToolButton::clicked, this, [refreshNow] { refreshNow(); });
    m_seconds->setObjectName(QStringLiteral("countdown"));
    m_seconds->setAlignment(Qt::AlignCenter);
    m_seconds->setStyleSheet(QStringLiteral("color: #3E8AFB;"));
    // The order matters: show() picks page 0 for the button and page 1 for the seconds.
    m_stack->addWidget(refresh);
    m_stack->addWidget(m_seconds);
    row->addWidget(m_stack);

    connect(&countdown.interval, &RxBase::changed, this, &RefreshBox::show);
    connect(&countdown.remaining, &RxBase::changed, this, &RefreshBox::show);
    show();
}

// Hides QWidget::show(): called on a RefreshBox, this updates the controls and does not make the
// widget visible. An interval of 0 means refreshing by hand.
void RefreshBox::show() {
    const bool manual = m_countdown.interval() == 0;
    m_stack->setCurrentIndex(manual ? 0 : 1);
    if (!manual)
        m_seconds->setText(QStringLiteral("%1초").arg(m_countdown.remaining(), 2, 10, QChar(u'0')));
    // An interval that is not among the choices gives -1, and the menu then keeps its entry.
    const int index = m_interval->findData(m_countdown.interval());
    if (index >= 0)
        m_interval->setCurrentIndex(index);
}

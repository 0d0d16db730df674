#include "view/FlyoutController.h"

#include "view/PopupShadow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {
constexpr int kGap = 4;
}

FlyoutController::FlyoutController(QObject* parent) : QObject(parent) {}

FlyoutController::~FlyoutController() {
    close();
}

QFrame* FlyoutController::showFlyout(QWidget* target, QWidget* content, QSize size,
                                     Placement placement) {
    close();
    auto* flyout = new QFrame(target, Qt::Popup | Qt::FramelessWindowHint);
    flyout->setAttribute(Qt::WA_DeleteOnClose);
    flyout->setObjectName(QStringLiteral("Flyout"));
    flyout->setStyleSheet(QStringLiteral(
        "#Flyout { background: white; border: 1px solid #D0D0D0; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(flyout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    if (size.isValid())
        flyout->setFixedSize(size);
    else
        flyout->adjustSize();
    size = flyout->size();
    const QRect anchor(target->mapToGlobal(QPoint(0, 0)), target->size());
    QPoint at = placement == Placement::Right
                    ? QPoint(anchor.right() + 1 + kGap, anchor.top())
                    : QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + 1 + kGap);
    QScreen* screen = target->screen() ? target->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        if (placement == Placement::Below && at.y() + size.height() > room.bottom() &&
            anchor.top() - kGap - size.height() >= room.top())
            at.setY(anchor.top() - kGap - size.height());
        if (placement == Placement::Right && at.x() + size.width() > room.right() &&
            anchor.left() - kGap - size.width() >= room.left())
            at.setX(anchor.left() - kGap - size.width());
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    }
    flyout->move(at);
    PopupShadow::attach(flyout, false);
    m_flyout = flyout;
    flyout->show();
    return flyout;
}

void FlyoutController::close() {
    if (m_flyout)
        m_flyout->close();
    m_flyout = nullptr;
}

bool FlyoutController::isOpen() const {
    return m_flyout && m_flyout->isVisible();
}

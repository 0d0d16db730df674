#include "view/FlyoutController.h"

#include "view/PopupShadow.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>
#include <limits>

namespace {
constexpr int kGap = 4;

enum class Side { Below, Above, Right, Left };

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The room a side of the anchor leaves along its axis.
int roomOn(Side side, const QRect& anchor, const QRect& room) {
    switch (side) {
    case Side::Below:
        return room.bottom() - anchor.bottom() - kGap;
    case Side::Above:
        return anchor.top() - room.top() - kGap;
    case Side::Right:
        return room.right() - anchor.right() - kGap;
    case Side::Left:
        return anchor.left() - room.left() - kGap;
    }
    return 0;
}

int needOn(Side side, QSize size) {
    return side == Side::Below || side == Side::Above ? size.height() : size.width();
}

// `value` moved as little as needed for [value, value + extent) to lie in [low, high].
int keepWithin(int value, int extent, int low, int high) {
    return std::clamp(value, low, std::max(low, high - extent + 1));
}

QPoint standOn(Side side, const QRect& anchor, QSize size, const QRect& room, bool centred) {
    QPoint at;
    switch (side) {
    case Side::Below:
        at.setY(anchor.bottom() + 1 + kGap);
        break;
    case Side::Above:
        at.setY(anchor.top() - kGap - size.height());
        break;
    case Side::Right:
        at.setX(anchor.right() + 1 + kGap);
        break;
    case Side::Left:
        at.setX(anchor.left() - kGap - size.width());
        break;
    }
    if (side == Side::Below || side == Side::Above) {
        const int x = centred ? anchor.center().x() - size.width() / 2 : anchor.left();
        at.setX(keepWithin(x, size.width(), room.left(), room.right()));
        at.setY(keepWithin(at.y(), size.height(), room.top(), room.bottom()));
    } else {
        const int y = centred ? anchor.center().y() - size.height() / 2 : anchor.top();
        at.setY(keepWithin(y, size.height(), room.top(), room.bottom()));
        at.setX(keepWithin(at.x(), size.width(), room.left(), room.right()));
    }
    return at;
}
} // namespace

FlyoutController::FlyoutController(QObject* parent) : QObject(parent) {}

FlyoutController::~FlyoutController() {
    close();
}

QRect FlyoutController::room(const QWidget* target) {
    const QWidget* window = target->window();
    QRect room = globalRect(window);
    // A dialog's flyout may use the window the dialog belongs to.
    for (const QWidget* w = window->parentWidget(); w; w = w->window()->parentWidget())
        room |= globalRect(w->window());
    return room;
}

QPoint FlyoutController::place(const QRect& anchor, QSize size, const QRect& room,
                               Placement placement) {
    std::array<Side, 4> sides{Side::Below, Side::Above, Side::Right, Side::Left};
    if (placement == Placement::Right)
        sides = {Side::Right, Side::Left, Side::Below, Side::Above};
    else if (placement == Placement::Left)
        sides = {Side::Left, Side::Right, Side::Below, Side::Above};
    // Beside the anchor on the first side with room for it, else on the side with the most room.
    Side best = sides.front();
    int bestShortfall = std::numeric_limits<int>::max();
    for (Side side : sides) {
        const int shortfall = needOn(side, size) - roomOn(side, anchor, room);
        if (shortfall <= 0) {
            best = side;
            break;
        }
        if (shortfall < bestShortfall) {
            bestShortfall = shortfall;
            best = side;
        }
    }
    // Under or over the anchor a flyout is centred on it; one that belongs to the anchor's side
    // has its top level with the anchor's, unless it had to go under or over it.
    const bool sideways = best == Side::Right || best == Side::Left;
    const bool centred = placement != Placement::Right || !sideways;
    return standOn(best, anchor, size, room, centred);
}

QFrame* FlyoutController::showFlyout(QWidget* target, QWidget* content, QSize size,
                                     Placement placement, QRect anchor) {
    close();
    auto* flyout = new QFrame(target, Qt::Popup | Qt::FramelessWindowHint);
    flyout->setAttribute(Qt::WA_DeleteOnClose);
    flyout->setObjectName(QStringLiteral("Flyout"));
    flyout->setStyleSheet(QStringLiteral(
        "#Flyout { background: white; border: 1px solid #D0D0D0; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(flyout);
    layout->setContentsMargins(0, 0, 0, 0);
    // The control the content gave the focus to takes the keys as the flyout opens.
    QWidget* focused = content->focusWidget();
    layout->addWidget(content);
    if (focused)
        focused->setFocus(Qt::PopupFocusReason);
    const QRect room = FlyoutController::room(target);
    // Never larger than the window: what does not fit scrolls or gives way inside the flyout. But
    // never smaller than its content can be either: in a window smaller than that it runs out at
    // the right or the bottom rather than squeezing its controls to nothing.
    const QSize least = flyout->minimumSizeHint();
    if (size.isValid()) {
        flyout->setFixedSize(size.boundedTo(room.size()).expandedTo(least));
    } else {
        flyout->adjustSize();
        flyout->resize(flyout->size().boundedTo(room.size()).expandedTo(least));
    }
    size = flyout->size();
    m_anchor = anchor.isValid() ? QRect(target->mapToGlobal(anchor.topLeft()), anchor.size())
                                : globalRect(target);
    flyout->move(place(m_anchor, size, room, placement));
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

/*
 * Gives a view's current item a keyboard equivalent of a click: an event filter, owned by the
 * view, catches the key press before the view does and hands the current index to the caller's
 * function.
 */
#include "view/ItemKeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace {
class EnterActs : public QObject {
public:
    EnterActs(QAbstractItemView* view, std::function<void(const QModelIndex&)> act,
              ItemKeys::Space space)
        : QObject(view), m_view(view), m_act(std::move(act)), m_space(space) {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool space = key->key() == Qt::Key_Space && m_space == ItemKeys::Space::Acts;
        // The keypad's Enter carries KeypadModifier, so that one is let through; with Ctrl, Shift
        // or Alt held the key stays the view's own.
        if ((!enter && !space) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return false;
        // A held key acts once: its repeats are swallowed without acting, so that they do not
        // reach the view either.
        if (!key->isAutoRepeat())
            m_act(current);
        return true;
    }

private:
    QAbstractItemView* m_view;
    std::function<void(const QModelIndex&)> m_act;
    ItemKeys::Space m_space;
};
} // namespace

void ItemKeys::onEnter(QAbstractItemView* view, std::function<void(const QModelIndex&)> act,
                       Space space) {
    new EnterActs(view, std::move(act), space);
}

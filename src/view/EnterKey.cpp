#include "view/EnterKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {
const char* const kNoEnter = "enterKeyTakesNoEnter";

bool isTextBox(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo && combo->isEditable();
}

// Whether Enter presses the focused `button`: a plain push or tool button that is on and shown.
bool enterKeyPresses(const QAbstractButton* button) {
    const bool isPush =
        qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button);
    return isPush && !button->isCheckable() && !button->property(kNoEnter).toBool() &&
           button->isEnabled() && button->isVisible();
}

// Enter on a focused button of a page. A dialog's buttons are left to its EnterFilter.
class EnterKeyPageFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->hasFocus() || qobject_cast<QDialog*>(button->window()))
            return false;
        // A button that takes Enter itself (made so by its page) is pressed by its own handler.
        if (const auto* push = qobject_cast<QPushButton*>(button);
            push && (push->autoDefault() || push->isDefault()))
            return false;
        if (!enterKeyPresses(button))
            return false;
        button->click();
        return true;
    }
};

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_dialog || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        QWidget* focused = m_dialog->focusWidget();
        if (auto* button = qobject_cast<QAbstractButton*>(focused))
            return pressFocused(button);
        // The box has had the key (and run its own step); the dialog's default button gets none.
        return isTextBox(focused);
    }

private:
    // The button had the key first and left it (it is not the default): Enter goes to it or to
    // none, never on to the dialog's default.
    static bool pressFocused(QAbstractButton* button) {
        if (enterKeyPresses(button))
            button->click();
        return true;
    }

    QDialog* m_dialog;
};
} // namespace

void EnterKey::staysInBoxes(QDialog* dialog) {
    new EnterFilter(dialog);
}

void EnterKey::presses(QLineEdit* box, QAbstractButton* button) {
    QObject::connect(box, &QLineEdit::returnPressed, button,
                     [button = QPointer<QAbstractButton>(button)] {
                         if (button && button->isEnabled() && button->isVisible())
                             button->click();
                     });
}

void EnterKey::takesNoEnter(QAbstractButton* button) {
    button->setProperty(kNoEnter, true);
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setDefault(false);
        push->setAutoDefault(false);
    }
}

void EnterKey::pressesFocusedButtons(QApplication& app) {
    app.installEventFilter(new EnterKeyPageFilter(&app));
}

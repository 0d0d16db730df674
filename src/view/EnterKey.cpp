#include "view/EnterKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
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
        const bool isPush =
            qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button);
        if (isPush && !button->isCheckable() && !button->property(kNoEnter).toBool() &&
            button->isEnabled() && button->isVisible())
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

#include "view/EnterKey.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {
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
        // The box has had the key (and run its own step); the dialog's default button gets none.
        return isTextBox(m_dialog->focusWidget());
    }

private:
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

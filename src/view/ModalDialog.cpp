#include "view/ModalDialog.h"

#include "view/EnterKey.h"
#include "view/PopupShadow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kWidestLine = 480;
constexpr int kNarrowest = 280;

bool isBox(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return true;
    const auto* text = qobject_cast<const QTextEdit*>(widget);
    return text && !text->isReadOnly();
}
} // namespace

ModalDialog::ModalDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PopupShadow::attach(this, true);
    EnterKey::staysInBoxes(this);
    // Made when a control was pressed or a step came to an end: that control has the focus now.
    m_opener = QApplication::focusWidget();
    connect(this, &QDialog::finished, this, &ModalDialog::giveFocusBack);
}

void ModalDialog::setFocusAfter(QWidget* widget, bool always) {
    m_focusAfter = widget;
    m_focusAfterAlways = always;
}

void ModalDialog::giveFocusBack() {
    const auto takesFocus = [this](QWidget* w) {
        return w && !isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
               w->focusPolicy() != Qt::NoFocus;
    };
    QWidget* target = nullptr;
    if (m_focusAfterAlways && takesFocus(m_focusAfter))
        target = m_focusAfter;
    else if (takesFocus(m_opener))
        target = m_opener;
    else if (takesFocus(m_focusAfter))
        target = m_focusAfter;
    // Left to the window system, the keys may stay with the dialog's closed window and reach
    // nothing.
    QWidget* owner = target           ? target->window()
                     : parentWidget() ? parentWidget()->window()
                                      : nullptr;
    if (!owner || !owner->isVisible())
        return;
    owner->activateWindow();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void ModalDialog::closeByButton(int result) {
    m_closing = true;
    done(result);
}

void ModalDialog::setLeavable(bool leavable) {
    m_leavable = leavable;
    setWindowFlag(Qt::WindowCloseButtonHint, leavable);
}

void ModalDialog::setCloseLeaves(std::function<void()> leave) {
    m_closeLeaves = std::move(leave);
    setWindowFlag(Qt::WindowCloseButtonHint, bool(m_closeLeaves));
}

void ModalDialog::setEscapePresses(QAbstractButton* wayOut) {
    m_escapePresses = wayOut;
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    // A leavable question leaves on Escape through reject(), also while its send runs.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || m_leavable ||
        !m_escapePresses) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // A read-only box shows what the dialog was given (a kind, a name), nothing typed.
    const auto holdsText = [this] {
        for (const QLineEdit* box : findChildren<QLineEdit*>())
            if (box->isVisible() && !box->isReadOnly() && !box->text().isEmpty())
                return true;
        for (const QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
            if (box->isVisible() && !box->isReadOnly() && !box->toPlainText().isEmpty())
                return true;
        return false;
    };
    if (m_escapePresses->isEnabled() && m_escapePresses->isVisible() && !holdsText())
        m_escapePresses->click();
}

void ModalDialog::reject() {
    // Escape lands here; only the dialog's buttons close it, unless it may be left.
    if (m_leavable)
        m_closing = true;
    if (m_closing)
        QDialog::reject();
}

void ModalDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window draws its focus only once the keys moved it, and showing it clears the mark: the
    // control a question opens on is marked from the start, so that the user sees where Space
    // and Enter go before the first Tab (the accented button only looks like where they go).
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Left alone, Qt gives the focus to the default button, and the first Enter would take the
    // dialog's action before anything was filled in.
    if (QWidget* focused = focusWidget(); focused && focused != this)
        return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && isBox(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ModalDialog::closeEvent(QCloseEvent* event) {
    // done() closes the window itself; QDialog's own handler would reject a second time.
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    // The window's close button leaves a leavable dialog, once this close has been turned down.
    if (m_leavable)
        QMetaObject::invokeMethod(this, &ModalDialog::reject, Qt::QueuedConnection);
    else if (m_closeLeaves)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_closeLeaves && !m_closing)
                    m_closeLeaves();
            },
            Qt::QueuedConnection);
}

ModalDialog* ModalDialog::withTitle(QWidget* parent, const QString& title, QVBoxLayout*& layout) {
    auto* dialog = new ModalDialog(parent);
    layout = dialog->titledColumn(title);
    return dialog;
}

QVBoxLayout* ModalDialog::titledColumn(const QString& title) {
    // A title of two lines is one line in the window's own title.
    setWindowTitle(QString(title).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    layout->addWidget(heading);
    return layout;
}

ModalDialog* ModalDialog::message(QWidget* parent, const QString& title, const QString& text,
                                  const QString& buttonText) {
    QVBoxLayout* layout = nullptr;
    ModalDialog* dialog = withTitle(parent, title, layout);
    auto* body = new QLabel(text, dialog);
    body->setObjectName(QStringLiteral("dialogText"));
    // The text may be a server's words (a refused sign-in): markup in it is shown, never drawn.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    // As wide as the message on one line, up to a readable width; longer messages wrap.
    body->setMinimumWidth(qMin(body->fontMetrics().horizontalAdvance(text) + 2, kWidestLine));
    dialog->setMinimumWidth(kNarrowest);
    dialog->m_button = new QPushButton(buttonText, dialog);
    layout->addWidget(body);
    layout->addWidget(dialog->m_button);
    connect(dialog->m_button, &QPushButton::clicked, dialog, [dialog] { dialog->closeByButton(); });
    // Its one button is its way out: Escape answers it as that button does.
    dialog->setEscapePresses(dialog->m_button);
    return dialog;
}

ModalDialog* ModalDialog::withTitle(QWidget* parent, const QString& title, QVBoxLayout*& content,
                                    QHBoxLayout*& buttons, int widest) {
    auto* dialog = new ModalDialog(parent);
    dialog->layOutWithTitle(title, content, buttons);
    dialog->setMaximumWidth(widest);
    return dialog;
}

void ModalDialog::layOutWithTitle(const QString& title, QVBoxLayout*& content,
                                  QHBoxLayout*& buttons) {
    QVBoxLayout* layout = titledColumn(title);
    content = new QVBoxLayout;
    layout->addLayout(content, 1);
    buttons = new QHBoxLayout;
    layout->addLayout(buttons);
}

QPushButton* ModalDialog::addButton(QHBoxLayout* row, const QString& text, QWidget* parent,
                                    bool accent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(accent ? QStringLiteral("accentButton") : QString());
    button->setDefault(accent);
    button->setAutoDefault(accent);
    row->addWidget(button);
    return button;
}

#include "view/InputFormatterAdapter.h"

#include "view/Dialogs.h"
#include "view/InfoBar.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
class SelectAllOnFocus : public QObject {
public:
    explicit SelectAllOnFocus(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        // Coming back to the window or from a popup returns to where the user was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A mouse press places the caret after the focus arrives; the selection follows it.
        QPointer<QLineEdit> box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, [box] {
            if (box && box->hasFocus())
                box->selectAll();
        });
        return false;
    }
};
} // namespace

void selectAllOnFocus(QLineEdit* box) {
    new SelectAllOnFocus(box);
}

InputFormatterAdapter* attachTimeInputFormatter(QLineEdit* box, TimeInputFormatter::Unit unit) {
    selectAllOnFocus(box);
    // The hour and the minute stand under one label: the name made from it says which is which.
    box->setProperty("timeUnit", unit == TimeInputFormatter::Unit::Hour ? QStringLiteral("시")
                                                                        : QStringLiteral("분"));
    return attachInputFormatter<TimeInputFormatter>(box, unit);
}

InputFormatterAdapter::InputFormatterAdapter(QLineEdit* box,
                                             std::unique_ptr<InputFormatter> formatter)
    : QObject(box), m_box(box), m_formatter(std::move(formatter)), m_last(valueOf(box)) {
    // QLineEdit reports a user edit (textEdited) before the general change signals, so the
    // remembered value is still the one from before the edit when onEdited runs.
    connect(box, &QLineEdit::textEdited, this, &InputFormatterAdapter::onEdited);
    connect(box, &QLineEdit::textChanged, this, &InputFormatterAdapter::remember);
    connect(box, &QLineEdit::cursorPositionChanged, this, &InputFormatterAdapter::remember);
    connect(box, &QLineEdit::selectionChanged, this, &InputFormatterAdapter::remember);
    connect(box, &QLineEdit::editingFinished, this, &InputFormatterAdapter::onLeft);
}

TextEditValue InputFormatterAdapter::valueOf(const QLineEdit* box) {
    if (box->hasSelectedText()) {
        const int start = box->selectionStart();
        const int end = start + box->selectionLength();
        // The caret sits at the end the user dragged to.
        return box->cursorPosition() == start ? TextEditValue{box->text(), end, start}
                                              : TextEditValue{box->text(), start, end};
    }
    const int caret = box->cursorPosition();
    return {box->text(), caret, caret};
}

void InputFormatterAdapter::apply(QLineEdit* box, const TextEditValue& value) {
    if (box->text() != value.text)
        box->setText(value.text);
    const int length = int(value.text.size());
    const int base = std::clamp(value.selectionBase, 0, length);
    const int extent = std::clamp(value.selectionExtent, 0, length);
    if (base == extent)
        box->setCursorPosition(extent);
    else
        box->setSelection(base, extent - base);
}

void InputFormatterAdapter::onEdited() {
    const TextEditValue proposed = valueOf(m_box);
    const TextEditValue shown = m_formatter->formatEditUpdate(m_last, proposed);
    const QString why = m_formatter->refusal(m_last, proposed);
    m_applying = true;
    apply(m_box, shown);
    m_applying = false;
    m_last = valueOf(m_box);
    if (!why.isEmpty())
        Dialogs::showInfoBar(m_box, QStringLiteral("입력 확인"), why, InfoBarSeverity::Warning);
}

void InputFormatterAdapter::onLeft() {
    const QString text = m_box->text();
    const std::optional<QString> shown = m_formatter->leftAs(text);
    if (!shown || *shown == text)
        return;
    const QString why = m_formatter->leftRefusal(text);
    // As an edit, so that what the box is bound to follows it.
    m_box->selectAll();
    m_box->insert(*shown);
    if (!why.isEmpty())
        Dialogs::showInfoBar(m_box, QStringLiteral("입력 확인"), why, InfoBarSeverity::Warning);
}

void InputFormatterAdapter::remember() {
    if (!m_applying)
        m_last = valueOf(m_box);
}

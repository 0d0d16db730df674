/*
 * Carries focus, cursor, selection and scroll offsets from one widget tree to another by position.
 * Taking and applying both walk the same findChildren order, so an index taken from the old tree
 * points to the counterpart in the new one, and a class name check rejects a mismatch. Focus and
 * cursor are applied at once, the scroll offsets from a zero timer.
 */
#include "view/WidgetTreeState.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace {

// Holds descendants but not the root itself, matching the isAncestorOf test made before an index
// is looked up.
QList<QWidget*> widgetTreeOrder(const QWidget* root) {
    return root->findChildren<QWidget*>();
}

QList<QAbstractScrollArea*> scrollAreasInOrder(const QWidget* root) {
    return root->findChildren<QAbstractScrollArea*>();
}

QString classOf(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className());
}

// A text box's cursor as a position in its plain text.
QTextCursor textCursorOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return edit->textCursor();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->textCursor();
    // A null cursor tells callers that the widget is neither kind of text editor.
    return {};
}

void setTextCursorOf(QWidget* widget, int anchor, int position) {
    QTextCursor cursor = textCursorOf(widget);
    if (cursor.isNull())
        return;
    // characterCount includes the closing paragraph separator: "abc" counts 4, so the last valid
    // position is 3. Both ends are clamped because the new text may be shorter.
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(qBound(0, anchor, end));
    cursor.setPosition(qBound(0, position, end), QTextCursor::KeepAnchor);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->setTextCursor(cursor);
    else if (auto* edit = qobject_cast<QTextEdit*>(widget))
        edit->setTextCursor(cursor);
}

} // namespace

WidgetTreeState WidgetTreeState::of(const QWidget* root) {
    WidgetTreeState state;
    if (!root)
        return state;
    // The window's focus widget, which has the keyboard whenever the window is active again.
    QWidget* focus = root->window()->focusWidget();
    if (focus && root->isAncestorOf(focus)) {
        state.m_focusIndex = int(widgetTreeOrder(root).indexOf(focus));
        state.m_focusClass = classOf(focus);
        if (auto* line = qobject_cast<QLineEdit*>(focus)) {
            state.m_cursor = line->cursorPosition();
            // This is -1 when nothing is selected, which applyFocus tests for.
            state.m_selectionStart = line->selectionStart();
            state.m_selectionLength = int(line->selectedText().size());
        } else if (const QTextCursor cursor = textCursorOf(focus); !cursor.isNull()) {
            state.m_cursor = cursor.position();
            // For a text editor this field holds the anchor, which may lie after the cursor; the
            // length stays 0.
            state.m_selectionStart = cursor.anchor();
        }
    }
    const QList<QAbstractScrollArea*> areas = scrollAreasInOrder(root);
    for (int i = 0; i < areas.size(); ++i) {
        const QPoint offset(areas[i]->horizontalScrollBar()->value(),
                            areas[i]->verticalScrollBar()->value());
        // The index counts skipped areas too, so it still fits the full list later.
        if (!offset.isNull())
            state.m_scrolled.append({i, classOf(areas[i]), offset});
    }
    return state;
}

void WidgetTreeState::applyTo(QWidget* root) const {
    if (!root)
        return;
    applyFocus(root);
    if (m_scrolled.isEmpty())
        return;
    // Laid out first, so that the areas have their ranges; a zero timer runs after the layout
    // requests the new tree has posted and before the next paint.
    QTimer::singleShot(0, root, [this_ = *this, root = QPointer<QWidget>(root)] {
        // The lambda holds its own copy of the state, as the original may be gone when the timer
        // fires.
        if (root)
            this_.applyScrolls(root);
    });
}

void WidgetTreeState::applyFocus(QWidget* root) const {
    if (m_focusIndex < 0)
        return;
    const QList<QWidget*> widgets = widgetTreeOrder(root);
    if (m_focusIndex >= widgets.size())
        return;
    QWidget* widget = widgets.at(m_focusIndex);
    if (classOf(widget) != m_focusClass || !widget->isEnabled() ||
        widget->focusPolicy() == Qt::NoFocus)
        return;
    // Focus comes before the cursor, and with this reason a line edit does not select all its
    // text.
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // A cursor at the selection's start needs a negative length to stay there: start 2, cursor
        // 2, length 3 becomes setSelection(5, -3), while cursor 5 gives setSelection(2, 3).
        if (m_selectionStart >= 0 && m_selectionLength > 0)
            line->setSelection(
                m_selectionStart == m_cursor ? m_cursor + m_selectionLength : m_selectionStart,
                m_selectionStart == m_cursor ? -m_selectionLength : m_selectionLength);
        else if (m_cursor >= 0)
            line->setCursorPosition(m_cursor);
    } else if (m_cursor >= 0) {
        setTextCursorOf(widget, m_selectionStart, m_cursor);
    }
}

void WidgetTreeState::applyScrolls(QWidget* root) const {
    const QList<QAbstractScrollArea*> areas = scrollAreasInOrder(root);
    for (const Scrolled& scrolled : m_scrolled) {
        if (scrolled.index >= areas.size())
            continue;
        QAbstractScrollArea* area = areas.at(scrolled.index);
        if (classOf(area) != scrolled.className)
            continue;
        // The scroll bar clamps the value to its range, so shorter contents end at their limit.
        area->horizontalScrollBar()->setValue(scrolled.offset.x());
        area->verticalScrollBar()->setValue(scrolled.offset.y());
    }
}

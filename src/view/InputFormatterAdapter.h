#pragma once

#include "controller/InputFormatters.h"

#include <QObject>
#include <memory>
#include <utility>

class QLineEdit;

// Runs a box's user edits through an input formatter: after every edit the box shows what the
// formatter makes of the value before the edit and the edited value. Text set by the program is
// not formatted; it becomes the value the next edit starts from. Where the formatter does not take
// an edit as the user made it, an information bar over the box's window says why, so that a box
// never changes or refuses a value in silence. A box left (focus gone, Enter pressed) holding
// what is no value on its own shows what the formatter makes of it (leftAs), said the same way.
//
// The formatted text is set while QLineEdit reports the edit, so the textChanged that QLineEdit
// sends after it still carries the unformatted text as its argument: a listener reads the box's
// text() instead.
class InputFormatterAdapter : public QObject {
    Q_OBJECT
public:
    // The adapter belongs to `box`.
    InputFormatterAdapter(QLineEdit* box, std::unique_ptr<InputFormatter> formatter);

    static TextEditValue valueOf(const QLineEdit* box);
    static void apply(QLineEdit* box, const TextEditValue& value);

private:
    void onEdited();
    void onLeft();
    void remember();

    QLineEdit* m_box;
    std::unique_ptr<InputFormatter> m_formatter;
    TextEditValue m_last;
    bool m_applying = false;
};

// Shorthand: `attachInputFormatter<NumberFormatter>(box)`.
template <typename F, typename... Args>
InputFormatterAdapter* attachInputFormatter(QLineEdit* box, Args&&... args) {
    return new InputFormatterAdapter(box, std::make_unique<F>(std::forward<Args>(args)...));
}

// An hour or minute box: the two-character time formatter, and its whole text selected whenever
// it takes the focus (by mouse or keyboard), so that the digits typed replace what it shows
// instead of being shifted in behind them.
InputFormatterAdapter* attachTimeInputFormatter(QLineEdit* box, TimeInputFormatter::Unit unit);

// Selects the whole text of `box` each time it takes the focus; a click's own caret placement
// comes first, then the selection.
void selectAllOnFocus(QLineEdit* box);

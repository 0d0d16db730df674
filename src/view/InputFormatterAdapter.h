#pragma once

#include "controller/InputFormatters.h"

#include <QObject>
#include <memory>

class QLineEdit;

// Runs a box's user edits through an input formatter: after every edit the box shows what the
// formatter makes of the value before the edit and the edited value. Text set by the program is
// not formatted; it becomes the value the next edit starts from.
class InputFormatterAdapter : public QObject {
    Q_OBJECT
public:
    // The adapter belongs to `box`.
    InputFormatterAdapter(QLineEdit* box, std::unique_ptr<InputFormatter> formatter);

    static TextEditValue valueOf(const QLineEdit* box);
    static void apply(QLineEdit* box, const TextEditValue& value);

private:
    void onEdited();
    void remember();

    QLineEdit* m_box;
    std::unique_ptr<InputFormatter> m_formatter;
    TextEditValue m_last;
    bool m_applying = false;
};

// Shorthand: `attachInputFormatter<NumberFormatter>(box)`.
template <typename F> InputFormatterAdapter* attachInputFormatter(QLineEdit* box) {
    return new InputFormatterAdapter(box, std::make_unique<F>());
}

#include "view/OneLineBox.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {
bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// The text on one line, with the caret moved with the characters before it.
QString flatten(const QString& text, int* caret) {
    QString out;
    out.reserve(text.size());
    int moved = caret ? *caret : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isLineBreak(c)) {
            out.append(c);
            continue;
        }
        out.append(u' ');
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            if (caret && i + 1 < *caret)
                --moved;
            ++i;
        }
    }
    if (caret)
        *caret = moved;
    return out;
}

class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (std::any_of(input.cbegin(), input.cend(), isLineBreak))
            input = flatten(input, &pos);
        return Acceptable;
    }
};
} // namespace

void OneLineBox::keep(QLineEdit* box) {
    if (box->validator())
        return;
    box->setValidator(new OneLineValidator(box));
    // The text it held before is kept to one line as well.
    const QString held = box->text();
    if (std::any_of(held.cbegin(), held.cend(), isLineBreak))
        box->setText(oneLine(held));
}

QString OneLineBox::oneLine(const QString& text) {
    return flatten(text, nullptr);
}

/*
 * Ties a line edit to a text holder in either direction; both bind() forms start from show(),
 * which carries the holder's changes to the box.
 */
#include "view/BoxBinding.h"

#include "view/OneLineBox.h"

#include <QLineEdit>

void BoxBinding::show(QLineEdit* box, Rx<QString>& holder) {
    OneLineBox::keep(box);
    box->setText(holder());
    QObject::connect(&holder, &RxBase::changed, box, [box, &holder] {
        // This also ends the round trip of bind(): an edit sets the holder, whose change returns
        // here and finds the text equal.
        if (box->text() != holder())
            box->setText(holder());
    });
}

void BoxBinding::bind(QLineEdit* box, Rx<QString>& holder) {
    show(box, holder);
    // The box's own text: a formatter may have replaced the text this change reports.
    QObject::connect(box, &QLineEdit::textChanged, &holder,
                     [box, &holder] { holder = box->text(); });
}

void BoxBinding::bind(QLineEdit* box, Rx<QString>& field, Rx<QString>& holder,
                      std::function<QString(const QString&)> toField) {
    show(box, holder);
    // textEdited is emitted for user edits only, so a setText() from show() never writes to the
    // field.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, &field, &holder, toField] {
        const QString text = box->text();
        holder.set(text);
        const QString value = toField ? toField(text) : text;
        if (field() != value)
            field.set(value);
    });
}

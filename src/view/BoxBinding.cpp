#include "view/BoxBinding.h"

#include <QLineEdit>

void BoxBinding::bind(QLineEdit* box, Rx<QString>& holder) {
    box->setText(holder());
    QObject::connect(box, &QLineEdit::textChanged, &holder,
                     [&holder](const QString& text) { holder = text; });
    QObject::connect(&holder, &RxBase::changed, box, [box, &holder] {
        if (box->text() != holder())
            box->setText(holder());
    });
}

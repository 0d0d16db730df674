/*
 * Supplies the building blocks of the order form's sections: headings, labelled cells, table rows,
 * and inputs tied to reactive fields. An editable input usually works on a pair, a holder with the
 * text as the box shows it and a field with the value the order uses. Selectors write the picked
 * item to their field and take their own text back from it, so a change made elsewhere shows as
 * well. The inputs capture the fields by reference, so the form controller has to outlive them.
 */
#include "employees/view/OrderFormCells.h"

#include "controller/InputFormatters.h"
#include "employees/controller/AddInfoController.h"
#include "employees/controller/OrderFormRules.h"
#include "view/BoxBinding.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace OrderFormCells {

// A section heading: its icon, then the title in bold.
QWidget* heading(const QString& title, const QString& icon) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(6);
    auto* picture = new QLabel;
    picture->setPixmap(Icons::icon(icon).pixmap(20, 20));
    auto* label = new QLabel(title);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    label->setFont(f);
    layout->addWidget(picture);
    layout->addWidget(label, 1);
    return row;
}

// The width of the form's cell labels: the longest of them on one line.
int formLabelWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("담당기사 연락처")) + 8;
}

// A cell: its label, then the control in a bordered box. A label that the form's design breaks
// in two ("출발\n예약시간") is shown on one line; the label is wide enough for the longest.
QWidget* labelled(const QString& title, QWidget* control, int labelWidth) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* label = new QLabel(QString(title).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    label->setProperty("oneLine", true);
    const QFontMetrics metrics = label->fontMetrics();
    // A negative labelWidth asks for the form's common width, which lines the cells up. Any other
    // value is a minimum: with 0 the label is just its own text plus 4 pixels, and a text wider
    // than the requested width still widens the label.
    label->setFixedWidth(qMax(labelWidth < 0 ? formLabelWidth(metrics) : labelWidth,
                              metrics.horizontalAdvance(label->text()) + 4));
    label->setMinimumHeight(30);
    row->addWidget(label);
    auto* frame = new QFrame;
    // The style rule names this object, so the border stays on the frame and is not inherited by
    // the control inside. FareSection replaces the rule under the same name.
    frame->setObjectName(QStringLiteral("cellFrame"));
    frame->setStyleSheet(QStringLiteral("#cellFrame{border:1px solid #c8c8c8;border-radius:4px;}"));
    auto* inner = new QHBoxLayout(frame);
    inner->setContentsMargins(2, 1, 2, 1);
    inner->addWidget(control);
    row->addWidget(frame, 1);
    return cell;
}

// A section table row: up to two cells of equal width.
QWidget* tableRow(QWidget* first, QWidget* second) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    // Without a second cell the stretch takes the other half, so a lone cell keeps the width it
    // would have in a full row.
    if (second)
        layout->addWidget(second, 1);
    else
        layout->addStretch(1);
    return row;
}

// A box inside a bordered cell: the cell draws the border.
QLineEdit* plainBox() {
    auto* box = new QLineEdit;
    box->setFrame(false);
    box->setProperty("inCell", true);
    return box;
}

// Ties a memo box to its pair in both directions. Typing updates the holder first and then the
// field; in the other direction the box listens to the holder, so code that fills in a memo has to
// set the holder for the text to appear.
QPlainTextEdit* memoBox(Rx<QString>& field, Rx<QString>& holder) {
    auto* box = new QPlainTextEdit;
    box->setFrameShape(QFrame::NoFrame);
    box->setProperty("inCell", true);
    box->setPlainText(holder());
    box->setMinimumHeight(44);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, &field, &holder] {
        const QString text = box->toPlainText();
        if (holder() != text)
            holder.set(text);
        if (field() != text)
            field.set(text);
    });
    // Typing comes back here through the holder. The comparison ends that round, and without it
    // setPlainText would throw the cursor to the start and drop the undo history while the user
    // types.
    QObject::connect(&holder, &RxBase::changed, box, [box, &holder] {
        if (box->toPlainText() != holder())
            box->setPlainText(holder());
    });
    return box;
}

// The box shows an amount with commas while the field is meant to hold it without them, for
// example "50,000" against "50000"; removeComma is the conversion handed to the binding.
QLineEdit* amountBox(Rx<QString>& field, Rx<QString>& holder, const QString& name) {
    QLineEdit* box = plainBox();
    box->setObjectName(name);
    attachInputFormatter<StringNumberFormatter>(box);
    BoxBinding::bind(box, field, holder, removeComma);
    return box;
}

QPushButton* choiceSelector(Rx<QString>& value, const QStringList& items, const QString& name) {
    auto* button = new QPushButton;
    button->setObjectName(name + QStringLiteral("Selector"));
    button->setFlat(true);
    auto* menu = new QMenu(button);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            menu->addSeparator();
        const QString item = items.at(i);
        // The item is captured by value because the action runs long after the caller's list may
        // be gone; the field is captured by reference and written in place.
        menu->addAction(item, menu, [&value, item] { value.set(item); });
    }
    button->setMenu(menu);
    follow({&value}, button, [button, &value] { button->setText(value()); });
    return button;
}

QVBoxLayout* sectionRows(QWidget* section) {
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    return rows;
}

QPushButton* programSelector(AddInfoController& form, Rx<QString>& value, const QString& name) {
    auto* button = new QPushButton;
    button->setObjectName(name + QStringLiteral("Selector"));
    button->setFlat(true);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    Rx<QString>* v = &value;
    // Compares addresses, not contents: the level is stored as a code and needs levelSelectorText
    // to be readable, while the other fields are shown as they are.
    const bool isLevel = v == &form.level;
    follow({v}, button, [button, v, isLevel] {
        button->setText(isLevel ? OrderFormRules::levelSelectorText(v->value()) : v->value());
    });
    // The menu is filled anew at each opening because its items depend on the form's state and the
    // current value. Clearing it first deletes the actions of the last opening, which the menu
    // owns.
    QObject::connect(menu, &QMenu::aboutToShow, button, [&form, menu, v] {
        menu->clear();
        const QString shown = v->value();
        for (const QString& item : OrderFormRules::getMenuItems(form, shown)) {
            menu->addAction(item, menu, [&form, item, shown] {
                AddInfoController& f = form;
                if (shown == f.program()) {
                    f.program.set(item);
                } else if (shown == f.payType()) {
                    f.payType.set(item);
                } else if (shown == f.serviceType()) {
                    f.serviceType.set(item);
                    if (item != QStringLiteral("차량탁송"))
                        f.isRoundTrip.set(false);
                    // Runs after the service type and the round trip flag are set, so the fare is
                    // worked out from the new choice. A service other than "차량탁송" has dropped the
                    // round trip by then.
                    f.setPay();
                } else if (shown == f.memberType()) {
                    f.memberType.set(item);
                    f.getPay();
                } else if (shown == f.level()) {
                    // The menu text is turned back into the stored code: "접수대기" becomes "0", which
                    // also makes the driver section show its schedule cell, and another item
                    // becomes "1".
                    f.level.set(item == QStringLiteral("접수대기") ? QStringLiteral("0")
                                                                   : QStringLiteral("1"));
                }
            });
        }
    });
    return button;
}

} // namespace OrderFormCells

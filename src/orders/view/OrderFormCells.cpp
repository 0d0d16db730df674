#include "orders/view/OrderFormCells.h"
#include <memory>

#include "controller/InputFormatters.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/OrderFormRules.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/OneLineBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A memo holds plain text only: a paste keeps the text of what was copied (the text of rich text,
// nothing of a picture), never its formatting, objects or pictures.
class PlainMemoBox : public QPlainTextEdit {
protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && (source->hasText() || source->hasHtml());
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!source)
            return;
        QString text = source->text();
        if (text.isEmpty() && source->hasHtml())
            text = QTextDocumentFragment::fromHtml(source->html()).toPlainText();
        // A picture in rich text stands as an object character; a memo has no objects.
        text.remove(QChar::ObjectReplacementCharacter);
        if (!text.isEmpty())
            textCursor().insertText(text);
    }
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(textCursor().selection().toPlainText());
        return data;
    }
};
} // namespace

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

void addHostHeading(QVBoxLayout* column, const QString& title, int pointSize) {
    auto* label = new QLabel(title);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    label->setFont(f);
    column->addWidget(label);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
}

QVBoxLayout* scrollingColumn(QWidget* owner, QScrollArea** scroll) {
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The fields take the keys (and Tab scrolls each into sight); the area round them is no stop.
    area->setFocusPolicy(Qt::NoFocus);
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(kRowSpacing);
    area->setWidget(panel);
    outer->addWidget(area);
    if (scroll)
        *scroll = area;
    return column;
}

// The width of the form's cell labels: the longest of them on one line.
int formLabelWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("담당기사 연락처")) + 8;
}

// A screen reader says what a box or a tick is for: a field without words of its own is named
// by the label it stands under (a label is no sibling of the field, so no buddy reaches it).
static void nameFieldsAfter(const QString& label, QWidget* control) {
    QList<QWidget*> fields = control->findChildren<QWidget*>();
    fields.prepend(control);
    for (QWidget* w : std::as_const(fields)) {
        if (!w->accessibleName().isEmpty())
            continue;
        // A choice shows only what is chosen: it is told with its label ("운행상태 접수요청"),
        // renamed with every choice (choiceSelector).
        if (auto* choice = qobject_cast<QPushButton*>(w); choice && choice->menu()) {
            choice->setProperty("accessibleLabel", label);
            choice->setAccessibleName(label + QLatin1Char(' ') + choice->text());
            continue;
        }
        auto* tick = qobject_cast<QCheckBox*>(w);
        const QString unit = w->property("timeUnit").toString();
        if ((tick && tick->text().isEmpty()) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            w->setAccessibleName(unit.isEmpty() ? label : label + QLatin1Char(' ') + unit);
    }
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
    nameFieldsAfter(label->text(), control);
    const QFontMetrics metrics = label->fontMetrics();
    label->setFixedWidth(qMax(labelWidth < 0 ? formLabelWidth(metrics) : labelWidth,
                              metrics.horizontalAdvance(label->text()) + 4));
    label->setMinimumHeight(30);
    row->addWidget(label);
    auto* frame = new QFrame;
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
    OneLineBox::keep(box);
    return box;
}

QPlainTextEdit* memoBox(Rx<QString>& field, Rx<QString>& holder) {
    auto* box = new PlainMemoBox;
    box->setFrameShape(QFrame::NoFrame);
    // Tab goes on to the next field, so the form's buttons below stay within the keyboard's reach;
    // a memo has no use for tab characters.
    box->setTabChangesFocus(true);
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
    QObject::connect(&holder, &RxBase::changed, box, [box, &holder] {
        if (box->toPlainText() != holder())
            box->setPlainText(holder());
    });
    return box;
}

QLineEdit* amountBox(Rx<QString>& field, Rx<QString>& holder, const QString& name) {
    QLineEdit* box = plainBox();
    box->setObjectName(name);
    attachInputFormatter<StringNumberFormatter>(box);
    BoxBinding::bind(box, field, holder, removeComma);
    return box;
}

QVBoxLayout* sectionRows(QWidget* section) {
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    return rows;
}

QPushButton* choiceSelector(Rx<QString>& value, const QString& name,
                            std::function<QString(const QString&)> shown,
                            std::function<QList<Choice>()> choices, bool separated) {
    auto* button = new QPushButton;
    button->setObjectName(name + QStringLiteral("Selector"));
    button->setFlat(true);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    Rx<QString>* v = &value;
    follow({v}, button, [button, v, shown] {
        button->setText(shown(v->value()));
        if (const QString label = button->property("accessibleLabel").toString(); !label.isEmpty())
            button->setAccessibleName(label + QLatin1Char(' ') + button->text());
    });
    // The choices may depend on the value: the menu is made again each time it opens.
    auto fill = [menu, choices, separated] {
        menu->clear();
        bool first = true;
        for (const Choice& choice : choices()) {
            if (separated && !first)
                menu->addSeparator();
            first = false;
            menu->addAction(choice.text, menu, choice.pick);
        }
    };
    fill();
    QObject::connect(menu, &QMenu::aboutToShow, button, fill);
    return button;
}

QPushButton* choiceSelector(Rx<QString>& value, const QStringList& items, const QString& name) {
    Rx<QString>* v = &value;
    return choiceSelector(
        value, name, [](const QString& text) { return text; },
        [v, items] {
            QList<Choice> choices;
            for (const QString& item : items)
                choices.append({item, [v, item] { v->set(item); }});
            return choices;
        },
        true);
}

QPushButton* programSelector(AddInfoController& form, Rx<QString>& value, const QString& name) {
    Rx<QString>* v = &value;
    const bool isLevel = v == &form.level;
    auto shown = [isLevel](const QString& text) {
        return isLevel ? OrderFormRules::levelSelectorText(text) : text;
    };
    auto choices = [&form, v] {
        QList<Choice> list;
        const QString current = v->value();
        for (const QString& item : OrderFormRules::getMenuItems(form, current)) {
            list.append({item, [&form, item, current] {
                             AddInfoController& f = form;
                             if (current == f.program()) {
                                 f.program.set(item);
                             } else if (current == f.payType()) {
                                 f.payType.set(item);
                             } else if (current == f.serviceType()) {
                                 f.serviceType.set(item);
                                 if (item != QStringLiteral("차량탁송"))
                                     f.isRoundTrip.set(false);
                                 f.setPay();
                             } else if (current == f.memberType()) {
                                 f.memberType.set(item);
                                 f.getPay();
                             } else if (current == f.level()) {
                                 f.level.set(item == QStringLiteral("접수대기")
                                                 ? QStringLiteral("0")
                                                 : QStringLiteral("1"));
                             }
                         }});
        }
        return list;
    };
    return choiceSelector(value, name, shown, choices);
}

QWidget* scheduleCell(Rx<QString>& scheduledDate, const QString& emptyText, QObject* owner,
                      std::function<void(QWidget*)> open) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel;
    text->setObjectName(QStringLiteral("scheduleText"));
    text->setAlignment(Qt::AlignCenter);
    QToolButton* button =
        Icons::button(QStringLiteral("calendar"), QStringLiteral("접수요청예약 날짜와 시간 선택"));
    button->setObjectName(QStringLiteral("scheduleButton"));
    row->addWidget(text, 1);
    row->addWidget(button);
    Rx<QString>* stored = &scheduledDate;
    follow({stored}, text, [stored, text, emptyText] {
        // A stored moment with seconds shows without them.
        const QDateTime booked = scheduledMoment(stored->value());
        text->setText(booked.isValid() ? booked.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                       : emptyText);
    });
    QObject::connect(button, &QToolButton::clicked, owner, [button, open] { open(button); });
    return cell;
}

QDateTime scheduledMoment(const QString& text) {
    if (text.isEmpty())
        return {};
    for (const QString& format :
         {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        const QDateTime moment = QDateTime::fromString(text, format);
        if (moment.isValid())
            return moment;
    }
    return {};
}

QPair<QString, QString> timeTexts(const QString& time) {
    const QStringList parts = time.split(u':');
    if (parts.size() < 2)
        return {QStringLiteral("00"), QStringLiteral("00")};
    return {parts.at(0).rightJustified(2, u'0'), parts.at(1).rightJustified(2, u'0')};
}

void sayTimePutBack(QLineEdit* box, int max) {
    const QString what =
        max == 23 ? QStringLiteral("시는 00부터 23까지") : QStringLiteral("분은 00부터 59까지");
    Dialogs::showInfoBar(box, QStringLiteral("입력 확인"),
                         what + QStringLiteral("의 숫자로 입력해 주세요. 입력 전 값 %1(으)로 "
                                               "되돌렸습니다.")
                                    .arg(box->text()),
                         InfoBarSeverity::Warning);
}

QWidget* timeCell(Rx<QString>& time, Rx<QString>& hourHolder, Rx<QString>& minuteHolder,
                  const QString& name) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* hour = plainBox();
    QLineEdit* minute = plainBox();
    hour->setObjectName(name + QStringLiteral("HourBox"));
    minute->setObjectName(name + QStringLiteral("MinuteBox"));
    for (QLineEdit* box : {hour, minute}) {
        box->setFixedWidth(44);
        box->setAlignment(Qt::AlignCenter);
    }
    attachTimeInputFormatter(hour, TimeInputFormatter::Unit::Hour);
    attachTimeInputFormatter(minute, TimeInputFormatter::Unit::Minute);
    BoxBinding::bind(hour, hourHolder);
    BoxBinding::bind(minute, minuteHolder);
    row->addWidget(hour);
    row->addWidget(new QLabel(QStringLiteral(":")));
    row->addWidget(minute);
    auto* clock = new QLabel;
    clock->setPixmap(Icons::icon(QStringLiteral("clock")).pixmap(16, 16));
    row->addWidget(clock);
    row->addStretch(1);
    // The texts a box falls back to are those of the time as the cell was built, and again as
    // an order is loaded; what the boxes themselves store does not change them.
    auto restore = std::make_shared<QPair<QString, QString>>(timeTexts(time()));
    auto storing = std::make_shared<bool>(false);
    Rx<QString>* stored = &time;
    QObject::connect(stored, &RxBase::changed, cell, [restore, storing, stored] {
        if (!*storing)
            *restore = timeTexts(stored->value());
    });
    auto leave = [hour, minute, stored, storing](QLineEdit* box, int max, const QString& fallback) {
        if (!OrderFormRules::timePart(box->text(), max)) {
            box->setText(fallback);
            sayTimePutBack(box, max);
            return;
        }
        *storing = true;
        stored->set(hour->text() + u':' + minute->text());
        *storing = false;
    };
    QObject::connect(hour, &QLineEdit::editingFinished, cell,
                     [leave, hour, restore] { leave(hour, 23, restore->first); });
    QObject::connect(minute, &QLineEdit::editingFinished, cell,
                     [leave, minute, restore] { leave(minute, 59, restore->second); });
    return cell;
}

} // namespace OrderFormCells

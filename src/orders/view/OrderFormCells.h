#pragma once

#include "platform/Rx.h"

#include <QDateTime>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class AddInfoController;
class QFontMetrics;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The pieces every section of the order form is made of: a heading, a table row of two cells,
// a cell (its label, then its control in a bordered box), the boxes that sit in a cell and the
// selectors that choose one of a few texts.
namespace OrderFormCells {

// The space between the rows of a section.
inline constexpr int kRowSpacing = 4;

// A section heading: its icon (a name of the icon map), then the title in bold.
QWidget* heading(const QString& title, const QString& icon);
// An order host's heading: the title in bold at `pointSize`, then a rule, added to `column`.
void addHostHeading(QVBoxLayout* column, const QString& title, int pointSize);
// The scrolling column of an order form filling `owner`: returns the column's layout and, in
// `scroll`, the scroll area.
QVBoxLayout* scrollingColumn(QWidget* owner, QScrollArea** scroll = nullptr);
// The width of the form's cell labels: the longest of them on one line.
int formLabelWidth(const QFontMetrics& metrics);
// A cell: its label, then the control in a bordered box. A label that the form's design breaks
// in two ("출발\n예약시간") is shown on one line; the label is as wide as `labelWidth`, the
// form's label width when that is negative, and never narrower than its text.
QWidget* labelled(const QString& title, QWidget* control, int labelWidth = -1);
// A section table row: up to two cells of equal width.
QWidget* tableRow(QWidget* first, QWidget* second = nullptr);
// The rows of a section: a column without margins.
QVBoxLayout* sectionRows(QWidget* section);
// A box inside a bordered cell: the cell draws the border. It holds one line (OneLineBox).
QLineEdit* plainBox();
// A memo box of a few lines: writes its text to `field` and `holder` and shows `holder`. Tab
// moves on from it.
QPlainTextEdit* memoBox(Rx<QString>& field, Rx<QString>& holder);
// An amount box: shows `holder` in thousands groups while typing and stores the digits into
// `field` after each change.
QLineEdit* amountBox(Rx<QString>& field, Rx<QString>& holder, const QString& name);
// A selector over a choice field: shows the value, and its menu offers `items`; a pick sets the
// value.
QPushButton* choiceSelector(Rx<QString>& value, const QStringList& items, const QString& name);
// One entry of a selector's menu: its text and what picking it does.
struct Choice {
    QString text;
    std::function<void()> pick;
};
// A selector over a choice field: shows `shown` of the value and follows it; its menu, made when
// it opens, offers `choices`, with separators between them when `separated`.
QPushButton* choiceSelector(Rx<QString>& value, const QString& name,
                            std::function<QString(const QString&)> shown,
                            std::function<QList<Choice>()> choices, bool separated = false);
// A selector over one of the form's choice fields (service type, program, member type, payment,
// level): shows the value, and its menu offers the choices of the form's rules.
QPushButton* programSelector(AddInfoController& form, Rx<QString>& value, const QString& name);

// A stored reservation read as a moment, with or without seconds; invalid for none.
QDateTime scheduledMoment(const QString& text);
// The cell that shows a reservation ("yyyy-MM-dd HH:mm", or `emptyText` for none) with the
// calendar button, which calls `open` with itself as the flyout's anchor.
QWidget* scheduleCell(Rx<QString>& scheduledDate, const QString& emptyText, QObject* owner,
                      std::function<void(QWidget*)> open);

// The hour and minute of a "HH:mm" time as its boxes start: "00" and "00" without two parts.
QPair<QString, QString> timeTexts(const QString& time);
// Hour and minute boxes over a "HH:mm" time, with ":" and a clock between and after them. A box
// left with an hour (0 to 23) or minute (0 to 59) stores the time; anything else shows again the
// box's text of the time as the cell was built (or as it was loaded since), not of a time typed
// since.
QWidget* timeCell(Rx<QString>& time, Rx<QString>& hourHolder, Rx<QString>& minuteHolder,
                  const QString& name);
// Tells, over the window of an hour (`max` 23) or minute (`max` 59) box, that what it was left
// with is no time and that it shows again the value that stands.
void sayTimePutBack(QLineEdit* box, int max);

// Runs `f` now and again whenever one of `sources` changes, for as long as `context` lives.
template <typename F> void follow(std::initializer_list<RxBase*> sources, QObject* context, F f) {
    for (RxBase* s : sources)
        QObject::connect(s, &RxBase::changed, context, f);
    f();
}

} // namespace OrderFormCells

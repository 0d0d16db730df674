/*
 * Lets the user choose a month of a year in a pop-up grid and keeps the choice in two shared text
 * values, one for the year and one for the month. The year arrows move only the displayed year;
 * clicking a month writes both values and then emits picked(), which the selector button's handler
 * uses to close the flyout. A change to either value, from here or elsewhere, redraws the picker
 * and the selector button's text. Both values are held by reference, so they must outlive the
 * widgets built on them.
 */
#include "view/MonthPicker.h"

#include "view/FlyoutController.h"
#include "view/Icons.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 4;

// Text that is not a positive whole number falls back to today's year: "2024" gives 2024, while
// "abc" or "0" gives the current year.
int heldYear(const Rx<QString>& year) {
    bool ok = false;
    const int y = year().toInt(&ok);
    return ok && y > 0 ? y : QDate::currentDate().year();
}

QToolButton* arrow(const QString& icon, const QString& toolTip, const QString& name,
                   QWidget* parent) {
    QToolButton* button = Icons::button(icon, toolTip);
    button->setParent(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

MonthPicker::MonthPicker(Rx<QString>& year, Rx<QString>& month, const QString& heading,
                         QWidget* parent)
    : QWidget(parent), m_year(year), m_month(month) {
    setObjectName(QStringLiteral("MonthPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!heading.isEmpty()) {
        auto* title = new QLabel(heading, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        column->addWidget(title);
    }

    auto* yearRow = new QHBoxLayout;
    QToolButton* previous = arrow(QStringLiteral("previous"), QStringLiteral("이전 해"),
                                  QStringLiteral("previousYear"), this);
    QToolButton* next =
        arrow(QStringLiteral("next"), QStringLiteral("다음 해"), QStringLiteral("nextYear"), this);
    m_yearLabel = new QLabel(this);
    m_yearLabel->setObjectName(QStringLiteral("shownYear"));
    m_yearLabel->setAlignment(Qt::AlignCenter);
    QFont large = m_yearLabel->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() + 1);
    m_yearLabel->setFont(large);
    yearRow->addWidget(previous);
    yearRow->addWidget(m_yearLabel, 1);
    yearRow->addWidget(next);
    column->addLayout(yearRow);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    m_months = new QButtonGroup(this);
    m_months->setExclusive(true);
    for (int m = 1; m <= 12; ++m) {
        auto* button = new QPushButton(QStringLiteral("%1월").arg(m), this);
        button->setObjectName(QStringLiteral("month%1").arg(m));
        button->setCheckable(true);
        button->setMinimumWidth(52);
        button->setStyleSheet(QStringLiteral(
            "QPushButton:checked { background: #3E8AFB; color: white; border: 1px solid #3E8AFB;"
            " border-radius: 4px; }"));
        // The group id is the month number itself; marking, the Tab stop and the arrow keys all
        // look buttons up by it.
        m_months->addButton(button, m);
        // Four months to a row: month 7 lands in row 6 / 4 = 1, column 6 % 4 = 2.
        grid->addWidget(button, (m - 1) / kColumns, (m - 1) % kColumns);
        button->installEventFilter(this);
    }
    column->addLayout(grid);

    connect(previous, &QToolButton::clicked, this, [this] { showYear(m_shownYear - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showYear(m_shownYear + 1); });
    // The year is stored before the month because a change of either runs showHeld(), which sets
    // m_shownYear back to the held year. With the month first, the year browsed to could be lost
    // before it was stored. idClicked comes from clicks, not from setChecked(), so redrawing never
    // writes the values.
    connect(m_months, &QButtonGroup::idClicked, this, [this](int m) {
        m_year.set(QString::number(m_shownYear));
        m_month.set(QString::number(m));
        Q_EMIT picked();
    });
    connect(&m_year, &RxBase::changed, this, &MonthPicker::showHeld);
    connect(&m_month, &RxBase::changed, this, &MonthPicker::showHeld);
    // Needs the label and all twelve buttons in place, since it fills in the text, the mark and
    // the Tab stop.
    showHeld();
}

QPushButton* MonthPicker::monthButton(int month) const {
    return qobject_cast<QPushButton*>(m_months->button(month));
}

// Drops any browsing with the arrows and returns to the held year.
void MonthPicker::showHeld() {
    showYear(heldYear(m_year));
}

void MonthPicker::showYear(int year) {
    m_shownYear = year;
    m_yearLabel->setText(QStringLiteral("%1년").arg(year));
    // Only the held month of the held year is marked; another year shows none.
    const bool heldShown = year == heldYear(m_year);
    // Text that is no number gives 0, an id no button has, so no month is marked.
    const int held = m_month().toInt();
    // An exclusive group refuses to uncheck its checked button, so the old mark could not be
    // cleared for a year that shows none.
    m_months->setExclusive(false);
    for (QAbstractButton* button : m_months->buttons())
        button->setChecked(heldShown && m_months->id(button) == held);
    m_months->setExclusive(true);
    // The months are one Tab stop, on the marked month (else the first), as a set of choices
    // is; the arrows go from month to month.
    const int stop = heldShown && m_months->button(held) ? held : 1;
    // ClickFocus takes a month out of the Tab order but still lets the mouse and eventFilter()
    // focus it.
    for (QAbstractButton* button : m_months->buttons())
        button->setFocusPolicy(m_months->id(button) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Arrow keys move the focus only; the held month changes when a button is clicked.
bool MonthPicker::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (event->type() != QEvent::KeyPress || !button || m_months->id(button) < 1)
        return QWidget::eventFilter(watched, event);
    const int month = m_months->id(button);
    int to = month;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        to = month - 1;
        break;
    case Qt::Key_Right:
        to = month + 1;
        break;
    case Qt::Key_Up:
        to = month - kColumns;
        break;
    case Qt::Key_Down:
        to = month + kColumns;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Right from 4 goes on to 5 in the next row; Left from 1 or Down from 10 (14) finds no button
    // and the focus stays.
    if (QAbstractButton* target = m_months->button(to))
        target->setFocus(Qt::OtherFocusReason);
    // Consumed even at the grid's edge, so the button's own arrow handling does not run as well.
    return true;
}

// The flyout is used at each click without a null check, so it must still exist then.
QPushButton* buildMonthSelector(FlyoutController* flyout, Rx<QString>& year, Rx<QString>& month,
                                QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(QStringLiteral("calendar")));
    auto show = [button, &year, &month] {
        button->setText(QStringLiteral("%1년 %2월").arg(year(), month()));
    };
    show();
    QObject::connect(&year, &RxBase::changed, button, show);
    QObject::connect(&month, &RxBase::changed, button, show);
    QObject::connect(button, &QPushButton::clicked, button, [flyout, button, &year, &month] {
        auto* panel = new QWidget;
        auto* margins = new QVBoxLayout(panel);
        margins->setContentsMargins(8, 8, 8, 8);
        auto* picker = new MonthPicker(year, month, QStringLiteral("월 선택"), panel);
        margins->addWidget(picker);
        // Guards the later pick: the flyout controller may be destroyed while the panel still
        // exists.
        QPointer<FlyoutController> owner(flyout);
        QObject::connect(picker, &MonthPicker::picked, panel, [owner] {
            if (owner)
                owner->close();
        });
        flyout->showFlyout(button, panel);
    });
    return button;
}

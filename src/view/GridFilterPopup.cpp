/*
 * Shows the filter of one grid column in a popup and applies each change to the proxy at once,
 * with no button to confirm. The constructor reads the column's values and held conditions from
 * the proxy and builds a tick list and two condition rows from them. A tick leads to applyValues()
 * and a change in a condition to applyConditions(); each gathers its whole half of the filter from
 * the widgets, hands it to the proxy and emits changed(). The proxy holds the filter and the popup
 * goes when closed, so filling the widgets must not set off the apply methods.
 */
#include "view/GridFilterPopup.h"

#include "platform/GridSortFilterProxy.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
// The item's real value, kept apart from its text, because an empty value is shown under a label.
constexpr int kValueRole = Qt::UserRole;

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}
} // namespace

// Must be made with new: it deletes itself on closing, and as a Qt::Popup it closes at a click
// outside it.
GridFilterPopup::GridFilterPopup(GridSortFilterProxy* proxy, int column, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_proxy(proxy), m_column(column), m_values(new QListWidget(this)),
      m_join(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("gridColumnFilter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("#gridColumnFilter { background: white; border: 1px solid "
                                 "#9A9A9A; }"));
    const QStringList texts = proxy->columnValues(column);
    // The kind and the example have to be known before the condition rows are built, which take
    // their operators and hints from them.
    m_kind = GridAdvancedFilter::kindOf(texts);
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty()) {
            m_example = text;
            break;
        }

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setVerticalSpacing(6);
    layout->addWidget(sectionTitle(QStringLiteral("값 목록"), this), 0, 0, 1, 4);
    m_values->setObjectName(QStringLiteral("filterValues"));
    m_values->setMaximumHeight(200);
    layout->addWidget(m_values, 1, 0, 1, 4);
    fillValues();
    // Connected after the first fill; later fills block the list's signals themselves.
    connect(m_values, &QListWidget::itemChanged, this, &GridFilterPopup::applyValues);

    layout->addWidget(sectionTitle(QStringLiteral("조건"), this), 2, 0, 1, 4);
    // With no conditions held, the rows start from the defaults of GridAdvancedFilter.
    const GridAdvancedFilter held = proxy->columnConditions(column).value_or(GridAdvancedFilter{});
    auto placeRow = [layout](const ConditionRow& row, int at) {
        layout->addWidget(row.op, at, 0);
        layout->addWidget(row.value, at, 1);
        layout->addWidget(row.upper, at, 2, 1, 2);
    };
    m_first = addConditionRow(QStringLiteral("first"), held.first);
    placeRow(m_first, 3);
    auto* all = new QRadioButton(QStringLiteral("그리고"), this);
    auto* any = new QRadioButton(QStringLiteral("또는"), this);
    all->setObjectName(QStringLiteral("joinAll"));
    any->setObjectName(QStringLiteral("joinAny"));
    // The ids carry the meaning: applyConditions() reads 0 as "either condition" and anything else
    // as "both".
    m_join->addButton(all, 1);
    m_join->addButton(any, 0);
    (held.matchAll ? all : any)->setChecked(true);
    layout->addWidget(all, 4, 0);
    layout->addWidget(any, 4, 1);
    // Connected after the held choice is checked, because applyConditions() reads both rows and
    // the second is not built yet. A switch toggles two buttons, one off and one on; only the one
    // going on applies.
    connect(m_join, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applyConditions();
    });
    m_second = addConditionRow(QStringLiteral("second"), held.second);
    placeRow(m_second, 5);

    auto* clear = new QPushButton(QStringLiteral("필터 지우기"), this);
    clear->setObjectName(QStringLiteral("clearFilter"));
    connect(clear, &QPushButton::clicked, this, &GridFilterPopup::clearAll);
    layout->addWidget(clear, 6, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
}

// Less and Greater read as "before" and "after" for dates and times, and as "smaller" and "larger"
// for other kinds. The switch has no default, so a compiler that checks enum switches can point
// out an operator without a label.
QString GridFilterPopup::operatorLabel(GridOperator op, GridValueKind kind) {
    const bool timed = kind == GridValueKind::Date || kind == GridValueKind::Time;
    switch (op) {
    case GridOperator::Contains:
        return QStringLiteral("포함");
    case GridOperator::NotContains:
        return QStringLiteral("포함하지 않음");
    case GridOperator::Equals:
        return QStringLiteral("같음");
    case GridOperator::NotEquals:
        return QStringLiteral("같지 않음");
    case GridOperator::StartsWith:
        return QStringLiteral("시작 문자");
    case GridOperator::NotStartsWith:
        return QStringLiteral("시작 문자 아님");
    case GridOperator::Less:
        return timed ? QStringLiteral("이전") : QStringLiteral("보다 작음");
    case GridOperator::Greater:
        return timed ? QStringLiteral("이후") : QStringLiteral("보다 큼");
    case GridOperator::Between:
        return QStringLiteral("사이");
    }
    return {};
}

// Puts the held condition into the widgets before connecting them, so that building a row applies
// nothing. The returned struct holds plain pointers; the popup, as parent, owns the widgets.
GridFilterPopup::ConditionRow GridFilterPopup::addConditionRow(const QString& name,
                                                               const GridCondition& shown) {
    ConditionRow row{new QComboBox(this), new QLineEdit(this), new QLineEdit(this)};
    row.op->setObjectName(name + QStringLiteral("Operator"));
    row.value->setObjectName(name + QStringLiteral("Value"));
    row.upper->setObjectName(name + QStringLiteral("Upper"));
    for (const GridOperator op : GridAdvancedFilter::operatorsFor(m_kind))
        row.op->addItem(operatorLabel(op, m_kind), int(op));
    // A held operator that this kind does not offer is not found, and the box stays on its first
    // entry.
    if (const int at = row.op->findData(int(shown.op)); at >= 0)
        row.op->setCurrentIndex(at);
    // An ordered column's boxes show a value of the column as the form to type.
    const QString hint = m_kind == GridValueKind::Text ? QStringLiteral("값") : m_example;
    row.value->setPlaceholderText(hint);
    row.upper->setPlaceholderText(hint);
    row.value->setText(shown.value);
    row.upper->setText(shown.upper);
    row.value->setClearButtonEnabled(true);
    // Captures a copy of the row, since the local one is gone when the signal comes. Hiding the
    // upper box keeps its text, so it is there again on going back to Between.
    auto showUpper = [row] {
        row.upper->setVisible(GridOperator(row.op->currentData().toInt()) == GridOperator::Between);
    };
    showUpper();
    connect(row.op, &QComboBox::currentIndexChanged, this, [this, showUpper] {
        showUpper();
        applyConditions();
    });
    connect(row.value, &QLineEdit::textChanged, this, &GridFilterPopup::applyConditions);
    connect(row.upper, &QLineEdit::textChanged, this, &GridFilterPopup::applyConditions);
    return row;
}

void GridFilterPopup::fillValues() {
    // Adding and ticking items emits itemChanged, which would run applyValues() on a half-filled
    // list and overwrite the filter being shown.
    const QSignalBlocker block(m_values);
    m_values->clear();
    // An empty allowed set could mean no filter or a filter that lets nothing through, so this is
    // asked separately. Without a filter every box is ticked.
    const bool filtered = m_proxy->hasValueFilter(m_column);
    const QSet<QString> allowed = m_proxy->columnFilter(m_column);
    for (const QString& value : m_proxy->columnValues(m_column)) {
        auto* item =
            new QListWidgetItem(value.isEmpty() ? QStringLiteral("(빈 값)") : value, m_values);
        item->setData(kValueRole, value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(!filtered || allowed.contains(value) ? Qt::Checked : Qt::Unchecked);
    }
}

void GridFilterPopup::applyValues() {
    QSet<QString> ticked;
    for (int i = 0; i < m_values->count(); ++i)
        if (m_values->item(i)->checkState() == Qt::Checked)
            ticked.insert(m_values->item(i)->data(kValueRole).toString());
    // All ticked is stored as no filter: 5 of 5 clears it, 4 of 5 sets those four, and none ticked
    // sets an empty set. The comparison needs columnValues() to give each value once, as a repeat
    // would leave the set smaller than the list.
    if (ticked.size() == m_values->count())
        m_proxy->clearColumnValues(m_column);
    else
        m_proxy->setColumnFilter(m_column, ticked);
    Q_EMIT changed();
}

GridCondition GridFilterPopup::conditionOf(const ConditionRow& row) const {
    return {GridOperator(row.op->currentData().toInt()), row.value->text(), row.upper->text()};
}

// Sends both rows as they stand, even with empty boxes; what an empty condition means is left to
// the proxy.
void GridFilterPopup::applyConditions() {
    GridAdvancedFilter filter;
    filter.kind = m_kind;
    filter.first = conditionOf(m_first);
    filter.second = conditionOf(m_second);
    filter.matchAll = m_join->checkedId() != 0;
    m_proxy->setColumnConditions(m_column, filter);
    Q_EMIT changed();
}

// The proxy is cleared first because fillValues() reads the ticks back from it. The operators and
// the and/or choice stay as they are.
void GridFilterPopup::clearAll() {
    m_proxy->clearColumnFilter(m_column);
    fillValues();
    for (const ConditionRow& row : {m_first, m_second}) {
        // Clearing the boxes would otherwise run applyConditions() for each one and set conditions
        // on the proxy again. This way changed() is emitted once, at the end.
        const QSignalBlocker blockValue(row.value);
        const QSignalBlocker blockUpper(row.upper);
        row.value->clear();
        row.upper->clear();
    }
    Q_EMIT changed();
}

// Takes a point in screen coordinates and moves the popup back onto that point's screen. If no
// screen contains the point, it opens just there.
void GridFilterPopup::popup(const QPoint& at) {
    // The layout has not sized the popup before its first show, and size() below needs the real
    // size.
    adjustSize();
    QRect frame(at, size());
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect room = screen->availableGeometry();
        // A popup 300 wide at x 1800, on a screen whose last column is 1919, has its right edge
        // brought from 2099 to 1919 and starts at 1620. Left and top are corrected last, so one
        // larger than the screen keeps its top left corner in sight.
        frame.moveRight(std::min(frame.right(), room.right()));
        frame.moveBottom(std::min(frame.bottom(), room.bottom()));
        frame.moveLeft(std::max(frame.left(), room.left()));
        frame.moveTop(std::max(frame.top(), room.top()));
    }
    move(frame.topLeft());
    show();
}

#pragma once

// The grid kit: the pop-up of a column's header filter. It holds both forms of the filter: the
// checked list of the column's values, and the advanced filter (two conditions on the column's
// texts joined by "그리고" or "또는", platform/GridFilter.h). Every change applies at once;
// "필터 지우기" lifts both.

#include "platform/GridFilter.h"

#include <QFrame>

class GridSortFilterProxy;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;

class GridFilterPopup : public QFrame {
    Q_OBJECT
public:
    GridFilterPopup(GridSortFilterProxy* proxy, int column, QWidget* parent = nullptr);

    // Shows the pop-up with its top left corner at `at` (global), inside the screen.
    void popup(const QPoint& at);

    // The label of a condition in a column of `kind`.
    static QString operatorLabel(GridOperator op, GridValueKind kind);

Q_SIGNALS:
    // The column's filter changed.
    void changed();

private:
    struct ConditionRow {
        QComboBox* op = nullptr;
        QLineEdit* value = nullptr;
        QLineEdit* upper = nullptr;
    };
    ConditionRow addConditionRow(const QString& name, const GridCondition& shown);
    void fillValues();
    void applyValues();
    void applyConditions();
    GridCondition conditionOf(const ConditionRow& row) const;
    void clearAll();

    GridSortFilterProxy* m_proxy;
    int m_column;
    GridValueKind m_kind;
    QString m_example;
    QListWidget* m_values;
    ConditionRow m_first;
    ConditionRow m_second;
    QButtonGroup* m_join;
};

#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QPainter;

// How a row of a list of suggestions looks wherever the program offers one (the places an
// address search found, the entries under a box that suggests): room around its text, a light
// blue for the row the keys or a click came to, a lighter one under the pointer, and a thin line
// under each row.
namespace SuggestionRows {

inline constexpr int kPadding = 8;

// The row's backdrop as its state asks.
void paintBackdrop(QPainter* painter, const QStyleOptionViewItem& option);
// The line that sets the row apart from the next.
void paintDivider(QPainter* painter, const QRect& row);

// Draws a list of one-line entries in that look.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives a list of one-line entries that look; the list keeps it as its delegate.
void style(QAbstractItemView* list);

} // namespace SuggestionRows

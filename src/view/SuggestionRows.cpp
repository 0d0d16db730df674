/*
 * Paints one-line suggestion rows and sizes them. The delegate lays down the backdrop first, then
 * the elided text, then the divider, so the line stays visible over a coloured row. Both the paint
 * and the size hint reckon with the same side padding.
 */
#include "view/SuggestionRows.h"

#include <QAbstractItemView>
#include <QPainter>

namespace SuggestionRows {

void paintBackdrop(QPainter* painter, const QStyleOptionViewItem& option) {
    // Selection is tested first, so a selected row under the pointer keeps the stronger blue.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(0xE5, 0xEF, 0xFE));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, QColor(0xF3, 0xF6, 0xFB));
}

void paintDivider(QPainter* painter, const QRect& row) {
    painter->save();
    painter->setPen(QColor(0xE0, 0xE0, 0xE0));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->restore();
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    painter->save();
    paintBackdrop(painter, option);
    const QRect text = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    painter->setFont(option.font);
    // Dark on the light blue as on white: the selection's colour is the backdrop's alone.
    painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));
    const QFontMetrics metrics(option.font);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->restore();
    paintDivider(painter, option.rect);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    // Padding counts on both sides: a text 100 px wide asks for 116, which leaves paint exactly
    // 100 before it elides.
    return {metrics.horizontalAdvance(index.data().toString()) + 2 * kPadding,
            metrics.height() + kPadding + 2};
}

void style(QAbstractItemView* list) {
    // The view does not own its delegate; the parent given here deletes it with the list.
    list->setItemDelegate(new LineDelegate(list));
    list->setMouseTracking(true);
}

} // namespace SuggestionRows

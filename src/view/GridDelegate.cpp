#include "view/GridDelegate.h"

#include "platform/GridModel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridDelegate::setStatusColors(QHash<QString, GridStatusColors> byStatus,
                                   std::optional<GridStatusColors> fallback) {
    m_byStatus = std::move(byStatus);
    m_fallback = std::move(fallback);
}

std::optional<GridStatusColors> GridDelegate::colorsOf(const QVariant& status) const {
    if (status.isValid()) {
        const auto it = m_byStatus.constFind(status.toString());
        if (it != m_byStatus.constEnd())
            return *it;
    }
    return m_fallback;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (tintsRows)
        if (const auto colors = colorsOf(index.data(GridRole::Status)))
            option->backgroundBrush = colors->background;
    const int emphasis = index.data(GridRole::Emphasis).toInt();
    if (emphasis & GridEmphasis::Muted)
        option->palette.setColor(QPalette::Text, mutedColor);
    if (emphasis & GridEmphasis::Highlight)
        option->palette.setColor(QPalette::Text, highlightColor);
    if (emphasis & GridEmphasis::Strong)
        option->font.setBold(true);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QString badge = index.data(GridRole::Badge).toString();
    if (badge.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection as usual, without its text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    paintBadge(painter, cell, badge, colorsOf(index.data(GridRole::Status)));
}

void GridDelegate::paintBadge(QPainter* painter, const QStyleOptionViewItem& option,
                              const QString& label,
                              const std::optional<GridStatusColors>& colors) const {
    const QRect cell = option.rect;
    const int height = std::min(cell.height() - 8, option.fontMetrics.height() + 8);
    const QRect box(cell.center().x() - badgeWidth / 2, cell.center().y() - height / 2 + 1,
                    badgeWidth, height);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, badgeRadius, badgeRadius);
    painter->fillPath(path, colors ? colors->background : option.palette.color(QPalette::Base));
    QFont font = option.font;
    font.setPixelSize(badgePixelSize);
    font.setWeight(QFont::Medium);
    painter->setFont(font);
    painter->setPen(colors ? colors->text : option.palette.color(QPalette::Text));
    painter->drawText(box, Qt::AlignCenter, label);
    painter->restore();
}

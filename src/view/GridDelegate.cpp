#include "view/GridDelegate.h"

#include "platform/GridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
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
    if (textColor.isValid())
        option->palette.setColor(QPalette::Text, textColor);
    option->font.setWeight(textWeight);
    const int emphasis = index.data(GridRole::Emphasis).toInt();
    if (emphasis & GridEmphasis::Muted)
        option->palette.setColor(QPalette::Text, mutedColor);
    if (emphasis & GridEmphasis::Highlight)
        option->palette.setColor(QPalette::Text, highlightColor);
    if (emphasis & GridEmphasis::Strong)
        option->font.setBold(true);
}

bool GridDelegate::isCheckOnly(const QModelIndex& index) {
    return index.data(Qt::CheckStateRole).isValid() &&
           index.data(Qt::DisplayRole).toString().isEmpty();
}

void GridDelegate::paintCheckOnly(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const Qt::CheckState state = cell.checkState;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    QStyleOptionViewItem box = cell;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &box, widget));
    box.rect = QRect(QPoint(0, 0), size);
    box.rect.moveCenter(cell.rect.center());
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!isCheckOnly(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The release turns the box.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    if (isCheckOnly(index)) {
        paintCheckOnly(painter, option, index);
        return;
    }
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

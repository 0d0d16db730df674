/*
 * Draws grid cells, turns check boxes and writes edited values to the model. paint() sends a cell
 * one of three ways: a centred check box, a badge, or plain text. All three start from
 * initStyleOption(), which puts status tint, text colour and emphasis into the style option, and
 * let the style draw the background and selection before their own part goes on top. Plain text
 * comes from a store of laid-out texts that fills during painting, hence the mutable members.
 * editorEvent() and paint() share isCheckOnly(), so the cells drawn with a centred box are those
 * that answer a tap anywhere.
 */
#include "view/GridDelegate.h"

#include "platform/GridModel.h"
#include "view/Dialogs.h"
#include "view/Scheme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <utility>

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Replaces the table and the fallback together. Nothing here asks for a repaint, so a grid already
// on screen shows the new colours when it next paints.
void GridDelegate::setStatusColors(QHash<QString, GridStatusColors> byStatus,
                                   std::optional<GridStatusColors> fallback) {
    m_byStatus = std::move(byStatus);
    m_fallback = std::move(fallback);
}

// The status is looked up as text, so a number 5 and the string "5" find the same entry. An
// invalid status goes straight to the fallback.
std::optional<GridStatusColors> GridDelegate::colorsOf(const QVariant& status) const {
    if (status.isValid()) {
        const auto it = m_byStatus.constFind(status.toString());
        if (it != m_byStatus.constEnd())
            return *it;
    }
    return m_fallback;
}

// Later settings win. A cell both Muted and Highlight ends in highlightColor, and the base call
// comes first because it fills in the font and palette changed here.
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
    // After setWeight() above, which would otherwise take the bold away again.
    if (emphasis & GridEmphasis::Strong)
        option->font.setBold(true);
}

bool GridDelegate::isCheckOnly(const QModelIndex& index) {
    return index.data(Qt::CheckStateRole).isValid() &&
           index.data(Qt::DisplayRole).toString().isEmpty();
}

// Draws in two passes, since the style would put the indicator at its own place beside the text:
// first the cell without its indicator, then the indicator alone, centred.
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
    // The state flags are cleared first so that just one of On and Off is set. A partly checked
    // state is drawn as off.
    box.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    // The keyboard's place: a ring round the box of the current row while the grid has the keys
    // (the row may be current in another of its cells; the box is what Space turns).
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    if (view && view->hasFocus() && view->currentIndex().row() == index.row()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Scheme::primaryBlue, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(box.rect.adjusted(-4, -4, 4, 4)), 3, 3);
        painter->restore();
    }
}

// Writes the value itself rather than through the base class, which does not report whether the
// model took it. A refusal is told to the user only when the cell has an edit rule.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (property.isEmpty()) { // an editor that names no value of its own: Qt's way finds it
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QVariant typed = editor->property(property.constData());
    if (model->setData(index, typed, Qt::EditRole))
        return;
    // The model refused, so the index still gives the old value to compare with. Typing "1,200"
    // over 1200 leaves "1200" on both sides, and no message is shown.
    const QString rule = index.data(GridRole::EditRule).toString();
    // Commas and blanks make no difference to a figure: the same figure is no refusal.
    const auto plain = [](QString text) { return text.remove(u',').trimmed(); };
    if (rule.isEmpty() || plain(typed.toString()) == plain(index.data(Qt::EditRole).toString()))
        return;
    Dialogs::showInfoBar(editor->parentWidget(), QStringLiteral("입력 확인"),
                         rule + QStringLiteral(" 칸의 값은 바뀌지 않았습니다."),
                         InfoBarSeverity::Warning);
}

// Returns true when the event is used up here. Cells with text go to the base class, which turns
// the box only for a click on the indicator itself.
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
        // The whole cell counts as the box; letting go of the button outside it leaves the state
        // as it was.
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
    // Two states only: a partly checked box becomes checked. The result is the model's answer, so
    // a refused change reports the event as not handled.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // Asked before the badge, so a cell with a check state, no text and a badge shows its box
    // alone.
    if (isCheckOnly(index)) {
        paintCheckOnly(painter, option, index);
        return;
    }
    const QString badge = index.data(GridRole::Badge).toString();
    if (badge.isEmpty()) {
        paintCell(painter, option, index);
        return;
    }
    // The cell's background and selection as usual, without its text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    // Gets the prepared cell, not the option passed in, so a badge without status colours still
    // takes the text colour that emphasis gave.
    paintBadge(painter, cell, badge, colorsOf(index.data(GridRole::Status)));
}

void GridDelegate::paintBadge(QPainter* painter, const QStyleOptionViewItem& option,
                              const QString& label,
                              const std::optional<GridStatusColors>& colors) const {
    const QRect cell = option.rect;
    // Leaves at least 8 pixels of the cell's height free. In a cell 30 high with a font height of
    // 16 the box is min(22, 24) = 22 high. The cell's centre is at 14, so the box starts at 14 -
    // 11 + 1 = 4, with 4 pixels left above and below; without the 1 it would sit 3 from the top
    // and 5 from the bottom.
    const int height = std::min(cell.height() - 8, option.fontMetrics.height() + 8);
    const QRect box(cell.center().x() - badgeWidth / 2, cell.center().y() - height / 2 + 1,
                    badgeWidth, height);
    // The painter goes on to other cells, so font, pen and render hint must be put back.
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

// Only a single line of text with no icon, check box or wrapping is drawn from the store; the
// style draws the rest in full.
void GridDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool plain = (cell.features & QStyleOptionViewItem::HasDisplay) &&
                       !(cell.features & (QStyleOptionViewItem::HasDecoration |
                                          QStyleOptionViewItem::HasCheckIndicator |
                                          QStyleOptionViewItem::WrapText)) &&
                       !cell.text.contains(QLatin1Char('\n'));
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    // The style draws the background, the selection and the border; the text is drawn from its
    // laid-out form, kept from the last paint (see textOf()).
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    const QString text = std::exchange(cell.text, QString());
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;
    // The same inset Qt's common style gives item text, so these cells line up with those the
    // style draws.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = area.adjusted(margin, 0, -margin, 0);
    const QStaticText& laidOut = textOf(text, cell.font, room.width(), cell.textElideMode);
    // Disabled, inactive and normal cells take their own palette group: a selected cell in a
    // window without focus uses the inactive HighlightedText.
    QPalette::ColorGroup group =
        cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // drawStaticText() takes a top-left corner and no alignment, so the text's size is aligned in
    // the room first. visualAlignment() swaps left and right for right-to-left layouts.
    const QSize size(qCeil(laidOut.size().width()), QFontMetrics(cell.font).height());
    const QRect at = QStyle::alignedRect(
        cell.direction, QStyle::visualAlignment(cell.direction, cell.displayAlignment), size, room);
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(
        group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(at.topLeft(), laidOut);
    painter->restore();
}

// The reference points into m_texts and holds only until the next call, which may insert or clear;
// paintCell() draws before it asks again. Colour is not part of the key, because the text takes
// the painter's pen: selecting a row needs no new layout.
const QStaticText& GridDelegate::textOf(const QString& text, const QFont& font, int width,
                                        Qt::TextElideMode elide) const {
    // Fonts are kept as a small index, which makes the key cheap to hash. Entries of m_fonts must
    // not be removed or moved, as stored keys refer to them by position.
    int face = int(m_fonts.indexOf(font));
    if (face < 0) {
        face = int(m_fonts.size());
        m_fonts.append(font);
    }
    const TextKey key{text, face, width, int(elide)};
    if (const auto it = m_texts.constFind(key); it != m_texts.cend())
        return *it;
    // No order of use is kept, so the whole store goes at once; m_fonts stays, and the indexes
    // remain right.
    if (m_texts.size() >= kKeptTexts)
        m_texts.clear(); // a screenful is laid out again, once
    const QFontMetrics metrics(font);
    QStaticText laidOut(
        metrics.horizontalAdvance(text) > width ? metrics.elidedText(text, elide, width) : text);
    // The default format guesses, and would read a cell text such as "<b>" as markup.
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out for this font and no scaling; drawing with another font or transform would have to
    // lay it out again.
    laidOut.prepare(QTransform(), font);
    return *m_texts.insert(key, laidOut);
}

#include "view/GridHeader.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeaderV2>
#include <algorithm>
#include <limits>

namespace {
constexpr int kFilterIconSize = 14;
constexpr int kIconMargin = 4;
// What a section's border and a hair of room take from the width its title has.
constexpr int kTitleInset = 4;

// `title` broken once where its two lines come out most even: at a space when it has one, else
// between any two characters (Korean titles have no spaces to break at).
QString inTwoLines(const QString& title, const QFontMetrics& metrics) {
    const bool atSpaces = title.contains(u' ');
    int best = -1;
    int bestWidth = std::numeric_limits<int>::max();
    for (int at = 1; at < title.size(); ++at) {
        if (atSpaces && title.at(at) != u' ')
            continue;
        if (title.at(at).isLowSurrogate())
            continue;
        const int first = metrics.horizontalAdvance(title.left(at).trimmed());
        const int second = metrics.horizontalAdvance(title.mid(at).trimmed());
        // Even halves, the longer one first.
        const int width = std::max(first, second) * 2 + (first < second ? 1 : 0);
        if (width < bestWidth) {
            bestWidth = width;
            best = at;
        }
    }
    if (best < 0)
        return title;
    return title.left(best).trimmed() + u'\n' + title.mid(best).trimmed();
}
} // namespace

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setHighlightSections(false);
    setMouseTracking(true);
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (m_pressed)
            m_resized = true;
    });
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const QFontMetrics& metrics = option->fontMetrics;
    const int room = sectionSize(logicalIndex) - kTitleInset;
    if (option->text.contains(u'\n') || metrics.horizontalAdvance(option->text) <= room ||
        height() < 2 * metrics.height())
        return;
    option->text = inTwoLines(option->text, metrics);
    // Each line fits now or is as short as the title allows: no "…" in place of its end.
    if (auto* wrapped = qstyleoption_cast<QStyleOptionHeaderV2*>(option))
        wrapped->textElideMode = Qt::ElideNone;
}

void GridHeader::setFilterable(const QSet<int>& sections) {
    m_filterable = sections;
    viewport()->update();
}

void GridHeader::setFiltered(const QSet<int>& sections) {
    m_filtered = sections;
    viewport()->update();
}

QRect GridHeader::iconRect(const QRect& sectionRect) const {
    return QRect(sectionRect.left() + kIconMargin,
                 sectionRect.center().y() - kFilterIconSize / 2 + 1, kFilterIconSize,
                 kFilterIconSize);
}

QRect GridHeader::filterIconRect(int section) const {
    return iconRect(QRect(sectionViewportPosition(section), 0, sectionSize(section), height()));
}

void GridHeader::setSortKeys(const QList<GridSortKey>& keys) {
    m_sortKeys = keys;
    viewport()->update();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int section) const {
    // The base leaves the painter clipped to nothing.
    painter->save();
    QHeaderView::paintSection(painter, rect, section);
    painter->restore();
    if (m_sortKeys.size() > 1)
        for (int rank = 0; rank < m_sortKeys.size(); ++rank)
            if (m_sortKeys.at(rank).column == section)
                paintSortRank(painter, rect, rank, m_sortKeys.at(rank).order);
    if (isFilterable(section) && (section == m_hovered || isFiltered(section)))
        paintFilterIcon(painter, rect, section);
}

void GridHeader::paintSortRank(QPainter* painter, const QRect& rect, int rank,
                               Qt::SortOrder order) const {
    // A small triangle pointing the way the key sorts, and the key's number under it.
    const QRectF mark(rect.right() - 12, rect.top() + 4, 8, 5);
    QPainterPath triangle;
    if (order == Qt::AscendingOrder) {
        triangle.moveTo(mark.left(), mark.bottom());
        triangle.lineTo(mark.right(), mark.bottom());
        triangle.lineTo(mark.center().x(), mark.top());
    } else {
        triangle.moveTo(mark.left(), mark.top());
        triangle.lineTo(mark.right(), mark.top());
        triangle.lineTo(mark.center().x(), mark.bottom());
    }
    triangle.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::ButtonText);
    // The first key has the style's own indicator there already.
    if (rank > 0)
        painter->fillPath(triangle, ink);
    QFont small = font();
    small.setPixelSize(9);
    painter->setFont(small);
    painter->setPen(ink);
    painter->drawText(QRectF(mark.left() - 2, mark.bottom() + 1, mark.width() + 4, 10),
                      Qt::AlignCenter, QString::number(rank + 1));
    painter->restore();
}

void GridHeader::paintFilterIcon(QPainter* painter, const QRect& rect, int section) const {
    const QRect box = iconRect(rect);
    const QIcon icon = QIcon::fromTheme(QStringLiteral("view-filter"));
    if (!icon.isNull()) {
        icon.paint(painter, box, Qt::AlignCenter,
                   isFiltered(section) ? QIcon::Active : QIcon::Normal);
        return;
    }
    // Without an icon theme: a funnel in the header's text colour, filled while it filters.
    const QRectF f = QRectF(box).adjusted(1.5, 2.5, -1.5, -1.5);
    QPainterPath funnel;
    funnel.moveTo(f.topLeft());
    funnel.lineTo(f.topRight());
    funnel.lineTo(f.center().x() + 1.5, f.center().y());
    funnel.lineTo(f.center().x() + 1.5, f.bottom());
    funnel.lineTo(f.center().x() - 1.5, f.bottom() - 2);
    funnel.lineTo(f.center().x() - 1.5, f.center().y());
    funnel.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::ButtonText);
    painter->setPen(QPen(ink, 1.2));
    painter->setBrush(isFiltered(section) ? QBrush(ink) : QBrush(Qt::NoBrush));
    painter->drawPath(funnel);
    painter->restore();
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int section = logicalIndexAt(pos);
    if (event->button() == Qt::LeftButton && isFilterable(section) &&
        filterIconRect(section).contains(pos)) {
        event->accept();
        m_iconPressed = true;
        const QPoint corner(sectionViewportPosition(section), height());
        Q_EMIT filterRequested(section, viewport()->mapToGlobal(corner));
        return;
    }
    m_pressed = true;
    m_resized = false;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event) {
    QHeaderView::mouseMoveEvent(event);
    const int hovered = logicalIndexAt(event->position().toPoint());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        viewport()->update();
    }
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double tap on an edge fits the section to its contents: the user's resize too.
    m_pressed = true;
    QHeaderView::mouseDoubleClickEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
    // The release of a tap on a filter icon is no tap on the section.
    if (std::exchange(m_iconPressed, false)) {
        event->accept();
        return;
    }
    m_tapModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
    m_tapModifiers = {};
    const bool resized = m_resized;
    m_pressed = false;
    m_resized = false;
    if (resized)
        Q_EMIT resizeFinished();
}

void GridHeader::leaveEvent(QEvent* event) {
    QHeaderView::leaveEvent(event);
    m_hovered = -1;
    viewport()->update();
}

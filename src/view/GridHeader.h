#pragma once

// The grid kit: the horizontal header of a GridView (view/GridView.h).
//
// Contract:
// - resizeFinished() tells when the user lets go of a column edge after resizing; isPressed()
//   tells a resize by the user from one the header makes itself.
// - With several sort keys, each key's header shows its rank and direction at its end (the
//   first key also has the ordinary sort indicator).
// - A title wider than its column takes two lines where the header is high enough for them,
//   rather than being cut: the column keeps the width its cells are given.
// - A filterable column shows a filter icon at the start of its header cell while the pointer
//   is over it, and always while a filter holds; a tap on the icon asks for the filter
//   (filterRequested) instead of sorting or dragging the column.

#include "platform/GridSortFilterProxy.h"

#include <QHeaderView>
#include <QSet>

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

    // A mouse button is down on the header: what it resizes, the user resizes.
    bool isPressed() const { return m_pressed; }

    // Logical sections that can be filtered, and those filtered now.
    void setFilterable(const QSet<int>& sections);
    void setFiltered(const QSet<int>& sections);
    bool isFilterable(int section) const { return m_filterable.contains(section); }
    bool isFiltered(int section) const { return m_filtered.contains(section); }
    const QSet<int>& filtered() const { return m_filtered; }
    void setSortKeys(const QList<GridSortKey>& keys);
    // The keyboard modifiers of the tap being handled (a sort asks whether Ctrl is held).
    Qt::KeyboardModifiers tapModifiers() const { return m_tapModifiers; }
    // Where a section's filter icon stands, in viewport coordinates.
    QRect filterIconRect(int section) const;

Q_SIGNALS:
    // The user released a column edge after resizing at least one column.
    void resizeFinished();
    // The user tapped the filter icon of `section`; `below` is the global point under its cell.
    void filterRequested(int section, const QPoint& below);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect iconRect(const QRect& sectionRect) const;
    void paintFilterIcon(QPainter* painter, const QRect& rect, int section) const;
    void paintSortRank(QPainter* painter, const QRect& rect, int rank, Qt::SortOrder order) const;

    bool m_pressed = false;
    bool m_resized = false;
    bool m_iconPressed = false;
    Qt::KeyboardModifiers m_tapModifiers;
    int m_hovered = -1;
    QSet<int> m_filterable;
    QSet<int> m_filtered;
    QList<GridSortKey> m_sortKeys;
};

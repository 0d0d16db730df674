#include "view/GridColumnFit.h"

#include "platform/GridModel.h"
#include "view/GridView.h"

#include <QEvent>
#include <algorithm>
#include <climits>

GridColumnFit::GridColumnFit(GridView* grid, int kept)
    : QObject(grid), m_grid(grid), m_viewport(grid->viewport()), m_kept(kept) {
    m_viewport->installEventFilter(this);
    GridHeader* header = grid->header();
    connect(header, &QHeaderView::sectionResized, this, [this, header] {
        if (!m_fitting && header->isPressed())
            m_userSized = true;
    });
    fit();
}

QList<int> GridColumnFit::fitted(const QList<int>& natural, const QList<int>& floors, int kept,
                                 int room) {
    QList<int> widths = natural;
    kept = std::min(kept, int(natural.size()));
    const auto total = [&widths, kept](int level) {
        int sum = 0;
        for (int i = 0; i < kept; ++i)
            sum += std::min(widths.at(i), level);
        return sum;
    };
    if (kept <= 0 || total(INT_MAX) <= room)
        return widths;
    // The highest level that caps the columns into the room: the widest come down to it.
    int low = 0;
    int high = *std::max_element(widths.begin(), widths.begin() + kept);
    while (low < high) {
        const int level = (low + high + 1) / 2;
        if (total(level) <= room)
            low = level;
        else
            high = level - 1;
    }
    for (int i = 0; i < kept; ++i)
        widths[i] = std::max(std::min(widths.at(i), low), std::min(floors.value(i), widths.at(i)));
    return widths;
}

bool GridColumnFit::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the viewport kept, not asked of the grid: the viewport's last events come
    // while the grid is being taken apart.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void GridColumnFit::fit() {
    if (m_userSized)
        return;
    const GridModel* model = m_grid->gridModel();
    QHeaderView* header = m_grid->header();
    QList<int> natural;
    QList<int> floors;
    for (const GridColumn& column : model->columns()) {
        natural << column.width;
        // The title and the header's padding on both sides.
        floors << header->fontMetrics().horizontalAdvance(column.title) + 24;
    }
    const QList<int> widths = fitted(natural, floors, m_kept, m_viewport->width());
    m_fitting = true;
    for (int i = 0; i < widths.size(); ++i)
        header->resizeSection(i, widths.at(i));
    m_fitting = false;
}

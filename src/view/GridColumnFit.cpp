/*
 * Narrows the leading columns of a grid until they fit its viewport. The constructor ties viewport
 * resizes, and model changes where some columns must show their text whole, to fit(). That method
 * gathers the columns' own widths and floors, has fitted() work out the new widths and writes them
 * to the header. Two flags tell the header resizes made here from the user's drag, after which
 * fit() returns at once.
 */
#include "view/GridColumnFit.h"

#include "platform/GridModel.h"
#include "view/GridView.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>
#include <climits>

GridColumnFit::GridColumnFit(GridView* grid, int kept, const QStringList& whole)
    : QObject(grid), m_grid(grid), m_viewport(grid->viewport()), m_kept(kept), m_whole(whole) {
    m_viewport->installEventFilter(this);
    // A longer name or number in the rows asks more of its column.
    if (!m_whole.isEmpty()) {
        // The grid must have its model by now: it is connected to here, and fit() below reads its
        // columns.
        const GridModel* model = grid->gridModel();
        connect(model, &QAbstractItemModel::rowsInserted, this, &GridColumnFit::fit);
        connect(model, &QAbstractItemModel::modelReset, this, &GridColumnFit::fit);
        connect(model, &QAbstractItemModel::dataChanged, this, &GridColumnFit::fit);
    }
    GridHeader* header = grid->header();
    // The signal also comes for the resizes fit() makes, which m_fitting rules out; of the rest,
    // only one made while the header is pressed counts as the user's.
    connect(header, &QHeaderView::sectionResized, this, [this, header] {
        if (!m_fitting && header->isPressed())
            m_userSized = true;
    });
    fit();
}

// Finds one level that cuts the wide columns and leaves the narrow ones alone. Widths 200, 120 and
// 80 with floors of 50 and a room of 300 get level 110: 110 + 110 + 80 = 300, while 111 would give
// 302.
QList<int> GridColumnFit::fitted(const QList<int>& natural, const QList<int>& floors, int kept,
                                 int room) {
    QList<int> widths = natural;
    kept = std::min(kept, int(natural.size()));
    const auto total = [&widths, &floors, kept](int level) {
        int sum = 0;
        // A floor never widens a column: with a width of 40 and a floor of 60 it stays at 40. A
        // missing floor counts as 0.
        for (int i = 0; i < kept; ++i)
            sum += std::max(std::min(widths.at(i), level), std::min(floors.value(i), widths.at(i)));
        return sum;
    };
    // INT_MAX cuts nothing, so this compares the natural sum. The test of kept also keeps
    // max_element() below from an empty range.
    if (kept <= 0 || total(INT_MAX) <= room)
        return widths;
    // The highest level that caps the columns into the room: the widest come down to it.
    int low = 0;
    int high = *std::max_element(widths.begin(), widths.begin() + kept);
    while (low < high) {
        // Rounded up, or low 4 and high 5 would give level 4 again and the loop would not end.
        const int level = (low + high + 1) / 2;
        if (total(level) <= room)
            low = level;
        else
            high = level - 1;
    }
    // When even the floors are wider than the room, low has come down to 0 and the columns stand
    // at their floors, together wider than the room.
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
    const QFontMetrics cells = m_grid->fontMetrics();
    for (int c = 0; c < int(model->columns().size()); ++c) {
        const GridColumn& column = model->columns().at(c);
        natural << column.width;
        // The title and the header's padding on both sides.
        int floor = header->fontMetrics().horizontalAdvance(column.title) + 24;
        // Measures the column's text in all rows at each fit, so this is kept to the columns that
        // asked for it.
        if (m_whole.contains(column.title))
            for (int row = 0; row < model->rowCount(); ++row)
                floor = std::max(floor, cells.horizontalAdvance(model->cellText(row, c)) + 16);
        floors << floor;
    }
    const QList<int> widths = fitted(natural, floors, m_kept, m_viewport->width());
    m_fitting = true;
    // Columns after the first m_kept are set too, back to the model's own width for them.
    for (int i = 0; i < widths.size(); ++i)
        header->resizeSection(i, widths.at(i));
    m_fitting = false;
}

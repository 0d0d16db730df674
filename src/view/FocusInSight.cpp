#include "view/FocusInSight.h"

#include <QApplication>
#include <QScrollArea>

namespace {
// Room left round the control, so that its frame and the label beside it show too.
constexpr int kFocusInSightMargin = 8;

void bringIntoSight(QWidget* focused) {
    // Inner areas first: an area inside another comes into sight with its control.
    for (QWidget* w = focused->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(focused))
            continue;
        const QRect inArea(focused->mapTo(area->viewport(), QPoint(0, 0)), focused->size());
        if (area->viewport()->rect().contains(inArea))
            continue;
        // The whole control where it fits: ensureWidgetVisible() alone brings only a text box's
        // cursor into sight, and a memo entered from below showed its first line at the foot.
        const QSize room = area->viewport()->size();
        const QSize whole = focused->size() + QSize(2, 2) * kFocusInSightMargin;
        if (whole.width() <= room.width() && whole.height() <= room.height()) {
            const QPoint centre = focused->mapTo(area->widget(), focused->rect().center());
            area->ensureVisible(centre.x(), centre.y(), whole.width() / 2, whole.height() / 2);
        } else {
            area->ensureWidgetVisible(focused, kFocusInSightMargin, kFocusInSightMargin);
        }
    }
}
} // namespace

void FocusInSight::install(QApplication& app) {
    QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget*, QWidget* now) {
        if (now && QApplication::mouseButtons() == Qt::NoButton)
            bringIntoSight(now);
    });
}

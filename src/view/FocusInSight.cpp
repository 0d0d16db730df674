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
        if (!area->viewport()->rect().contains(inArea))
            area->ensureWidgetVisible(focused, kFocusInSightMargin, kFocusInSightMargin);
    }
}
} // namespace

void FocusInSight::install(QApplication& app) {
    QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget*, QWidget* now) {
        if (now && QApplication::mouseButtons() == Qt::NoButton)
            bringIntoSight(now);
    });
}

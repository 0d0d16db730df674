#include "view/FitScroll.h"

#include <QScrollArea>

namespace FitScroll {

QScrollArea* around(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("fitScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    // What lies behind the content shows through it, as it did without the holder.
    area->viewport()->setAutoFillBackground(false);
    const bool fills = content->autoFillBackground();
    area->setWidget(content);
    content->setAutoFillBackground(fills);
    return area;
}

} // namespace FitScroll

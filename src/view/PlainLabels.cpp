#include "view/PlainLabels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

void PlainLabels::install(QApplication& app) {
    app.installEventFilter(new PlainLabels(&app));
}

bool PlainLabels::eventFilter(QObject* watched, QEvent* event) {
    // A label is polished once, before it is first shown; the format it then has stays with it
    // for every text it is given later. One made to show markup on purpose says so.
    if (event->type() == QEvent::Polish)
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    return QObject::eventFilter(watched, event);
}

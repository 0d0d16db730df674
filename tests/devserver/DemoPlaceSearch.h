#pragma once

#include "WidgetTestSupport.h"

#include <QListWidget>

// Searches a keyword in an address box with Enter, as a person does, and picks the first place
// of the results whose name starts with `name`. False when no such place came.
inline bool pickDemoPlace(QLineEdit* box, const QString& keyword, const QString& name) {
    if (!box)
        return false;
    typeInto(box, keyword);
    QTest::keyClick(box, Qt::Key_Return);
    QListWidgetItem* item = nullptr;
    const bool found = QTest::qWaitFor(
        [&item, &name] {
            auto* results = anywhere<QListWidget>(QStringLiteral("addressResultList"));
            const QList<QListWidgetItem*> named =
                results ? results->findItems(name, Qt::MatchStartsWith) : QList<QListWidgetItem*>();
            item = named.isEmpty() ? nullptr : named.first();
            return item != nullptr;
        },
        10000);
    if (!found)
        return false;
    Q_EMIT item->listWidget()->itemClicked(item);
    return true;
}

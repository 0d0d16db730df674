#include "view/Suggestions.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

void attachSuggestions(QLineEdit* box, const RxList<QVariantMap>& entries,
                       Qt::CaseSensitivity caseSensitivity,
                       std::function<QString(const QVariantMap&)> label,
                       std::function<void(const QVariantMap&)> picked) {
    auto* model = new QStandardItemModel(box);
    auto fill = [model, &entries, label] {
        model->clear();
        for (const QVariantMap& entry : entries.value()) {
            auto* item = new QStandardItem(label(entry));
            item->setData(entry, Qt::UserRole);
            model->appendRow(item);
        }
    };
    QObject::connect(&entries, &RxBase::changed, model, fill);
    fill();
    auto* completer = new QCompleter(model, box);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(caseSensitivity);
    completer->popup()->setObjectName(QStringLiteral("completerPopup"));
    box->setCompleter(completer);
    QObject::connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), box,
                     [box, picked](const QModelIndex& index) {
                         const QVariantMap entry = index.data(Qt::UserRole).toMap();
                         QTimer::singleShot(0, box, [picked, entry] { picked(entry); });
                     });
}

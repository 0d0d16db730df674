#include "view/Suggestions.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

namespace {
class BlankBoxListsAll : public QObject {
public:
    BlankBoxListsAll(QLineEdit* box, QCompleter* completer)
        : QObject(box), m_box(box), m_completer(completer) {}

    void showAllWhenBlank() {
        if (!m_box->text().trimmed().isEmpty() || !m_box->isVisible() || !m_box->isEnabled() ||
            m_box->isReadOnly())
            return;
        m_completer->setCompletionPrefix(QString());
        m_completer->complete();
    }

protected:
    // Entered by the user: pressed, or reached with the keyboard (not focused by the program).
    bool eventFilter(QObject*, QEvent* event) override {
        bool entered = event->type() == QEvent::MouseButtonPress;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            entered = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
        }
        if (entered)
            QTimer::singleShot(0, this, [this] { showAllWhenBlank(); });
        return false;
    }

private:
    QLineEdit* m_box;
    QCompleter* m_completer;
};
} // namespace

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
    // The box completes what is typed by itself; an empty or blank box lists every entry, when it
    // is entered and when its text becomes blank.
    auto* listAll = new BlankBoxListsAll(box, completer);
    box->installEventFilter(listAll);
    QObject::connect(box, &QLineEdit::textEdited, listAll, [listAll] {
        QTimer::singleShot(0, listAll, [listAll] { listAll->showAllWhenBlank(); });
    });
    QObject::connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), box,
                     [box, picked](const QModelIndex& index) {
                         const QVariantMap entry = index.data(Qt::UserRole).toMap();
                         QTimer::singleShot(0, box, [picked, entry] { picked(entry); });
                     });
}

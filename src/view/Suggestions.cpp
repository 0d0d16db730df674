#include "view/Suggestions.h"
#include "view/SuggestionRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>
#include <utility>

namespace {
class BlankBoxListsAll : public QObject {
public:
    BlankBoxListsAll(QLineEdit* box, QCompleter* completer)
        : QObject(box), m_box(box), m_completer(completer) {
        // Tab from another control of the box's window is the user's; the focus a window gives
        // its first box as it opens or comes back to the front comes with the same reason, and
        // is not: a dialog never opens with a list already open over its rows.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now != m_box || !std::exchange(m_tabbedIn, false))
                return;
            if (old && old->window() == m_box->window())
                QTimer::singleShot(0, this, [this] { showAllWhenBlank(); });
        });
    }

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
        if (event->type() == QEvent::MouseButtonPress)
            QTimer::singleShot(0, this, [this] { showAllWhenBlank(); });
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Where the focus came from is known once it has come (focusChanged).
            m_tabbedIn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason;
        }
        return false;
    }

private:
    QLineEdit* m_box;
    QCompleter* m_completer;
    bool m_tabbedIn = false;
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
    // The list set by the box looks as the other suggestion lists of the program.
    SuggestionRows::style(completer->popup());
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

#include "view/PlaceResults.h"

#include "controller/SearchAddressController.h"
#include "view/FlyoutController.h"
#include "view/SuggestionRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
constexpr int kAddressRole = Qt::UserRole + 1;
constexpr int kPadding = SuggestionRows::kPadding;

// Draws one place: its name in bold, its address below in grey, a line under it.
class PlaceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        p->save();
        const QRect r = option.rect;
        const QPalette& palette = option.palette;
        SuggestionRows::paintBackdrop(p, option);
        const QRect text = r.adjusted(kPadding, kPadding / 2, -kPadding, -kPadding / 2);
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        p->setFont(bold);
        p->setPen(palette.color(QPalette::Text));
        const QString name = index.data(Qt::UserRole).toString();
        p->drawText(QRect(text.left(), text.top(), text.width(), boldMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    boldMetrics.elidedText(name, Qt::ElideRight, text.width()));
        p->setFont(option.font);
        p->setPen(QColor(0x5F, 0x63, 0x68));
        const QFontMetrics metrics(option.font);
        int top = text.top() + boldMetrics.height();
        for (const QString& line : index.data(kAddressRole).toStringList()) {
            const int height = wrappedHeight(metrics, line, text.width());
            p->drawText(QRect(text.left(), top, text.width(), height),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line);
            top += height;
        }
        p->restore();
        SuggestionRows::paintDivider(p, r);
    }

    // An address takes as many lines as it needs in the list's width, never cut.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QFont bold = option.font;
        bold.setBold(true);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        const int width = (view ? view->viewport()->width() : option.rect.width()) - 2 * kPadding;
        const QFontMetrics metrics(option.font);
        int height = QFontMetrics(bold).height() + kPadding;
        for (const QString& line : index.data(kAddressRole).toStringList())
            height += wrappedHeight(metrics, line, width);
        return {0, height};
    }

private:
    static int wrappedHeight(const QFontMetrics& metrics, const QString& line, int width) {
        if (width <= 0)
            return metrics.height();
        return qMax(
            metrics.height(),
            metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, line).height());
    }
};
} // namespace

PlaceResults::PlaceResults(SearchAddressController& search, QWidget* parent, Lines lines)
    : QWidget(parent), m_search(search), m_lines(lines), m_prompt(new QLabel(this)),
      m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("addressResults"));
    m_prompt->setObjectName(QStringLiteral("addressResultPrompt"));
    m_prompt->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("addressResultList"));
    m_list->setAccessibleName(QStringLiteral("주소 검색 결과"));
    m_list->setItemDelegate(new PlaceDelegate(m_list));
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows are as high as their wrapped addresses in the list's width, worked out again when
    // that changes.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_prompt);
    column->addWidget(m_list, 1);
    connect(&m_search.shownResults, &RxBase::changed, this, &PlaceResults::refresh);
    connect(&m_search.isSearching, &RxBase::changed, this, &PlaceResults::refresh);
    connect(&m_search.searchFailed, &RxBase::changed, this, &PlaceResults::refresh);
    connect(&m_search.failureReason, &RxBase::changed, this, &PlaceResults::refresh);
    connect(&m_search.promptText, &RxBase::changed, this, &PlaceResults::refresh);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickRow(m_list->row(item)); });
    // Enter picks the entry the arrow keys came to, as a click does. Not through the list's
    // activation, which some platforms also give a single click: that pick would go twice.
    m_list->installEventFilter(this);
    refresh();
}

void PlaceResults::takeArrowsFrom(QLineEdit* box) {
    m_box = box;
    box->installEventFilter(this);
}

bool PlaceResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && m_list->count() > 0) {
        m_list->setFocus(Qt::TabFocusReason);
        m_list->setCurrentRow(0);
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The list framed its first entry as it took the keys, without choosing it: the first
        // Down chooses that one rather than pass over it to the second.
        if (key == Qt::Key_Down && m_list->currentItem() && !m_list->currentItem()->isSelected()) {
            m_list->setCurrentRow(m_list->currentRow());
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentItem() &&
            m_list->currentItem()->isSelected()) {
            pickRow(m_list->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlaceResults::pickRow(int row) {
    const QList<POI> results = m_search.shownResults.value();
    if (row >= 0 && row < results.size())
        Q_EMIT picked(results.at(row));
}

PlaceResults* PlaceResults::showFlyout(FlyoutController& flyout, QWidget* anchor,
                                       SearchAddressController& search, Lines lines,
                                       std::function<void(const POI&)> picked, bool below) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("placeFlyout"));
    panel->setStyleSheet(QStringLiteral("#placeFlyout { background: white; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    auto* close = new QPushButton(QStringLiteral("닫기"), panel);
    close->setObjectName(QStringLiteral("closePlaces"));
    auto* results = new PlaceResults(search, panel, lines);
    column->addWidget(close);
    column->addWidget(results, 1);
    FlyoutController* owner = &flyout;
    QObject::connect(close, &QPushButton::clicked, owner, &FlyoutController::close);
    // The flyout takes the keyboard from the box under it: the places found get the keys, so
    // that the arrows reach them (no entry is current until they do, so an Enter pressed
    // again before the results came picks nothing).
    // An answer that finds the places shown already (the same word again) changes no result, so
    // the end of the search hands the keys over as well.
    QListWidget* list = results->list();
    const SearchAddressController* searching = &search;
    const auto takeKeys = [list, searching] {
        if (!searching->isSearching() && list->count() > 0)
            list->setFocus(Qt::PopupFocusReason);
    };
    QObject::connect(&search.shownResults, &RxBase::changed, list, takeKeys);
    QObject::connect(&search.isSearching, &RxBase::changed, list, takeKeys);
    QObject::connect(results, &PlaceResults::picked, owner,
                     [owner, picked = std::move(picked)](const POI& place) {
                         picked(place);
                         owner->close();
                     });
    flyout.showFlyout(anchor, panel, QSize(300, 400),
                      below ? FlyoutController::Placement::Below
                            : FlyoutController::Placement::Right);
    return results;
}

QString PlaceResults::failureText() {
    return QStringLiteral("주소 검색에 실패했습니다.");
}

QString PlaceResults::promptText() const {
    return m_prompt->text();
}

void PlaceResults::refresh() {
    const bool failed = !m_search.isSearching() && m_search.searchFailed();
    m_prompt->setText(m_search.isSearching() ? QStringLiteral("검색 중...")
                      : failed               ? failureText() + u' ' + m_search.failureReason()
                                             : m_search.promptText());
    m_prompt->setStyleSheet(failed ? QStringLiteral("color: #C42B1C; font-weight: bold;")
                                   : QString());
    m_list->clear();
    m_list->setVisible(!failed);
    if (failed)
        return;
    for (const POI& poi : m_search.shownResults.value()) {
        const QStringList lines =
            m_lines == Lines::Picked
                ? QStringList{poi.pickedAddress()}
                : QStringList{QStringLiteral("[도로명] ") + poi.fullAddressRoad, poi.oldAddress()};
        // The item's text is what a screen reader says and what a search in the list matches.
        auto* item = new QListWidgetItem(poi.name + QStringLiteral("\n") + lines.join(u'\n'));
        item->setData(Qt::UserRole, poi.name);
        item->setData(kAddressRole, lines);
        item->setToolTip(lines.join(u'\n'));
        m_list->addItem(item);
    }
}

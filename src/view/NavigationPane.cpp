#include "view/NavigationPane.h"

#include "view/Icons.h"

#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
constexpr int kCompactWidth = 75;
constexpr int kOpenWidth = 200;

// One pane entry: a box with rounded corners, filled with the selection colour while selected;
// the icon centred in it while the pane is compact, before the title while it is open.
class PaneItemDelegate : public QStyledItemDelegate {
public:
    PaneItemDelegate(QColor selected, QColor titles, QObject* parent)
        : QStyledItemDelegate(parent), m_selected(selected), m_titles(titles) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!(index.flags() & Qt::ItemIsEnabled))
            return; // the separator draws itself
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect box = option.rect.adjusted(4, 2, -4, -2);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            p->setPen(Qt::NoPen);
            p->setBrush(m_selected);
            p->drawRoundedRect(box, 5, 5);
        } else if (option.state & QStyle::State_MouseOver) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(255, 255, 255, 24));
            p->drawRoundedRect(box, 5, 5);
        }
        // The entry the keys act on shows it while the pane has the focus.
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(QColor(255, 255, 255, 200), 1.5));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QPixmap pixmap = icon.pixmap(QSize(Icons::kPaneIconSize, Icons::kPaneIconSize),
                                           selected ? QIcon::Selected : QIcon::Normal);
        const QString title = index.data(Qt::DisplayRole).toString();
        const int y = box.center().y() - Icons::kPaneIconSize / 2;
        if (title.isEmpty()) {
            p->drawPixmap(box.center().x() - Icons::kPaneIconSize / 2 + 1, y, pixmap);
        } else {
            p->drawPixmap(box.left() + 10, y, pixmap);
            p->setPen(selected ? QColor(Qt::white) : m_titles);
            const QRect text = box.adjusted(10 + Icons::kPaneIconSize + 10, 0, -6, 0);
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(title, Qt::ElideRight, text.width()));
        }
        p->restore();
    }

private:
    QColor m_selected;
    QColor m_titles;
};

// Qt's list view tells a screen reader that the focus went to its new current item whether the
// list has the focus or not: the hot key changing the items beneath a page's control would be
// told as a move to the rail while the keys stay on the page. Only a list with the focus says so.
class RailList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (hasFocus())
            QListWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};

// What an item shows and says: its icon, its title as tool tip and spoken name.
void describe(QListWidgetItem* entry, const NavigationItem& item) {
    entry->setIcon(Icons::paneIcon(item.icon));
    entry->setToolTip(item.title);
    entry->setData(Qt::UserRole, item.title);
    // Collapsed, the item shows only its icon: a screen reader still says its title.
    entry->setData(Qt::AccessibleTextRole, item.title);
    entry->setSizeHint(QSize(40, 40));
}
} // namespace

NavigationPane::NavigationPane(bool withMenuButton, const QColor& selectedColor, bool whiteTitles,
                               QWidget* parent)
    : QWidget(parent), m_list(new RailList(this)) {
    setObjectName(QStringLiteral("NavigationPane"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    if (withMenuButton) {
        m_menu = new QPushButton(Icons::tinted(QStringLiteral("menu"), Qt::white), QString(), this);
        m_menu->setObjectName(QStringLiteral("menuButton"));
        m_menu->setFlat(true);
        m_menu->setIconSize(QSize(22, 22));
        m_menu->setToolTip(QStringLiteral("메뉴 펼치기/접기"));
        connect(m_menu, &QPushButton::clicked, this, &NavigationPane::menuPressed);
        layout->addWidget(m_menu, 0, Qt::AlignLeft);
        // The button stands above the rail: Tab meets it first.
        QWidget::setTabOrder(m_menu, m_list);
    } else {
        layout->addSpacing(30);
    }
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setAccessibleName(QStringLiteral("메뉴"));
    m_list->setIconSize(QSize(Icons::kPaneIconSize, Icons::kPaneIconSize));
    m_list->setMouseTracking(true);
    m_list->setItemDelegate(new PaneItemDelegate(
        selectedColor, whiteTitles ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0), m_list));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_list, 1);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int entry) {
        if (entry >= 0 && entry != 1)
            Q_EMIT itemSelected(indexForEntry(entry));
    });
    restyle();
}

void NavigationPane::setItems(const QList<NavigationItem>& items) {
    const int selected = selectedIndex();
    m_items = items;
    const QSignalBlocker block(m_list);
    // The entries that stay are kept, with the current one: the administrator's items come and go
    // after the others without the rail's place moving under the keys.
    const int entries = items.isEmpty() ? 0 : entryForIndex(int(items.size()) - 1) + 1;
    while (m_list->count() > entries)
        delete m_list->takeItem(m_list->count() - 1);
    for (int i = 0; i < items.size(); ++i) {
        if (i == 1 && m_list->count() == 1)
            addSeparator();
        const int entry = entryForIndex(i);
        describe(entry < m_list->count() ? m_list->item(entry) : new QListWidgetItem(m_list),
                 items.at(i));
    }
    // Every item stays in sight: the pane does not scroll.
    int height = 2 * m_list->frameWidth();
    for (int entry = 0; entry < m_list->count(); ++entry)
        height += m_list->item(entry)->sizeHint().height() + 2 * m_list->spacing();
    m_list->setMinimumHeight(height);
    setDisplayMode(m_mode);
    setSelectedIndex(qBound(0, selected, int(items.size()) - 1));
}

void NavigationPane::addSeparator() {
    auto* separator = new QListWidgetItem(m_list);
    separator->setFlags(Qt::NoItemFlags);
    separator->setSizeHint(QSize(10, 9));
    auto* line = new QFrame(m_list);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #979593;"));
    auto* holder = new QWidget(m_list);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(4, 4, 4, 4);
    holderLayout->addWidget(line);
    m_list->setItemWidget(separator, holder);
}

void NavigationPane::setSelectedIndex(int index) {
    const QSignalBlocker block(m_list);
    m_list->setCurrentRow(entryForIndex(index));
}

int NavigationPane::selectedIndex() const {
    const int entry = m_list->currentRow();
    return entry < 0 ? 0 : indexForEntry(entry);
}

void NavigationPane::setDisplayMode(PaneDisplayMode mode) {
    m_mode = mode;
    for (int entry = 0; entry < m_list->count(); ++entry) {
        QListWidgetItem* item = m_list->item(entry);
        item->setText(mode == PaneDisplayMode::Open ? item->data(Qt::UserRole).toString()
                                                    : QString());
    }
    setFixedWidth(mode == PaneDisplayMode::Open ? kOpenWidth : kCompactWidth);
}

QStringList NavigationPane::titles() const {
    QStringList out;
    for (const NavigationItem& item : m_items)
        out << item.title;
    return out;
}

void NavigationPane::restyle() {
    // The entries draw themselves (PaneItemDelegate); the pane gives the dark background.
    setStyleSheet(QStringLiteral("#NavigationPane { background: #1B1E28; }"
                                 "QListWidget { background: transparent; outline: none; }"));
}

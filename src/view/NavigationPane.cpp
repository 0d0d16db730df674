#include "view/NavigationPane.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kCompactWidth = 75;
constexpr int kOpenWidth = 200;

QStyle::StandardPixmap iconFor(const QString& name) {
    if (name == QLatin1String("notice"))
        return QStyle::SP_MessageBoxInformation;
    if (name == QLatin1String("list"))
        return QStyle::SP_FileDialogDetailedView;
    if (name == QLatin1String("add"))
        return QStyle::SP_FileDialogNewFolder;
    if (name == QLatin1String("company"))
        return QStyle::SP_DirHomeIcon;
    if (name == QLatin1String("delete"))
        return QStyle::SP_TrashIcon;
    if (name == QLatin1String("card") || name == QLatin1String("bill"))
        return QStyle::SP_FileDialogContentsView;
    if (name == QLatin1String("time"))
        return QStyle::SP_BrowserReload;
    return QStyle::SP_FileIcon;
}
} // namespace

NavigationPane::NavigationPane(bool withMenuButton, const QColor& selectedColor, bool whiteTitles,
                               QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_selected(selectedColor),
      m_whiteTitles(whiteTitles) {
    setObjectName(QStringLiteral("NavigationPane"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    if (withMenuButton) {
        m_menu = new QPushButton(QStringLiteral("☰"), this);
        m_menu->setObjectName(QStringLiteral("menuButton"));
        m_menu->setFlat(true);
        m_menu->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
        connect(m_menu, &QPushButton::clicked, this, &NavigationPane::menuPressed);
        layout->addWidget(m_menu, 0, Qt::AlignLeft);
    } else {
        layout->addSpacing(30);
    }
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(20, 20));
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
    m_list->clear();
    for (int i = 0; i < items.size(); ++i) {
        if (i == 1) {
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
        auto* entry = new QListWidgetItem(style()->standardIcon(iconFor(items.at(i).icon)),
                                          QString(), m_list);
        entry->setToolTip(items.at(i).title);
        entry->setData(Qt::UserRole, items.at(i).title);
        entry->setSizeHint(QSize(40, 40));
    }
    setDisplayMode(m_mode);
    setSelectedIndex(qBound(0, selected, int(items.size()) - 1));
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
    setStyleSheet(QStringLiteral("#NavigationPane { background: #1B1E28; }"
                                 "QListWidget { background: transparent; color: %1; }"
                                 "QListWidget::item { border-radius: 5px; padding: 4px; }"
                                 "QListWidget::item:selected { background: %2; color: white; }")
                      .arg(m_whiteTitles ? QStringLiteral("white") : QStringLiteral("#E0E0E0"),
                           m_selected.name()));
}

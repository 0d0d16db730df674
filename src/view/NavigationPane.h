#pragma once

#include "controller/NavigationItem.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QListWidget;
class QPushButton;

// A shell's navigation pane: item 0, a separator, then the other items. The selection counts
// items only; the separator cannot be selected.
class NavigationPane : public QWidget {
    Q_OBJECT
public:
    NavigationPane(bool withMenuButton, const QColor& selectedColor, bool whiteTitles,
                   QWidget* parent);

    void setItems(const QList<NavigationItem>& items);
    void setSelectedIndex(int index);
    void setDisplayMode(PaneDisplayMode mode);

    // The titles of the items shown, in pane order (the separator left out).
    QStringList titles() const;
    int selectedIndex() const;
    QPushButton* menuButton() const { return m_menu; }
    QListWidget* list() const { return m_list; }

    static int entryForIndex(int index) { return index == 0 ? 0 : index + 1; }
    static int indexForEntry(int entry) { return entry == 0 ? 0 : entry - 1; }

Q_SIGNALS:
    void itemSelected(int index);
    void menuPressed();

private:
    void restyle();
    void addSeparator();

    QListWidget* m_list;
    QPushButton* m_menu = nullptr;
    QList<NavigationItem> m_items;
    PaneDisplayMode m_mode = PaneDisplayMode::Compact;
};

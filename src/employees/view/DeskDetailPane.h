#pragma once

#include <QWidget>

class GetInfoListController;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TabBarController;

// The pane beside the desk grid while an order is selected: the tabs "운행정보 수정",
// "요금정보 수정", "차량 사진" and "주변기사" with a close icon at the end of the strip, and
// [수정] under them. The current tab is the tab controller's detail tab; the close icon drops
// the selection (the order editor keeps the order until the next selection).
class DeskDetailPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 650;
    static constexpr int kEditTab = 0;
    static constexpr int kFareTab = 1;
    static constexpr int kMapTab = 3;
    static const QStringList& tabLabels();

    DeskDetailPane(GetInfoListController& list, TabBarController& tabs, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_tabBar; }
    QToolButton* closeButton() const { return m_close; }
    QPushButton* saveButton() const { return m_save; }
    // The content of the current tab.
    QWidget* currentTab() const;

Q_SIGNALS:
    // [수정] was pressed.
    void saveRequested();

private:
    // The four tabs' contents, made anew for the selected order.
    void rebuildTabs();

    GetInfoListController& m_list;
    TabBarController& m_tabs;
    QTabBar* m_tabBar;
    QToolButton* m_close;
    QStackedWidget* m_pages;
    QPushButton* m_save;
};

#pragma once

#include <QWidget>

class NavigationController;
class NavigationPane;
class PageStack;
class QShortcut;

// The office shell: the navigation pane and the page of the selected item. A page is built the
// first time its item is selected, and kept. An administrator shows and hides the eight
// administrator items with Ctrl+Alt+Shift+H.
class EmployeeDashboard : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeDashboard(QWidget* parent = nullptr);

    NavigationController& controller() const { return *m_controller; }
    NavigationPane* pane() const { return m_pane; }
    // The pages in item order: the four of all staff, then the eight administrator pages.
    PageStack* pages() const { return m_body; }
    QWidget* currentPage() const;
    // The administrator hot key, or nothing for any other user.
    QShortcut* hotKey() const { return m_hotKey; }

private:
    void _buildPages();
    void _registerHotKey();
    // The pane's items (after the administrator items were shown or hidden), then the selection.
    void refresh();
    // The selected item and its page; the pane's items stay, as a click runs this from inside
    // the pane's own selection signal.
    void showSelected();

    NavigationController* m_controller;
    NavigationPane* m_pane;
    PageStack* m_body;
    QShortcut* m_hotKey = nullptr;
};

#pragma once

#include <QList>
#include <QWidget>

class NavigationController;
class NavigationPane;
class QShortcut;
class QStackedWidget;

// The office shell: the navigation pane and the page of the selected item. Every page is built
// once, in item order, and kept. An administrator shows and hides the eight administrator items
// with Ctrl+Alt+Shift+H.
class EmployeeDashboard : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeDashboard(QWidget* parent = nullptr);

    NavigationController& controller() const { return *m_controller; }
    NavigationPane* pane() const { return m_pane; }
    // The pages in item order: the four of all staff, then the eight administrator pages.
    const QList<QWidget*>& pages() const { return m_pages; }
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
    QStackedWidget* m_body;
    QList<QWidget*> m_pages;
    QShortcut* m_hotKey = nullptr;
};

#pragma once

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class QToolButton;
class TabBarController;

// The pane beside an order grid while an order is selected: a strip of equally wide tabs with a
// close icon at its end, the current tab's content, and the pane's buttons under it at the
// right. The current tab is the tab controller's detail tab, and the close icon goes back to the
// first tab for the next selection. The tabs' contents are the subclass's, made anew for each
// selected order and whenever another tab is chosen (a tab that fetches is made only while it
// is the current one).
class DetailPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 650;

    QTabBar* tabBar() const { return m_tabBar; }
    QToolButton* closeButton() const { return m_close; }
    // The content of the current tab.
    QWidget* currentTab() const;
    // Keeps `width` px at the right end of the button row free for what floats over the pane's
    // lower right corner, so that it covers none of the buttons.
    void keepCornerFree(int width);

Q_SIGNALS:
    // The close icon was pressed; the selection is the owner's to drop.
    void closeRequested();

protected:
    DetailPane(const QStringList& labels, TabBarController& tabs, QWidget* parent);

    // A one-line note in the row under the tabs, before its buttons: it takes no height of its
    // own, so that neither its place nor its coming moves a field. The subclass shows and hides
    // it.
    void addNote(QWidget* note);
    // A button at the end of the row under the tabs.
    QPushButton* addButton(const QString& text, const QString& objectName);
    // Whether an order is selected; without one the pane has no tabs.
    virtual bool hasOrder() const = 0;
    // The selected order's id. The server's new copy of the same order makes the tabs anew
    // with the focus, cursor and scroll positions the user had in them.
    virtual QString selectedOrderKey() const = 0;
    // The content of tab `index` for the selected order; `current` while it is the one shown.
    virtual QWidget* makeTab(int index, bool current, QWidget* parent) = 0;
    // Makes every tab's content anew. The subclass calls it once it is built, on every new
    // selection and whenever the selected order's copy is replaced.
    void rebuildTabs();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TabBarController& m_tabs;

private:
    // Puts the current tab's controls between the tab strip and the buttons in the Tab order.
    void orderTabStops();
    // The pane's shadow falls on its parent, painted there.
    void watchParent(QWidget* parent);
    QRect shadowArea() const;

    QPointer<QWidget> m_watched;
    QRect m_shadowShown; // in the parent, where the shadow was last painted
    QTabBar* m_tabBar;
    QToolButton* m_close;
    QStackedWidget* m_pages;
    QVBoxLayout* m_column;
    QHBoxLayout* m_buttons;
    int m_tabCount;
    // The order and tab whose content is shown, so that a rebuild knows whether the user's place
    // in it can be kept.
    QString m_shownOrderKey;
    int m_shownTab = -1;
};

#pragma once

#include "view/InfoBar.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

class DeBouncer;
class DeskDetailPane;
class FlyoutController;
class GetInfoListController;
class GridView;
class LoginController;
class ModalDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RefreshBox;
class QToolButton;
class StatusToggle;
class TabBarController;
class UpdateInfoController;
struct User;

// The dispatch desk ("운행정보"): the orders of a date range in the order grid, refreshed by hand
// or on a countdown, narrowed by a search or to orders lacking information, with columns the
// user chooses, drags and sizes; a selected order opens the detail pane beside the grid. The
// list, its filters, countdown, columns and selection live in GetInfoListController; the page
// only shows them.
class NotificationPanel;
class SendMessageController;

class EmployeesPage1 : public QWidget {
    Q_OBJECT
public:
    // Toggle labels are shown only while the page is wider than this.
    static constexpr int kLabelWidth = 1500;
    static constexpr int kRowHeight = 40;
    static constexpr int kMinimumColumnWidth = 65;

    explicit EmployeesPage1(QWidget* parent = nullptr);
    ~EmployeesPage1() override;

    // Starts a further program window with its JSON argument; false when it could not start.
    using WindowLauncher = std::function<bool(const QByteArray& argument)>;
    void setWindowLauncher(WindowLauncher launcher) { m_launchWindow = std::move(launcher); }

    GridView* grid() const { return m_grid; }
    DeskDetailPane* detailPane() const { return m_pane; }
    const QList<StatusToggle*>& statusToggles() const { return m_toggles; }

    // "새창접수": an office order entry window for the signed-in user.
    bool createNewWindow(const User& user);
    // [수정] of the detail pane: the save road over the page.
    void saveSelectedOrder();
    // "추가접수": the follow-up order dialog, only for a selected car delivery.
    void addAdditionalInfoDialog(FlyoutController* flyout);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildContent();
    void buildDataGrid();
    void _showSelectColumnsDialog();
    void _showInfoBar(const QString& title, const QString& text, InfoBarSeverity severity);
    // "문자전송": the page link first, then the dialog.
    void _openMessages();
    void fetchNow();
    void showContent();
    void followSelection();
    // A row the user chose: the order it holds is opened, unless the open order has edits not
    // saved, which are then saved, dropped, or kept with the open order as the user chooses.
    void openRow(int row);

    GetInfoListController& m_list;
    TabBarController& m_tabs;
    UpdateInfoController& m_editor;
    LoginController* m_login;
    SendMessageController* m_messages;
    NotificationPanel* m_notificationPanel = nullptr;
    DeBouncer* m_debouncer;
    FlyoutController* m_dateFlyout;
    WindowLauncher m_launchWindow;

    QList<StatusToggle*> m_toggles;
    RefreshBox* m_refresh = nullptr;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_content = nullptr;
    GridView* m_grid = nullptr;
    DeskDetailPane* m_pane = nullptr;
    // The question about unsaved edits that a chosen row opened, while it is open.
    QPointer<ModalDialog> m_rowQuestion;
    // Room at the foot of the grid's vertical scroll bar and at the end of its horizontal one,
    // under the bell, while no pane stands between the grid and the bell.
    std::pair<QWidget*, QWidget*> m_bellRoom{nullptr, nullptr};
};

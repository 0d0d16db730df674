#pragma once

#include "platform/Rx.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class CustomerDetailPane;
class CustomerUpdateController;
class DeBouncer;
class FlyoutController;
class GetInfoForCustomerController;
class GridView;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class StatusToggle;
class TabBarController;

// "운행정보" of the customer shell: the company's orders of a date range in the order grid,
// refreshed by hand or on a countdown, narrowed by a search, with columns the user chooses,
// drags and sizes; a selected order opens the detail pane with its four tabs, "수정" and
// "접수취소"; "추가접수" registers the selected order's way back on another day. The list, its
// filters, countdown, columns and selection live in GetInfoForCustomerController; the page shows
// them and reports what the actions came to.
class CustomersPage1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kMinimumColumnWidth = 10;

    explicit CustomersPage1(QWidget* parent = nullptr);
    ~CustomersPage1() override;

    GridView* grid() const { return m_grid; }
    CustomerDetailPane* detailPane() const { return m_pane; }
    const QList<StatusToggle*>& statusToggles() const { return m_toggles; }
    QPushButton* reRegisterButton() const { return m_reRegister; }

    // "수정": the checks, then the question, the save and what it came to.
    void saveSelectedOrder();
    // "접수취소": the check against the list as it now stands, then the reason dialog.
    void cancelSelectedOrder();
    // "추가접수": the day and time flyout under the button, for a selected order only.
    void openReRegistration();

    // Starts a further program window with its JSON argument; false when it could not start.
    using WindowLauncher = std::function<bool(const QByteArray& argument)>;
    void setWindowLauncher(WindowLauncher launcher) { m_launchWindow = std::move(launcher); }
    // "새창접수": a customer order entry window of its own for the signed-in user, with the
    // company's additional-field labels as the order entry controller holds them.
    bool createNewWindow();

    // "변경된 사항이 있습니다.": the order changed on the server since it was loaded; "새로고침"
    // fetches the list again. It lies over the save question, which stays for the next try.
    ModalDialog* showChangedInfoDialog();
    // The conflict dialog's "새로고침": the order is loaded again as the server holds it, and
    // what the user had typed and not saved is named beside the server's value.
    void refreshAfterConflict();

    // The dialogs the actions open, while they are open.
    ModalDialog* confirmDialog() const { return m_confirm; }
    ModalDialog* conflictDialog() const { return m_conflict; }
    ModalDialog* reasonDialog() const { return m_reason; }
    ModalDialog* reRegisterDialog() const { return m_reRegisterDialog; }

private:
    QWidget* buildHeader();
    QWidget* buildContent();
    void buildDataGrid();
    void _showSelectColumnsDialog();
    void _showInfoBar(const QString& title, const QString& text, InfoBarSeverity severity);
    // The flyout's hour and minute boxes; leaving one checks the time.
    QWidget* buildTime();
    void askReRegistration();
    void showContent();
    // A row picked in the grid; held while a save or cancellation is checked.
    void pickRow(int row);
    // Shows the row picked while a save or cancellation was checked, once that is decided.
    void takeWaitingPick();
    void followSelection();
    // A question about an order the list no longer shows closes, and the page says where the
    // order went and what was typed for it and not saved.
    void leaveQuestionsOfAGoneOrder();
    // The question of order `regiId` is open (none: closed).
    void askingAbout(const QString& regiId);

    GetInfoForCustomerController& m_list;
    CustomerUpdateController& m_order;
    TabBarController& m_tabs;
    DeBouncer* m_debouncer;
    FlyoutController* m_dateFlyout;
    FlyoutController* m_reRegisterFlyout;
    Rx<QDateTime> m_reRegisterMoment;
    WindowLauncher m_launchWindow;

    QList<StatusToggle*> m_toggles;
    QLineEdit* m_search = nullptr;
    QPushButton* m_reRegister = nullptr;
    QStackedWidget* m_content = nullptr;
    GridView* m_grid = nullptr;
    CustomerDetailPane* m_pane = nullptr;
    QPointer<ModalDialog> m_confirm;
    QPointer<ModalDialog> m_conflict;
    QPointer<ModalDialog> m_reason;
    QPointer<ModalDialog> m_reRegisterDialog;
    std::optional<int> m_waitingPick; // the order id of a row picked during a check
    QString m_askedOrder;             // the order id the open question is about
    QString m_askedName;              // and that order as the user finds it in the list
};

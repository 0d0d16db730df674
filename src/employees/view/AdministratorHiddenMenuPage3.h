#pragma once

#include "employees/controller/BranchStatement.h"

#include <QList>
#include <QWidget>
#include <functional>

struct ActionOutcome;
class BranchStatementDataSource;
class ModalDialog;
class DatePickerController;
class GetInfoListController;
class GridView;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class StatementDownloadDialog;

// "청구하기": the monthly statements of the branches that pay by company account. The range
// header fetches the orders of a period (shared with the order overview); the tree on the left
// lists their companies and branches with check boxes, a branch pressed shows its statement in
// the grid (nine cells editable), and "엑셀로 내려받기" writes the ticked branches' statement
// files, optionally recording their billing; a download that stopped, had a record refused or
// had to replace characters says so in a dialog. Billing records the server did not take stay
// named above the grid with "다시 저장" until they are sent.
class AdministratorHiddenMenuPage3 : public QWidget {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage3(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    GridView* grid() const { return m_grid; }
    QPushButton* downloadButton() const { return m_download; }
    QPushButton* retryButton() const { return m_retry; }
    // Opens "청구내역 저장" (nothing while no branch is ticked).
    StatementDownloadDialog* openDownloadDialog();
    // What a download that did not simply succeed came to, in a dialog that stays until "확인".
    ModalDialog* showReport(const ActionOutcome& outcome);

    // The platform's folder dialog and file manager; tests put their own in.
    std::function<QString()> pickFolder;
    std::function<bool(const QString&)> showFolder;

private:
    QWidget* buildContent();
    QWidget* buildTreeView();
    QWidget* buildDataGrid();
    QWidget* buildPendingRow();
    void spanFooter();
    void rebuildTree();
    // Shows `checkedBranchIds` as the branches' ticks.
    void showTicks();
    void treeTicked();
    void showPending();
    void retryBillings();

    DatePickerController& m_dates;
    GetInfoListController& m_list;
    BranchStatementDataSource* m_rows = nullptr;
    QTreeWidget* m_tree = nullptr;
    GridView* m_grid = nullptr;
    QPushButton* m_download = nullptr;
    QWidget* m_pending = nullptr;
    QLabel* m_pendingText = nullptr;
    QPushButton* m_retry = nullptr;
    QList<BranchStatement::CompanyNode> m_shownTree; // what the tree's items were made from
    bool m_rebuilding = false;
    bool m_tickedInClick = false;
};

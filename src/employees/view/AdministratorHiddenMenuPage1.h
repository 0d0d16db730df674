#pragma once

#include <QCoroTask>
#include <QHash>
#include <QWidget>
#include <functional>

class CompanyInfoController;
class GetPriceListController;
class GridView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct ActionOutcome;

// "KM요금 변경": the distance fare tables. On the left the base fares ("기본요금 수정") and the
// customer branches in a company tree; on the right the chosen set's tables, one column per
// service type (car delivery only for a contract branch), each with "다운로드", "업로드" and
// "저장". A table with unsaved changes is marked, and choosing another set asks first. Outcomes
// that went wrong show as information bars.
class AdministratorHiddenMenuPage1 : public QWidget {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage1(QWidget* parent = nullptr);

    GetPriceListController& controller() const { return *m_fares; }
    QTreeWidget* tree() const { return m_tree; }
    // The grid of a table key.
    GridView* grid(const QString& key) const;

    // The platform's dialogs and file manager; tests put their own in.
    std::function<QString()> pickFolder;
    std::function<QString()> pickFile;
    std::function<bool(const QString&)> showFile;

private:
    QWidget* _buildTreePanel();
    QWidget* _buildFarePanel();
    // A table's column: title, grid and the buttons under it.
    QWidget* _buildColumn(const QString& key, QLabel** title);
    QWidget* _buildDayDriverColumn();
    QWidget* _buttons(const QString& key, bool withFiles);
    QWidget* _grid(const QString& key);

    void rebuildTree();
    // Opens the companies that the member directory keeps open.
    void applyExpansion();
    void showTitles();
    void showLoading();
    void markSelectedBranch();
    void treeItemClicked(QTreeWidgetItem* item);
    // Loads another fare set with `load`, once the tables with unsaved changes are saved or let go
    // as the user chooses; "취소" stays.
    void switchFareSet(std::function<QCoro::Task<ActionOutcome>()> load);
    // Goes on with a pick that waited for a save, once nothing runs.
    void takeWaitingPick();
    // Loads the fare set and says what came of it.
    void loadFareSet(std::function<QCoro::Task<ActionOutcome>()> load);
    void showUnsaved();
    void download(const QString& key);
    void upload(const QString& key);
    // "저장" of one table, asking first when it would repeat a save told as unknown.
    void save(const QString& key);
    void send(const QString& key);
    void report(const ActionOutcome& outcome);

    CompanyInfoController* m_companies;
    GetPriceListController* m_fares;
    QWidget* m_treeContent = nullptr;
    QTreeWidget* m_tree = nullptr;
    QHBoxLayout* m_row = nullptr;
    QWidget* m_treePanel = nullptr;
    QStackedWidget* m_farePanel = nullptr;
    QWidget* m_deliveryColumn = nullptr;
    QLabel* m_deliveryTitle = nullptr;
    QLabel* m_designatedTitle = nullptr;
    QLabel* m_chauffeurTitle = nullptr;
    QLabel* m_carrierTitle = nullptr;
    QHash<QString, GridView*> m_grids;
    QHash<QString, QLabel*> m_unsavedMarks;
    // A branch or the base fares picked while a save ran, with tables unsaved.
    std::function<QCoro::Task<ActionOutcome>()> m_waitingPick;
    bool m_rebuildingTree = false;
};

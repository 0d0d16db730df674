#pragma once

#include <QWidget>

class DatePickerController;
class GetInfoListController;
class GridView;
class OverviewDataSource;
class QLabel;
class QStackedWidget;
class QTableWidget;

// "전체운행 현황": every order of the desk's date range in the levels "1" to "4" in a read-only
// grid with its billing flags, and under it the totals per processing program and payment
// method: fares, driver fares and their difference. "검색" fetches; the dates alone do not.
// Selecting a row leaves the desk's order editor alone.
class AdministratorHiddenMenuPage2 : public QWidget {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage2(QWidget* parent = nullptr);

    GridView* grid() const { return m_grid; }
    QTableWidget* summaryTable() const { return m_summary; }

private:
    QWidget* buildContent();
    QWidget* buildDataGridAndDetails();
    QWidget* buildDataGrid();
    QWidget* buildSummaryTable();
    void showContent();
    void showSummaries();

    DatePickerController& m_dates;
    GetInfoListController& m_list;
    OverviewDataSource* m_rows = nullptr;
    QStackedWidget* m_content = nullptr;
    QLabel* m_empty = nullptr;
    GridView* m_grid = nullptr;
    QTableWidget* m_summary = nullptr;
};

#pragma once

#include <QWidget>

class BillingStatusController;
class BillingStatusDataSource;
class GridView;
class QPushButton;
class QStackedWidget;

// "청구현황확인": the billing records of one month. The month picker chooses the month and
// "조회" loads it; until a month with records is loaded an empty box stands in for the grid. Six
// cells of a record can be edited (dates "yyyy-MM-dd", amounts in won); each edit is saved at
// once and the month loaded again. What failed or was refused shows as an information bar.
class AdministratorHiddenMenuPage4 : public QWidget {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage4(QWidget* parent = nullptr);

    BillingStatusController& controller() const { return m_billing; }
    GridView* grid() const { return m_grid; }
    QPushButton* monthButton() const { return m_month; }
    QPushButton* loadButton() const { return m_load; }
    bool showsGrid() const;

private:
    QWidget* buildContent();
    void showContent();
    void load();

    BillingStatusController& m_billing;
    BillingStatusDataSource* m_rows = nullptr;
    QStackedWidget* m_content = nullptr;
    GridView* m_grid = nullptr;
    QPushButton* m_month = nullptr;
    QPushButton* m_load = nullptr;
};

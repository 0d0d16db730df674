#pragma once

#include <QWidget>

class DatePickerController;
class GetInfoListController;
class GridView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "내역삭제": deletes orders for good. The six level toggles (the desk's own) and the page's own
// date range choose what "검색" fetches; Enter in the search box narrows the grid; the ticked
// orders go after a confirmation. Only orders the grid shows can be ticked, and "삭제" waits for
// at least one tick.
class AdministratorHiddenMenuPage5 : public QWidget {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage5(QWidget* parent = nullptr);
    ~AdministratorHiddenMenuPage5() override;

    GridView* grid() const { return m_grid; }
    QCheckBox* checkAllBox() const { return m_checkAll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildDataGridAndDetails();
    QWidget* buildDataGrid();
    void fetch();
    void confirmDeletion();
    void showState();
    void applyWidths();
    void placeCheckAll();

    GetInfoListController& m_list;
    DatePickerController& m_dates;
    QLineEdit* m_search = nullptr;
    QPushButton* m_delete = nullptr;
    QStackedWidget* m_area = nullptr;
    QLabel* m_empty = nullptr;
    GridView* m_grid = nullptr;
    QCheckBox* m_checkAll = nullptr;
};

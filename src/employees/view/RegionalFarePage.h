#pragma once

#include <QWidget>

class GridView;
class QLineEdit;
class RegionalPayControllerBase;
class SearchAddressController;

// A regional fare page: the toolbar (departure and arrival search boxes, "새로고침", "수정",
// "추가") over the fare grid, whose "요금" cells can be edited; edits not sent yet are marked. The
// customer page (AdministratorHiddenMenuPage6) and the driver page (AdministratorHiddenMenuPage7)
// are this page over their own controller.
class RegionalFarePage : public QWidget {
    Q_OBJECT
public:
    RegionalPayControllerBase& controller() const { return m_fares; }
    GridView* grid() const { return m_grid; }

protected:
    RegionalFarePage(RegionalPayControllerBase& fares, QWidget* parent);

private:
    QWidget* _buildToolbar();
    // "수정", asking first when it would repeat a save told as unknown.
    void save();
    void send();
    // "새로고침": loads the table again, asking first when edited prices were not sent.
    void reload();
    void openAddDialog();

    RegionalPayControllerBase& m_fares;
    SearchAddressController* m_search;
    GridView* m_grid = nullptr;
};

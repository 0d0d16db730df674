#pragma once

#include <QObject>
#include <QStringList>

class GridView;
class QWidget;

// Fits the first `kept` columns of a grid into the width it shows, so that a narrow panel still
// shows every one of them whole: where they are wider together than the grid, the widest give up
// width first, down to the next widest, never below what their header needs, nor, for the
// columns titled in `whole` (a name, a phone number), below what their longest text needs. Columns
// that fit keep their own width; the columns after the first `kept` keep theirs and run past the
// edge. Once the user drags a column's edge the widths are theirs, and the grid is fitted no more.
class GridColumnFit : public QObject {
    Q_OBJECT
public:
    GridColumnFit(GridView* grid, int kept, const QStringList& whole = {});

    // The widths of `natural` with the first `kept` together at most `room` wide, where the
    // floors (each column's least width) allow it: the others give up what a floor keeps.
    static QList<int> fitted(const QList<int>& natural, const QList<int>& floors, int kept,
                             int room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    GridView* m_grid;
    QWidget* m_viewport;
    int m_kept;
    QStringList m_whole;
    bool m_fitting = false;
    bool m_userSized = false;
};

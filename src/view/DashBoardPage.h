#pragma once

#include "model/NoticeDatum.h"
#include "view/NoticeDialogs.h"

#include <QFrame>
#include <QWidget>

class NoticeController;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One row of the notice board: a label, the title and the day. A click opens it, and so do Enter
// and Space once Tab came to it; Up and Down ask for the row above or below.
class NoticeRow : public QFrame {
    Q_OBJECT
public:
    NoticeRow(const QString& label, bool labelInRed, const QString& title, const QString& date,
              QWidget* parent);
    QString label() const;
    bool labelInRed() const { return m_red; }
    static constexpr QMargins kMargins{12, 8, 12, 8}; // the header's too, so the columns align
    static constexpr int kLeastTitleWidth = 120;
    // A whole date in the font of `shownIn`.
    static int leastDateWidth(const QWidget* shownIn);
    // The whole title; the row shows as much of it as its column holds.
    QString title() const { return m_fullTitle; }

Q_SIGNALS:
    void clicked();
    void stepped(int by);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QLabel* m_title;
    QString m_fullTitle;
    bool m_red;
};

// The notice board, first page of both shells: the fixed manual row and twelve notices a page,
// with a pager and, for office users, a write button.
class DashBoardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashBoardPage(QWidget* parent = nullptr);

    // The fixed first row that opens the program manual; never part of the loaded notices.
    static NoticeDatum manualEntry();

    NoticeManualDialog* showManualDialog();
    NoticePostDialog* showPostDialog(const NoticeDatum& notice);
    NoticeWriteDialog* showWriteDialog();

    QList<NoticeRow*> rows() const;
    QString pagerText() const;

private:
    void rebuildList();
    void openRow(int row);
    // Gives the focus to the row at `row`, as it is now: a row that had it may have been built
    // anew meanwhile (a notice marked read, a reload).
    void focusRow(int row);
    QString labelFor(const NoticeDatum& notice) const;

    NoticeController* m_notices = nullptr;
    NoticeReader m_reader;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<NoticeRow*> m_rows;
    QLabel* m_loadFailure = nullptr;
    QLabel* m_pager = nullptr;
    // The controls under the rows, in the order Tab reaches them after the last row.
    QList<QWidget*> m_belowRows;
};

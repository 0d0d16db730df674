#pragma once

#include <QStackedWidget>
#include <QStringList>
#include <functional>

class AddInfoController;
class CallLogController;
class CompanyInfoController;
class CurrentListController;
class GridView;
class QDialog;
class QLabel;
class QPushButton;

// The three tabs of the lookup panel beside the order form, from which the person taking an
// order fills the requester or the assigned driver with a double tap.

// A modal dialog with a title and two buttons; it deletes itself when closed.
QDialog* choiceDialog(QWidget* parent, const QString& title, const QString& first,
                      const QString& second, QPushButton** firstOut, QPushButton** secondOut);

// "전화기록": the latest inbound calls with their members. Selecting a call loads the caller's
// recent orders; a double tap fills the requester, or asks first when the caller is one of the
// office's own drivers or staff.
class TabPage0ForPage2 : public QStackedWidget {
    Q_OBJECT
public:
    TabPage0ForPage2(AddInfoController& form, CallLogController& calls,
                     CurrentListController& recent, QWidget* parent = nullptr);

    GridView* grid() const { return m_grid; }

private:
    void showLoading();
    void select(int row);
    void pick(int row);

    AddInfoController& m_form;
    CallLogController& m_calls;
    CurrentListController& m_recent;
    GridView* m_grid;
};

// "회원정보": the customer members the last search left; a double tap fills the requester.
// Shown (its tab chosen, or its page come back to) while a new member's registration is
// unknown, it reads the members again.
class TabPage1ForPage2 : public QStackedWidget {
    Q_OBJECT
public:
    TabPage1ForPage2(AddInfoController& form, CompanyInfoController& directory,
                     QWidget* parent = nullptr);

    // Reads the members again while a new member's registration is unknown, then runs `then`:
    // the warning sends the user here to look, and nothing else reads them after the start.
    // Nothing is read while no registration is unknown, or while a read is under way.
    void readMembersWhileUnknown(std::function<void()> then = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showNotice();

    AddInfoController& m_form;
    CompanyInfoController& m_directory;
    QLabel* m_empty;
    GridView* m_grid;
};

// "기사정보": the office's drivers and staff; a double tap asks whether the member is the
// assigned driver or the requester.
class TabPage2ForPage2 : public QWidget {
    Q_OBJECT
public:
    TabPage2ForPage2(AddInfoController& form, CompanyInfoController& directory,
                     QWidget* parent = nullptr);

private:
    AddInfoController& m_form;
    CompanyInfoController& m_directory;
    GridView* m_grid;
};

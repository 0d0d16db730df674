#pragma once

#include <QWidget>

class AddNewCompanyController;
class GridView;
class QLineEdit;
class QVBoxLayout;
class RegisterActions;
class RegisterEditor;
class RegisterFields;

// "업체등록": the register of customer companies, their branches and their users. Four columns
// side by side: the companies, the branches of the chosen company, the users of the chosen
// company or branch (or of a search), and the detail editor of the record chosen last. The page
// owns no data; it shows the company register that it shares with the order reception page.
class EmployeesPage3 : public QWidget {
    Q_OBJECT
public:
    explicit EmployeesPage3(QWidget* parent = nullptr);

    RegisterActions& actions() const { return *m_actions; }
    RegisterFields& fields() const { return *m_fields; }
    GridView* companyGrid() const { return m_companyGrid; }
    GridView* branchGrid() const { return m_branchGrid; }
    GridView* userGrid() const { return m_userGrid; }
    RegisterEditor* editor() const { return m_editor; }

private:
    QWidget* _buildCompanySection();
    QWidget* _buildBranchSection();
    QWidget* _buildUserSection();
    QWidget* _buildEditSection();
    // A search box that reports every change and, to its right, the add button.
    QWidget* _buildSearchAndActionButton(const QString& label, const QString& name,
                                         std::function<void()> onPressed,
                                         std::function<void(const QString&)> onChanged);
    // A column: its heading above `content`.
    static QVBoxLayout* section(QWidget* column, const QString& heading);

    AddNewCompanyController* m_companies;
    RegisterActions* m_actions;
    RegisterFields* m_fields;
    GridView* m_companyGrid = nullptr;
    GridView* m_branchGrid = nullptr;
    GridView* m_userGrid = nullptr;
    RegisterEditor* m_editor = nullptr;
};

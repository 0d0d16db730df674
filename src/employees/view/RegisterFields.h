#pragma once

#include "controller/OrderRoute.h"
#include "platform/Rx.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class AddNewCompanyController;
class QBoxLayout;
class QLineEdit;
class QWidget;
class RegisterActions;
class SearchAddressController;

// The form fields that the register page's add dialogs and its detail editor share: labelled
// rows, text boxes, choice boxes with their menus, the address box with its search, the company
// and branch suggestion boxes and the group of user fields. Every box shows a text holder of the
// company register and writes what is typed into the field it stands for.
class RegisterFields : public QObject {
    Q_OBJECT
public:
    // How a text box treats what is typed: stored as typed, or grouped while typing (a phone or
    // a driving-licence number) and stored without the hyphens.
    enum class Kind { String, Num, License };

    RegisterFields(RegisterActions& actions, SearchAddressController* search, int loginUserLevel,
                   QObject* parent = nullptr);

    RegisterActions& actions() const { return m_actions; }
    AddNewCompanyController& companies() const;
    int loginUserLevel() const { return m_loginUserLevel; }

    // A row: the label, 65 wide, and the field, which takes the rest.
    static QWidget* buildAutoSuggestBox(const QString& label, QWidget* field);
    // A one-line box with centred text showing `holder`; edits go to `field` by `kind`.
    static QLineEdit* buildTextBox(Rx<QString>& field, Rx<QString>& holder, Kind kind);
    // Shows `field`; the chevron at its end opens the menu that `items` gives at that moment,
    // and a choice is written into `field`.
    static QWidget* _buildTextFormBoxForDropdown(Rx<QString>& field,
                                                 std::function<QStringList()> items);
    // The branch-type choice (menu by the held company level) and the level choice.
    QWidget* branchTypeBox() const;
    QWidget* levelBox() const;
    // A box holding an address set's text, with a search at its end (also on Enter) whose
    // results open below the box; a picked place fills the whole set.
    QWidget* _buildTextFormBoxForAddress(const RoutePoint& point);
    // "추가정보여부" and, while it is on, the six label boxes. `onSwitch` runs after the flag
    // was set by the toggle.
    QWidget* additionalInfoFields(std::function<void(bool)> onSwitch) const;
    // The user fields in their order; the licence and resident number only for a company of
    // the office (its level "0" as held now).
    void _buildUserInputFields(QBoxLayout* rows);

    // The forms of the three kinds of record, as the add dialogs and the detail editor show
    // them. A company picked for a branch gives it only its company id (the branch goes, or
    // moves, there); one picked for a user gives its id, name and level, and the branch is to be
    // picked again among that company's branches.
    void companyForm(QBoxLayout* rows, std::function<void(bool)> onSwitch) const;
    void branchForm(QBoxLayout* rows, const QString& companyPlaceholder, const QString& typeLabel);
    void userForm(QBoxLayout* rows, const QString& companyPlaceholder);

private:
    RegisterActions& m_actions;
    SearchAddressController* m_search;
    int m_loginUserLevel;
};

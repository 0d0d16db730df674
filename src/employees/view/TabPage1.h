#pragma once

#include "platform/Rx.h"

#include <QDateTime>
#include <QWidget>

class CompanyInfoController;
class FlyoutController;
class GetInfoListController;
class ModalDialog;
class QLineEdit;
class SearchAddressController;
class UpdateInfoController;

// "운행정보 수정", the first tab of the desk's detail pane: every field of the selected order the
// office may change, apart from the fares. Each control writes straight into the order editor
// (UpdateInfoController), which the desk has loaded with the order; the tab sends nothing, the
// pane's [수정] does. The tab holds no edited value of its own, so a tab built again shows the
// order as it stands.
class TabPage1 : public QWidget {
    Q_OBJECT
public:
    explicit TabPage1(GetInfoListController& list, QWidget* parent = nullptr);

    // The requester dialog "변경하실 의뢰자를 입력하세요.": a member picked from the directory
    // becomes the order's requester.
    ModalDialog* showContentDialog();

private:
    QWidget* build();

    // A text box of a kind: "num" (grouped digits, the field holds the digits, "km" after the
    // box), "phone" (hyphenated, the field holds the digits), "memo" (several lines) or any
    // other kind (one line).
    QWidget* _buildTextBox(const QString& kind, Rx<QString>& field, Rx<QString>& holder);
    QWidget* buildDynamicTable();
    QWidget* buildDriverInfo();
    QWidget* _buildDriverNameTextBox();
    QWidget* _buildDriverNumberTextBox();
    QLineEdit* buildDriverBox(const QString& name, const QString& placeholder, Rx<QString>& holder,
                              bool isNumber);
    QWidget* buildVehicleInfo();
    QWidget* buildCheckBox();
    QWidget* buildReturnCarCell();
    QWidget* buildRegiTypeSelector();
    QWidget* buildProgramSelector();
    QWidget* buildContactInfoTable();
    QWidget* buildAddressAndContactRow(const QString& title, Rx<QString>& field,
                                       Rx<QString>& holder);
    QWidget* _buildDate();
    // Hour and minute boxes over a "HH:mm" time; a box left with an hour (minute) out of range
    // shows the text of the time as loaded (or as it stood when the cell was built), not of a
    // time typed since.
    QWidget* buildTime(Rx<QString>& time, Rx<QString>& hourHolder, Rx<QString>& minuteHolder,
                       const QString& name);
    QWidget* _buildDateTime();
    void openScheduleFlyout(QWidget* anchor);
    QWidget* buildRegiLevelSelector();

    UpdateInfoController& m_editor;
    CompanyInfoController& m_members;
    SearchAddressController& m_search;
    GetInfoListController& m_list;
    // The reservation flyout's working moment: made when the flyout first opens (the desk may
    // build the tab before it loads the order), then kept between openings while the tab lives.
    Rx<QDateTime> m_working;
    bool m_hasWorking = false;
    FlyoutController* m_scheduleFlyout = nullptr;
};

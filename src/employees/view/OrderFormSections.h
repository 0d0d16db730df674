#pragma once

#include "platform/Rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>

class AddInfoController;
class AddNewCompanyController;
class CurrentListController;
class FlyoutController;
class QLabel;
class QLineEdit;

// The sections of the order form (the route sections are in RouteSections.h). Each shows and
// edits the form controller it is given; boxes write to the field they stand for and show the
// controller's text holder, and the parts that depend on a value follow it in place.

// "운행정보": the reservation date and time, the service type and the processing program. The
// time boxes decide the order's level against the moment they were built.
class BasicInfoSection : public QWidget {
    Q_OBJECT
public:
    BasicInfoSection(AddInfoController& form, QDateTime built, QWidget* parent = nullptr);

    // The moment the time boxes count as built (the form's clock sets it).
    void setBuilt(QDateTime built) { m_built = built; }

private:
    QWidget* buildTime();
    void onTimeBoxLeft(QLineEdit* box, int max);

    AddInfoController& m_form;
    QDateTime m_built;
    QLineEdit* m_hourBox = nullptr;
    QLineEdit* m_minuteBox = nullptr;
};

// "의뢰자정보": member type, the new-member button, company and branch with their suggestions
// (when the company register is there), customer name and the requester's phone.
class RequesterSection : public QWidget {
    Q_OBJECT
public:
    RequesterSection(AddInfoController& form, AddNewCompanyController* companies,
                     QWidget* parent = nullptr);

private:
    QWidget* buildCompanyBox();
    QWidget* buildBranchBox();
    // "신규등록": registers the requester as typed as a member, saying how it went.
    void addNewCustomer();
    QCoro::Task<> sendNewCustomer();

    AddInfoController& m_form;
    AddNewCompanyController* m_companies;
};

// "기사정보": the approval level with the booking of a requested reservation, the driver's name
// and phone. `now` gives the time a new booking starts from.
class DriverSection : public QWidget {
    Q_OBJECT
public:
    DriverSection(AddInfoController& form, std::function<QDateTime()> now,
                  QWidget* parent = nullptr);

private:
    QWidget* buildDateTime();
    void openScheduleFlyout(QWidget* anchor);

    AddInfoController& m_form;
    std::function<QDateTime()> m_now;
    FlyoutController* m_scheduleFlyout = nullptr;
};

// "차량정보": car type and number (with today's orders of that car), round trip and the
// returning car's number.
class VehicleSection : public QWidget {
    Q_OBJECT
public:
    VehicleSection(AddInfoController& form, CurrentListController& currentList,
                   QWidget* parent = nullptr);

private:
    QWidget* buildCarNumBox(Rx<QString>& field, Rx<QString>& holder, const QString& name,
                            bool looksUp);

    AddInfoController& m_form;
    CurrentListController& m_currentList;
};

// "요금정보": the payment method, the billed fare (for user level 1 only) and the driver's pay.
class FareSection : public QWidget {
    Q_OBJECT
public:
    FareSection(AddInfoController& form, std::function<int()> userLevel, QWidget* parent = nullptr);

    // Shows the fare row for the current user level and amounts.
    void refresh();

private:
    AddInfoController& m_form;
    std::function<int()> m_userLevel;
    QWidget* m_billedCell = nullptr;
    QLabel* m_billedValue = nullptr;
};

// "메모": the office, customer and driver memos.
class MemoSection : public QWidget {
    Q_OBJECT
public:
    explicit MemoSection(AddInfoController& form, QWidget* parent = nullptr);
};

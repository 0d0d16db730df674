#pragma once

#include "orders/view/ScheduleFlyout.h"
#include "platform/Rx.h"
#include "view/ModalDialog.h"

#include <QCoroTask>
#include <QDateTime>
#include <functional>

class FlyoutController;
class QPushButton;
class UpdateInfoController;

// "추가접수 운행날짜 설정": the operation date and departure time of the follow-up order that
// runs the edited order's way back, its status ("접수대기" or "접수요청") and, for a waiting
// order, its reservation moment. The choices live in the order editor and outlive the dialog;
// "접수" registers the follow-up through the editor, then fetches the desk's list again.
class FollowUpOrderDialog : public ModalDialog {
    Q_OBJECT
public:
    FollowUpOrderDialog(UpdateInfoController& editor, FlyoutController* flyout,
                        std::function<QCoro::Task<void>()> reload, QWidget* parent);

    QPushButton* operationButton() const { return m_operationButton; }
    QPushButton* levelButton() const { return m_levelButton; }
    QPushButton* reservationButton() const { return m_reservationButton; }
    QPushButton* registerButton() const { return m_register; }
    FlyoutController* flyout() const { return m_flyout; }

    // The date and time flyout and the reservation flyout below their buttons.
    void openOperationFlyout();
    void openReservationFlyout();

private:
    ScheduleFlyout::Spec flyoutSpec(const QString& name, const QString& dayTitle,
                                    const QString& timeTitle, const QDate& firstDay,
                                    const QString& cancelText) const;
    void showFlyout(QPushButton* anchor, Rx<QDateTime>& moment, ScheduleFlyout::Spec spec);
    QCoro::Task<> registerFollowUp();

    UpdateInfoController& m_editor;
    FlyoutController* m_flyout;
    std::function<QCoro::Task<void>()> m_reload;
    // This opening's working moments.
    Rx<QDateTime> m_operation;
    Rx<QDateTime> m_reservation;
    QPushButton* m_operationButton;
    QPushButton* m_levelButton;
    QPushButton* m_reservationButton;
    QPushButton* m_register = nullptr;
};

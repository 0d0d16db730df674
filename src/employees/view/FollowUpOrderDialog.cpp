#include "employees/view/FollowUpOrderDialog.h"

#include "employees/controller/UpdateInfoController.h"
#include "orders/view/ScheduleFlyout.h"
#include "view/FlyoutController.h"
#include "view/OutcomeBar.h"
#include "view/WriteRun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kWaiting = QStringLiteral("0");
const QString kRequested = QStringLiteral("1");

QHBoxLayout* centredRow() {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    return row;
}
} // namespace

FollowUpOrderDialog::FollowUpOrderDialog(UpdateInfoController& editor, FlyoutController* flyout,
                                         std::function<QCoro::Task<void>()> reload, QWidget* parent)
    : ModalDialog(parent), m_editor(editor), m_flyout(flyout), m_reload(std::move(reload)),
      m_operation(QDateTime(editor.now().date(), QTime(0, 0)), this),
      m_reservation(editor.now(), this), m_operationButton(new QPushButton(this)),
      m_levelButton(new QPushButton(this)), m_reservationButton(new QPushButton(this)) {
    if (!m_flyout)
        m_flyout = new FlyoutController(this);
    else if (!m_flyout->parent())
        m_flyout->setParent(this);
    setObjectName(QStringLiteral("followUpOrderDialog"));
    // The dialog opens on a moment that can be sent, shown on its button and in the flyout's
    // boxes before anything goes out.
    m_editor.startFollowUp();
    m_operation.set(m_editor.followUpOperation());
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    layOutWithTitle(QStringLiteral("추가접수 운행날짜 설정"), content, buttons);
    content->setSpacing(10);
    setMinimumWidth(360);

    QHBoxLayout* operationRow = centredRow();
    operationRow->addWidget(new QLabel(QStringLiteral("운행날짜/시간"), this));
    m_operationButton->setObjectName(QStringLiteral("followUpOperation"));
    operationRow->addWidget(m_operationButton);
    operationRow->addStretch(1);
    content->addLayout(operationRow);

    auto* prompt = new QLabel(QStringLiteral("추가 접수되는 콜의 상태를 설정해 주세요"), this);
    prompt->setAlignment(Qt::AlignCenter);
    content->addWidget(prompt);

    QHBoxLayout* statusRow = centredRow();
    m_levelButton->setObjectName(QStringLiteral("followUpLevel"));
    auto* levels = new QMenu(m_levelButton);
    levels->addAction(QStringLiteral("접수대기"), this,
                      [this] { m_editor.setFollowUpLevel(kWaiting); });
    levels->addSeparator();
    levels->addAction(QStringLiteral("접수요청"), this,
                      [this] { m_editor.setFollowUpLevel(kRequested); });
    m_levelButton->setMenu(levels);
    m_reservationButton->setObjectName(QStringLiteral("followUpReservation"));
    statusRow->addWidget(m_levelButton);
    statusRow->addWidget(m_reservationButton);
    statusRow->addStretch(1);
    content->addLayout(statusRow);

    QPushButton* cancel = ModalDialog::addButton(buttons, QStringLiteral("취소"), this);
    m_register = ModalDialog::addButton(buttons, QStringLiteral("접수"), this, true);

    // Every button text follows the editor's follow-up members.
    const auto showChoices = [this] {
        m_operationButton->setText(m_editor.additionalTime().isEmpty()
                                       ? QStringLiteral("운행날짜 시간 설정")
                                       : m_editor.additionalDate() + u' ' +
                                             m_editor.additionalTime());
        const bool waiting = m_editor.additionalLevel() == kWaiting;
        m_levelButton->setText(waiting ? QStringLiteral("접수대기") : QStringLiteral("접수요청"));
        m_reservationButton->setVisible(waiting);
        m_reservationButton->setText(m_editor.additionalScheduledDate().isEmpty()
                                         ? QStringLiteral("예약시간 설정")
                                         : m_editor.additionalScheduledDate());
    };
    for (RxBase* member : std::initializer_list<RxBase*>{
             &m_editor.additionalDate, &m_editor.additionalTime, &m_editor.additionalLevel,
             &m_editor.additionalScheduledDate})
        connect(member, &RxBase::changed, this, showChoices);
    showChoices();
    // The choices wait: what is out is what they show, and a failure leaves them to be tried
    // again. "취소" never waits: while the way back is measured nothing has gone out and nothing
    // will; a registration already out is told on the page.
    const auto showBusy = [this] {
        const bool busy = m_editor.isAddingFollowUp();
        for (QPushButton* b : {m_register, m_operationButton, m_levelButton, m_reservationButton})
            b->setEnabled(!busy);
    };
    connect(&m_editor.isAddingFollowUp, &RxBase::changed, this, showBusy);
    showBusy();

    connect(m_operationButton, &QPushButton::clicked, this,
            &FollowUpOrderDialog::openOperationFlyout);
    connect(m_reservationButton, &QPushButton::clicked, this,
            &FollowUpOrderDialog::openReservationFlyout);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_flyout->close();
        if (m_editor.isAddingFollowUp())
            m_editor.withdrawFollowUp();
        else
            m_editor.cancelAdditional();
        closeByButton(QDialog::Rejected);
    });
    // The same follow-up gone before without an answer may be registered already: a second
    // press asks first, naming it.
    connect(m_register, &QPushButton::clicked, this, [this] {
        pressWrite(this, m_editor.followingUp, m_editor.followUpKey(),
                   [this] { registerFollowUp(); });
    });
    // It opens on its first choice, not on "접수": the first Enter registers nothing unchosen.
    m_operationButton->setFocus(Qt::OtherFocusReason);
}

ScheduleFlyout::Spec FollowUpOrderDialog::flyoutSpec(const QString& name, const QString& dayTitle,
                                                     const QString& timeTitle,
                                                     const QDate& firstDay,
                                                     const QString& cancelText) const {
    // Both calendars open on today and offer days up to the first of January fifty years on.
    const QDate today = m_editor.now().date();
    ScheduleFlyout::Spec spec;
    spec.name = name;
    spec.dayTitle = dayTitle;
    spec.timeTitle = timeTitle;
    spec.firstDay = firstDay.isValid() ? firstDay : today;
    spec.lastDay = QDate(today.year() + 50, 1, 1);
    spec.shownDay = today;
    spec.cancelText = cancelText;
    return spec;
}

void FollowUpOrderDialog::showFlyout(QPushButton* anchor, Rx<QDateTime>& moment,
                                     ScheduleFlyout::Spec spec) {
    // Either button closes the flyout once it has done its part.
    FlyoutController* flyout = m_flyout;
    for (std::function<void()>* action : {&spec.saved, &spec.cancelled})
        *action = [run = *action, flyout] {
            run();
            flyout->close();
        };
    m_flyout->showFlyout(anchor, ScheduleFlyout::content(moment, spec), QSize(300, 467));
}

void FollowUpOrderDialog::openOperationFlyout() {
    ScheduleFlyout::Spec spec =
        flyoutSpec(QStringLiteral("operation"), QStringLiteral("운행날짜선택"),
                   QStringLiteral("출발시간선택"), {}, QStringLiteral("취소"));
    spec.dayPicked = [this](const QDate& day) {
        m_editor.additionalDate.set(day.toString(kDay));
        m_operation.set(QDateTime(day, QTime(0, 0)));
    };
    spec.saved = [this] {
        const QDate day = QDate::fromString(m_editor.additionalDate(), kDay);
        m_editor.setFollowUpOperation(day.isValid() ? day : m_operation().date(),
                                      m_operation().time());
        // The reservation flyout opens on the moment the rule chose.
        const QDateTime chosen = QDateTime::fromString(m_editor.additionalScheduledDate(),
                                                       QStringLiteral("yyyy-MM-dd HH:mm"));
        if (chosen.isValid())
            m_reservation.set(chosen);
    };
    spec.cancelled = [this] { m_editor.cancelFollowUpOperation(); };
    showFlyout(m_operationButton, m_operation, std::move(spec));
}

void FollowUpOrderDialog::openReservationFlyout() {
    ScheduleFlyout::Spec spec =
        flyoutSpec(QStringLiteral("reservation"), QStringLiteral("예약날짜선택"),
                   QStringLiteral("예약시간선택"), QDate(1970, 1, 1), QStringLiteral("예약취소"));
    spec.dayPicked = [this](const QDate& day) { m_reservation.set(QDateTime(day, QTime(0, 0))); };
    spec.saved = [this] { m_editor.setFollowUpReservation(m_reservation()); };
    spec.cancelled = [this] { m_editor.setFollowUpReservation(QDateTime()); };
    showFlyout(m_reservationButton, m_reservation, std::move(spec));
}

QCoro::Task<> FollowUpOrderDialog::registerFollowUp() {
    QPointer<FollowUpOrderDialog> self(this);
    // The page says what came of it when the dialog was left meanwhile.
    const QPointer<QWidget> page(parentWidget());
    // The desk may let the editor go while the follow-up or the reload is out.
    const QPointer<UpdateInfoController> editor(&m_editor);
    const std::function<QCoro::Task<void>()> reload = m_reload;
    QCoro::Task<ActionOutcome> adding = editor->addInfo();
    const ActionOutcome outcome = co_await std::move(adding);
    if (outcome.isIgnored())
        co_return;
    if (outcome.isFailed() && !outcome.unknown) {
        // The dialog stays with its choices; the editor keeps the order as it was. Left
        // meanwhile, the page says it.
        const bool shown = self && self->isVisible();
        showOutcome(shown ? static_cast<QWidget*>(self.data()) : page.data(), outcome);
        co_return;
    }
    if (outcome.unknown) {
        // Told on the page until the user has read it, and the list shows what the server
        // holds; the choices stay, so that the same follow-up pressed again is known.
        if (self && self->isVisible()) {
            self->m_flyout->close();
            self->closeByButton();
        }
        if (editor)
            showWriteOutcome(page, editor->followingUp, outcome);
        if (reload) {
            QCoro::Task<void> reloading = reload();
            co_await std::move(reloading);
        }
        co_return;
    }
    if (reload) {
        QCoro::Task<void> reloading = reload();
        co_await std::move(reloading);
    }
    if (editor)
        editor->cancelAdditional();
    if (self && self->isVisible()) {
        self->m_flyout->close();
        self->closeByButton();
    }
}

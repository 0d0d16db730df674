#include "customers/view/CustomerOrderHost.h"

#include "customers/controller/CustomerOrderRules.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/view/CustomerOrderForm.h"
#include "orders/controller/AddInfoController.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/OrderSubmission.h"
#include "platform/Registry.h"
#include "view/Dialogs.h"
#include "view/ModalDialog.h"
#include "view/WriteRun.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcorotask.h>

namespace {
// Wide enough for the form's two cells a row to take a long address or name whole; on a wider
// page the form stands in the middle rather than leaving the whole rest empty beside it.
constexpr int kHostWidth = 1000;

QFrame* horizontalRule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return line;
}

void showPastDate(QWidget* context) {
    Dialogs::showInfoBar(context, QStringLiteral("예약날짜 확인"),
                         QStringLiteral("지난 날짜로는 접수할 수 없습니다. 예약날짜를 오늘 "
                                        "이후로 다시 선택해 주세요."),
                         InfoBarSeverity::Warning);
}
} // namespace

CustomerOrderHost::CustomerOrderHost(CustomerOrderHostSetup setup, QWidget* parent)
    : QWidget(parent), m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("customerOrderHost"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // On a wide page the foot row stays under the form instead of at the far edge.
    auto* content = new QWidget;
    content->setMaximumWidth(kHostWidth);
    outer->addStretch(0);
    outer->addWidget(content, 1);
    outer->addStretch(0);
    auto* column = new QVBoxLayout(content);
    OrderFormCells::addHostHeading(column, QStringLiteral("운행접수"), 24);
    m_orderForm = new CustomerOrderForm(*m_setup.form, *m_setup.search);
    connect(m_orderForm, &CustomerOrderForm::reserveDatePassed, this,
            [this] { showPastDate(this); });
    column->addWidget(m_orderForm, 1);
    column->addWidget(horizontalRule());
    column->addWidget(_buildSectionButton());

    connect(&m_setup.form->noPriceInfo, &RxBase::changed, this,
            &CustomerOrderHost::warnWhenNoPrice);
    watchOrderList();
    // An order told as unknown that a later read of the list settled is told here.
    tellSettledWrites(this, m_setup.form->ordering);
}

void CustomerOrderHost::watchOrderList() {
    auto* list = Registry::instance().peek<GetInfoForCustomerController>();
    if (!list || list == m_watchedList)
        return;
    // The list may be registered after this host.
    m_watchedList = list;
    AddInfoController* form = m_setup.form;
    form->readOrders(list->allOrders());
    connect(&list->allOrders, &RxBase::changed, this,
            [form, list = QPointer<GetInfoForCustomerController>(list)] {
                if (list)
                    form->readOrders(list->allOrders());
            });
}

QWidget* CustomerOrderHost::_buildSectionButton() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* reset = new QPushButton(QStringLiteral("리셋"));
    reset->setObjectName(QStringLiteral("resetButton"));
    reset->setFixedSize(120, 45);
    auto* submit = new QPushButton(QStringLiteral("접수"));
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(240, 45);
    submit->setStyleSheet(QStringLiteral("background:#2f6fde;color:white;font-weight:bold;"));
    layout->addWidget(reset);
    layout->addWidget(submit);
    connect(reset, &QPushButton::clicked, this, &CustomerOrderHost::reset);
    connect(submit, &QPushButton::clicked, this, &CustomerOrderHost::submit);
    return row;
}

void CustomerOrderHost::reset() {
    m_setup.form->reSetForCustomer();
    if (m_setup.prepare)
        m_setup.prepare();
    // What the reset and the prefill put in place is nothing typed.
    m_setup.form->markUntyped();
}

void CustomerOrderHost::warnWhenNoPrice() {
    AddInfoController* form = m_setup.form;
    if (!form->noPriceInfo())
        return;
    // After the change that raised the flag has run its course.
    QTimer::singleShot(0, this, [this, form] {
        if (!form->noPriceInfo())
            return;
        Dialogs::showInfoBar(this, QStringLiteral("요금 정보 없음"),
                             QStringLiteral("요금 정보가 없습니다. 접수해 주시면 사무실에서 요금 "
                                            "확인 하겠습니다."),
                             InfoBarSeverity::Warning);
        form->noPriceInfo.set(false);
    });
}

void CustomerOrderHost::submit() {
    OrderSubmission submission;
    submission.host = this;
    submission.form = m_setup.form;
    submission.myId = m_setup.myId;
    submission.actionName = QStringLiteral("confirmSubmit");
    submission.formReady = [this] {
        AddInfoController* form = m_setup.form;
        // What the customer must enter is marked on the form itself.
        if (!CustomerOrderRules::hasRequiredValues(*form))
            return false;
        if (CustomerOrderRules::reserveDateHasPassed(*form)) {
            showPastDate(this);
            return false;
        }
        return true;
    };
    submission.beforeSend = [this] { watchOrderList(); };
    submission.answered = [this](const ActionOutcome& outcome) {
        if (outcome.isDone()) {
            confirmed();
            return;
        }
        // An unknown outcome stays said until read, until the list shows the order or until
        // the same order is registered.
        showWriteOutcome(this, m_setup.form->ordering, outcome);
        if (outcome.unknown)
            showWhatTheServerHolds();
    };
    m_confirmation = askToSubmit(submission, m_confirmation);
}

void CustomerOrderHost::confirmed() {
    if (!isVisible())
        return;
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    ModalDialog* dialog = ModalDialog::withTitle(this, QStringLiteral("운행이 접수되었습니다."),
                                                 content, buttons, 420);
    dialog->setObjectName(QStringLiteral("submissionDone"));
    auto* question = new QLabel(QStringLiteral("입력된 정보를 삭제하시겠습니까?"), dialog);
    question->setAlignment(Qt::AlignCenter);
    content->addWidget(question);
    QPushButton* keep = ModalDialog::addButton(buttons, QStringLiteral("아니요"), dialog);
    QPushButton* clear = ModalDialog::addButton(buttons, QStringLiteral("네"), dialog, true);
    clear->setObjectName(QStringLiteral("clearAfterSubmit"));
    keep->setObjectName(QStringLiteral("keepAfterSubmit"));
    connect(keep, &QPushButton::clicked, dialog, [dialog] { dialog->closeByButton(); });
    connect(clear, &QPushButton::clicked, this, [this, dialog] {
        reset();
        dialog->closeByButton();
    });
    m_success = dialog;
    dialog->open();
}

void CustomerOrderHost::showWhatTheServerHolds() {
    // The order may be there now: the list asks again, so that the user can see it before
    // registering it a second time, and one that shows it takes the warning back. Its editor
    // keeps what it holds.
    auto* list = Registry::instance().peek<GetInfoForCustomerController>();
    if (!list)
        return;
    // The list is watched: one that shows the order settles it.
    watchOrderList();
    whenDone(this, list->fetchDataWithSelectedRow(), [](bool) {});
}

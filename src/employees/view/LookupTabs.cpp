/*
 * Turns a row picked in one of three lookup lists into entries of the order form. In the call
 * list, moving the highlight fetches the recent orders of that caller and activating the row fills
 * the form; the member and driver lists react to activation alone. Where a person may be driver or
 * requester, a small dialog asks first and the copy is made in its button handlers. Each pick
 * reads the record from the controller at that moment, and the copying itself is left to the
 * shared form rules.
 */
#include "employees/view/LookupTabs.h"

#include "employees/controller/CallLogController.h"
#include "employees/controller/CompanyInfoController.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/OrderFormRules.h"
#include "view/Ask.h"
#include "view/GridColumnFit.h"
#include "view/GridView.h"
#include "view/PopupShadow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Builds the dialog but does not open it: the caller connects the two buttons it gets back, then
// opens it. Both out pointers are written without a check, so neither may be null. The second
// button is the default one, which Enter presses when the dialog opens.
QDialog* choiceDialog(QWidget* parent, const QString& title, const QString& first,
                      const QString& second, QPushButton** firstOut, QPushButton** secondOut) {
    auto* dialog = new QDialog(parent);
    // Closing deletes the dialog and its buttons with it, so the returned pointers must not be
    // used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    dialog->setMinimumWidth(300);
    dialog->setMaximumWidth(368);
    PopupShadow::attach(dialog, true);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(20);
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("dialogTitle"));
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    label->setFont(f);
    column->addWidget(label);
    auto* row = new QHBoxLayout;
    *firstOut = new QPushButton(first);
    *secondOut = new QPushButton(second);
    (*secondOut)->setDefault(true);
    for (QPushButton* b : {*firstOut, *secondOut})
        b->setMinimumWidth(100);
    row->addStretch(1);
    row->addWidget(*firstOut);
    row->addWidget(*secondOut);
    column->addLayout(row);
    return dialog;
}

namespace {

// A lookup grid beside the order form is narrow: every column but the memo at its end is fitted
// into it, so that the name and the phone number show whole without scrolling.
void fitBesideTheForm(GridView* grid) {
    // The memo is found by its position: with six columns it is index 5. A column added behind it
    // would be taken for the memo.
    new GridColumnFit(grid, int(grid->gridModel()->columns().size()) - 1,
                      {QStringLiteral("성명"), QStringLiteral("연락처"), QStringLiteral("이름"),
                       QStringLiteral("전화번호")});
}

// Asks whether a member of the office is the order's driver or its requester.
void askDriverOrRequester(QWidget* parent, const QString& title, AddInfoController& form,
                          const InfoDatum& member, const QString& requesterPhone,
                          OrderFormRules::RequesterPick pick) {
    QPushButton* driver = nullptr;
    QPushButton* requester = nullptr;
    QDialog* dialog = choiceDialog(parent, title, QStringLiteral("담당기사"),
                                   QStringLiteral("의뢰자"), &driver, &requester);
    dialog->setObjectName(QStringLiteral("choiceDialog"));
    // The member is copied into the handler, so a list reloaded while the question is open does
    // not change who is entered. The form is held by reference and has to outlive the dialog.
    QObject::connect(driver, &QPushButton::clicked, dialog, [&form, dialog, member] {
        OrderFormRules::copyDriver(form, member);
        dialog->close();
    });
    QObject::connect(
        requester, &QPushButton::clicked, dialog, [&form, dialog, member, requesterPhone, pick] {
            OrderFormRules::copyOfficeMemberAsRequester(form, member, requesterPhone, pick);
            dialog->close();
        });
    // Returns at once, before an answer is given. Closing the dialog without pressing either
    // button copies nothing.
    dialog->open();
}

} // namespace

TabPage0ForPage2::TabPage0ForPage2(AddInfoController& form, CallLogController& calls,
                                   CurrentListController& recent, QWidget* parent)
    : QStackedWidget(parent), m_form(form), m_calls(calls), m_recent(recent),
      m_grid(new GridView(new CallLogDataSource(calls, this), this)) {
    m_grid->setObjectName(QStringLiteral("callGrid"));
    m_grid->setAccessibleName(QStringLiteral("전화기록"));
    fitBesideTheForm(m_grid);
    auto* ring = new QProgressBar;
    // An empty range makes the bar show activity without a percentage.
    ring->setRange(0, 0);
    // The order of adding fixes the page numbers that showLoading uses: 0 is the grid, 1 the busy
    // bar.
    addWidget(m_grid);
    addWidget(ring);
    connect(&m_calls.isLoading, &RxBase::changed, this, &TabPage0ForPage2::showLoading);
    connect(m_grid, &GridView::rowSelectedByUser, this, &TabPage0ForPage2::select);
    connect(m_grid, &GridView::rowActivated, this, &TabPage0ForPage2::pick);
    showLoading();
}

void TabPage0ForPage2::showLoading() {
    setCurrentIndex(m_calls.isLoading() ? 1 : 0);
}

// Only looks the call up and leaves the form alone. The recent orders are asked for by the user
// id, the calling number and a type worked out from the caller's record.
void TabPage0ForPage2::select(int row) {
    const std::optional<CombinedInfo> call = m_calls.getInfoForSelectedRow(row);
    if (!call)
        return;
    m_calls.selectedCombinedInfo.set(call);
    m_recent.getCurrentList(call->infoDatum.user_id, call->callData.SRC,
                            CallLogController::recentOrdersType(call->infoDatum));
}

void TabPage0ForPage2::pick(int row) {
    const std::optional<CombinedInfo> call = m_calls.getInfoForSelectedRow(row);
    if (!call)
        return;
    // When the role is open, nothing is copied until the question is answered, so the method ends
    // here. The number handed over is the one that called, not the one in the member's record.
    if (OrderFormRules::callAsksForRole(*call)) {
        askDriverOrRequester(this, QStringLiteral("입력유형선택"), m_form, call->infoDatum,
                             call->callData.SRC, OrderFormRules::RequesterPick::Call);
        return;
    }
    OrderFormRules::copyCaller(m_form, *call);
    m_form.checkHasInfo(call->infoDatum.CompanyID);
}

TabPage1ForPage2::TabPage1ForPage2(AddInfoController& form, CompanyInfoController& directory,
                                   QWidget* parent)
    : QStackedWidget(parent), m_form(form), m_directory(directory), m_empty(new QLabel),
      m_grid(new GridView(new MemberDataSource(directory, this), this)) {
    m_empty->setObjectName(QStringLiteral("memberNotice"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    QFont f = m_empty->font();
    f.setBold(true);
    m_empty->setFont(f);
    m_grid->setObjectName(QStringLiteral("memberGrid"));
    m_grid->setAccessibleName(QStringLiteral("회원정보"));
    fitBesideTheForm(m_grid);
    // A row is used by activating it; no highlight remains to suggest a lasting choice.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(40);
    addWidget(m_empty);
    addWidget(m_grid);
    connect(&m_directory.shownCustomers, &RxBase::changed, this, &TabPage1ForPage2::showNotice);
    // A load that fails while the list is empty may leave the list as it was, so the error text
    // has to be watched as well for the notice to change.
    connect(&m_directory.errorText, &RxBase::changed, this, &TabPage1ForPage2::showNotice);
    connect(m_grid, &GridView::rowActivated, this, [this](int row) {
        // The row is checked against the list as it is now, which may be shorter than when the row
        // was drawn: with three members, 0 to 2 pass. The record is then copied out before the
        // form is changed.
        const QList<InfoDatum> shown = m_directory.shownCustomers.value();
        if (row < 0 || row >= shown.size())
            return;
        const InfoDatum member = shown.at(row);
        OrderFormRules::copyRequester(m_form, member, member.user_phone_number,
                                      OrderFormRules::RequesterPick::Member);
        m_form.checkHasInfo(member.CompanyID);
    });
    showNotice();
}

// Reads the directory only while it is unclear whether a member's registration went through, and
// not on top of a load already running. In the other cases it returns without calling `then`, so
// callers cannot count on being called back.
void TabPage1ForPage2::readMembersWhileUnknown(std::function<void()> then) {
    if (!m_form.addingMember.isUnclear() || m_directory.isLoading())
        return;
    // What it reads reaches the registration's path through the directory (the host's
    // readMembers), which settles and tells it.
    CompanyInfoController* directory = &m_directory;
    // The continuation holds `then` and not the tab, and is tied to the directory.
    whenDone(directory, directory->fetchCompanyData(), [then = std::move(then)] {
        if (then)
            then();
    });
}

void TabPage1ForPage2::showEvent(QShowEvent* event) {
    QStackedWidget::showEvent(event);
    // A window restored is no look at the tab.
    if (!event->spontaneous())
        readMembersWhileUnknown();
}

void TabPage1ForPage2::showNotice() {
    // A failed load also leaves the list empty; that is not the same as nobody matching.
    m_empty->setText(m_directory.errorText().isEmpty()
                         ? QStringLiteral("데이터가 없습니다")
                         : QStringLiteral("회원 정보를 불러오지 못했습니다."));
    // The members decide the page, not the error: with five still listed after a failed load the
    // grid stays, with none the notice shows.
    setCurrentIndex(m_directory.shownCustomers.isEmpty() ? 0 : 1);
}

TabPage2ForPage2::TabPage2ForPage2(AddInfoController& form, CompanyInfoController& directory,
                                   QWidget* parent)
    : QWidget(parent), m_form(form), m_directory(directory),
      m_grid(new GridView(new DriverDataSource(directory, this), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setObjectName(QStringLiteral("driverGrid"));
    m_grid->setAccessibleName(QStringLiteral("기사정보"));
    fitBesideTheForm(m_grid);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_grid, &GridView::rowActivated, this, [this](int row) {
        const QList<InfoDatum> shown = m_directory.shownStaff.value();
        if (row < 0 || row >= shown.size())
            return;
        const InfoDatum member = shown.at(row);
        // Staff can be either role, so this list always asks. Unlike a call, there is no calling
        // number, and the member's own number serves for the requester.
        askDriverOrRequester(this, QStringLiteral("선택유형"), m_form, member,
                             member.user_phone_number, OrderFormRules::RequesterPick::Driver);
    });
}

/*
 * Puts a navigation pane beside a stack of pages and drives both from one NavigationController.
 * Clicks, the menu button and the hot key only change the controller; its change signals come back
 * to refresh(), showSelected() or the pane's display mode, which set the widgets. The signed-in
 * user, if there is one, is passed on before the pages are added, and the pages are added before
 * the first refresh() asks for one.
 */
#include "employees/view/EmployeeDashboard.h"

#include "controller/LoginController.h"
#include "employees/controller/NavigationController.h"
#include "employees/controller/SocketController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/AdministratorHiddenMenuPage1.h"
#include "employees/view/AdministratorHiddenMenuPage2.h"
#include "employees/view/AdministratorHiddenMenuPage3.h"
#include "employees/view/AdministratorHiddenMenuPage4.h"
#include "employees/view/AdministratorHiddenMenuPage5.h"
#include "employees/view/AdministratorHiddenMenuPage6.h"
#include "employees/view/AdministratorHiddenMenuPage7.h"
#include "employees/view/AdministratorHiddenMenuPage8.h"
#include "employees/view/EmployeesPage1.h"
#include "employees/view/EmployeesPage2.h"
#include "employees/view/EmployeesPage3.h"
#include "platform/Registry.h"
#include "view/DashBoardPage.h"
#include "view/NavigationPane.h"
#include "view/PageStack.h"

#include <QHBoxLayout>
#include <QShortcut>

// The registry takes over the new controller, and m_controller only borrows it. The pane and the
// stack are children of this widget.
EmployeeDashboard::EmployeeDashboard(QWidget* parent)
    : QWidget(parent), m_controller(Registry::instance().put<NavigationController>(
                           std::make_unique<NavigationController>())),
      m_pane(new NavigationPane(true, QColor(0x00, 0x78, 0xD4), true, this)),
      m_body(new PageStack(this)) {
    setObjectName(QStringLiteral("EmployeeDashboard"));
    // With no LoginController, or nobody signed in, the shell is still built, only without a
    // SocketController and without a user for the editor.
    if (const LoginController* login = findController<LoginController>(); login && login->user()) {
        const User& user = *login->user();
        Registry::instance().put<SocketController>(
            std::make_unique<SocketController>(QString::number(user.user_id), user.CompanyLevel));
        // Skipped when no UpdateInfoController is registered at this moment.
        if (auto* edit = findController<UpdateInfoController>())
            edit->setSignedInUser(user.user_id, user.CompanyLevel);
    }
    // Has to come before refresh() below, which shows the page at the selected index.
    _buildPages();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pane);
    layout->addWidget(m_body, 1);

    // The lambdas capture c by reference, which binds them to the controller itself and not to
    // this local name, so they stay valid after the constructor returns.
    NavigationController& c = *m_controller;
    connect(m_pane, &NavigationPane::itemSelected, this, [&c](int index) { c.changeIndex(index); });
    connect(m_pane, &NavigationPane::menuPressed, this, [&c] { c.togglePaneDisplayMode(); });
    connect(&c.selectedIndex, &RxBase::changed, this, &EmployeeDashboard::showSelected);
    connect(&c.hiddenItemsVisible, &RxBase::changed, this, &EmployeeDashboard::refresh);
    connect(&c.paneDisplayMode, &RxBase::changed, this,
            [this, &c] { m_pane->setDisplayMode(c.paneDisplayMode()); });
    // The connections report changes only, so the state the controller starts with is put on the
    // widgets once by hand.
    refresh();

    const LoginController* login = findController<LoginController>();
    if (login && NavigationController::grantsHotKey(login->user()))
        _registerHotKey();
}

// Adds the pages under one run of indexes, the staff items first: with four of them, the first
// administrator item has index 4. The numbers in the class names do not follow the menu:
// AdministratorHiddenMenuPage6 stands fifth and AdministratorHiddenMenuPage1 seventh.
void EmployeeDashboard::_buildPages() {
    // A page is built when first shown, so each registers (or puts) the controllers it needs
    // itself.
    const QList<PageStack::Entry> pages = {
        {QStringLiteral("공지사항"), PageStack::of<DashBoardPage>()},
        {QStringLiteral("운행정보"), PageStack::of<EmployeesPage1>()},
        {QStringLiteral("운행접수"), PageStack::of<EmployeesPage2>()},
        {QStringLiteral("업체등록"), PageStack::of<EmployeesPage3>()},
        {QStringLiteral("지역별 고객 요금 수정"), PageStack::of<AdministratorHiddenMenuPage6>()},
        {QStringLiteral("지역별 기사 요금 수정"), PageStack::of<AdministratorHiddenMenuPage7>()},
        {QStringLiteral("KM요금 변경"), PageStack::of<AdministratorHiddenMenuPage1>()},
        {QStringLiteral("내역삭제"), PageStack::of<AdministratorHiddenMenuPage5>()},
        {QStringLiteral("전체운행 현황"), PageStack::of<AdministratorHiddenMenuPage2>()},
        {QStringLiteral("청구하기"), PageStack::of<AdministratorHiddenMenuPage3>()},
        {QStringLiteral("청구현황확인"), PageStack::of<AdministratorHiddenMenuPage4>()},
        {QStringLiteral("레벨별딜레이시간"), PageStack::of<AdministratorHiddenMenuPage8>()},
    };
    // The administrator's pages follow the others, shown or not.
    m_body->addPages(m_controller->items + m_controller->hiddenItems, pages);
}

void EmployeeDashboard::_registerHotKey() {
    // A second call replaces the shortcut. Two enabled shortcuts on the same keys would be
    // ambiguous to Qt, and neither would emit activated. On the first call the pointer is null and
    // the delete does nothing.
    delete m_hotKey;
    // Window-wide, and once per press: holding the keys does not toggle again.
    m_hotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_H), this);
    m_hotKey->setContext(Qt::WindowShortcut);
    m_hotKey->setAutoRepeat(false);
    NavigationController* c = m_controller;
    connect(m_hotKey, &QShortcut::activated, this, [c] { c->toggleHiddenItemVisibility(); });
}

// The items are set first, so that the selection at the end is made among the new ones.
void EmployeeDashboard::refresh() {
    const NavigationController& c = *m_controller;
    m_pane->setItems(c.shownItems());
    m_pane->setDisplayMode(c.paneDisplayMode());
    showSelected();
}

// One index serves both widgets, because the stack holds its pages in the order of the items,
// hidden ones included.
void EmployeeDashboard::showSelected() {
    const NavigationController& c = *m_controller;
    m_pane->setSelectedIndex(c.selectedIndex());
    m_body->showPage(c.selectedIndex());
}

QWidget* EmployeeDashboard::currentPage() const {
    return m_body->currentPage();
}

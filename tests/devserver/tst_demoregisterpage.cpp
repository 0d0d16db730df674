/*
 * Drives the employees page through its widgets against a running demo server, with one long
 * scenario that creates a company, a branch and a user and then removes them in the opposite
 * order. Before each test, init resets the server's data, signs in an administrator and loads the
 * member directory, and only then builds the page. Each step types into or clicks a widget, then
 * polls for the info bar or a grid row, because the answers arrive through the event loop. The
 * steps build on each other: the selected row decides what the next dialog or deletion applies to.
 */
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "DemoPlaceSearch.h"
#include "Routes.h"

#include "controller/LoginController.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/view/EmployeesPage3.h"
#include "employees/view/RegisterEditor.h"
#include "platform/Registry.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <memory>

// The register page against the demo server, as the office administrator uses it: a company,
// its branch and a user come and go, and what the server refuses is said plainly.
class TestDemoRegisterPage : public DemoServerTestBase {
    Q_OBJECT

    std::unique_ptr<EmployeesPage3> page;

    // Gives an empty string while no bar is shown, so press can keep polling before the first bar
    // appears.
    QString barTitle() const {
        InfoBar* bar = lastBar(page.get());
        return bar ? bar->title() : QString();
    }
    // Presses a button of the dialog named `name` and waits for the bar titled `title`.
    void press(const QString& dialogName, const QString& buttonText, const QString& title) {
        QPointer<ModalDialog> dialog = anywhere<ModalDialog>(dialogName);
        QVERIFY2(dialog, qPrintable(dialogName));
        button(dialog, buttonText)->click();
        // The answer has to come back from the server first, so the title is polled rather than
        // compared once.
        QTRY_COMPARE(barTitle(), title);
    }
    // Clicks a button of the page's editor, answers the dialog it opens, and returns only when
    // that dialog is gone. The wait matters because the scenario opens deleteConfirmation several
    // times, and the lookup by name must not find the previous one. The dialog is expected to
    // close after a refused action too.
    void confirm(const QString& editorButton, const QString& dialogName, const QString& action,
                 const QString& title) {
        child<QPushButton>(page->editor(), editorButton)->click();
        press(dialogName, action, title);
        QTRY_VERIFY(!anywhere<ModalDialog>(dialogName));
    }
    QLineEdit* box(QWidget* root, const QString& name) { return child<QLineEdit>(root, name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init() {
        *data = DemoData();
        configureForDemo(server.baseUrl());
        // The signed-in user and the controllers go into the registry before the page is created.
        auto* login = Registry::instance().put<LoginController>(true);
        User admin;
        admin.user_id = 1;
        admin.user_level = 1;
        admin.CompanyLevel = 0;
        login->user = admin;
        auto* directory = Registry::instance().put<CompanyInfoController>();
        // The spy is attached straight after the controller is created. Nothing may run the event
        // loop in between, or the signal could pass before the spy listens.
        QSignalSpy loaded(directory, &CompanyInfoController::updated);
        QVERIFY(loaded.wait(5000));
        Registry::instance().put<SearchAddressController>();
        page = std::make_unique<EmployeesPage3>();
        page->resize(1500, 800);
        page->show();
        // The tests may start only once the seeded companies are in the grid, since they click its
        // rows at once.
        QTRY_VERIFY(holds(page->companyGrid(), QStringLiteral("한빛렌터카")));
    }
    // Undoes init in reverse: open dialogs first, then the page, and the controllers in the
    // registry last.
    void cleanup() {
        deleteDialogs();
        page.reset();
        Registry::instance().clear();
    }

    void aCompanyItsBranchAndAUserComeAndGo() {
        // The company.
        child<QPushButton>(page.get(), "companyAdd")->click();
        auto* dialog = anywhere<ModalDialog>(QStringLiteral("addNewCompanyDialog"));
        QVERIFY(dialog);
        typeInto(box(dialog, "companyNameBox"), QStringLiteral("새싹상사"));
        press(QStringLiteral("addNewCompanyDialog"), QStringLiteral("저장"),
              QStringLiteral("신규업체 등록 성공"));
        // The success bar does not promise a refreshed grid, so the row is awaited before it is
        // clicked.
        QTRY_VERIFY(holds(page->companyGrid(), QStringLiteral("새싹상사")));
        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("새싹상사")));

        // Its branch, at an address found by the search.
        child<QPushButton>(page.get(), "branchAdd")->click();
        dialog = anywhere<ModalDialog>(QStringLiteral("addNewBranchDialog"));
        QVERIFY(dialog);
        // The branch dialog takes its company from the row selected in the grid; nothing is typed
        // here.
        QCOMPARE(box(dialog, "companySuggestionBox")->text(), QStringLiteral("새싹상사"));
        typeInto(box(dialog, "branchNameBox"), QStringLiteral("본점"));
        QVERIFY(pickDemoPlace(box(dialog, "addressBox"), QStringLiteral("코엑스"),
                              QStringLiteral("코엑스")));
        // The typed keyword 코엑스 does not begin with 서울, so this passes only when the picked
        // place's address has replaced it.
        QTRY_VERIFY(box(dialog, "addressBox")->text().startsWith(QStringLiteral("서울")));
        press(QStringLiteral("addNewBranchDialog"), QStringLiteral("저장"),
              QStringLiteral("신규 지점 등록 성공"));
        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("새싹상사")));
        QTRY_VERIFY(holds(page->branchGrid(), QStringLiteral("본점")));

        // A user of that branch.
        QVERIFY(clickRow(page->branchGrid(), QStringLiteral("본점")));
        child<QPushButton>(page.get(), "userAdd")->click();
        dialog = anywhere<ModalDialog>(QStringLiteral("addNewUserDialog"));
        QVERIFY(dialog);
        QCOMPARE(box(dialog, "branchSuggestionBox")->text(), QStringLiteral("본점"));
        typeInto(box(dialog, "userNameBox"), QStringLiteral("김새싹"));
        typeInto(box(dialog, "phoneBox"), QStringLiteral("01012341234"));
        press(QStringLiteral("addNewUserDialog"), QStringLiteral("저장"),
              QStringLiteral("신규 유저 등록 성공"));
        // press does not wait for the dialog to close, as confirm does, so that is awaited here
        // before the page is used again.
        QTRY_VERIFY(!anywhere<ModalDialog>(QStringLiteral("addNewUserDialog")));

        // Found by name, the user's phone is changed.
        typeInto(box(page.get(), "userSearch"), QStringLiteral("김새싹"));
        QTRY_VERIFY(holds(page->userGrid(), QStringLiteral("김새싹")));
        QVERIFY(clickRow(page->userGrid(), QStringLiteral("김새싹")));
        // The user dialog had a phoneBox as well; searching below the editor picks the right one.
        typeInto(box(page->editor(), "phoneBox"), QStringLiteral("01056785678"));
        confirm(QStringLiteral("editButton"), QStringLiteral("editConfirmation"),
                QStringLiteral("수정"), QStringLiteral("정보수정 성공"));
        // Looks into the server's own data, so a success bar without a stored change would not be
        // enough.
        QVERIFY(data->memberByPhone(QStringLiteral("01056785678")));

        // The company still has its branch: refused, and nothing is lost.
        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("새싹상사")));
        confirm(QStringLiteral("deleteButton"), QStringLiteral("deleteConfirmation"),
                QStringLiteral("삭제"), QStringLiteral("정보삭제 실패"));
        QCOMPARE(lastBar(page.get())->text(), QStringLiteral("하부정보를 먼저 삭제해주세요."));
        // No polling here: the rows must still be there at the moment the refusal is shown.
        QVERIFY(holds(page->companyGrid(), QStringLiteral("새싹상사")));
        QVERIFY(holds(page->branchGrid(), QStringLiteral("본점")));

        // Last in, first out.
        QTRY_VERIFY(holds(page->userGrid(), QStringLiteral("김새싹")));
        // The user goes before the branch and the branch before the company, because the server
        // refuses to delete a company that still has something below it.
        QVERIFY(clickRow(page->userGrid(), QStringLiteral("김새싹")));
        confirm(QStringLiteral("deleteButton"), QStringLiteral("deleteConfirmation"),
                QStringLiteral("삭제"), QStringLiteral("정보삭제 성공"));
        QVERIFY(clickRow(page->branchGrid(), QStringLiteral("본점")));
        confirm(QStringLiteral("deleteButton"), QStringLiteral("deleteConfirmation"),
                QStringLiteral("삭제"), QStringLiteral("정보삭제 성공"));
        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("새싹상사")));
        confirm(QStringLiteral("deleteButton"), QStringLiteral("deleteConfirmation"),
                QStringLiteral("삭제"), QStringLiteral("정보삭제 성공"));
        QTRY_VERIFY(!holds(page->companyGrid(), QStringLiteral("새싹상사")));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file rather than in a header.
DD_TEST(TestDemoRegisterPage)
#include "tst_demoregisterpage.moc"

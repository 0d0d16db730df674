#include "LayoutCheck.h"
#include "RegisterFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/RegisterActions.h"
#include "employees/view/EmployeesPage3.h"
#include "employees/view/RegisterDialogs.h"
#include "employees/view/RegisterEditor.h"
#include "employees/view/RegisterFields.h"
#include "platform/Registry.h"
#include "view/GridView.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

using namespace RegisterFixtures;

namespace {
// Picks the suggestion of a suggestion box whose label is `label`, as a click in its list does.
bool pickSuggestion(QLineEdit* box, const QString& label) {
    QCompleter* completer = box ? box->completer() : nullptr;
    if (!completer)
        return false;
    QAbstractItemModel* all = completer->model();
    for (int r = 0; r < all->rowCount(); ++r) {
        const QModelIndex index = all->index(r, 0);
        if (index.data().toString() == label) {
            Q_EMIT completer->activated(index);
            // The pick lands once the box has taken the label in.
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Opens the menu of a choice box and chooses `item`.
bool choose(QWidget* choiceBox, const QString& item) {
    auto* chevron =
        choiceBox ? choiceBox->findChild<QToolButton*>(QStringLiteral("chevron")) : nullptr;
    if (!chevron)
        return false;
    chevron->click();
    auto* menu = anywhere<QMenu>(QStringLiteral("choiceMenu"));
    if (!menu)
        return false;
    const QList<QAction*> items = menu->actions();
    const auto found =
        std::find_if(items.begin(), items.end(), [&item](QAction* a) { return a->text() == item; });
    if (found != items.end())
        (*found)->trigger();
    menu->close();
    return found != items.end();
}

bool titled(QWidget* root, const QString& title) {
    InfoBar* bar = lastBar(root);
    return bar && bar->title() == title;
}
} // namespace

// The register page's dialogs and detail editor, driven as a user drives them, against the fake
// server.
class TestRegisterPage : public ServerTestBase {
    Q_OBJECT

    std::unique_ptr<EmployeesPage3> page;
    AddNewCompanyController* c = nullptr;
    CompanyInfoController* directory = nullptr;
    RegisterActions* actions = nullptr;
    RegisterFields* fields = nullptr;
    RegisterEditor* editor = nullptr;

    void chooseCompany(const QString& name) {
        actions->chooseCompany(entryNamed(c->uniqueCompanyNames, "companyName", name));
    }
    void chooseMember(const QString& name) {
        actions->searchUsers(name);
        QCOMPARE(c->shownUsers.size(), 1);
        actions->chooseMember(c->shownUsers.at(0));
    }
    QLineEdit* box(QWidget* root, const QString& name) { return child<QLineEdit>(root, name); }
    // "수정" under the chosen user's fields and "수정" in its question: the server takes the
    // edit, the page says so and the question closes.
    void saveTheEdit() {
        server.setReply(kEditUser, 200, R"({"success":true})");
        child<QPushButton>(editor, "editButton")->click();
        QPointer<QWidget> confirm = anywhere<ModalDialog>(QStringLiteral("editConfirmation"));
        QVERIFY(confirm);
        button(confirm, QStringLiteral("수정"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("정보수정 성공")));
        QTRY_VERIFY(!confirm);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // The place search is the fake server's too.
        Config::setValue(QStringLiteral("SK_TMAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("SK_APP_KEY"), QStringLiteral("test"));
        QVERIFY(registerLoaded(server, c, directory));
        Registry::instance().put<SearchAddressController>();
        page = std::make_unique<EmployeesPage3>();
        actions = &page->actions();
        fields = &page->fields();
        editor = page->editor();
        page->resize(1500, 800);
        page->show();
        server.clearRequests();
    }
    void cleanup() {
        deleteDialogs();
        page.reset();
        Registry::instance().clear();
    }

    // A row chosen in one grid fills the next grids and the editor; the company grid's header
    // drops the choice.
    void theListsFollowTheChoices() {
        QCOMPARE(cells(page->companyGrid()), (QStringList{"드라벨론", "한빛렌터카"}));
        QVERIFY(cells(page->branchGrid()).isEmpty());
        QVERIFY(cells(page->userGrid()).isEmpty());
        QVERIFY(!editor->form());

        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("한빛렌터카")));
        QCOMPARE(cells(page->branchGrid()), (QStringList{"강남지점", "분당지점"}));
        QCOMPARE(cells(page->userGrid()), (QStringList{"박고객", "최현우", "정미영"}));
        QCOMPARE(cells(page->userGrid(), 1).at(0), QStringLiteral("010-3333-3333"));
        QCOMPARE(box(editor, "companyNameBox")->text(), QStringLiteral("한빛렌터카"));

        QVERIFY(clickRow(page->branchGrid(), QStringLiteral("분당지점")));
        QCOMPARE(cells(page->userGrid()), QStringList{"정미영"});
        QCOMPARE(box(editor, "branchNameBox")->text(), QStringLiteral("분당지점"));

        QVERIFY(clickRow(page->userGrid(), QStringLiteral("정미영")));
        QCOMPARE(box(editor, "userNameBox")->text(), QStringLiteral("정미영"));

        Q_EMIT page->companyGrid()->horizontalHeader()->sectionClicked(0);
        QVERIFY(cells(page->branchGrid()).isEmpty());
        QVERIFY(cells(page->userGrid()).isEmpty());
        QVERIFY(page->companyGrid()->selectionModel()->selectedRows().isEmpty());
        // The editor keeps what it showed.
        QCOMPARE(box(editor, "userNameBox")->text(), QStringLiteral("정미영"));
    }

    // The main window's smallest size, with the navigation pane open, leaves every search box
    // and every editor box room to show what it holds.
    void fitsTheSmallestWindow() {
        page->resize(1500 - 200, 800 - 60);
        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("한빛렌터카")));
        QVERIFY(clickRow(page->userGrid(), QStringLiteral("박고객")));
        QCoreApplication::processEvents();
        QVERIFY(page->minimumSizeHint().width() <= page->width());
        for (const char* name : {"companySearch", "branchSearch", "userSearch"})
            QVERIFY2(box(page.get(), name)->width() >= 80, name);
        for (QLineEdit* b : editor->form()->findChildren<QLineEdit*>())
            if (b->isVisible())
                QVERIFY2(b->width() >= 150, qPrintable(b->objectName()));
    }

    void searchBoxes() {
        typeInto(box(page.get(), "companySearch"), QStringLiteral("드라"));
        QCOMPARE(cells(page->companyGrid()), QStringList{"드라벨론"});
        typeInto(box(page.get(), "companySearch"), QString());
        QCOMPARE(cells(page->companyGrid()).size(), 2);

        // Without a chosen company the branch search has nothing to narrow.
        typeInto(box(page.get(), "branchSearch"), QStringLiteral("강남"));
        QVERIFY(cells(page->branchGrid()).isEmpty());

        // A member found by phone, chosen with no company chosen, narrows the other lists.
        typeInto(box(page.get(), "userSearch"), QStringLiteral("5555"));
        QCOMPARE(cells(page->userGrid()), QStringList{"정미영"});
        QVERIFY(clickRow(page->userGrid(), QStringLiteral("정미영")));
        QCOMPARE(cells(page->companyGrid()), QStringList{"한빛렌터카"});
        QCOMPARE(cells(page->branchGrid()), QStringList{"분당지점"});
    }

    // Each add button opens its dialog with the editor emptied.
    void addButtonsOpenTheirDialogs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("company") << "companyAdd"
                                 << "addNewCompanyDialog";
        QTest::newRow("branch") << "branchAdd"
                                << "addNewBranchDialog";
        QTest::newRow("user") << "userAdd"
                              << "addNewUserDialog";
    }
    void addButtonsOpenTheirDialogs() {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QVERIFY(clickRow(page->companyGrid(), QStringLiteral("한빛렌터카")));
        QVERIFY(editor->form());
        child<QPushButton>(page.get(), button)->click();
        QPointer<ModalDialog> opened = anywhere<ModalDialog>(dialog);
        QVERIFY(opened);
        QVERIFY(!editor->form());
        ::button(opened, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!opened);
    }

    void aCompanyIsAddedAsTyped() {
        server.setReply(kAddCompany, 200, R"({"success":true})");
        QPointer<ModalDialog> dialog =
            RegisterDialogs::showAddNewCompanyDialog(page.get(), *fields);
        typeInto(box(dialog, "companyNameBox"), QStringLiteral("새싹상사"));
        QVERIFY(!child<QWidget>(dialog, "additionalInfoLabels")->isVisible());
        child<QCheckBox>(dialog, "additionalInfoToggle")->click();
        QVERIFY(child<QWidget>(dialog, "additionalInfoLabels")->isVisible());
        typeInto(box(dialog, "additionalInfo2Box"), QStringLiteral("사번"));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("신규업체 등록 성공")));
        QTRY_VERIFY(!dialog);
        const RecordedRequest sent = server.requestsTo(kAddCompany).at(0);
        QCOMPARE(sent.formValue("CompanyName"), QStringLiteral("새싹상사"));
        QCOMPARE(sent.formValue("CompanyLevel"), QStringLiteral("1"));
        QCOMPARE(sent.formValue("saveOrNot"), QStringLiteral("1"));
        QCOMPARE(sent.formValue("additionalInfoName2"), QStringLiteral("사번"));
        QCOMPARE(sent.formValue("additionalInfoName1"), QString());
    }

    // The office's user: licence and phone are grouped while typed and sent as digits.
    void anOfficeUserIsAddedAsTyped() {
        chooseCompany(QStringLiteral("드라벨론"));
        server.setReply(kAddUser, 200, R"({"success":true,"userId":42})");
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewUserDialog(page.get(), *fields);
        QCOMPARE(box(dialog, "companySuggestionBox")->text(), QStringLiteral("드라벨론"));
        QVERIFY(pickSuggestion(box(dialog, "branchSuggestionBox"), QStringLiteral("외부기사")));
        typeInto(box(dialog, "positionBox"), QStringLiteral("기사"));
        typeInto(box(dialog, "userNameBox"), QStringLiteral("김기사"));
        typeInto(box(dialog, "phoneBox"), QStringLiteral("01098765432"));
        QCOMPARE(box(dialog, "phoneBox")->text(), QStringLiteral("010-9876-5432"));
        QVERIFY(choose(child<QWidget>(dialog, "levelBox"), QStringLiteral("3")));
        typeInto(box(dialog, "licenseBox"), QStringLiteral("123456789012"));
        QCOMPARE(box(dialog, "licenseBox")->text(), QStringLiteral("12-34-567890-12"));
        typeInto(box(dialog, "idNumberBox"), QStringLiteral("900101-1234567"));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("신규 유저 등록 성공")));
        QTRY_VERIFY(!dialog);
        const QJsonObject sent = server.requestsTo(kAddUser).at(0).json().object();
        QCOMPARE(sent.value("company_id").toString(), QStringLiteral("1"));
        QCOMPARE(sent.value("branch_id").toString(), QStringLiteral("2"));
        QCOMPARE(sent.value("user_position").toString(), QStringLiteral("기사"));
        QCOMPARE(sent.value("user_name").toString(), QStringLiteral("김기사"));
        QCOMPARE(sent.value("user_phone_number").toString(), QStringLiteral("01098765432"));
        QCOMPARE(sent.value("user_level").toString(), QStringLiteral("3"));
        QCOMPARE(sent.value("user_drive_license").toString(), QStringLiteral("123456789012"));
        QCOMPARE(sent.value("user_id_number").toString(), QStringLiteral("900101-1234567"));
    }

    // A check that keeps an add dialog open is said on the dialog, where the user goes on, not
    // at the foot of the dimmed page below it: the bar is the dialog's, shows whole at once (no
    // empty band while it would fade in) and covers none of its controls. A save that closes the
    // dialog is said on the page.
    void aCheckIsSaidOnItsDialog() {
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewUserDialog(page.get(), *fields);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("업체를 선택해 주세요.")));
        InfoBar* bar = lastBar(page.get());
        QCOMPARE(bar->window(), dialog.data());
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
        QVERIFY(!effect || effect->opacity() == 1.0);
        QTest::qWait(50);
        // A title alone: no empty line under it.
        QLabel* title = nullptr;
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (label->text() == bar->title())
                title = label;
        QVERIFY(title);
        QVERIFY2(
            bar->height() <= title->height() + 24,
            qPrintable(
                QStringLiteral("%1 px for a title of %2").arg(bar->height()).arg(title->height())));
        const QStringList covering = LayoutCheck::coveringBars(dialog);
        QVERIFY2(covering.isEmpty(), qPrintable(covering.join(u'\n')));
        LayoutCheck::screenshot(dialog, QStringLiteral("register-add-user-check"));

        QVERIFY(pickSuggestion(box(dialog, "companySuggestionBox"), QStringLiteral("드라벨론")));
        QVERIFY(pickSuggestion(box(dialog, "branchSuggestionBox"), QStringLiteral("외부기사")));
        typeInto(box(dialog, "userNameBox"), QStringLiteral("김기사"));
        typeInto(box(dialog, "phoneBox"), QStringLiteral("01098765432"));
        server.setReply(kAddUser, 200, R"({"success":true,"userId":42})");
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(titled(page.get(), QStringLiteral("신규 유저 등록 성공")));
        QCOMPARE(lastBar(page.get())->window(), page.get());
    }

    // The form of a new user never shows the person chosen before, their licence and resident
    // number included.
    void newUserAfterAMemberShowsEmptyBoxes() {
        chooseCompany(QStringLiteral("드라벨론"));
        chooseMember(QStringLiteral("박고객"));
        QCOMPARE(box(editor, "licenseBox")->text(), QStringLiteral("12-34-567890-12"));
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewUserDialog(page.get(), *fields);
        // The editor shows nothing while a record is added.
        QVERIFY(!editor->form());
        const QStringList userBoxes = {"positionBox", "userNameBox", "phoneBox",    "addressBox",
                                       "memoBox",     "licenseBox",  "idNumberBox", "regidateBox"};
        for (const QString& name : userBoxes) {
            QLineEdit* b = box(dialog, name);
            QVERIFY2(b, qPrintable(name));
            QVERIFY2(b->text().isEmpty(), qPrintable(name + ": " + b->text()));
        }
        QCOMPARE(box(dialog, "levelBox")->text(), QString());
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!dialog);
    }

    void aUsersPhoneIsEdited() {
        chooseMember(QStringLiteral("박고객"));
        QCOMPARE(box(editor, "phoneBox")->text(), QStringLiteral("010-3333-3333"));
        typeInto(box(editor, "phoneBox"), QStringLiteral("01033334444"));
        QCOMPARE(box(editor, "phoneBox")->text(), QStringLiteral("010-3333-4444"));
        saveTheEdit();
        const RecordedRequest sent = server.requestsTo(kEditUser).at(0);
        QCOMPARE(sent.formValue("user_id"), QStringLiteral("3"));
        QCOMPARE(sent.formValue("user_phone_number"), QStringLiteral("01033334444"));
        QCOMPARE(sent.formValue("user_name"), QStringLiteral("박고객"));
        QCOMPARE(sent.formValue("upperAddrName"), QStringLiteral("인천"));
    }

    // The editor's phone and licence boxes, with bad input typed and pasted: each shows what it
    // keeps, says when it left something out or refused it, and the edit sends what it shows.
    void phoneAndLicenceSendWhatTheyShow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        const QString emoji = QStringLiteral("\U0001F600");
        for (const char* how : {"typed", "pasted"}) {
            const QString h = QString::fromLatin1(how);
            QTest::addRow("phone %s with blanks", how)
                << "phoneBox"
                << "user_phone_number" << h << "010 6666 7777"
                << "010-6666-7777" << false;
            QTest::addRow("phone %s with letters", how) << "phoneBox"
                                                        << "user_phone_number" << h << "01066ab7777"
                                                        << "010-667-777" << true;
            QTest::addRow("licence %s with an emoji and tags", how)
                << "licenseBox"
                << "user_drive_license" << h << "abc" + emoji + "<b>1</b>"
                << "ab-c" + emoji + "-<b>1</-b>" << false;
        }
        QTest::newRow("phone pasted, too many digits") << "phoneBox"
                                                       << "user_phone_number"
                                                       << "pasted"
                                                       << "010666677778888"
                                                       << "010-3333-3333" << true;
        QTest::newRow("licence pasted, too many") << "licenseBox"
                                                  << "user_drive_license"
                                                  << "pasted"
                                                  << "1234567890123"
                                                  << "12-34-567890-12" << true;
    }
    void phoneAndLicenceSendWhatTheyShow() {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        chooseCompany(QStringLiteral("드라벨론")); // an office company: its users have licences
        chooseMember(QStringLiteral("박고객"));
        QLineEdit* edited = box(editor, name);
        QVERIFY(edited);
        edited->setFocus();
        edited->selectAll();
        if (how == u"typed")
            edited->clear();
        typeOrPaste(edited, how, input);
        QCOMPARE(edited->text(), shown);
        QCOMPARE(lastBar(page.get()) != nullptr, told);
        saveTheEdit();
        QCOMPARE(server.requestsTo(kEditUser).at(0).formValue(field), removeHyphens(shown));
    }

    // The server keeps a company that still has branches; the page says so and loses nothing.
    void aCompanyWithBranchesIsNotDeleted() {
        chooseCompany(QStringLiteral("한빛렌터카"));
        server.setReply(kDelete, FakeReply::text("false"));
        child<QPushButton>(editor, "deleteButton")->click();
        QPointer<QWidget> confirm = anywhere<ModalDialog>(QStringLiteral("deleteConfirmation"));
        QVERIFY(confirm);
        button(confirm, QStringLiteral("삭제"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("정보삭제 실패")));
        QCOMPARE(lastBar(page.get())->text(), QStringLiteral("하부정보를 먼저 삭제해주세요."));
        QCOMPARE(lastBar(page.get())->severity(), InfoBarSeverity::Error);
        QTRY_VERIFY(!confirm);
        QCOMPARE(server.requestsTo(kDelete).at(0).formValue("type"), QStringLiteral("company"));
        QCOMPARE(c->uniqueCompanyNames.size(), 2);
        QCOMPARE(column(c->uniqueBranchNames, "branchName"), (QStringList{"강남지점", "분당지점"}));
        QCOMPARE(box(editor, "companyNameBox")->text(), QStringLiteral("한빛렌터카"));
    }

    // A deleted company leaves "세부사항" empty: no form and no buttons to press on it.
    void aDeletedCompanyLeavesTheEditorEmpty() {
        chooseCompany(QStringLiteral("한빛렌터카"));
        QVERIFY(editor->form());
        server.setReply(kDelete, FakeReply::text("true"));
        child<QPushButton>(editor, "deleteButton")->click();
        QPointer<QWidget> confirm = anywhere<ModalDialog>(QStringLiteral("deleteConfirmation"));
        QVERIFY(confirm);
        button(confirm, QStringLiteral("삭제"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("정보삭제 성공")));
        QTRY_VERIFY(!editor->form());
        QVERIFY(!editor->findChild<QPushButton*>(QStringLiteral("editButton")));
    }

    // A second "저장" while the first runs sends nothing; "취소" closes meanwhile, and what the
    // save came to is told over the page.
    void oneSavePerPress() {
        server.setReply(kAddCompany, 200, R"({"success":true})");
        server.holdNext(kAddCompany);
        QPointer<ModalDialog> dialog =
            RegisterDialogs::showAddNewCompanyDialog(page.get(), *fields);
        typeInto(box(dialog, "companyNameBox"), QStringLiteral("새싹상사"));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_COMPARE(server.requestsTo(kAddCompany).size(), 1);
        QVERIFY(!button(dialog, QStringLiteral("저장"))->isEnabled());
        button(dialog, QStringLiteral("저장"))->click();
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        server.releaseHeld(kAddCompany);
        QTRY_VERIFY(titled(page.get(), QStringLiteral("신규업체 등록 성공")));
        QCOMPARE(server.requestsTo(kAddCompany).size(), 1);
    }

    // A save without a clear answer (a gateway's failure) reads the register again first; "저장"
    // is off meanwhile, and "취소" still leaves. Not listed there, it is said under a title that
    // says the outcome is unknown, until a later read lists it. A second "저장" asks first,
    // naming the first.
    void anUnclearSaveIsSaidOnceTheRegisterIsRead() {
        server.setReply(kAddCompany, 502, QByteArray());
        server.holdNext(kRegisterPath);
        QPointer<ModalDialog> dialog =
            RegisterDialogs::showAddNewCompanyDialog(page.get(), *fields);
        typeInto(box(dialog, "companyNameBox"), QStringLiteral("새싹상사"));
        const qsizetype readsBefore = server.requestsTo(kRegisterPath).size();
        child<QPushButton>(dialog, "addDialogAction")->click();
        QTRY_COMPARE(server.requestsTo(kRegisterPath).size(), readsBefore + 1);
        QPushButton* save = child<QPushButton>(dialog, "addDialogAction");
        QVERIFY(!save->isEnabled());
        QCOMPARE(save->text(), QStringLiteral("저장"));
        QVERIFY(button(dialog, QStringLiteral("취소"))->isEnabled());
        const QString title = QStringLiteral("신규업체 등록 확인 필요");
        QVERIFY(!barTitled(page.get(), title));
        server.releaseHeld(kRegisterPath);
        QTRY_VERIFY(save->isEnabled());
        QPointer<InfoBar> told = waitForBarTitled(page.get(), title);
        QVERIFY(told && told->isLasting());
        QCOMPARE(told->text(),
                 QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, "
                                "다시 시도하기 전에 목록에서 저장 여부를 확인해 주세요. 다시 "
                                "불러온 목록에는 아직 보이지 않습니다."));
        QVERIFY(!barTitled(page.get(), QStringLiteral("신규업체 등록실패")));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(server.requestsTo(kAddCompany).size(), 1);

        save->click();
        ModalDialog* asked = nullptr;
        QTRY_VERIFY(
            (asked = page->findChild<ModalDialog*>(QStringLiteral("confirmRepeatedCompany"))) &&
            asked->isVisible());
        const QString text = child<QLabel>(asked, "dialogText")->text();
        QVERIFY2(text.contains(QStringLiteral("새싹상사")), qPrintable(text));
        button(asked, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!asked->isVisible());
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());

        // The server carried it out: the register read again lists it, and the warning goes
        // for what the read found.
        QJsonArray rows = QJsonDocument::fromJson(RegisterFixtures::registerRows())
                              .object()
                              .value(QStringLiteral("infoData"))
                              .toArray();
        rows.append(RegisterFixtures::branchRow(20, QStringLiteral("새싹상사"), 1, 21,
                                                QStringLiteral("본점"),
                                                QStringLiteral("일반계약")));
        server.setReply(kRegisterPath, 200, RegisterFixtures::envelope(rows));
        actions->searchCompanies(QString());
        QVERIFY(waitForBarTitled(page.get(), QStringLiteral("신규업체 등록 확인")));
        QTRY_VERIFY(!told || told->isLeaving());
        QCOMPARE(server.requestsTo(kAddCompany).size(), 1);
    }

    // A save without a clear answer that the register read again shows: the page says it was
    // found, and the warning that it may or may not be there goes, rather than saying both.
    void anUnclearSaveFoundInTheRegisterIsToldOnce() {
        server.setReply(kAddCompany, 502, QByteArray());
        QPointer<ModalDialog> dialog =
            RegisterDialogs::showAddNewCompanyDialog(page.get(), *fields);
        typeInto(box(dialog, "companyNameBox"), QStringLiteral("새싹상사"));
        // The server did the write: the register read again lists the company.
        QJsonArray rows = QJsonDocument::fromJson(RegisterFixtures::registerRows())
                              .object()
                              .value(QStringLiteral("infoData"))
                              .toArray();
        rows.append(RegisterFixtures::branchRow(20, QStringLiteral("새싹상사"), 1, 21,
                                                QStringLiteral("본점"),
                                                QStringLiteral("일반계약")));
        server.setReply(kRegisterPath, 200, RegisterFixtures::envelope(rows));
        child<QPushButton>(dialog, "addDialogAction")->click();
        QTRY_VERIFY(barTitled(page.get(), QStringLiteral("신규업체 등록 확인")));
        QTRY_VERIFY(!barTitled(page.get(), QStringLiteral("신규업체 등록 확인 필요")));
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(server.requestsTo(kAddCompany).size(), 1);
    }

    // 신규회원 추가 left by 취소 while its answer was awaited, the answer lost: once a read of
    // the member directory lists the user, the page says so though the dialog is gone, whether
    // the read right after the save showed it or, that one failing, a later one did.
    void aNewUserLeftWhileItWaitsIsToldOnceTheListsShowIt_data() {
        QTest::addColumn<bool>("readAtOnce");
        QTest::addColumn<QString>("text");
        QTest::newRow("the read after the save")
            << true
            << QStringLiteral("유저 목록에서 응답을 받지 못한 신규유저를 찾았습니다: 김신입. 다시 "
                              "등록하지 않아도 됩니다.");
        QTest::newRow("a later read")
            << false
            << QStringLiteral("신규유저(김신입): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                              "다시 보내지 않아도 됩니다.");
    }
    void aNewUserLeftWhileItWaitsIsToldOnceTheListsShowIt() {
        QFETCH(bool, readAtOnce);
        QFETCH(QString, text);
        chooseCompany(QStringLiteral("한빛렌터카"));
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewUserDialog(page.get(), *fields);
        QVERIFY(pickSuggestion(box(dialog, "branchSuggestionBox"), QStringLiteral("강남지점")));
        typeInto(box(dialog, "userNameBox"), QStringLiteral("김신입"));
        typeInto(box(dialog, "phoneBox"), QStringLiteral("01077778888"));
        server.setReply(kAddUser, 502, QByteArray());
        server.holdNext(kAddUser);
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_COMPARE(server.requestsTo(kAddUser).size(), 1);
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // The server took it: the directory read again lists the user.
        QJsonArray members = QJsonDocument::fromJson(directoryRows())
                                 .object()
                                 .value(QStringLiteral("infoData"))
                                 .toArray();
        members.append(member(42, QStringLiteral("김신입"), QStringLiteral("01077778888"), false));
        server.setReply(kDirectoryPath, 200, readAtOnce ? envelope(members) : "<html>");
        server.releaseHeld(kAddUser);
        QPointer<InfoBar> unknown;
        if (!readAtOnce) {
            unknown = waitForBarTitled(page.get(), QStringLiteral("신규유저 등록 확인 필요"));
            QVERIFY(unknown);
            QTRY_VERIFY(!actions->isSaving());
            server.setReply(kDirectoryPath, 200, envelope(members));
            actions->searchUsers(QStringLiteral("김신입"));
        }
        InfoBar* bar = waitForBarTitled(page.get(), QStringLiteral("신규유저 등록 확인"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), text);
        // Known now, it is no longer said to be unknown.
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        QCOMPARE(server.requestsTo(kAddUser).size(), 1);
    }

    // A refused save says so and keeps the dialog with what was typed for another try.
    void aRefusedSaveKeepsWhatWasTyped() {
        chooseCompany(QStringLiteral("한빛렌터카"));
        server.setReply(kAddBranch, 200, R"({"success":false})");
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewBranchDialog(page.get(), *fields);
        QCOMPARE(box(dialog, "branchTypeBox")->text(), QStringLiteral("계약업체"));
        typeInto(box(dialog, "branchNameBox"), QStringLiteral("수원지점"));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("신규지점 등록실패")));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(box(dialog, "branchNameBox")->text(), QStringLiteral("수원지점"));
        QCOMPARE(c->selectedCompanyId, 10);

        // Typed but not picked from the search: refused before anything is sent.
        server.clearRequests();
        typeInto(box(dialog, "addressBox"), QStringLiteral("수원시"));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(titled(page.get(), QStringLiteral("정확한 주소를 검색 후 선택해 주세요.")));
        QVERIFY(server.requestsTo(kAddBranch).isEmpty());
    }

    void editChecksComeBeforeTheConfirmation() {
        chooseCompany(QStringLiteral("한빛렌터카"));
        typeInto(box(editor, "companyNameBox"), QString());
        child<QPushButton>(editor, "editButton")->click();
        QVERIFY(titled(page.get(), QStringLiteral("업체명은 공란일 수 없습니다.")));
        QVERIFY(!anywhere<ModalDialog>(QStringLiteral("editConfirmation")));
    }

    // The licence and resident number belong to the form of an office user only, and follow a
    // company picked in the form.
    void officeFieldsFollowTheCompanyLevel() {
        chooseCompany(QStringLiteral("한빛렌터카"));
        chooseMember(QStringLiteral("박고객"));
        QVERIFY(!editor->findChild<QLineEdit*>(QStringLiteral("licenseBox")));
        QVERIFY(pickSuggestion(box(editor, "companySuggestionBox"), QStringLiteral("드라벨론")));
        QTRY_VERIFY(editor->findChild<QLineEdit*>(QStringLiteral("licenseBox")));
        QCOMPARE(box(editor, "branchSuggestionBox")->text(), QString());
        child<QPushButton>(editor, "editButton")->click();
        QVERIFY(titled(page.get(), QStringLiteral("지점을 선택해 주세요.")));
    }

    // Enter in the address box searches; it does not save the dialog.
    void enterInTheAddressBoxSearches() {
        chooseCompany(QStringLiteral("한빛렌터카"));
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewBranchDialog(page.get(), *fields);
        typeInto(box(dialog, "branchNameBox"), QStringLiteral("수원지점"));
        typeInto(box(dialog, "addressBox"), QStringLiteral("광교"));
        QTest::keyClick(box(dialog, "addressBox"), Qt::Key_Return);
        QTRY_VERIFY(anywhere<QWidget>(QStringLiteral("addressResults")));
        QTRY_COMPARE(server.requestsTo(QStringLiteral("/tmap/pois")).size(), 1);
        QVERIFY(server.requestsTo(kAddBranch).isEmpty());
        QVERIFY(!lastBar(page.get()));
        QVERIFY(dialog && dialog->isVisible());
    }

    // A company picked in "신규 유저 추가" by the mouse or by the keys (Down, then Enter in its
    // list) is the company the user is registered under, with that company's branches offered;
    // also when the dialog opens a second time over the company of the user saved before.
    void aPickedCompanyIsTheOneSent_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("mouse, first opening") << false << false;
        QTest::newRow("keys, first opening") << true << false;
        QTest::newRow("mouse, second opening") << false << true;
        QTest::newRow("keys, second opening") << true << true;
    }
    void aPickedCompanyIsTheOneSent() {
        QFETCH(bool, byKeys);
        QFETCH(bool, reopened);
        server.setReply(kAddUser, 200, R"({"success":true,"userId":42})");
        const auto pickInList = [byKeys](QLineEdit* box, const QString& typed,
                                         const QString& label) {
            box->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(box->window()));
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            for (const QChar ch : typed)
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            QAbstractItemView* list = box->completer()->popup();
            QTRY_VERIFY(list->isVisible());
            QCOMPARE(list->model()->rowCount(), 1);
            const QModelIndex first = list->model()->index(0, 0);
            QCOMPARE(first.data().toString(), label);
            if (byKeys) {
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(first).center());
            }
            QTRY_VERIFY(!list->isVisible());
            QCoreApplication::processEvents();
            QCOMPARE(box->text(), label);
        };
        if (reopened) {
            chooseCompany(QStringLiteral("한빛렌터카"));
            QPointer<ModalDialog> first =
                RegisterDialogs::showAddNewUserDialog(page.get(), *fields);
            QVERIFY(pickSuggestion(box(first, "branchSuggestionBox"), QStringLiteral("강남지점")));
            typeInto(box(first, "userNameBox"), QStringLiteral("이고객"));
            typeInto(box(first, "phoneBox"), QStringLiteral("01012341234"));
            button(first, QStringLiteral("저장"))->click();
            QTRY_VERIFY(!first);
            QTRY_VERIFY(titled(page.get(), QStringLiteral("신규 유저 등록 성공")));
            server.clearRequests();
        }
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewUserDialog(page.get(), *fields);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        pickInList(box(dialog, "companySuggestionBox"), QStringLiteral("드라"),
                   QStringLiteral("드라벨론"));
        if (QTest::currentTestFailed())
            return;
        QLineEdit* branch = box(dialog, "branchSuggestionBox");
        QCOMPARE(branch->text(), QString());
        QStringList offered;
        for (int r = 0; r < branch->completer()->model()->rowCount(); ++r)
            offered << branch->completer()->model()->index(r, 0).data().toString();
        QCOMPARE(offered, QStringList{"외부기사"});
        pickInList(branch, QStringLiteral("외부"), QStringLiteral("외부기사"));
        if (QTest::currentTestFailed())
            return;
        typeInto(box(dialog, "userNameBox"), QStringLiteral("김기사"));
        typeInto(box(dialog, "phoneBox"), QStringLiteral("01098765432"));
        button(dialog, QStringLiteral("저장"))->click();
        QTRY_VERIFY(!dialog);
        const QJsonObject sent = server.requestsTo(kAddUser).at(0).json().object();
        QCOMPARE(sent.value("company_id").toString(), QStringLiteral("1"));
        QCOMPARE(sent.value("branch_id").toString(), QStringLiteral("2"));
    }

    void menusFollowTheLevels() {
        chooseCompany(QStringLiteral("드라벨론"));
        QPointer<ModalDialog> dialog = RegisterDialogs::showAddNewBranchDialog(page.get(), *fields);
        QVERIFY(choose(child<QWidget>(dialog, "branchTypeBox"), QStringLiteral("외부기사")));
        QCOMPARE(c->branchType(), QStringLiteral("외부기사"));
        QVERIFY(!choose(child<QWidget>(dialog, "branchTypeBox"), QStringLiteral("계약업체")));
        QTRY_VERIFY(!anywhere<QMenu>(QStringLiteral("choiceMenu")));
        button(dialog, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!dialog);
    }
};

DD_TEST(TestRegisterPage)
#include "tst_registerpage.moc"

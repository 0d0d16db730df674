/*
 * Drives the branch statement page, its download dialog, the month picker and the billing status
 * page against a fake server, and checks both what the widgets show and which requests arrived.
 * Most tests load a fixed set of orders through statementPage, tick or press branches in the tree,
 * and then follow a download through its folder picker, files, billing records and closing report.
 * The fake server and the list controller are shared by the tests and set up again before each
 * one. Replies, held answers and folder hooks have to be in place before the click that uses them.
 */
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "employees/controller/BillingStatusController.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/AdministratorHiddenMenuPage3.h"
#include "employees/view/AdministratorHiddenMenuPage4.h"
#include "employees/view/StatementDownloadDialog.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Registry.h"
#include "view/GridView.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"
#include "view/MonthPicker.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using OrderPaths::kList;

namespace {
// A recorded download asks kFirstClaimPath once for the ticked branches together, then sends one
// kBillingPath request per branch. kMonthPath reads the records of one month back.
const QString kBillingPath = QStringLiteral("/payment/updateBillingStatus");
const QString kFirstClaimPath = QStringLiteral("/payment/checkIsFirstClaimed");
const QString kMonthPath = QStringLiteral("/payment/getBillingStatus");

// Company-paid orders of two branches of one company and a card-paid order of a third; `later`
// adds one more company-paid order of the second branch, as a list loaded again may have it.
QByteArray branchOrders(bool later = false) {
    QJsonArray rows;
    // The parameters are the only fields that differ between orders. Orders 1 and 3 belong to
    // branch 11, order 2 to branch 12, and order 4 is paid by card, so the statement tree ends up
    // with two branches, 11 and 12.
    const auto add = [&rows](int id, int branch, const char* name, const char* pay) {
        rows.append(OrderFixtures::order({{"regi_id", id},
                                          {"company_id", "7"},
                                          {"regi_company", "가나상사"},
                                          {"branch_id", QString::number(branch)},
                                          {"regi_company_branch", name},
                                          {"regi_pay_type", pay},
                                          {"regi_pay", "10000"},
                                          {"regi_level", "4"}}));
    };
    add(1, 11, "강남", "업체결제");
    add(2, 12, "서초", "업체결제");
    add(3, 11, "강남", "업체결제");
    add(4, 13, "역삼", "카드결제");
    // Appended last, so branch 12 then holds orders 2 and 5 in that order, and finding 5 at index
    // 1 proves that the newer list was taken.
    if (later)
        add(5, 12, "서초", "업체결제");
    return OrderFixtures::listReply(rows);
}

// Searches all levels, since branches are children of their company, and therefore finds a company
// by its name as well. Gives the first match, or null when no node has exactly this text.
QTreeWidgetItem* statementBranch(QTreeWidget* tree, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A press on the node's name, beside its check box.
void pressName(QTreeWidget* tree, QTreeWidgetItem* item) {
    // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
    // the tree. Ten pixels in from the right edge keeps it away from the check box at the left.
    // The item must be visible, because a hidden one has no valid rectangle.
    const QRect r = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 10, r.center().y()));
}
} // namespace

// The branch statement page and the billing status page as an administrator uses them.
class TestBillingPages : public ServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

    // A shown statement page with the orders of a search.
    std::unique_ptr<AdministratorHiddenMenuPage3> statementPage(QStringList* shownFolders) {
        // The reply must be set before the fetch button is clicked below. Each failure returns
        // null instead of using QVERIFY, which can only return from a void function, so callers
        // verify the page themselves.
        server.setReply(kList, 200, branchOrders());
        auto page = std::make_unique<AdministratorHiddenMenuPage3>();
        // Replaces opening a folder on the desktop with a note of its path, and reports success.
        // The hook keeps the pointer, so the list must outlive the page; the tests declare it
        // first for that reason.
        page->showFolder = [shownFolders](const QString& folder) {
            shownFolders->append(folder);
            return true;
        };
        page->resize(1300, 700);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        child<QPushButton>(page.get(), QStringLiteral("adminFetch"))->click();
        // The click only starts the request. The tree has no branches to tick or press until the
        // orders have arrived.
        if (!QTest::qWaitFor([this] { return !list->infoListForAdmin.isEmpty(); }))
            return nullptr;
        return page;
    }

    // The statement page with "강남" ticked, whose folder picker notes that it was asked and
    // picks none.
    std::unique_ptr<AdministratorHiddenMenuPage3> statementPageWithOneBranch(QStringList* folders,
                                                                             bool* asked) {
        auto page = statementPage(folders);
        if (!page)
            return nullptr;
        // An empty path is what a cancelled picker gives. The flag lets a test prove that the flow
        // never got as far as asking for a folder; like the folder list, it must outlive the page.
        page->pickFolder = [asked] {
            *asked = true;
            return QString();
        };
        statementBranch(page->tree(), "강남")->setCheckState(0, Qt::Checked);
        return page;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    // Runs before each test function and before each data row, so ticks, periods and settings of
    // one run do not reach the next. The pointer in `list` is good only until cleanup empties the
    // registry, which is why it is fetched anew here.
    void init() {
        resetServer();
        QSettings().clear();
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
    }
    void cleanup() {
        // The dialogs go first and the event loop then runs for 20 ms, so events still pending are
        // handled while the controllers are registered. Clearing the registry earlier would take
        // the controllers away from under them.
        deleteDialogs();
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // The tree by keyboard: Enter on the branch the arrows came to shows its statement, as a
    // press on its name does; Space ticks it and shows nothing; a company shows nothing.
    void treeKeysActOnTheCurrentBranch_data() {
        // Each row names the node made current, the key pressed on it, and whether branch 12
        // should then be shown and ticked. The key travels as an int and is cast back to Qt::Key
        // in the test.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("Enter on a branch") << "서초" << int(Qt::Key_Return) << true << false;
        QTest::newRow("Space on a branch") << "서초" << int(Qt::Key_Space) << false << true;
        QTest::newRow("Enter on a company") << "가나상사" << int(Qt::Key_Return) << false << false;
    }
    void treeKeysActOnTheCurrentBranch() {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(bool, shown);
        QFETCH(bool, ticked);
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTreeWidget* tree = page->tree();
        QTreeWidgetItem* current = statementBranch(tree, item);
        QVERIFY(current);
        page->activateWindow();
        // Key events and focus depend on an active window; being exposed is not enough.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        tree->setFocus(Qt::TabFocusReason);
        tree->setCurrentItem(current);
        QTest::keyClick(tree, Qt::Key(key));
        // Only a row that expects a statement has something to wait for. For the others the 50 ms
        // pause gives a wrongly opened statement time to appear before the comparison says there
        // is none.
        if (shown)
            QTRY_VERIFY(!list->shownBranchId().isEmpty());
        QTest::qWait(50);
        QCOMPARE(!list->shownBranchId().isEmpty(), shown);
        if (shown)
            QCOMPARE(list->shownBranchId(), QStringLiteral("12"));
        // Branch 12 is "서초". In the company row this also proves that Enter on the parent did not
        // tick the branch below it.
        QCOMPARE(list->checkedBranchIds.value().contains(QStringLiteral("12")), ticked);
    }

    // Ticks choose what a download covers and a press chooses what the grid shows, and neither may
    // change the other. The grid goes from 8 rows to 10 on the press, while the ticked branches
    // stay 12 and 11.
    void treeTicksAndPress() {
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTreeWidget* tree = page->tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("가나상사"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2); // the card-paid branch is not billed
        // The companies, their ticks and arrows stand clear of the tree's frame line.
        const QRect rows = tree->viewport()->geometry();
        QVERIFY2(rows.left() >= 4 && rows.top() >= 4,
                 qPrintable(QStringLiteral("rows from %1,%2").arg(rows.left()).arg(rows.top())));
        QVERIFY(!page->downloadButton()->isEnabled());
        // The grid has these eight rows even with no branch shown. A shown branch adds one row for
        // each of its orders, so "강남" with orders 1 and 3 gives 2 + 8.
        const int summaryRows = 8;
        QCOMPARE(page->grid()->model()->rowCount(), summaryRows);

        // A tick changes the ticks only; a press on the name shows the branch.
        statementBranch(tree, "서초")->setCheckState(0, Qt::Checked);
        statementBranch(tree, "강남")->setCheckState(0, Qt::Checked);
        // The ids stand in the order of ticking, not in the order of the tree or of the ids: "서초"
        // was ticked first, so 12 comes before 11.
        QCOMPARE(list->checkedBranchIds.value(), (QStringList{"12", "11"}));
        QVERIFY(page->downloadButton()->isEnabled());
        QCOMPARE(page->grid()->model()->rowCount(), summaryRows);
        pressName(tree, statementBranch(tree, "강남"));
        QTRY_COMPARE(page->grid()->model()->rowCount(), 2 + summaryRows);
        QCOMPARE(list->checkedBranchIds.value(), (QStringList{"12", "11"}));

        // Another period: no ticks, in the tree and in what a download covers.
        Registry::instance().find<DatePickerController>()->startDate.set("2020-01-01");
        // The server still answers with the same orders, so "강남" is in the tree again after the
        // fetch and its cleared tick can be checked.
        child<QPushButton>(page.get(), QStringLiteral("adminFetch"))->click();
        QTRY_VERIFY(list->checkedBranchIds.isEmpty());
        QCOMPARE(statementBranch(tree, "강남")->checkState(0), Qt::Unchecked);
        QVERIFY(!page->downloadButton()->isEnabled());
        // Without a ticked branch no dialog is made and the call returns null, even when it does
        // not come through the disabled button.
        QVERIFY(!page->openDownloadDialog());
    }

    // A branch pressed while the lists load again after a statement cell edit is shown: the
    // edit's reload neither takes the press's item away nor puts the edited branch back.
    void aPressDuringACellEditsReloadIsKept() {
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTreeWidget* tree = page->tree();
        GridView* grid = page->grid();
        pressName(tree, statementBranch(tree, "강남"));
        QTRY_COMPARE(list->shownBranchId(), QStringLiteral("11"));
        // The column is found by its header text, so the test does not depend on the column order.
        // It stays -1 when there is no such header, and the check after the loop then fails.
        int fuel = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == u"주유비")
                fuel = c;
        QVERIFY(fuel >= 0);

        server.setReply(QStringLiteral("/order/updateRegiInfoSingleValue"), 200,
                        R"({"success":true})");
        // The reload triggered by the edit will get the longer list, but its answer is held back.
        // That opens a gap between request and answer in which the other branch can be pressed.
        server.setReply(kList, 200, branchOrders(true));
        server.holdNext(kList);
        // The search has already asked for the list, so the test counts from here and waits for
        // exactly one request more.
        const qsizetype lists = server.requestsTo(kList).size();
        const QModelIndex cell = grid->model()->index(0, fuel);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        QVERIFY(editor);
        typeInto(editor, QStringLiteral("5000"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The reload is now on its way and unanswered. Pressing the other branch before this point
        // would not test a press during the reload.
        QTRY_COMPARE(server.requestsTo(kList).size(), lists + 1);

        QTreeWidgetItem* other = statementBranch(tree, "서초");
        pressName(tree, other);
        QTRY_COMPARE(list->shownBranchId(), QStringLiteral("12"));
        // The spy has to exist before the answer is released, or the change it waits for could
        // pass unseen.
        QSignalSpy reloaded(&list->infoListForAdmin, &RxBase::changed);
        server.releaseHeld(kList);
        QTRY_VERIFY(!reloaded.isEmpty());
        // Leaves time for anything that follows the reload and might put branch 11 back, so the
        // next comparison does not pass too early.
        QTest::qWait(100);
        QCOMPARE(list->shownBranchId(), QStringLiteral("12"));
        QCOMPARE(list->branchList.size(), 2);
        QCOMPARE(list->branchList.at(1).regi_id, 5);
        // The tree kept its items, so a press begun before the list came ends on the same one.
        QCOMPARE(statementBranch(tree, "서초"), other);
    }

    // This way of downloading only writes files: neither the first-claim check nor a billing
    // record is sent. The month still matters to the dialog and is preset to the current one.
    void downloadWithoutRecord() {
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTemporaryDir folder;
        page->pickFolder = [&folder] { return folder.path(); };
        statementBranch(page->tree(), "강남")->setCheckState(0, Qt::Checked);
        StatementDownloadDialog* dialog = page->openDownloadDialog();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The month starts at the current one.
        QCOMPARE(list->billingMonth(), QString::number(QDate::currentDate().month()));
        // The dialog may be deleted on closing or merely hidden. The guarded pointer lets both
        // count as closed without touching a deleted object.
        QPointer<StatementDownloadDialog> open(dialog);
        dialog->downloadButton()->click();
        QTRY_VERIFY(!open || !open->isVisible());
        // Each ticked branch gets one file, named after the company with the branch in brackets.
        // "서초" is not ticked and so has none.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("가나상사(강남).csv")});
        QCOMPARE(folders, QStringList{folder.path()});
        QVERIFY(server.requestsTo(kBillingPath).isEmpty());
        QVERIFY(server.requestsTo(kFirstClaimPath).isEmpty());
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("청구내역 저장 완료"));
    }

    void recordedDownload() {
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTemporaryDir folder;
        QString chosen; // no folder at first: the dialog stays, nothing is written or sent
        // Captures by reference, so giving `chosen` a path later changes what the same hook
        // returns on the second attempt.
        page->pickFolder = [&chosen] { return chosen; };
        statementBranch(page->tree(), "강남")->setCheckState(0, Qt::Checked);
        statementBranch(page->tree(), "서초")->setCheckState(0, Qt::Checked);
        server.setReply(kFirstClaimPath, 200, "true");
        // Answers by the branch in the request body: 12 is refused with a readable "fail", 11
        // succeeds. A definite refusal does not stop the download, and since nothing was stored,
        // that branch can be offered again.
        server.setHandler(kBillingPath, [](const RecordedRequest& r) {
            const bool seocho =
                r.json().object().value("billing_info").toObject().value("branch_id") ==
                QJsonValue("12");
            return FakeReply::json(seocho ? QByteArray(R"({"status":"fail","message":"거절"})")
                                          : QByteArray(R"({"status":"success"})"));
        });
        StatementDownloadDialog* dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->recordButton()->click();
        QTRY_VERIFY(dialog->recordButton()->isEnabled());
        QVERIFY(dialog->isVisible());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(server.requestsTo(kBillingPath).isEmpty());

        chosen = folder.path();
        QPointer<StatementDownloadDialog> open(dialog);
        dialog->recordButton()->click();
        QTRY_VERIFY(!open || !open->isVisible());
        // Both files and both requests are there although one record was refused, and the folder
        // is still opened, once.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(server.requestsTo(kBillingPath).size(), 2);
        QCOMPARE(folders, QStringList{folder.path()});
        // The refused branch is named in a report that stays until it is read, and above the
        // grid with a way to send it again.
        QLabel* report = nullptr;
        QTRY_VERIFY((report = anywhere<QLabel>(QStringLiteral("dialogText"))));
        QVERIFY2(report->text().contains(
                     QStringLiteral("파일만 저장되고 청구 기록은 되지 않음: 가나상사(서초) – ")),
                 qPrintable(report->text()));
        button(report->window(), QStringLiteral("확인"))->click();
        auto* retry = page->retryButton();
        QTRY_VERIFY(retry->isVisible());
        QVERIFY(child<QWidget>(page.get(), QStringLiteral("pendingBillings"))
                    ->findChild<QLabel*>()
                    ->text()
                    .contains(QStringLiteral("가나상사(서초)")));
        // Forgets the two earlier requests, so the count of 1 after the retry shows that only "서초"
        // was sent again and the accepted record of "강남" was not repeated.
        server.clearRequests();
        server.setReply(kBillingPath, 200, R"({"status":"success"})");
        retry->click();
        QTRY_VERIFY(!retry->isVisible());
        QCOMPARE(server.requestsTo(kBillingPath).size(), 1);
    }

    // The download stops at the branch whose record got no readable answer; the report names
    // what was written and billed and what was not, and the folder is not opened. That record
    // may have been taken, so "다시 저장" does not offer it.
    void stoppedDownloadIsReported() {
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTemporaryDir folder;
        page->pickFolder = [&folder] { return folder.path(); };
        statementBranch(page->tree(), "강남")->setCheckState(0, Qt::Checked);
        statementBranch(page->tree(), "서초")->setCheckState(0, Qt::Checked);
        server.setReply(kFirstClaimPath, 200, "true");
        // The status is 200 but the body is not JSON, so it is neither a success nor a refusal and
        // the record's fate is unknown. The download stops here, where a plain "fail" would let it
        // go on.
        server.setReply(kBillingPath, 200, "<html>점검 중</html>");
        StatementDownloadDialog* dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->recordButton()->click();
        QLabel* report = nullptr;
        QTRY_VERIFY((report = anywhere<QLabel>(QStringLiteral("dialogText"))));
        QCOMPARE(report->window()->objectName(), QStringLiteral("downloadReport"));
        QVERIFY(report->window()->isModal());
        // One line per outcome. "강남" was ticked first and is handled first, so it is the branch
        // without an answer, and "서초" is the one never reached.
        const QStringList lines = report->text().split(u'\n');
        QVERIFY2(lines.value(0).startsWith(QStringLiteral(
                     "청구 기록의 응답을 받지 못해 중단(파일은 저장됨): 가나상사(강남) – ")),
                 qPrintable(report->text()));
        QCOMPARE(lines.value(1), QStringLiteral("중단되어 파일 저장도 청구 기록도 하지 않은 지점 "
                                                "(1곳): 가나상사(서초)"));
        // A branch's file is written before its record is sent. So "강남" has its file despite the
        // lost answer, and "서초" has neither file nor request.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("가나상사(강남).csv")});
        QCOMPARE(server.requestsTo(kBillingPath).size(), 1);
        QVERIFY(folders.isEmpty());
        QVERIFY(!page->retryButton()->isVisible());
    }

    // A record whose answer was lost stays said on the page until a read shows it. Recording
    // again the month of that branch asks first, once, before anything is checked, written or
    // sent, naming it; 취소, Escape and × leave the question with the dialog still open, and
    // 청구현황확인's month read later, lacking it, tells so and offers it under "다시 저장".
    void aLostRecordIsAskedAboutAndToldByTheMonth_data() {
        // The choice is the text of the button to press, except for "Escape", which is sent as a
        // key, and "×", which is done by closing the question.
        QTest::addColumn<QString>("choice");
        for (const char* choice : {"취소", "Escape", "×", "다시 저장"})
            QTest::newRow(choice) << QString::fromUtf8(choice);
    }
    void aLostRecordIsAskedAboutAndToldByTheMonth() {
        QFETCH(QString, choice);
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        QTemporaryDir folder;
        page->pickFolder = [&folder] { return folder.path(); };
        statementBranch(page->tree(), "강남")->setCheckState(0, Qt::Checked);
        statementBranch(page->tree(), "서초")->setCheckState(0, Qt::Checked);
        server.setReply(kFirstClaimPath, 200, "true");
        // A 502 without a body leaves the record as unknown as an unreadable answer does, and the
        // download stops at "강남" in the same way.
        server.setReply(kBillingPath, 502, "");
        StatementDownloadDialog* dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->recordButton()->click();
        QLabel* report = nullptr;
        QTRY_VERIFY((report = anywhere<QLabel>(QStringLiteral("dialogText"))));
        button(report->window(), QStringLiteral("확인"))->click();
        const QDate today = QDate::currentDate();
        // The notice, the question and the later failure bar all name the record by company,
        // branch and month. The dialog was left at its preset month, so that is the current one.
        const QString name =
            QStringLiteral("가나상사(강남) %1년 %2월").arg(today.year()).arg(today.month());
        InfoBar* unknown = barTitled(page.get(), QStringLiteral("청구 기록 확인 필요"));
        QVERIFY(unknown);
        QCOMPARE(unknown->text(), name + QStringLiteral(": 청구 기록의 응답을 제대로 받지 "
                                                        "못했습니다. 서버에는 저장되었을 수 "
                                                        "있으니, 다시 저장하기 전에 "
                                                        "\"청구현황확인\"에서 확인해 주세요."));
        QVERIFY(!page->retryButton()->isVisible());

        server.clearRequests();
        // From here the server would accept the record. If no request arrives, it is because the
        // question held it back.
        server.setReply(kBillingPath, 200, R"({"status":"success"})");
        dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->recordButton()->click();
        QPointer<ModalDialog> asked;
        QTRY_VERIFY((asked = dialog->findChild<ModalDialog*>("confirmRepeatedBilling")) &&
                    asked->isVisible());
        QCOMPARE(asked->windowTitle(), QStringLiteral("같은 청구 기록을 다시 저장하시겠습니까?"));
        QCOMPARE(asked->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
                 QStringLiteral("앞서 보낸 청구 기록(") + name +
                     QStringLiteral(")의 응답을 받지 못해 서버에 저장되었을 수 있습니다. "
                                    "\"청구현황확인\"에서 확인하지 않았다면 두 번 저장될 수 "
                                    "있습니다."));
        if (choice == u"다시 저장") {
            // After the consent both ticked branches are sent, giving two records, while the
            // first-claim check is asked only once for the pair.
            button(asked, choice)->click();
            QPointer<StatementDownloadDialog> open(dialog);
            QTRY_VERIFY(!open || !open->isVisible());
            QTRY_COMPARE(server.requestsTo(kBillingPath).size(), 2);
            QCOMPARE(server.requestsTo(kFirstClaimPath).size(), 1);
            // Taken: what said it was unknown goes.
            QTRY_VERIFY(unknown->isLeaving());
            return;
        }
        if (choice == u"취소")
            button(asked, choice)->click();
        else if (choice == u"Escape")
            QTest::keyClick(asked, Qt::Key_Escape);
        else
            asked->close();
        QTRY_VERIFY(!asked || !asked->isVisible());
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->recordButton()->isEnabled());
        // No first-claim request either: the question comes before that check, so leaving it has
        // cost no request at all.
        QVERIFY(server.requestsTo(kFirstClaimPath).isEmpty());
        QVERIFY(server.requestsTo(kBillingPath).isEmpty());
        dialog->cancelButton()->click();
        QTRY_VERIFY(!dialog->isVisible());

        // 청구현황확인's month, which has no record of the branch.
        auto* month = Registry::instance().put<BillingStatusController>();
        // Year and month must be those of the lost record. Only a read of that same month can tell
        // whether the record was stored; here the empty list says it was not.
        month->billingYear.set(QString::number(today.year()));
        month->billingMonth.set(QString::number(today.month()));
        server.setReply(kMonthPath, 200, R"({"success":true,"infoData":[]})");
        QVERIFY(await(month->loadBillingStatus()).isDone());
        QCOMPARE(barTextOnceUp(page.get(), QStringLiteral("청구 기록 실패")),
                 QStringLiteral("청구 기록(") + name +
                     QStringLiteral("): 응답을 받지 못했고, 서버에 반영되지 않았습니다."));
        // The outcome is now known, so the notice about an unknown one goes and the failure bar
        // with its retry takes over.
        QVERIFY(unknown->isLeaving());
        auto* retry = page->retryButton();
        QTRY_VERIFY(retry->isVisible());
        retry->click();
        QTRY_VERIFY(!retry->isVisible());
        // Only "강남" is sent. "서초" was ticked too, but its record was never sent in the stopped
        // download, so there is nothing of it to repeat.
        QCOMPARE(server.requestsTo(kBillingPath).size(), 1);
        QCOMPARE(server.requestsTo(kBillingPath)
                     .first()
                     .json()
                     .object()
                     .value("billing_info")
                     .toObject()
                     .value("branch_id"),
                 QJsonValue("11"));
    }

    // The two downloads, then the way out.
    void downloadDialogButtons() {
        QStringList folders;
        auto page = statementPage(&folders);
        QVERIFY(page);
        statementBranch(page->tree(), "강남")->setCheckState(0, Qt::Checked);
        StatementDownloadDialog* dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        // Drops buttons the user cannot see or that carry no text, so only labelled ones are
        // compared.
        buttons.removeIf([](QPushButton* b) { return !b->isVisible() || b->text().isEmpty(); });
        // Keeps the row of the cancel button and anything below it. Positions are mapped to the
        // dialog, because buttons in different containers have unrelated local coordinates.
        buttons.removeIf([dialog](QPushButton* b) {
            return b->mapTo(dialog, QPoint()).y() <
                   dialog->cancelButton()->mapTo(dialog, QPoint()).y();
        });
        // findChildren follows the object tree, not the screen, so the buttons are sorted by x to
        // compare them as read from left to right.
        std::sort(buttons.begin(), buttons.end(), [dialog](QPushButton* a, QPushButton* b) {
            return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x();
        });
        QStringList texts;
        for (QPushButton* b : buttons)
            texts.append(b->text());
        QCOMPARE(texts, (QStringList{"저장하지 않고 다운로드", "저장하고 다운로드", "취소"}));
        QPointer<StatementDownloadDialog> open(dialog);
        dialog->cancelButton()->click();
        QTRY_VERIFY(!open || !open->isVisible());
    }

    // The check before the records are written only reads: the user may leave while the server
    // takes its time, and nothing is written or asked for after that.
    void theCheckBeforeTheRecordsCanBeLeft() {
        QStringList folders;
        bool asked = false;
        auto page = statementPageWithOneBranch(&folders, &asked);
        QVERIFY(page);
        server.setReply(kFirstClaimPath, 200, "true");
        // Holds the answer to the check, so the dialog can be examined and left while the request
        // is still open.
        server.holdNext(kFirstClaimPath);
        QPointer<StatementDownloadDialog> dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->recordButton()->click();
        QTRY_COMPARE(server.requestsTo(kFirstClaimPath).size(), 1);
        // While the check runs a second recording cannot be started, but leaving stays possible.
        QVERIFY(!dialog->recordButton()->isEnabled());
        QVERIFY(dialog->cancelButton()->isEnabled());
        dialog->cancelButton()->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        server.releaseHeld(kFirstClaimPath);
        // The late answer says the download may go ahead. The pause gives it time to do harm, so
        // the checks below show that a closed dialog neither asks for a folder nor sends a record.
        QTest::qWait(100);
        QVERIFY(!asked);
        QVERIFY(server.requestsTo(kBillingPath).isEmpty());
    }

    void alreadyClaimedWarns() {
        QStringList folders;
        bool asked = false;
        auto page = statementPageWithOneBranch(&folders, &asked);
        QVERIFY(page);
        // "false" means the month is not claimed for the first time. The dialog closes before a
        // folder is asked for, a bar on the page tells why, and no record is sent.
        server.setReply(kFirstClaimPath, 200, "false");
        QPointer<StatementDownloadDialog> dialog = page->openDownloadDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->recordButton()->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(!asked);
        QTRY_VERIFY(lastBar(page.get()));
        QCOMPARE(lastBar(page.get())->title(), QStringLiteral("이미 청구된 내역 존재"));
        QVERIFY(server.requestsTo(kBillingPath).isEmpty());
    }

    void monthPicker() {
        Rx<QString> year, month;
        year.set("2026");
        month.set("3");
        // The picker works on the two values it is given: it reads its first state from them,
        // writes a pick into them and follows changes made outside.
        MonthPicker picker(year, month, QStringLiteral("청구월 선택"));
        QVERIFY(picker.monthButton(3)->isChecked());
        // The arrows turn the shown year only; a month pick writes both.
        child<QToolButton>(&picker, QStringLiteral("previousYear"))->click();
        QCOMPARE(picker.shownYear(), 2025);
        QCOMPARE(year(), QStringLiteral("2026"));
        // A month is checked only in the chosen year. March 2026 is chosen, so March is not
        // checked while 2025 is shown.
        QVERIFY(!picker.monthButton(3)->isChecked());
        // Writes the shown year together with the month, so the chosen pair goes from 2026 and 3
        // to 2025 and 11.
        picker.monthButton(11)->click();
        QCOMPARE(year(), QStringLiteral("2025"));
        QCOMPARE(month(), QStringLiteral("11"));
        QVERIFY(picker.monthButton(11)->isChecked());
        // A change from outside moves the shown year too, here from 2025 to 2024.
        year.set("2024");
        QCOMPARE(picker.shownYear(), 2024);
    }

    void billingStatusPage() {
        AdministratorHiddenMenuPage4 page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        BillingStatusController& billing = page.controller();
        QTRY_VERIFY(!billing.billingMonth().isEmpty()); // ready: the current month
        QVERIFY(!page.showsGrid());

        // The month from the picker's flyout, then "조회".
        page.monthButton()->click();
        auto* flyoutPicker = anywhere<MonthPicker>(QStringLiteral("MonthPicker"));
        QVERIFY(flyoutPicker);
        child<QToolButton>(flyoutPicker, QStringLiteral("previousYear"))->click();
        flyoutPicker->monthButton(3)->click();
        // The picker opens at the current year and the arrow was pressed once, so the expected
        // year is one less.
        const QString year = QString::number(QDate::currentDate().year() - 1);
        QCOMPARE(billing.billingYear(), year);
        QCOMPARE(page.monthButton()->text(), year + QStringLiteral("년 3월"));
        QVERIFY(server.requestsTo(kMonthPath).isEmpty()); // a pick loads nothing

        server.setReply(kMonthPath, 200, R"({"success":true,"infoData":[]})");
        page.loadButton()->click();
        QTRY_COMPARE(server.requestsTo(kMonthPath).size(), 1);
        // The request is counted when it reaches the server, before the page has handled the
        // answer. Without this pause the grid would be absent simply because nothing had been
        // processed yet.
        QTest::qWait(20);
        QVERIFY(!page.showsGrid()); // a month without records

        server.setReply(kMonthPath, 200, R"({"success":true,"infoData":[{"id":5,"CompanyID":1,
            "BranchID":2,"CompanyName":"가나상사","BranchName":"강남","billing_total":"11000",
            "outstanding_amount":"11000"}]})");
        page.loadButton()->click();
        QTRY_VERIFY(page.showsGrid());

        // A date of another form is refused where the user reads it.
        GridView* grid = page.grid();
        const QModelIndex paid = grid->model()->index(0, grid->gridModel()->columnOf("입금일"));
        // Writes through the model, as a cell edit would. The refused value gives an error bar and
        // no update request.
        grid->model()->setData(paid, QStringLiteral("2024/04/30"));
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("입력 오류"));
        QVERIFY(
            server.requestsTo(QStringLiteral("/payment/updateBillingStatusSingleValue")).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below it; without that its meta-object code would be missing at link time.
DD_TEST(TestBillingPages)
#include "tst_billingpages.moc"

/*
 * Drives the administrator's controllers against a demo server that is started once for the whole
 * class, while the controllers are made anew for each test. Both tests fetch the same recent days
 * into the list controller and group the orders into a tree of companies and branches. A branch id
 * from that tree then selects the rows to bill or edit. The expected values are worked out from
 * those fetched rows, so the checks do not depend on fixed demo amounts.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "DemoConfig.h"
#include "DemoData.h"
#include "Routes.h"

#include "employees/controller/BillingStatusController.h"
#include "employees/controller/BranchStatement.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Cp949.h"
#include "platform/Registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

// The statements and the billing status on the demo server, as the administrator meets them:
// the billing recorded with two branches' statements shows on the status page, a status cell
// is kept, and the same period cannot be billed twice.
class TestDemoBilling : public DemoServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    // The registry is cleared after each test, so `list` is only usable between here and
    // cleanup().
    void init() {
        configureForDemo(server.baseUrl());
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
    }
    void cleanup() { Registry::instance().clear(); }

    void statementsBecomeBillings() {
        // Four days back gives five days with today: on 10 March the range is 6 to 10 March. The
        // billing's displayed period is checked against this same value further down.
        const QString from = QDate::currentDate().addDays(-4).toString(Qt::ISODate);
        QVERIFY(await(list->fetchDataForAdmin(from, DatePickerController::today())));
        const QList<BranchStatement::CompanyNode> tree =
            BranchStatement::branchTree(list->infoListForAdmin.value());
        QStringList branches;
        for (const BranchStatement::CompanyNode& c : tree)
            for (const BranchStatement::BranchNode& b : c.branches)
                branches.append(b.id);
        QVERIFY2(branches.size() >= 2, "the demo bills at least two branches");
        // Two checked branches are what the two files and the two status rows below are counted
        // against.
        list->checkedBranchIds.set(branches.mid(0, 2));
        list->billingYear.set("2026");
        list->billingMonth.set("1");

        // True means the period is still unbilled. The download that follows records the billing,
        // which turns the same question's answer to false.
        const Result<bool> first = await(list->checkIsFirstClaimed());
        QVERIFY(first.ok() && first.value());
        // Declared before the file read from it, so the file is closed before the folder is
        // removed.
        QTemporaryDir folder;
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(true, folder.path()));
        QVERIFY2(download.outcome.isDone(), qPrintable(download.outcome.text));
        QCOMPARE(download.files.size(), 2);
        QFile file(download.files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The statement is CP949 rather than UTF-8. Decoding yields an optional, so it is tested
        // before its text is read.
        const std::optional<QString> text = Cp949::decode(file.readAll());
        QVERIFY(text && text->startsWith(QStringLiteral("번호,운행날짜,")));
        QVERIFY(text->contains(QStringLiteral("청구금액:")));
        QVERIFY(text->contains(QStringLiteral("데모은행 000-000000-00-000")));

        // Billed now: the same period again is refused before anything is written.
        const Result<bool> again = await(list->checkIsFirstClaimed());
        QVERIFY(again.ok() && !again.value());
        // Fetched again because the rows in hand predate the billing and would not carry its
        // claimed mark.
        QVERIFY(await(list->fetchDataForAdmin(from, DatePickerController::today())));
        list->getBranchList(branches.first());
        // Without this, an empty list would pass the loop below with nothing checked.
        QVERIFY(!list->branchList.isEmpty());
        for (const GetInfo& o : list->branchList)
            QVERIFY(o.is_claimed);

        auto* billing = Registry::instance().put<BillingStatusController>();
        billing->billingYear.set("2026");
        billing->billingMonth.set("1");
        QVERIFY(await(billing->loadBillingStatus()).isDone());
        QCOMPARE(billing->billingStatusList.size(), 2);
        // A copy, so it keeps the values from before the deposit; the later checks read the list
        // again.
        const BillingStatus record = billing->billingStatusList.at(0);
        const qint64 due = StatementTotals::of(list->branchList.value()).amountDue();
        QCOMPARE(record.billing_total.value_or(QString()), QString::number(due));
        // The period is shown as month and day, for example "03-06~03-10".
        QCOMPARE(billing->getValueForColumn(record, "운행날짜"),
                 QDate::fromString(from, Qt::ISODate).toString("MM-dd") + u'~' +
                     QDate::currentDate().toString("MM-dd"));

        // The typed comma is dropped before storing, and the deposit lowers the outstanding
        // amount: 250000 due would leave 240000.
        QVERIFY(await(billing->updateBillingStatusCell(0, "입금액", "10,000")).isDone());
        QCOMPARE(billing->billingStatusList.at(0).amount_deposited.value_or(QString()),
                 QStringLiteral("10000"));
        QCOMPARE(billing->billingStatusList.at(0).outstanding_amount.value_or(QString()),
                 QString::number(due - 10000));
    }

    void statementCellIsKept() {
        const QString from = QDate::currentDate().addDays(-4).toString(Qt::ISODate);
        QVERIFY(await(list->fetchDataForAdmin(from, DatePickerController::today())));
        const QList<BranchStatement::CompanyNode> tree =
            BranchStatement::branchTree(list->infoListForAdmin.value());
        QVERIFY(!tree.isEmpty());
        list->getBranchList(tree.first().branches.first().id);
        QVERIFY(!list->branchList.isEmpty());
        // Remembered to prove that row 0 is still the same order after the update, so the fuel
        // value is read from the order that was edited.
        const int id = list->branchList.at(0).regi_id;
        QVERIFY(await(list->updateBranchStatementCell(0, "주유비", "12,000")).isDone());
        QCOMPARE(list->branchList.at(0).regi_id, id);
        QCOMPARE(list->branchList.at(0).regi_fuel, QStringLiteral("12000"));
    }
};

DD_TEST(TestDemoBilling)
#include "tst_demobilling.moc"

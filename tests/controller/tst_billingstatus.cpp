/*
 * Drives the billing status controller against a test server with canned replies, and checks both
 * ends of the exchange: the requests the server receives and the texts a grid over the controller
 * shows. Every test starts with a fresh controller from the registry, sets year and month, and
 * awaits a load before it builds a grid or edits a cell by row and column title. A sent edit is
 * followed by a reload on the load path, whether it succeeded or failed, so the tests clear the
 * recorded requests between the first load and the edit; otherwise that load would be counted as
 * the reload.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/InputFormatters.h"
#include "employees/controller/BillingStatusController.h"
#include "employees/controller/BillingStatusDataSource.h"
#include "platform/Registry.h"

#include <QJsonObject>

namespace {
// Replies are set and recorded requests are looked up by these paths. The first reads a whole
// month, the second changes one cell of one record, so a test can tell an edit from the reload
// after it.
const QString kStatusPath = QStringLiteral("/payment/getBillingStatus");
const QString kStatusCellPath = QStringLiteral("/payment/updateBillingStatusSingleValue");

// Two branches of March: one claimed and partly paid with an older debt, one without dates.
const QByteArray kMarch = R"({"success":true,"infoData":[
 {"id":31,"CompanyID":3,"BranchID":8,"CompanyName":"한빛물류","BranchName":"강남지점",
  "start_date":"2024-03-01","end_date":"2024-03-31","billing_fare":"1200000",
  "billing_vat":"120000","billing_fuel":"50000","billing_fuel_vat":"5000","billing_misc":"1000",
  "billing_misc_vat":"100","billing_total":"1376100","billing_claimed_date":"2024-04-01",
  "amount_deposited":"1000000","outstanding_amount":"376100",
  "total_outstanding_amount_before":"200000"},
 {"id":32,"CompanyID":4,"BranchID":9,"CompanyName":"새싹상사","BranchName":"본점",
  "start_date":"2024-03-05","billing_fare":"10000","billing_vat":"1000","billing_total":"99999",
  "outstanding_amount":"11000"}]})";
} // namespace

// The billing status page's month: what is asked for, the cells and summary rows, and the edits
// that are sent or refused.
class TestBillingStatus : public ServerTestBase {
    Q_OBJECT

    BillingStatusController* billing = nullptr;

    // The texts of a grid row that are not empty, as "title=text".
    static QStringList filled(const BillingStatusDataSource& grid, int row) {
        // Leaving blanks out lets one comparison check both the texts shown and the cells that
        // must be empty: an unexpected text would add an entry to the list.
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            if (!grid.cellText(row, c).isEmpty())
                cells.append(grid.title(c) + u'=' + grid.cellText(row, c));
        return cells;
    }
    // Year and month are set before the load because the request is built from them. The month is
    // plain "3" without a leading zero, the form the server is expected to receive.
    void loadMarch() {
        billing->billingYear.set("2024");
        billing->billingMonth.set("3");
        server.setReply(kStatusPath, 200, kMarch);
        QVERIFY(await(billing->loadBillingStatus()).isDone());
    }

private Q_SLOTS:
    // The server is started once for all tests; what it replies and what it has recorded is reset
    // before each test and each data row by init().
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        billing = Registry::instance().put<BillingStatusController>();
    }
    // The pointer is cleared together with the registry it came from, so it cannot be used after
    // the controller has been taken out.
    void cleanup() {
        Registry::instance().clear();
        billing = nullptr;
    }

    void startsAtTheCurrentMonth() {
        // The controller asks this function for the date, so replacing it before onReady() makes
        // the result independent of the day the test runs.
        billing->today = [] { return QDate(2026, 3, 9); };
        billing->onReady();
        QCOMPARE(billing->billingYear(), QStringLiteral("2026"));
        QCOMPARE(billing->billingMonth(), QStringLiteral("3"));
    }

    void loadAsksForTheMonth() {
        loadMarch();
        // value(0) gives an empty request when none was recorded, so a missing request fails the
        // comparisons below instead of indexing past the end of the list.
        const RecordedRequest r = server.requestsTo(kStatusPath).value(0);
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        // The keys are compared as a list, so their order counts as well: year before month.
        QCOMPARE(r.jsonKeys(), (QStringList{"billingYear", "billingMonth"}));
        // The month must travel as JSON text: toString() gives an empty string for a number, so a
        // body with a bare 3 would fail here.
        QCOMPARE(r.json().object().value("billingMonth").toString(), QStringLiteral("3"));
        QCOMPARE(billing->billingStatusList.size(), 2);

        // A failure keeps the month shown and says why.
        route(kStatusPath, 500, "");
        const ActionOutcome failed = await(billing->loadBillingStatus());
        QVERIFY(failed.isFailed());
        QVERIFY(!failed.text.isEmpty());
        // Still the two records of the first load: the failed one neither empties the list nor
        // leaves the loading flag set.
        QCOMPARE(billing->billingStatusList.size(), 2);
        QVERIFY(!billing->isLoading());
    }

    void rowsAndSummary() {
        loadMarch();
        BillingStatusDataSource grid(*billing);
        // Two records and five summary rows. Rows 2 to 6 are the column sums, a blank row, a row
        // of captions, and two rows of caption and amount pairs.
        QCOMPARE(grid.rowCount(), 2 + 5);
        QCOMPARE(grid.summaryRowIndexes(), (QList<int>{2, 3, 4, 5, 6}));
        // The first column counts rows from 1 and is not the record's id, which is 31. The invoice
        // and payment dates are missing from the list because this record carries neither, so
        // their cells are blank.
        QCOMPARE(filled(grid, 0),
                 (QStringList{"번호=1", "업체명=한빛물류", "지점명=강남지점",
                              "운행날짜=03-01~03-31", "운행료=1,200,000", "부가세=120,000",
                              "주유비=50,000", "주유비부가세=5,000", "기타비용=1,000",
                              "기타비용부가세=100", "청구금액=1,376,100", "전월미수금=200,000",
                              "청구일=2024-04-01", "입금액=1,000,000", "미결제액=376,100"}));
        // No end date: no period.
        QCOMPARE(grid.cellText(1, grid.columnOf("운행날짜")), QString());
        // The claimed total is the six costs added (not the records' own totals); the paid amount
        // is summed only in the fourth row.
        QCOMPARE(
            filled(grid, 2),
            (QStringList{"운행날짜=합계", "운행료=1,210,000", "부가세=121,000", "주유비=50,000",
                         "주유비부가세=5,000", "기타비용=1,000", "기타비용부가세=100",
                         "청구금액=1,387,100", "전월미수금=200,000", "미결제액=387,100"}));
        // The spacer between the sums and the caption rows has no text in any column.
        QVERIFY(filled(grid, 3).isEmpty());
        // The last three rows borrow the six cost columns as three pairs of caption and value, so
        // their texts have nothing to do with the column titles above them.
        QCOMPARE(filled(grid, 4),
                 (QStringList{"운행료=3월", "부가세=청구금액", "주유비=3월", "주유비부가세=입금액",
                              "기타비용=3월", "기타비용부가세=미수금"}));
        // Claimed is 1,376,100 + 11,000 = 1,387,100, where 11,000 is the second record's fare and
        // tax although its own total says 99999. Outstanding is 376,100 + 11,000 = 387,100.
        QCOMPARE(filled(grid, 5), (QStringList{"운행료=청구합계", "부가세=1,387,100",
                                               "주유비=입금합계", "주유비부가세=1,000,000",
                                               "기타비용=미수합계", "기타비용부가세=387,100"}));
        // The last amount adds the debt from before the month to that of the month: 200,000 +
        // 387,100 = 587,100.
        QCOMPARE(filled(grid, 6), (QStringList{"운행료=전미수계", "부가세=200,000",
                                               "주유비=당월미수계", "주유비부가세=387,100",
                                               "기타비용=총미수합계", "기타비용부가세=587,100"}));

        // Picking another month does not relabel the rows of the month loaded.
        billing->billingMonth.set("4");
        QCOMPARE(grid.cellText(4, grid.columnOf("운행료")), QStringLiteral("3월"));

        // Only the six columns of record rows can be edited.
        QVERIFY(grid.flags(grid.index(0, grid.columnOf("입금액"))) & Qt::ItemIsEditable);
        // Being editable depends on both column and row: a fare is read-only in a record row, and
        // the paid amount, editable in row 0, is read-only in summary row 5.
        QVERIFY(!(grid.flags(grid.index(0, grid.columnOf("운행료"))) & Qt::ItemIsEditable));
        QVERIFY(!(grid.flags(grid.index(5, grid.columnOf("입금액"))) & Qt::ItemIsEditable));
    }

    // Amounts past what 32 bits hold are shown grouped and counted in every total, as any other.
    void amountsPast32BitsAreCounted_data() {
        QTest::addColumn<QString>("deposited");
        QTest::addColumn<QString>("fare");
        QTest::addColumn<QString>("outstanding");
        // 2147483648 is one more than the largest signed 32-bit number, so a conversion to int
        // would already fail or wrap here.
        QTest::newRow("just past") << "2147483648"
                                   << "2147483648"
                                   << "0";
        // The outstanding amount is the fare less the payment: 861,300 - 3,000,000,000 =
        // -2,999,138,700, which is past the 32-bit range on the negative side.
        QTest::newRow("three billion") << "3000000000"
                                       << "861300"
                                       << "-2999138700";
        // The same bound an edit is held to: the message for a larger amount names
        // 999,999,999,999.
        QTest::newRow("the largest") << "999999999999"
                                     << "999999999999"
                                     << "0";
    }
    void amountsPast32BitsAreCounted() {
        QFETCH(QString, deposited);
        QFETCH(QString, fare);
        QFETCH(QString, outstanding);
        // The fare also fills the record's total, and the deposit also fills the debt from before
        // the month. Three values thus reach five fields, and the sums below can be compared with
        // the inputs directly.
        const QByteArray record =
            QStringLiteral(R"({"success":true,"infoData":[{"id":40,"CompanyID":3,"BranchID":8,
              "CompanyName":"한빛물류","BranchName":"강남지점","start_date":"2024-03-01",
              "end_date":"2024-03-31","billing_fare":"%1","billing_total":"%1",
              "amount_deposited":"%2","outstanding_amount":"%3",
              "total_outstanding_amount_before":"%2"}]})")
                .arg(fare, deposited, outstanding)
                .toUtf8();
        billing->billingYear.set("2024");
        billing->billingMonth.set("3");
        server.setReply(kStatusPath, 200, record);
        QVERIFY(await(billing->loadBillingStatus()).isDone());
        BillingStatusDataSource grid(*billing);
        // Expected texts go through a 64-bit integer and the amount formatter, so the digits in
        // the data rows can stay ungrouped.
        const auto grouped = [](const QString& digits) {
            return StringNumberFormatter::amount(digits.toLongLong());
        };
        QCOMPARE(grid.cellText(0, grid.columnOf("입금액")), grouped(deposited));
        QCOMPARE(grid.cellText(0, grid.columnOf("운행료")), grouped(fare));
        QCOMPARE(grid.cellText(0, grid.columnOf("미결제액")), grouped(outstanding));
        // With a single record the summary starts at row 1; the offsets 3 and 4 used below lead
        // from there to the two rows of totals.
        const int sums = grid.summaryRowIndexes().value(0);
        QCOMPARE(sums, 1);
        QCOMPARE(grid.cellText(sums, grid.columnOf("운행료")), grouped(fare));
        // The record has a fare and no other cost, so the absent ones must count as zero for the
        // claimed total to equal the fare.
        QCOMPARE(grid.cellText(sums, grid.columnOf("청구금액")), grouped(fare));
        QCOMPARE(grid.cellText(sums, grid.columnOf("전월미수금")), grouped(deposited));
        QCOMPARE(grid.cellText(sums, grid.columnOf("미결제액")), grouped(outstanding));
        // 입금합계 and 미수합계, then 총미수합계.
        QCOMPARE(grid.cellText(sums + 3, grid.columnOf("주유비부가세")), grouped(deposited));
        QCOMPARE(grid.cellText(sums + 3, grid.columnOf("기타비용부가세")), grouped(outstanding));
        // For the three billion row this is 3,000,000,000 - 2,999,138,700 = 861,300: two large
        // amounts of opposite sign whose sum is small again.
        QCOMPARE(grid.cellText(sums + 4, grid.columnOf("기타비용부가세")),
                 StringNumberFormatter::amount(deposited.toLongLong() + outstanding.toLongLong()));
    }

    void edits_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed");
        // An empty code covers two outcomes that the last column tells apart: refused is reported
        // as a failure, ignored is not.
        QTest::addColumn<QString>("code"); // empty: refused or ignored, nothing sent
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        // The commas of a typed amount are removed before it is sent. The codes 1 to 6 in these
        // rows are what the server gets in place of a column title.
        QTest::newRow("amount with commas") << "입금액"
                                            << "1,200,000"
                                            << "6"
                                            << "1200000" << false;
        QTest::newRow("fuel tax") << "주유비부가세"
                                  << "5100"
                                  << "1"
                                  << "5100" << false;
        // Zero is an amount like any other and is sent; it differs from the 100 the cell holds.
        QTest::newRow("misc tax") << "기타비용부가세"
                                  << "0"
                                  << "2"
                                  << "0" << false;
        QTest::newRow("claim date") << "청구일"
                                    << "2024-04-02"
                                    << "3"
                                    << "2024-04-02" << false;
        QTest::newRow("invoice date") << "계산서발행일"
                                      << "2024-04-03"
                                      << "4"
                                      << "2024-04-03" << false;
        QTest::newRow("payment date") << "입금일"
                                      << "2024-04-30"
                                      << "5"
                                      << "2024-04-30" << false;
        // An emptied date box clears the date; blanks alone are empty too.
        QTest::newRow("claim date emptied") << "청구일"
                                            << ""
                                            << "3"
                                            << "" << false;
        QTest::newRow("claim date blanked") << "청구일"
                                            << "   "
                                            << "3"
                                            << "" << false;
        QTest::newRow("date that is no date") << "계산서발행일"
                                              << "다음주"
                                              << ""
                                              << "" << true;
        QTest::newRow("amount with a fraction") << "입금액"
                                                << "1000.5"
                                                << ""
                                                << "" << true;
        QTest::newRow("amount in words") << "입금액"
                                         << "백만원"
                                         << ""
                                         << "" << true;
        QTest::newRow("negative amount") << "입금액"
                                         << "-100"
                                         << ""
                                         << "" << true;
        QTest::newRow("date of another form") << "입금일"
                                              << "2024/04/30"
                                              << ""
                                              << "" << true;
        // The text has the right form, but February has no 30th day, so checking the pattern alone
        // would let it through.
        QTest::newRow("date that does not exist") << "입금일"
                                                  << "2024-02-30"
                                                  << ""
                                                  << "" << true;
        // An amount past the largest is refused as too large, not as something else.
        QTest::newRow("20-digit amount") << "입금액"
                                         << "12345678901234567890"
                                         << ""
                                         << "" << true;
        // Compared with the row above, this shows that the limit on amounts is not the 32-bit one:
        // 2,147,483,648 is accepted and sent without commas.
        QTest::newRow("amount past 32 bits") << "입금액"
                                             << "2,147,483,648"
                                             << "6"
                                             << "2147483648" << false;
        // The cell already shows 1,000,000, so there is nothing to save: no request, no reload and
        // no failure.
        QTest::newRow("unchanged") << "입금액"
                                   << "1,000,000"
                                   << ""
                                   << "" << false;
        QTest::newRow("read-only column") << "운행료"
                                          << "5"
                                          << ""
                                          << "" << false;
    }
    void edits() {
        QFETCH(QString, title);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        loadMarch();
        server.setReply(kStatusCellPath, 200, "");
        // Forgets the request made by loadMarch(), so that any request for the month found below
        // is the reload.
        server.clearRequests();
        billing->billingMonth.set("5"); // picked, not loaded: the reload stays in March
        const ActionOutcome outcome = await(billing->updateBillingStatusCell(0, title, typed));
        QCOMPARE(outcome.isFailed(), refused);
        // The message opens with the column title, which tells the user which cell was refused.
        if (refused)
            QVERIFY2(outcome.text.startsWith(title), qPrintable(outcome.text));
        // The length test picks out the 20-digit row; among the refused inputs no other text is
        // that long.
        if (refused && typed.size() >= 20)
            QVERIFY2(outcome.text.contains(QStringLiteral("999,999,999,999원까지")),
                     qPrintable(outcome.text));
        const QList<RecordedRequest> sent = server.requestsTo(kStatusCellPath);
        if (code.isEmpty()) {
            QVERIFY(sent.isEmpty());
            // An edit that sends nothing must not reload either.
            QVERIFY(server.requestsTo(kStatusPath).isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        // Row 0 is translated to its record's id, 31, and the title to a column code; the server
        // sees neither the row number nor the title.
        QCOMPARE(sent.first().form(), (Form{{"id", "31"}, {"column", code}, {"value", value}}));
        QCOMPARE(server.requestsTo(kStatusPath).value(0).json().object().value("billingMonth"),
                 QJsonValue("3"));
    }

    void failedEditSaysSoAndReloads() {
        loadMarch();
        route(kStatusCellPath, 500, "");
        server.clearRequests();
        QVERIFY(await(billing->updateBillingStatusCell(0, "입금일", "2024-05-01")).isFailed());
        // Exactly one reload follows the failed edit, which brings the grid back to what the
        // server holds.
        QCOMPARE(server.requestsTo(kStatusPath).size(), 1);
    }
};

// The .moc file is included after the class because a class with Q_OBJECT declared in a source
// file needs its generated code in the same file.
DD_TEST(TestBillingStatus)
#include "tst_billingstatus.moc"

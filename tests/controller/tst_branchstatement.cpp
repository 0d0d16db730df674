/*
 * Follows a branch's orders from the fetched list to the statement grid, the CSV file and the
 * billing record, and checks that the three agree. Each test fetches orders for a period, ticks
 * branches and awaits a download into a temporary folder; the test server's handlers decide
 * whether a record is taken, refused or left without a readable answer. Refused records wait in a
 * list that a retry sends again, while a lost answer stays unclear until a later read of the month
 * or the order list settles it. Cell edits, the ticks and the branch tree are checked on the same
 * fetched orders.
 */
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/BillingStatusController.h"
#include "employees/controller/BranchStatement.h"
#include "employees/controller/BranchStatementDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Config.h"
#include "platform/Cp949.h"
#include "platform/Csv.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using OrderFixtures::listReply;
using OrderPaths::kList;

namespace {
// A download posts to the first path once for each branch it bills, so counting its requests
// counts the records sent. The month path belongs to the billing status controller, whose reads
// can settle a record with a lost answer.
const QString kRecordPath = QStringLiteral("/payment/updateBillingStatus");
const QString kFirstPath = QStringLiteral("/payment/checkIsFirstClaimed");
const QString kCellPath = QStringLiteral("/order/updateRegiInfoSingleValue");
const QString kMonthPath = QStringLiteral("/payment/getBillingStatus");

// The tests fill this by position, so the order of the fields is part of its use: a field put in
// the middle would shift the values of the braced lists. The defaults describe a company-paid
// order, the kind a statement bills; card and cash orders are left out of it.
struct StatementOrder {
    int id;
    QString branchId;
    QString pay;
    QString payPlus = {};
    QString fuel = {};
    QString misc = {};
    QString payType = QStringLiteral("업체결제");
    QString company = QStringLiteral("가나");
    // The slash is deliberate: it cannot stand in a file name, so this branch is shown as
    // 가나(강남/서초) in messages and as 가나(강남_서초).csv on disk.
    QString branch = QStringLiteral("강남/서초");
    QString memo = {};
    bool claimed = false;
};

// Amounts are passed on as text, which allows inputs such as "약간" or "12,000". The company id is 7
// for every order, whatever its company name, so branches are told apart by branch_id alone.
QJsonObject statementOrderJson(const StatementOrder& o) {
    return QJsonObject{{"regi_id", o.id},
                       {"regi_date", "2024-03-01"},
                       {"regi_level", "4"},
                       {"regi_is_return", "1"},
                       {"regi_type", "차량탁송"},
                       {"regi_company", o.company},
                       {"regi_company_branch", o.branch},
                       {"company_id", "7"},
                       {"branch_id", o.branchId},
                       {"regi_name", "김똠방"},
                       {"regi_pay_type", o.payType},
                       {"regi_pay", o.pay},
                       {"regi_pay_plus", o.payPlus},
                       {"regi_fuel", o.fuel},
                       {"regi_misc", o.misc},
                       {"regi_memo_for_customer", o.memo},
                       {"is_claimed", o.claimed ? 1 : 0}};
}

QByteArray statementReply(const QList<StatementOrder>& orders) {
    QJsonArray rows;
    for (const StatementOrder& o : orders)
        rows.append(statementOrderJson(o));
    return listReply(rows);
}

// The cells of a summary row that carry something, as "title=text".
QStringList filledCells(const QStringList& row) {
    // Blank cells are dropped, so comparing the result also checks that the remaining cells of the
    // row are empty. A cell's position in the row is its position in the statement's columns.
    QStringList cells;
    for (qsizetype c = 0; c < row.size(); ++c)
        if (!row.at(c).isEmpty())
            cells.append(BranchStatement::columns().at(c) + u'=' + row.at(c));
    return cells;
}

// A file that cannot be opened gives empty bytes, which then fail the comparison of the content at
// the caller.
QByteArray fileBytesAt(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Needed for a list of these orders to be a column of totals_data() and to be read back with
// QFETCH. It stands outside the unnamed namespace because the macro specialises a Qt template and
// has to be used at global scope.
Q_DECLARE_METATYPE(StatementOrder)

// A branch's statement as the screen shows it, as the file holds it and as the billing record
// sends it: one total in all three, the file's form and name, and the records the server refuses.
class TestBranchStatement : public ServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

    void fetch(const QList<StatementOrder>& orders, const QString& start = "2024-03-01",
               const QString& end = "2024-03-31") {
        // Each call replaces the list reply of the one before, so a second fetch in a test stands
        // for the server's data having changed. The start and end given here become the fetched
        // period that records and checks use later.
        server.setReply(kList, 200, statementReply(orders));
        QVERIFY(await(list->fetchDataForAdmin(start, end)));
    }
    void recordAccepted() { server.setReply(kRecordPath, 200, R"({"status":"success"})"); }
    // The statements of `branches` written into `folder`, each record taken by the server.
    StatementDownload downloadRecorded(const QStringList& branches, const QTemporaryDir& folder) {
        // The download bills the ticked branches, so the ticks and the server's answer must be in
        // place before it starts. The first argument asks for billing records as well as files;
        // with false only files are written.
        list->checkedBranchIds.set(branches);
        recordAccepted();
        return await(list->downloadBranchIdListToCsv(true, folder.path()));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        // The settings are emptied first so that values left by an earlier test cannot reach the
        // footer; phone, fax and bank account are then written because the last two footer rows
        // are made of them.
        QSettings().clear();
        Config::setValue(BranchStatement::kOfficePhoneKey, "1500-2718");
        Config::setValue(BranchStatement::kOfficeFaxKey, "02-555-0101");
        Config::setValue(BranchStatement::kBankAccountKey, "국민은행 123-45-6789 (주)드라벨론");
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
        // The billed month is set apart from the fetched period: a record carries this year and
        // month even where the period runs over parts of two months.
        list->billingYear.set("2024");
        list->billingMonth.set("3");
    }
    void cleanup() {
        Registry::instance().clear();
        list = nullptr;
    }

    // The statement's own example: every figure on the screen, every byte of the footer in the
    // file and every number of the billing record. The extra fare is listed, never billed.
    void theStatementsExample() {
        // Fares are 10,000 + 5,000 = 15,000, fuel is 2,000 and misc 1,000. With a tenth of each as
        // tax the amount due is 16,500 + 2,200 + 1,100 = 19,800, and the 3,000 of extra fare has
        // no part in it.
        fetch({{1, "11", "10000", "", "0", ""}, {2, "11", "5000", "3000", "2000", "1000"}});
        // The eight footer rows in order: sums, tax, sums with tax, a blank row, the amount due,
        // another blank row, the bank account, then phone and fax. Screen and file are both held
        // to this list.
        const QList<QStringList> footer = {
            {"편도/왕복=합계", "청구요금=15,000", "주유비=2,000", "잡비=1,000"},
            {"편도/왕복=V.A.T", "청구요금=1,500", "주유비=200", "잡비=100"},
            {"편도/왕복=총계", "청구요금=16,500", "주유비=2,200", "잡비=1,100"},
            {},
            {"도착Km=청구금액:", "편도/왕복=19,800", "청구요금=원"},
            {},
            {"도착Km=국민은행 123-45-6789 (주)드라벨론"},
            {"도착Km=1500-2718 / Fax:02-555-0101"}};

        // The screen: the order shows its extra fare, the footer does not total it.
        list->getBranchList("11");
        // The grid reads the controller's branch list, so getBranchList() comes first.
        BranchStatementDataSource grid(*list);
        QCOMPARE(grid.summaryRowIndexes(), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(grid.cellText(1, grid.columnOf("추가요금")), QStringLiteral("3,000"));
        // The footer starts at record 2, right behind the two orders.
        for (int r = 0; r < footer.size(); ++r)
            QCOMPARE(filledCells(grid.records().at(2 + r).cells), footer.at(r));

        // The file.
        QTemporaryDir folder;
        const StatementDownload download = downloadRecorded({"11"}, folder);
        QVERIFY2(download.outcome.isDone(), qPrintable(download.outcome.text));
        QCOMPARE(download.files.size(), 1);
        const QByteArray bytes = fileBytesAt(download.files.first());
        // Blank fields are written as a pair of quotes, not as nothing between two commas.
        const QString empty = QStringLiteral("\"\"");
        // Builds one expected line of 23 quoted fields from the few that carry text. The keys are
        // column positions: 15 is 도착Km, 16 is 편도/왕복, 17 is 청구요금, 19 is 주유비 and 20 is 잡비.
        const auto line = [&empty](const QMap<int, QString>& cells) {
            QStringList fields;
            for (int c = 0; c < 23; ++c)
                fields.append(cells.contains(c) ? u'"' + cells.value(c) + u'"' : empty);
            return fields.join(u',');
        };
        const QStringList footerLines = {
            line({{16, "합계"}, {17, "15,000"}, {19, "2,000"}, {20, "1,000"}}),
            line({{16, "V.A.T"}, {17, "1,500"}, {19, "200"}, {20, "100"}}),
            line({{16, "총계"}, {17, "16,500"}, {19, "2,200"}, {20, "1,100"}}),
            line({}),
            line({{15, "청구금액:"}, {16, "19,800"}, {17, "원"}}),
            line({}),
            line({{15, "국민은행 123-45-6789 (주)드라벨론"}}),
            line({{15, "1500-2718 / Fax:02-555-0101"}})};
        // The leading line feed ties the footer to the start of a line, and the absence of one at
        // the end means that the file must stop right after the last field.
        const QByteArray tail = Cp949::encode(u'\n' + footerLines.join(u'\n')).value();
        // Printed as hex because the bytes are in code page 949 and would not be readable as UTF-8
        // in the test output.
        QVERIFY2(bytes.endsWith(tail), bytes.right(tail.size()).toHex().constData());

        // The record.
        const QList<RecordedRequest> sent = server.requestsTo(kRecordPath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject info = sent.first().json().object().value("billing_info").toObject();
        const QStringList keys = {"billing_fare",     "billing_vat",       "billing_fuel",
                                  "billing_fuel_vat", "billing_misc",      "billing_misc_vat",
                                  "billing_total",    "outstanding_amount"};
        // The fallback of -1 keeps a missing key, or a number sent as text, from passing as a
        // valid 0. The last two numbers agree because all of a newly billed amount is still
        // outstanding.
        QList<qint64> numbers;
        for (const QString& key : keys)
            numbers.append(info.value(key).toInteger(-1));
        QCOMPARE(numbers, (QList<qint64>{15000, 1500, 2000, 200, 1000, 100, 19800, 19800}));
    }

    void totals_data() {
        QTest::addColumn<QList<StatementOrder>>("orders");
        QTest::addColumn<QStringList>("sums");
        QTest::addColumn<QStringList>("vats");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QList<qint64>>("record"); // fare, vat, fuel, fuel vat, misc, misc vat
        // A tenth of 15 is 1.5, which becomes 2, so the amount due is 15 + 2 = 17. Cutting the
        // fraction off would give 16.
        QTest::newRow("tax of 15 rounds half up to 2")
            << QList<StatementOrder>{{1, "11", "15"}} << QStringList{"15", "0", "0"}
            << QStringList{"2", "0", "0"} << "17" << QList<qint64>{15, 2, 0, 0, 0, 0};
        // 100.5 becomes 101 and 123.4 becomes 123, so 1,005 + 101 + 1,234 + 123 = 2,463. The
        // second order's fare has a comma and counts as 0 like the word in the misc field,
        // otherwise the fare sum would be 13,005.
        QTest::newRow("tax of 1,005 is 101, of 1,234 is 123; text that is no number counts 0")
            << QList<StatementOrder>{{1, "11", "1005", "", "1234", "약간"}, {2, "11", "12,000"}}
            << QStringList{"1,005", "1,234", "0"} << QStringList{"101", "123", "0"} << "2,463"
            << QList<qint64>{1005, 101, 1234, 123, 0, 0};
        // 2,000 + 200 + 300 + 30 = 2,530; taking the -500 into account would lower both the fare
        // and its tax.
        QTest::newRow("a negative extra fare changes nothing either")
            << QList<StatementOrder>{{1, "11", "2000", "-500", "", "300"}}
            << QStringList{"2,000", "0", "300"} << QStringList{"200", "0", "30"} << "2,530"
            << QList<qint64>{2000, 200, 0, 0, 300, 30};
        // Amounts past what 32 bits hold count as any other.
        QTest::newRow("fares past 32 bits")
            << QList<StatementOrder>{{1, "11", "3000000000", "", "2147483648"},
                                     {2, "11", "2147483648"}}
            << QStringList{"5,147,483,648", "2,147,483,648", "0"}
            << QStringList{"514,748,365", "214,748,365", "0"} << "8,024,464,026"
            << QList<qint64>{5147483648, 514748365, 2147483648, 214748365, 0, 0};
    }
    void totals() {
        QFETCH(QList<StatementOrder>, orders);
        QFETCH(QStringList, sums);
        QFETCH(QStringList, vats);
        QFETCH(QString, due);
        QFETCH(QList<qint64>, record);
        fetch(orders);

        // The screen.
        list->getBranchList("11");
        BranchStatementDataSource grid(*list);
        QCOMPARE(grid.summaryRowIndexes().size(), 8);
        // The summary rows follow the orders directly, so the first one has the number of orders
        // as its index. The rows below are addressed as offsets from it.
        const int first = grid.summaryRowIndexes().constFirst();
        QCOMPARE(first, int(orders.size()));
        const auto cell = [&grid](int row, const char16_t* title) {
            return grid.cellText(row, grid.columnOf(QString::fromUtf16(title)));
        };
        const QList<const char16_t*> money = {u"청구요금", u"주유비", u"잡비"};
        // For each of the three money columns the first footer row holds the sum and the second
        // its tax.
        for (int m = 0; m < money.size(); ++m) {
            QCOMPARE(cell(first, money.at(m)), sums.at(m));
            QCOMPARE(cell(first + 1, money.at(m)), vats.at(m));
        }
        // The extra fare column has to be blank in all eight footer rows, since a total there
        // would suggest that it is billed.
        for (int r = first; r < first + 8; ++r)
            QCOMPARE(cell(r, u"추가요금"), QString());
        QCOMPARE(cell(first + 4, u"도착Km"), QStringLiteral("청구금액:"));
        QCOMPARE(cell(first + 4, u"편도/왕복"), due);
        QCOMPARE(cell(first + 4, u"청구요금"), QStringLiteral("원"));

        // The file.
        QTemporaryDir folder;
        const StatementDownload download = downloadRecorded({"11"}, folder);
        QVERIFY2(download.outcome.isDone(), qPrintable(download.outcome.text));
        QCOMPARE(download.files.size(), 1);
        // Decoding gives no value when the bytes are not valid in the code page, so this also
        // checks the encoding of the file.
        const std::optional<QString> text = Cp949::decode(fileBytesAt(download.files.first()));
        QVERIFY(text);
        const Csv::ParseResult csv = Csv::parse(*text);
        QVERIFY(csv.ok());
        // One header record, one record for each order and the eight footer rows, the blank ones
        // included.
        QCOMPARE(csv.records.size(), 1 + orders.size() + 8);
        // Compares whole rows, blank cells too, so the file's footer has to match the grid's cell
        // by cell and not just in its amounts.
        for (int r = 0; r < 8; ++r)
            QCOMPARE(csv.records.at(1 + orders.size() + r).fields,
                     grid.records().at(first + r).cells);

        // The record.
        const QList<RecordedRequest> sent = server.requestsTo(kRecordPath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject info = sent.first().json().object().value("billing_info").toObject();
        const QStringList keys = {"billing_fare",     "billing_vat",  "billing_fuel",
                                  "billing_fuel_vat", "billing_misc", "billing_misc_vat"};
        for (int k = 0; k < keys.size(); ++k)
            QCOMPARE(info.value(keys.at(k)).toInteger(), record.at(k));
        // The screen's text is the source of the expected number: 8,024,464,026 becomes 8024464026
        // once the commas are gone.
        const qint64 total = QString(due).remove(u',').toLongLong();
        QCOMPARE(info.value("billing_total").toInteger(), total);
        QCOMPARE(info.value("outstanding_amount").toInteger(), total);
    }

    void billingRecordAsSent() {
        // The period runs from February into March while the billed month stays 3, so the two
        // cannot be mixed up unnoticed. Order 6 belongs to branch 22 and must not turn up in the
        // ids of branch 11.
        fetch({{5, "11", "1000"}, {6, "22", "2000"}, {9, "11", "3000"}}, "2024-02-26",
              "2024-03-25");
        QTemporaryDir folder;
        QVERIFY(downloadRecorded({"11"}, folder).outcome.isDone());
        const RecordedRequest r = server.requestsTo(kRecordPath).value(0);
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.jsonKeys(), (QStringList{"billing_info", "regi_ids"}));
        // The record lists the orders it bills by number, in the order in which they were fetched.
        // A record's ids are later what tells a test which branch was sent again.
        QCOMPARE(r.json().object().value("regi_ids").toArray(), (QJsonArray{5, 9}));
        const QJsonObject info = r.json().object().value("billing_info").toObject();
        QCOMPARE(info.value("billing_year").toString(), QStringLiteral("2024"));
        QCOMPARE(info.value("billing_month").toString(), QStringLiteral("3"));
        QCOMPARE(info.value("branch_id").toString(), QStringLiteral("11"));
        QCOMPARE(info.value("start_date").toString(), QStringLiteral("2024-02-26"));
        QCOMPARE(info.value("end_date").toString(), QStringLiteral("2024-03-25"));
        // The arguments are dummies because only the keys are compared. They are expected in this
        // order, not sorted by name as a QJsonObject would return them, so what billingInfo()
        // returns has to preserve the order of its fields.
        QCOMPARE(BranchStatement::billingInfo("2024", "3", "11", "a", "b", {}).keys(),
                 (QStringList{"billing_year", "billing_month", "branch_id", "start_date",
                              "end_date", "billing_fare", "billing_vat", "billing_fuel",
                              "billing_fuel_vat", "billing_misc", "billing_misc_vat",
                              "billing_total", "outstanding_amount"}));
    }

    void statementFile() {
        // Quotes, a comma and a line break each need care in CSV, and 똠 is a syllable that code
        // page 949 has but plain EUC-KR lacks. The memo must come back from the file unchanged.
        const QString memo = QStringLiteral("정문 \"B동\" 앞,\n오후 똠방각하");
        // Order 2 is paid by card and must be left out of branch 11's file. Branch 12 really is
        // called 강남_서초, while 11 and 13 get that name once their slash is replaced, so three
        // branches compete for one file name.
        fetch({{1, "11", "10000", "", "", "", "업체결제", "가나", "강남/서초", memo},
               {2, "11", "7000", "", "", "", "카드결제"},
               {3, "12", "8000", "", "", "", "업체결제", "가나", "강남_서초"},
               {4, "13", "9000", "", "", "", "업체결제", "가나", "강남/서초"}});
        list->checkedBranchIds.set({"11", "12", "13"});
        QTemporaryDir folder;
        // A file of the folder with the statement's name is replaced, as is one of the names
        // this download gives a second branch.
        const QDir dir(folder.path());
        // Both names are taken beforehand, so the numbering has to count the files of this
        // download and not those already in the folder.
        for (const char* name : {"가나(강남_서초).csv", "가나(강남_서초) (2).csv"}) {
            QFile existing(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("old");
        }

        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(false, folder.path()));
        QVERIFY2(download.outcome.isDone(), qPrintable(download.outcome.text));
        QVERIFY(download.complete);
        // The download was asked for files only, so the server must see no billing record.
        QVERIFY(server.requestsTo(kRecordPath).isEmpty());
        // Branches 11, 12 and 13 give one file name: none overwrites another.
        QCOMPARE(download.files, (QStringList{dir.filePath("가나(강남_서초).csv"),
                                              dir.filePath("가나(강남_서초) (2).csv"),
                                              dir.filePath("가나(강남_서초) (3).csv")}));
        // Three files and not five: the two old ones were replaced.
        QCOMPARE(dir.entryList(QDir::Files).size(), 3);
        // One fare for each branch in the order of the ticks, which shows that each file holds its
        // own branch and that the numbered names follow the same order.
        const QStringList fares = {"10,000", "8,000", "9,000"};
        for (int f = 0; f < 3; ++f) {
            const Csv::ParseResult file =
                Csv::parse(Cp949::decode(fileBytesAt(download.files.at(f))).value_or(QString()));
            // Ten records are the header, one order and eight footer rows. Should the bytes not
            // decode, the empty text put in their place fails this check.
            QVERIFY(file.ok() && file.records.size() == 10);
            QCOMPARE(file.records.at(1).fields.at(17), fares.at(f));
        }

        const QByteArray bytes = fileBytesAt(download.files.first());
        const std::optional<QString> text = Cp949::decode(bytes);
        QVERIFY(text);
        // Encoding the decoded text again must give the same bytes, so nothing was lost or written
        // in a second way.
        QCOMPARE(bytes, Cp949::encode(*text).value()); // code page 949, not UTF-8
        QVERIFY(!bytes.contains(QStringLiteral("가나").toUtf8()));
        QVERIFY(!text->endsWith(u'\n'));
        // The memo's line break is split here as well, so only the first two pieces are used: the
        // header and the beginning of the first order, which lies before the memo.
        const QStringList lines = text->split(u'\n');
        // The column titles are written without quotes, unlike the fields of the rows below them.
        QCOMPARE(lines.first(), BranchStatement::columns().join(u','));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("\"1\",\"2024-03-01\",")));
        // Inside a quoted field each quote is doubled and the line break stays as it is.
        QVERIFY(text->contains(QStringLiteral("\"정문 \"\"B동\"\" 앞,\n오후 똠방각하\"")));

        const Csv::ParseResult csv = Csv::parse(*text);
        QVERIFY(csv.ok());
        // Only the branch's company-paid order, then the footer.
        QCOMPARE(csv.records.size(), 1 + 1 + 8);
        const QStringList order = csv.records.at(1).fields;
        QCOMPARE(order.size(), 23);
        QCOMPARE(order.at(BranchStatement::columns().indexOf("고객메모")), memo);
        QCOMPARE(order.at(BranchStatement::columns().indexOf("의뢰자명")),
                 QStringLiteral("김똠방"));
        // The order's return flag of "1" becomes the word for a round trip.
        QCOMPARE(order.at(BranchStatement::columns().indexOf("편도/왕복")), QStringLiteral("왕복"));
        // Record 0 is the header and record 1 the order, so the footer takes up 2 to 9 and its
        // last two rows are 8 and 9.
        QCOMPARE(csv.records.at(8).fields.at(15),
                 QStringLiteral("국민은행 123-45-6789 (주)드라벨론"));
        QCOMPARE(csv.records.at(9).fields.at(15), QStringLiteral("1500-2718 / Fax:02-555-0101"));
    }

    void fileName_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("name");
        QTest::newRow("slash") << "가나"
                               << "강남/서초"
                               << "가나(강남_서초).csv";
        // Each reserved character becomes one underscore, so the five of the branch name give
        // five. Nothing is dropped or merged.
        QTest::newRow("every reserved character") << "a\\b:c*d"
                                                  << "?\"<>|"
                                                  << "a_b_c_d(_____).csv";
        // With the slashes replaced the dots no longer climb out of the chosen folder and are just
        // part of a name.
        QTest::newRow("a path of its own stays a name") << "../../x"
                                                        << "y"
                                                        << ".._.._x(y).csv";
    }
    void fileName() {
        QFETCH(QString, company);
        QFETCH(QString, branch);
        QFETCH(QString, name);
        QCOMPARE(BranchStatement::fileName(company, branch), name);
    }

    void branchWithoutOrdersIsSkipped() {
        // Branch 22 has an order, but one paid in cash, so there is nothing to put on its
        // statement.
        fetch({{1, "11", "1000"}, {2, "22", "2000", "", "", "", "현금결제"}});
        QTemporaryDir folder;
        const StatementDownload download = downloadRecorded({"22", "11"}, folder);
        // The branch to skip is ticked first, so skipping it must not end the download before
        // branch 11.
        QCOMPARE(download.files.size(), 1);
        QVERIFY(download.outcome.text.contains(
            QStringLiteral("업체결제 운행이 없어 건너뛴 지점: 1곳")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
        const QList<RecordedRequest> sent = server.requestsTo(kRecordPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().object().value("billing_info").toObject().value("branch_id"),
                 QJsonValue("11"));

        // Nothing to bill at all is a failure the user reads, not a silent success.
        list->checkedBranchIds.set({"22"});
        server.clearRequests();
        const StatementDownload none = await(list->downloadBranchIdListToCsv(true, folder.path()));
        QVERIFY(none.outcome.isFailed());
        QVERIFY(server.requestsTo(kRecordPath).isEmpty());
    }

    // An empty folder path makes the download return as ignored, which is neither success nor
    // failure. The server is set to accept records, so one sent by mistake would appear among its
    // requests and not be lost in an error.
    void noFolderWritesAndSendsNothing() {
        fetch({{1, "11", "1000"}});
        list->checkedBranchIds.set({"11"});
        recordAccepted();
        QVERIFY(await(list->downloadBranchIdListToCsv(true, QString())).outcome.isIgnored());
        QVERIFY(server.requestsTo(kRecordPath).isEmpty());
    }

    // A record the server answers with a refusal: the download goes on, the branch is named as
    // written but not billed, and "다시 저장" sends that record alone.
    void refusedRecordIsRetriedAlone() {
        fetch({{1, "11", "1000"},
               {2, "22", "2000", "", "", "", "업체결제", "다라", "본점"},
               {3, "33", "3000", "", "", "", "업체결제", "마바", "역삼"}});
        list->checkedBranchIds.set({"11", "22", "33"});
        // The handler holds a reference to this flag, so the test can turn the refusal off later
        // without installing another handler.
        bool refuse = true;
        server.setHandler(kRecordPath, [&refuse](const RecordedRequest& r) {
            const bool branch22 =
                r.json().object().value("billing_info").toObject().value("branch_id") ==
                QJsonValue("22");
            return FakeReply::json(refuse && branch22
                                       ? QByteArray(R"({"status":"fail","message":"마감된 월"})")
                                       : QByteArray(R"({"status":"success"})"));
        });
        QTemporaryDir folder;
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(true, folder.path()));
        // The refusal in the middle stops nothing: the third branch gets its file and its record
        // too.
        QCOMPARE(download.files.size(), 3);
        QCOMPARE(server.requestsTo(kRecordPath).size(), 3);
        // A download is complete when it has gone through all its branches; whether they were all
        // billed is told by the outcome, which is a failure here.
        QVERIFY(download.complete);
        QVERIFY(download.outcome.isFailed());
        const QStringList lines = download.outcome.text.split(u'\n');
        QCOMPARE(lines.value(0),
                 QStringLiteral("파일 저장과 청구 기록 완료 (2곳): 가나(강남/서초), 마바(역삼)"));
        QVERIFY2(lines.value(1).startsWith(
                     QStringLiteral("파일만 저장되고 청구 기록은 되지 않음: 다라(본점) – ")),
                 qPrintable(download.outcome.text));
        QVERIFY(lines.value(1).contains(QStringLiteral("마감된 월")));
        // A refused record is known not to be stored, which is why it may be offered for sending
        // again.
        QCOMPARE(list->pendingBillingBranches(), QStringList{"다라(본점)"});
        QVERIFY(!list->isDownloading());

        server.clearRequests();
        refuse = false;
        const ActionOutcome retried = await(list->retryBillingRecords());
        QVERIFY(retried.isDone());
        const QList<RecordedRequest> again = server.requestsTo(kRecordPath);
        QCOMPARE(again.size(), 1);
        // Order 2 is the only one of branch 22. The two branches already billed are not sent a
        // second time.
        QCOMPARE(again.first().json().object().value("regi_ids").toArray(), QJsonArray{2});
        QVERIFY(list->pendingBillingBranches().isEmpty());
        // With nothing left to send the retry is ignored instead of reporting another success.
        QVERIFY(await(list->retryBillingRecords()).isIgnored());
    }

    // Branch by branch: each file is written and its record sent before the next branch, and a
    // branch whose file cannot be written or whose record cannot be sent ends the download
    // there. The outcome names what was written and billed and what was not.
    // A record answered with no readable reply may have been taken: the download stops there all
    // the same, and it is not offered under "다시 저장".
    void downloadStopsAtTheBranchThatFails_data() {
        QTest::addColumn<bool>("fileFails"); // else the record gets no readable answer
        QTest::newRow("the second file cannot be written") << true;
        QTest::newRow("the second record gets no readable answer") << false;
    }
    void downloadStopsAtTheBranchThatFails() {
        QFETCH(bool, fileFails);
        fetch({{1, "11", "1000"},
               {2, "22", "2000", "", "", "", "업체결제", "다라", "본점"},
               {3, "33", "3000", "", "", "", "업체결제", "마바", "역삼"}});
        list->checkedBranchIds.set({"11", "22", "33"});
        QTemporaryDir folder;
        const QDir dir(folder.path());
        // A file cannot be opened for writing where a directory has the same name, so this makes
        // the second branch fail at its file.
        if (fileFails) // a folder where the second file would go
            QVERIFY(dir.mkdir(QStringLiteral("다라(본점).csv")));
        // Notes which files exist when a record arrives. A branch's own file must be there by then
        // and the next branch's must not, which proves the order of the steps and not just their
        // result.
        QList<QStringList> filesAtEachRecord;
        server.setHandler(kRecordPath, [&](const RecordedRequest& r) {
            filesAtEachRecord.append(dir.entryList(QDir::Files, QDir::Name));
            const bool branch22 =
                r.json().object().value("billing_info").toObject().value("branch_id") ==
                QJsonValue("22");
            // A reply that is no JSON: the record may or may not have been taken.
            return branch22 ? FakeReply::text("<html>게이트웨이 오류</html>")
                            : FakeReply::json(QByteArray(R"({"status":"success"})"));
        });
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(true, folder.path()));

        const QStringList first{"가나(강남_서초).csv"};
        const QStringList both{"가나(강남_서초).csv", "다라(본점).csv"};
        // In the second case the file of 다라 is kept although its record got no readable answer: it
        // was written before the record was sent.
        QCOMPARE(dir.entryList(QDir::Files, QDir::Name), fileFails ? first : both);
        QCOMPARE(download.files.size(), fileFails ? 1 : 2);
        // When the file fails, the branch's record is not sent, so the handler ran once. Otherwise
        // it ran twice, and branch 33 is never reached in either case.
        if (fileFails)
            QCOMPARE(filesAtEachRecord, QList<QStringList>{first});
        else
            QCOMPARE(filesAtEachRecord, (QList<QStringList>{first, both}));
        QVERIFY(!download.complete);
        QVERIFY(download.outcome.isFailed());
        QCOMPARE(download.outcome.title, QStringLiteral("청구내역 저장 중단"));
        const QStringList lines = download.outcome.text.split(u'\n');
        QCOMPARE(lines.value(0),
                 QStringLiteral("파일 저장과 청구 기록 완료 (1곳): 가나(강남/서초)"));
        QVERIFY2(lines.value(1).startsWith(
                     fileFails
                         ? QStringLiteral("파일을 쓰지 못해 중단: 다라(본점) – ")
                         : QStringLiteral("청구 기록의 응답을 받지 못해 중단(파일은 저장됨): "
                                          "다라(본점) – 청구 기록의 응답을 제대로 받지 "
                                          "못했습니다. 서버에는 저장되었을 수 있으니, 다시 "
                                          "저장하기 전에 \"청구현황확인\"에서 확인해 주세요.")),
                 qPrintable(download.outcome.text));
        // The third line names the branch the download did not get to, so the user knows what is
        // still to be done.
        QCOMPARE(
            lines.value(2),
            QStringLiteral("중단되어 파일 저장도 청구 기록도 하지 않은 지점 (1곳): 마바(역삼)"));
        // Empty in both cases: with a file failure no record was sent for the branch, and a record
        // with a lost answer could be stored twice if it were sent again unasked.
        QVERIFY(list->pendingBillingBranches().isEmpty());
        QVERIFY(!list->isDownloading());
    }

    // A record whose answer was lost stays unknown until a later read shows it: the month's
    // billing status on 청구현황확인 holds it (a row of its branch with the amount it billed) or
    // lacks it, and one it lacks is named again for "다시 저장", which sends it; another month
    // says nothing of it. The overview's list read again says it is held where it shows every
    // order it billed marked billed, and nothing otherwise.
    void aLostRecordIsToldByALaterRead_data() {
        // Either a year and month to load on the billing status page or the word "overview" for a
        // second fetch of the order list.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title"); // "" when nothing is told
        QTest::addColumn<QString>("text");
        const auto month = [](const QJsonArray& rows) {
            return QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
                .toJson(QJsonDocument::Compact);
        };
        // The amount is passed as text so that one row can carry "1,100", with a comma, and must
        // still match the 1100 that was billed.
        const auto row = [](int branch, const char* total) {
            return QJsonObject{{"id", 30 + branch},    {"CompanyID", 7},
                               {"BranchID", branch},   {"CompanyName", "가나"},
                               {"BranchName", "지점"}, {"billing_total", total}};
        };
        const QString held = u"청구 기록(가나(강남/서초) 2024년 3월): 응답을 받지 못했지만 서버에 "
                             u"반영되어 있습니다. 다시 보내지 않아도 됩니다."_qs;
        const QString lacked = u"청구 기록(가나(강남/서초) 2024년 3월): 응답을 받지 못했고, "
                               u"서버에 반영되지 않았습니다."_qs;
        // Branch 11's order of 1,000 was billed with 100 of tax, so a row of that branch with
        // 1,100 is the lost record. The row of branch 22 must not be taken for it.
        QTest::newRow("the month lists it")
            << "2024-3" << month({row(22, "2200"), row(11, "1,100")}) << "청구 기록 확인" << held;
        QTest::newRow("the month lacks it")
            << "2024-3" << month({row(22, "2200")}) << "청구 기록 실패" << lacked;
        // A row of the right branch is not enough: 5500 is not the 1,100 that was sent, so this is
        // some other bill.
        QTest::newRow("the month bills the branch for other orders")
            << "2024-3" << month({row(11, "5500")}) << "청구 기록 실패" << lacked;
        // The month read is April and the lost record belongs to March, so the empty list proves
        // nothing about it.
        QTest::newRow("another month") << "2024-4" << month({}) << ""
                                       << "";
        QTest::newRow("the overview shows its orders billed")
            << "overview"
            << statementReply(
                   {{1, "11", "1000", "", "", "", "업체결제", "가나", "강남/서초", "", true}})
            << "청구 기록 확인" << held;
        // An order not marked as billed leaves the question open, in contrast to a month without
        // the row, which settles it.
        QTest::newRow("the overview shows them not billed")
            << "overview" << statementReply({{1, "11", "1000"}}) << ""
            << "";
    }
    void aLostRecordIsToldByALaterRead() {
        QFETCH(QString, read);
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        fetch({{1, "11", "1000"}, {2, "22", "2000", "", "", "", "업체결제", "다라", "본점"}});
        list->checkedBranchIds.set({"11", "22"});
        // An error status with an empty body does not say whether the record was stored. The
        // download stops at branch 11, so the record of branch 22 is not sent at all.
        server.setReply(kRecordPath, 502, "");
        QTemporaryDir folder;
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(true, folder.path()));
        QVERIFY(download.unclearBilling);
        QCOMPARE(download.unclearBilling->title, u"청구 기록 확인 필요"_qs);
        QVERIFY(list->pendingBillingBranches().isEmpty());
        // The key stands for the records that the ticked branches would send. Asking with it gives
        // the warning to show before they are sent again, or nothing when no repeat is at stake.
        const QString key = list->tickedRecordKey();
        const QString question =
            u"앞서 보낸 청구 기록(가나(강남/서초) 2024년 3월)의 응답을 받지 못해 서버에 "
            u"저장되었을 수 있습니다. \"청구현황확인\"에서 확인하지 않았다면 두 번 저장될 수 "
            u"있습니다."_qs;
        QCOMPARE(list->billingRecording.repeatQuestion(key), question);

        // Set up after the download, so only what the later read reports is counted.
        QSignalSpy told(&list->billingRecording, &WritePath::told);
        if (read == u"overview") {
            server.setReply(kList, 200, reply);
            QVERIFY(await(list->fetchDataForAdmin("2024-03-01", "2024-03-31")));
        } else {
            auto* month = Registry::instance().put<BillingStatusController>();
            month->billingYear.set("2024");
            // The first five characters are the year and its dash, so "2024-3" leaves "3".
            month->billingMonth.set(read.mid(5));
            server.setReply(kMonthPath, 200, reply);
            QVERIFY(await(month->loadBillingStatus()).isDone());
        }
        // A read that settles nothing must leave everything as it was: no report, the same
        // warning, and no offer to send again.
        if (title.isEmpty()) {
            QCOMPARE(told.size(), 0);
            QCOMPARE(list->billingRecording.repeatQuestion(key), question);
            QVERIFY(list->pendingBillingBranches().isEmpty());
            return;
        }
        QCOMPARE(told.size(), 1);
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.title, title);
        QTEST(outcome.text, "text");
        // Once the record's fate is known there is no warning any more, whether it was found or
        // not.
        QCOMPARE(list->billingRecording.repeatQuestion(key), std::nullopt);
        const bool lacks = title == u"청구 기록 실패";
        // Only a record known to be missing is put back among those to send; one that the server
        // holds must not be billed twice.
        QCOMPARE(list->pendingBillingBranches(),
                 lacks ? QStringList{"가나(강남/서초)"} : QStringList{});
        if (!lacks)
            return;
        // Offered again: "다시 저장" sends that record, and no other.
        server.clearRequests();
        recordAccepted();
        QVERIFY(await(list->retryBillingRecords()).isDone());
        const QList<RecordedRequest> again = server.requestsTo(kRecordPath);
        QCOMPARE(again.size(), 1);
        // Branch 22 is ticked too, but its record is not part of the retry: just the order of
        // branch 11 goes out.
        QCOMPARE(again.first().json().object().value("regi_ids").toArray(), QJsonArray{1});
        QVERIFY(list->pendingBillingBranches().isEmpty());
    }

    // A record of another branch taken leaves the one told as unknown as it was: still asked
    // about before it goes again, and told by the month read later, which puts it back under
    // "다시 저장".
    void anotherRecordTakenKeepsTheUnknownOne() {
        fetch({{1, "11", "1000"}, {2, "22", "2000", "", "", "", "업체결제", "다라", "본점"}});
        // The order of the ticks matters. Branch 22 comes first and is refused, which lets the
        // download go on to branch 11, whose answer is lost; the other way round, the lost answer
        // would end it before 22.
        list->checkedBranchIds.set({"22", "11"});
        server.setHandler(kRecordPath, [](const RecordedRequest& r) {
            const QJsonValue branch =
                r.json().object().value("billing_info").toObject().value("branch_id");
            return branch == QJsonValue("22")
                       ? FakeReply::json(QByteArray(R"({"status":"fail","message":"마감된 월"})"))
                       : FakeReply::text("", 502);
        });
        QTemporaryDir folder;
        await(list->downloadBranchIdListToCsv(true, folder.path()));
        QCOMPARE(list->pendingBillingBranches(), QStringList{"다라(본점)"});
        QCOMPARE(list->billingRecording.unclearCopies().value(0).name,
                 u"가나(강남/서초) 2024년 3월"_qs);
        // The retry of branch 22 succeeds, and this signal would show if that success were wrongly
        // taken as settling branch 11.
        QSignalSpy settled(&list->billingRecording, &WritePath::settled);
        recordAccepted();
        QVERIFY(await(list->retryBillingRecords()).isDone());
        QVERIFY(list->pendingBillingBranches().isEmpty());
        QCOMPARE(settled.size(), 0);
        // The ticked branches still include 11, so sending them again still counts as a possible
        // repeat.
        QVERIFY(list->billingRecording.repeats(list->tickedRecordKey()));

        QSignalSpy told(&list->billingRecording, &WritePath::told);
        auto* month = Registry::instance().put<BillingStatusController>();
        month->billingYear.set("2024");
        month->billingMonth.set("3");
        // The month holds a row for branch 22 with 2,000 and its tax, but none for 11. Having read
        // the month, the controller can tell that the record of 11 was not stored.
        server.setReply(kMonthPath, 200,
                        R"({"success":true,"infoData":[{"id":40,"CompanyID":7,"BranchID":22,)"
                        R"("CompanyName":"다라","BranchName":"본점","billing_total":"2200"}]})");
        QVERIFY(await(month->loadBillingStatus()).isDone());
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().value<ActionOutcome>().title, u"청구 기록 실패"_qs);
        QCOMPARE(list->pendingBillingBranches(), QStringList{"가나(강남/서초)"});
    }

    // "다시 저장" whose record's answer is lost stops there: the records after it stay named,
    // and the one lost is told as unknown, not as refused or dropped.
    void aRetryStopsAtALostRecord() {
        fetch({{1, "11", "1000"},
               {2, "22", "2000", "", "", "", "업체결제", "다라", "본점"},
               {3, "33", "3000", "", "", "", "업체결제", "마바", "역삼"}});
        list->checkedBranchIds.set({"11", "22", "33"});
        // All three records are refused at first, which puts all three branches in the list to
        // retry and leaves no doubt about any of them.
        server.setReply(kRecordPath, 200, R"({"status":"fail","message":"마감된 월"})");
        QTemporaryDir folder;
        await(list->downloadBranchIdListToCsv(true, folder.path()));
        QCOMPARE(list->pendingBillingBranches(),
                 (QStringList{"가나(강남/서초)", "다라(본점)", "마바(역삼)"}));
        server.setHandler(kRecordPath, [](const RecordedRequest& r) {
            const QJsonValue branch =
                r.json().object().value("billing_info").toObject().value("branch_id");
            return branch == QJsonValue("11")
                       ? FakeReply::json(QByteArray(R"({"status":"fail","message":"마감된 월"})"))
                       : FakeReply::text("", 502);
        });
        server.clearRequests();
        const ActionOutcome retried = await(list->retryBillingRecords());
        // Two requests for three waiting records: 11 is refused again and passed over, 22 loses
        // its answer, and 33 is not tried.
        QCOMPARE(server.requestsTo(kRecordPath).size(), 2);
        QVERIFY(retried.isFailed());
        // Marks the outcome as not known, in contrast to the plain failure of a refusal.
        QVERIFY(retried.unknown);
        QCOMPARE(retried.title, u"청구 기록 확인 필요"_qs);
        // The lost record comes first, because the user has to look it up before doing anything
        // else; the refused one follows with the server's reason.
        QCOMPARE(retried.text,
                 u"다라(본점) 2024년 3월: 청구 기록의 응답을 제대로 받지 못했습니다. 서버에는 "
                 u"저장되었을 수 있으니, 다시 저장하기 전에 \"청구현황확인\"에서 확인해 "
                 u"주세요.\n가나(강남/서초) – 서버가 요청을 거절했습니다: 마감된 월"_qs);
        // Branch 22 leaves the list because it may have been stored, and 33 stays because it was
        // not sent.
        QCOMPARE(list->pendingBillingBranches(), (QStringList{"가나(강남/서초)", "마바(역삼)"}));
        QVERIFY(list->billingRecording.isUnclear());
        QCOMPARE(list->billingRecording.unclearCopies().value(0).name, u"다라(본점) 2024년 3월"_qs);
    }

    // What a customer types reaches the administrator's spreadsheet as text, never as a formula;
    // numbers stay numbers.
    void typedTextIsNoFormula() {
        // The negative extra fare is there on purpose: a leading minus can start a formula as
        // well, yet this is a number and must be written as one.
        StatementOrder o{1, "11", "1000", "-1500"};
        o.company = QStringLiteral("=1+2");
        o.branch = QStringLiteral("@본점");
        o.memo = QStringLiteral("=HYPERLINK(\"http://x.example/\",\"보기\")");
        fetch({o});
        list->checkedBranchIds.set({"11"});
        QTemporaryDir folder;
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(false, folder.path()));
        QCOMPARE(download.files.size(), 1);
        const QString text = Cp949::decode(fileBytesAt(download.files.first())).value();
        const QStringList order = Csv::parse(text).records.value(1).fields;
        // Looks a field up by its column title, so the checks below do not depend on positions. An
        // unknown title gives an empty text, not a read outside the list.
        const auto at = [&order](const char* title) {
            return order.value(BranchStatement::columns().indexOf(QString::fromUtf8(title)));
        };
        // Text that begins with = or @ gets an apostrophe in front, which makes a spreadsheet take
        // the cell as text. The rest of the text is unchanged.
        QCOMPARE(at("고객메모"), QStringLiteral("'=HYPERLINK(\"http://x.example/\",\"보기\")"));
        QCOMPARE(at("업체명"), QStringLiteral("'=1+2"));
        QCOMPARE(at("지점명"), QStringLiteral("'@본점"));
        QCOMPARE(at("추가요금"), QStringLiteral("-1,500"));
        QCOMPARE(at("청구요금"), QStringLiteral("1,000"));
        // The file name keeps the names as they are, made safe for a file system only.
        QCOMPARE(QFileInfo(download.files.first()).fileName(), QStringLiteral("=1+2(@본점).csv"));
    }

    // Characters the code page cannot hold do not stop billing: the file is written with "?"
    // for them, and the outcome names the branch and the characters.
    void charactersTheCodePageLacksAreNamed() {
        // The first memo has an emoji and a zero-width space, neither of which code page 949 can
        // hold; the second has syllables that it can. The second branch must therefore not be
        // reported.
        fetch({{1, "11", "1000", "", "", "", "업체결제", "가나", "강남", "문 앞 😀\u200b확인"},
               {2, "22", "2000", "", "", "", "업체결제", "다라", "본점", "똠방각하"}});
        QTemporaryDir folder;
        const StatementDownload download = downloadRecorded({"11", "22"}, folder);
        QCOMPARE(download.files.size(), 2);
        QCOMPARE(server.requestsTo(kRecordPath).size(), 2);
        QVERIFY(download.charactersReplaced);
        // Replacing characters does not make the download a failure, and both records are sent.
        QVERIFY(download.outcome.isDone());
        // One question mark for each character: the emoji counts once although UTF-16 stores it in
        // two units, and the zero-width space gives the second.
        QVERIFY(Cp949::decode(fileBytesAt(download.files.at(0)))
                    .value()
                    .contains(QStringLiteral("\"문 앞 ??확인\"")));
        QVERIFY(Cp949::decode(fileBytesAt(download.files.at(1)))
                    .value()
                    .contains(QStringLiteral("\"똠방각하\"")));
        const QStringList lines = download.outcome.text.split(u'\n');
        // One line for the result and one for branch 11. A character that can be seen is shown
        // with its code, an invisible one by its code alone.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1), QStringLiteral("가나(강남) 파일: 저장할 수 없는 문자를 \"?\"로 "
                                             "바꿨습니다 – 😀 (U+1F600), U+200B"));
    }

    // A record refused with an error status is said with the server's own words, as a record
    // refused in a reply of status 200 is.
    void recordRefusedWithAnErrorStatusSaysWhy() {
        fetch({{1, "11", "1000"}});
        list->checkedBranchIds.set({"11"});
        // Unlike an error status with an empty body, this one has a readable message, so it counts
        // as a refusal: the branch is offered for retry and not treated as unclear.
        server.setReply(kRecordPath, 500, R"({"message":"마감된 월입니다"})");
        QTemporaryDir folder;
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(true, folder.path()));
        QCOMPARE(download.files.size(), 1);
        QVERIFY(download.outcome.isFailed());
        QVERIFY2(download.outcome.text.contains(QStringLiteral("파일만 저장되고 청구 기록은 되지 "
                                                               "않음: 가나(강남/서초) – ")),
                 qPrintable(download.outcome.text));
        QVERIFY2(download.outcome.text.contains(QStringLiteral("마감된 월입니다")),
                 qPrintable(download.outcome.text));
        QCOMPARE(list->pendingBillingBranches(), QStringList{"가나(강남/서초)"});
    }

    // Company and branch names are the server's text: where they reach the log they keep to one
    // line of bounded length.
    void serverNamesReachTheLogOnOneShortLine_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("logged"); // a pattern of the whole line
        QTest::newRow("a line break in a branch not billed")
            << QStringLiteral("가나\ndd.controller: 가짜 줄")
            << QStringLiteral("^billing record not taken for 가나\\\\u000add\\.controller: 가짜 "
                              "줄\\(강남/서초\\)$");
        // The name is too long for a file system, so writing the file fails. The file name has
        // 1300 + 7 + 4 characters with the branch and the extension; 80 are logged and the other
        // 1231 are given as a count.
        QTest::newRow("a page-long name of a file not written")
            << QString(1300, u'가')
            << QStringLiteral("^statement file not written: 가{80}…\\(\\+1231\\) ");
    }
    void serverNamesReachTheLogOnOneShortLine() {
        QFETCH(QString, company);
        QFETCH(QString, logged);
        StatementOrder o{1, "11", "1000"};
        o.company = company;
        fetch({o});
        list->checkedBranchIds.set({"11"});
        server.setReply(kRecordPath, 200, R"({"status":"fail","message":"마감된 월"})");
        // Has to be set before the download. Besides keeping the warning out of the output, it
        // fails the test if no message matches the pattern.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        QTemporaryDir folder;
        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(true, folder.path()));
        QVERIFY(download.outcome.isFailed());
    }

    // A symbolic link in the folder under a statement's name is replaced by the statement, never
    // written through: what it points to, outside the folder, stays as it was.
    void linkUnderTheFileNameIsReplacedNotFollowed() {
        fetch({{1, "11", "1000"}});
        list->checkedBranchIds.set({"11"});
        QTemporaryDir folder;
        QTemporaryDir outside;
        const QString target = QDir(outside.path()).filePath(QStringLiteral("keep.txt"));
        {
            // The block closes the file before the download starts, so its content is on disk when
            // it is compared later.
            QFile kept(target);
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write("kept as it was");
        }
        const QString name = QDir(folder.path()).filePath(QStringLiteral("가나(강남_서초).csv"));
        QVERIFY(QFile::link(target, name));
        QVERIFY(QFileInfo(name).isSymLink());

        const StatementDownload download =
            await(list->downloadBranchIdListToCsv(false, folder.path()));
        QVERIFY(download.outcome.isDone());
        QCOMPARE(download.files, QStringList{name});
        // Writing through the link would have changed this file and left the link in place; both
        // are checked.
        QCOMPARE(fileBytesAt(target), QByteArray("kept as it was"));
        const QFileInfo written(name);
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        QVERIFY(Cp949::decode(fileBytesAt(name)).value().contains(QStringLiteral("\"1,000\"")));
        // Nothing but the statement is left in the folder: no temporary file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("가나(강남_서초).csv")});
    }

    // NUL and other control characters of a cell are not written either: they are named with
    // the characters the code page lacks, in the order they come; tabs and line breaks stay.
    void controlCharactersAreNamedWithTheOthers() {
        // The memo is a QStringLiteral because its length is then known at compile time; a plain
        // string literal would be cut at the NUL when converted.
        fetch({{1, "11", "1000", "", "", "", "업체결제", "가나", "강남",
                QStringLiteral("문\u0000앞😀\u001b끝\t탭\n줄")}});
        QTemporaryDir folder;
        const StatementDownload download = downloadRecorded({"11"}, folder);
        QCOMPARE(download.files.size(), 1);
        QVERIFY(download.charactersReplaced);
        const QByteArray bytes = fileBytesAt(download.files.first());
        QVERIFY(!bytes.contains('\0'));
        QVERIFY(!bytes.contains('\x1b'));
        // NUL, emoji and escape each become one question mark, while the tab and the line break
        // are kept inside the quoted field.
        QVERIFY2(Cp949::decode(bytes).value().contains(QStringLiteral("\"문?앞??끝\t탭\n줄\"")),
                 bytes.constData());
        const QStringList lines = download.outcome.text.split(u'\n');
        // A control character cannot be shown, so it is named by its code like other invisible
        // ones.
        QCOMPARE(lines.value(1), QStringLiteral("가나(강남) 파일: 저장할 수 없는 문자를 \"?\"로 "
                                                "바꿨습니다 – U+0000, 😀 (U+1F600), U+001B"));
    }

    void fetchedRangeAndTicks() {
        fetch({{1, "11", "1000"}, {2, "22", "2000"}}, "2024-03-01", "2024-03-31");
        list->checkedBranchIds.set({"11", "22"});
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->startDate.set("2025-01-01"); // picked, not fetched
        // The whole reply is the bare word true, not an object with a field.
        server.setReply(kFirstPath, 200, "true");
        const Result<bool> first = await(list->checkIsFirstClaimed());
        QVERIFY(first.ok() && first.value());
        const QJsonObject body = server.requestsTo(kFirstPath).value(0).json().object();
        // The field called regiIds carries the ids of the ticked branches, as text, and not the
        // numbers of their orders, which are 1 and 2 here.
        QCOMPARE(body.value("regiIds").toArray(), (QJsonArray{"11", "22"}));
        QCOMPARE(body.value("startDate").toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(body.value("endDate").toString(), QStringLiteral("2024-03-31"));

        // The same period again keeps the ticks of branches it still bills.
        fetch({{1, "11", "1000"}}, "2024-03-01", "2024-03-31");
        // Branch 22 has no order in the new list, so its tick goes while that of 11 stays.
        QCOMPARE(list->checkedBranchIds.value(), QStringList{"11"});
        // Another period starts without ticks.
        fetch({{1, "11", "1000"}}, "2024-04-01", "2024-04-30");
        QVERIFY(list->checkedBranchIds.isEmpty());

        route(kFirstPath, 500, "oops");
        // A failed request must not read as "not the first time": the result carries an error
        // instead of the value false.
        QVERIFY(!await(list->checkIsFirstClaimed()).ok());
    }

    void branchTree() {
        QList<GetInfo> orders;
        // Order 3 is paid by card, so its branch 13 gets no node. Orders 1 and 4 share branch 12,
        // and the later one brings new names for both the company and the branch.
        for (const StatementOrder& o :
             QList<StatementOrder>{{1, "12", "1", "", "", "", "업체결제", "가나", "서초"},
                                   {2, "11", "1", "", "", "", "업체결제", "가나", "강남"},
                                   {3, "13", "1", "", "", "", "카드결제", "가나", "역삼"},
                                   {4, "12", "1", "", "", "", "업체결제", "가나(주)", "서초점"}})
            orders.append(GetInfo::fromJson(statementOrderJson(o)));
        // Branches in the order of their first company-paid order, named after their last.
        const QList<BranchStatement::CompanyNode> tree = BranchStatement::branchTree(orders);
        QCOMPARE(tree.size(), 1);
        QCOMPARE(tree.first().id, QStringLiteral("7"));
        QCOMPARE(tree.first().name, QStringLiteral("가나(주)"));
        // Branch 12 comes before 11 because its order came first, and it bears the name given by
        // order 4.
        QCOMPARE(tree.first().branches,
                 (QList<BranchStatement::BranchNode>{{"12", "서초점"}, {"11", "강남"}}));
    }

    void cellEdits_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::newRow("fuel loses its commas") << "주유비"
                                               << "12,000"
                                               << "12000";
        QTest::newRow("a fraction is refused") << "주유비"
                                               << "12.5"
                                               << "";
        QTest::newRow("empty is refused for a number") << "도착Km"
                                                       << ""
                                                       << "";
        // Commas are removed in number columns only; in free text they belong to what was written.
        QTest::newRow("a memo keeps its commas") << "사무실메모"
                                                 << "A, B 확인"
                                                 << "A, B 확인";
        // The time column is not treated as a number, so the comma stays even between digits.
        QTest::newRow("a time keeps what was typed") << "출발시간"
                                                     << "09,30"
                                                     << "09,30";
        // The cell shows 1,000 for a stored 1000. Typing the shown text is no change, so nothing
        // is sent.
        QTest::newRow("the cell's own text sends nothing") << "청구요금"
                                                           << "1,000"
                                                           << "";
        QTest::newRow("a column that is not edited") << "업체명"
                                                     << "X"
                                                     << "";
    }
    void cellEdits() {
        QFETCH(QString, title);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        fetch({{4, "11", "1000"}});
        // Rows are counted in the branch's list, so it has to be filled before row 0 can be
        // edited.
        list->getBranchList("11");
        server.setReply(kCellPath, 200, "");
        server.clearRequests();
        await(list->updateBranchStatementCell(0, title, typed));
        const QList<RecordedRequest> edits = server.requestsTo(kCellPath);
        if (sent.isEmpty()) {
            QVERIFY(edits.isEmpty());
            return;
        }
        QCOMPARE(edits.size(), 1);
        // The row number is turned into the order's id, and the title into the field name the
        // server knows.
        QCOMPARE(edits.first().formValue("id"), QStringLiteral("4"));
        QCOMPARE(edits.first().formValue("column"),
                 GetInfoListController::getDatabaseFieldName(title));
        QCOMPARE(edits.first().formValue("value"), sent);
        // The list of the fetched range is loaded again.
        QCOMPARE(server.requestsTo(kList).value(0).formValue("startDate"),
                 QStringLiteral("2024-03-01"));
    }

    void failedCellEditSaysSoAndReloads() {
        fetch({{4, "11", "1000"}});
        list->getBranchList("11");
        route(kCellPath, 500, "");
        server.clearRequests();
        const ActionOutcome outcome = await(list->updateBranchStatementCell(0, "잡비", "300"));
        QVERIFY(outcome.isFailed());
        // The failed edit still loads the list again, once, so the screen shows what the server
        // holds; the branch's rows are then filled anew and not lost.
        QCOMPARE(server.requestsTo(kList).size(), 1);
        QCOMPARE(list->branchList.size(), 1);
    }

    void branchListFollowsTheAdminList() {
        fetch({{1, "11", "1000"}, {2, "11", "2000", "", "", "", "현금결제"}, {3, "22", "500"}});
        list->getBranchList("11");
        // The cash order is left out, and so is the order of branch 22.
        QCOMPARE(list->branchList.size(), 1);
        fetch({{1, "11", "1000"}, {5, "11", "700"}});
        // The second fetch updates the open branch by itself: getBranchList() is not called again,
        // yet order 5 appears.
        QCOMPARE(list->branchList.size(), 2);
    }
};

DD_TEST(TestBranchStatement)
#include "tst_branchstatement.moc"

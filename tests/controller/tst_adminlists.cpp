/*
 * Checks the employee side of the order list: payment totals per program, the summary table, the
 * overview grid, and the deletion list from ticking through to the request and its outcome. The
 * pure calculations are fed orders built in memory. The remaining tests script replies on a test
 * server, await a controller call, then look at the controller's lists, its grid models and the
 * requests the server recorded. Each test gets newly registered controllers and cleared settings.
 * Replies must be scripted before the call that consumes them, since a deletion fetches the list
 * again by itself.
 */
#include "OrderFixtures.h"
#include "OrderPaths.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/CompanySummary.h"
#include "employees/controller/EmployeeDeleteDataSource.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/OverviewDataSource.h"
#include "employees/controller/UpdateInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using OrderFixtures::idsOf;
using OrderFixtures::listReply;
using OrderPaths::kList;

namespace {
// Used twice in each deletion test that looks at requests: to script the answer and to pick the
// recorded requests out again.
const QString kDeletePath = QStringLiteral("/order/deleteRegiInfo");

// One order cut down to the fields the tests vary. Amounts are text, so a row can hold a malformed
// value such as "12,000" or "9천". The tests fill it by position, so the member order is part of
// every data row; company comes last with a default so that most rows can leave it out.
struct AdminOrder {
    int id;
    QString program;
    QString payType;
    QString pay;
    QString payPlus;
    QString driverPay;
    QString company = QStringLiteral("한빛렌터카");
};

// Fills in what AdminOrder leaves out. Several tests lean on these constants: the date 2024-03-01
// and level 4 decide which reads cover a lost deletion, "0" for the return flag is shown as 편도,
// the fuel value is shown as "5,000", and the empty remark as an empty cell. The three flags are
// mixed so that both check states occur.
QJsonObject adminOrderJson(const AdminOrder& a) {
    return QJsonObject{{"regi_id", a.id},
                       {"regi_date", "2024-03-01"},
                       {"regi_level", "4"},
                       {"regi_is_return", "0"},
                       {"regi_type", "차량탁송"},
                       {"regi_company", a.company},
                       {"regi_company_branch", "강남지점"},
                       {"regi_name", "홍길동"},
                       {"regi_car_num", "12가3456"},
                       {"regi_program", a.program},
                       {"regi_pay_type", a.payType},
                       {"regi_pay", a.pay},
                       {"regi_pay_plus", a.payPlus},
                       {"regi_pay_for_driver", a.driverPay},
                       {"regi_fuel", "5000"},
                       {"regi_misc", ""},
                       {"is_claimed", true},
                       {"is_issued_invoice", false},
                       {"is_deposited", true}};
}

// Goes through GetInfo::fromJson, so orders set directly in a list are parsed from the same JSON
// that the scripted replies carry.
GetInfo adminOrder(const AdminOrder& a) {
    return GetInfo::fromJson(adminOrderJson(a));
}

// Keeps the order of the given rows; tests compare ids and row numbers by position.
QByteArray adminReply(const QList<AdminOrder>& orders) {
    QJsonArray rows;
    for (const AdminOrder& a : orders)
        rows.append(adminOrderJson(a));
    return listReply(rows);
}

// Orders of the deletion list: ids with the company each is searched by.
QByteArray deletionReply(const QList<QPair<int, QString>>& orders) {
    // Only id and company differ between these orders. The other values are fillers, but all seven
    // members must be given, because company is the last one.
    QList<AdminOrder> list;
    for (const auto& [id, company] : orders)
        list.append({id, "드라벨론", "현금결제", "1000", "", "", company});
    return adminReply(list);
}
} // namespace

// Lets the test data tables carry these types through QVariant, as addColumn and QFETCH do. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(AdminOrder)
Q_DECLARE_METATYPE(PaymentSummary)
using Totals = QList<PaymentSummary>; // the four methods in order, then any other

// Totals per processing program and payment method, the summary table made of them, the overview
// rows, and the deletion list with its ticks and the deletion itself.
class TestAdminLists : public ServerTestBase {
    Q_OBJECT

    GetInfoListController* list = nullptr;

    // Drops the method names and keeps the order of the entries, so two results can be compared by
    // position alone.
    static Totals totalsOf(const CompanySummary& s) {
        Totals t;
        for (const auto& entry : s.payments)
            t.append(entry.second);
        return t;
    }

private Q_SLOTS:
    // The server is started once for the whole class; init() only resets it between tests.
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    // Runs before each test and each data row. Clearing QSettings keeps stored values of one test
    // out of the next, and it happens before the controllers are created. The list pointer is the
    // one the registry hands back, so it may be used only until cleanup().
    void init() {
        resetServer();
        QSettings().clear();
        Registry::instance().put<DatePickerController>();
        Registry::instance().put<UpdateInfoController>();
        list = Registry::instance().put<GetInfoListController>();
    }
    // The pointer is dropped together with the registry's controllers, so no later code can reach
    // the old one by mistake.
    void cleanup() {
        Registry::instance().clear();
        list = nullptr;
    }

    // Each total reads as number of orders, fare, driver fare. An empty {} is a method without
    // orders, which still has its place among the four.
    void paymentTotals_data() {
        QTest::addColumn<QList<AdminOrder>>("orders");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<Totals>("totals");
        const QStringList four = CompanySummary::paymentMethods();
        // 12000 plus the extra 3000 gives 15000 in the second entry, the card payments; the
        // driver's 9000 is kept beside it and not added.
        QTest::newRow("fare and extra fare count together, driver fare apart")
            << QList<AdminOrder>{{1, "드라벨론", "카드결제", "12000", "3000", "9000"}} << four
            << Totals{{}, {1, 15000, 9000}, {}, {}};
        // The first order adds nothing to any amount but is still counted, hence 2 orders with
        // 20000 + 1000 = 21000 and a driver fare of 15000. A malformed amount must not be cut down
        // to its leading digits, which would add 12 or 9.
        QTest::newRow("an amount with a separator, empty or with letters counts 0")
            << QList<AdminOrder>{{1, "드라벨론", "현금결제", "12,000", "", "9천"},
                                 {2, "드라벨론", "현금결제", "20000", "1000", "15000"}}
            << four << Totals{{2, 21000, 15000}, {}, {}, {}};
        // Methods outside the four are grouped by their text in the order they first occur: 무통장
        // sums two orders to 20000 and 14000, and the empty method is an entry of its own. The
        // four known ones stay in front even though no order uses them.
        QTest::newRow("another method gets its own entry after the four")
            << QList<AdminOrder>{{1, "드라벨론", "무통장", "10000", "", "7000"},
                                 {2, "드라벨론", "", "5000", "", "1000"},
                                 {3, "드라벨론", "무통장", "10000", "", "7000"}}
            << four + QStringList{"무통장", ""}
            << Totals{{}, {}, {}, {}, {2, 20000, 14000}, {1, 5000, 1000}};
    }
    // Feeds the orders one at a time through addInfo, the way a summary grows.
    void paymentTotals() {
        QFETCH(QList<AdminOrder>, orders);
        QFETCH(QStringList, methods);
        QFETCH(Totals, totals);
        CompanySummary summary(QStringLiteral("드라벨론"));
        for (const AdminOrder& o : orders)
            summary.addInfo(adminOrder(o));
        // The names are compared before the totals, because the totals carry no names and are
        // matched by position only.
        QStringList shownMethods;
        for (const auto& entry : summary.payments)
            shownMethods.append(entry.first);
        QCOMPARE(shownMethods, methods);
        QCOMPARE(totalsOf(summary), totals);
    }

    // Groups the admin list by program. An empty program is a group too, not an order to skip.
    void summariesFollowTheProgramsAndNeverAccumulate() {
        list->infoListForAdmin.set({adminOrder({1, "칼데온", "현금결제", "1000", "", "500"}),
                                    adminOrder({2, "", "업체결제", "2000", "", "1500"}),
                                    adminOrder({3, "칼데온", "현금결제", "3000", "", "2000"})});
        list->calculateSummaries();
        // A copy by value, so the second calculation below is compared with the numbers of the
        // first and not with itself.
        const QList<CompanySummary> first = list->companySummaries.value();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).name, QStringLiteral("칼데온")); // first occurrence order
        QCOMPARE(first.at(1).name, QString());
        // Orders 1 and 3 share the program: 1000 + 3000 = 4000 for the fare and 500 + 2000 = 2500
        // for the driver.
        QCOMPARE(first.at(0).payment("현금결제"), (PaymentSummary{2, 4000, 2500}));
        // The same orders again. If the old summaries were added to instead of replaced, this
        // group would now hold 4 orders, 8000 and 5000.
        list->calculateSummaries();
        QCOMPARE(totalsOf(list->companySummaries.at(0)), totalsOf(first.at(0)));
        QCOMPARE(totalsOf(list->companySummaries.at(1)), totalsOf(first.at(1)));
    }

    void summaryTable() {
        QList<CompanySummary> summaries;
        // Builds one program's summary and appends it, so the order of the calls below is the
        // order in which the table receives the programs.
        const auto add = [&summaries](const QString& program, const QList<AdminOrder>& orders) {
            CompanySummary s(program);
            for (const AdminOrder& o : orders)
                s.addInfo(adminOrder(o));
            summaries.append(s);
        };
        // In the order the programs first occur: the table sorts them.
        add("모르픽", {{1, "모르픽", "현금결제", "10000", "", "8000"}});
        // The 무통장 order has no column among the four methods. It shows only in the row totals:
        // 22,000 + 7,000 = 29,000 for the fare and 15,000 + 3,000 = 18,000 for the driver.
        add("드라벨론", {{2, "드라벨론", "카드결제", "20000", "2000", "15000"},
                         {3, "드라벨론", "무통장", "7000", "", "3000"}});
        // The driver gets more than is charged, which makes the difference in this method's column
        // negative: 1,000 - 4,000 = -3,000.
        add("외부앱", {{4, "외부앱", "외상결제", "1000", "", "4000"}});
        const QList<QStringList> rows = SummaryTable::rows(summaries);
        // Each program takes two rows, fare above driver fare, with name and count only in the
        // first. Three closing rows hold the sums and their difference. The last difference is
        // 40,000 - 30,000 = 10,000, while the four columns beside it add up to 6,000; the other
        // 4,000 come from the 무통장 order.
        const QList<QStringList> expected = {
            {"외부앱", "1", "청구요금", "0", "0", "0", "1,000", "1,000"},
            {"", "", "기사요금", "0", "0", "0", "4,000", "4,000"},
            {"드라벨론", "2", "청구요금", "0", "22,000", "0", "0", "29,000"},
            {"", "", "기사요금", "0", "15,000", "0", "0", "18,000"},
            {"모르픽", "1", "청구요금", "10,000", "0", "0", "0", "10,000"},
            {"", "", "기사요금", "8,000", "0", "0", "0", "8,000"},
            {"합계", "4", "청구요금", "10,000", "22,000", "0", "1,000", "40,000"},
            {"", "", "기사요금", "8,000", "15,000", "0", "4,000", "30,000"},
            {"", "", "차액", "2,000", "7,000", "0", "-3,000", "10,000"},
        };
        QCOMPARE(rows, expected);
        // Headers and rows are produced by separate calls, so a column added to one must be added
        // to the other.
        QCOMPARE(SummaryTable::headers().size(), rows.first().size());
    }

    void overviewRows() {
        // Three orders that differ in the fare: a number, text that is no number, and nothing.
        list->infoListForAdmin.set({adminOrder({7, "드라벨론", "현금결제", "12000", "", "9000"}),
                                    adminOrder({6, "드라벨론", "현금결제", "x", "", ""}),
                                    adminOrder({5, "드라벨론", "현금결제", "", "", ""})});
        OverviewDataSource rows(*list);
        QCOMPARE(rows.titles(), GetInfoListController::columnsForAdmin());
        QCOMPARE(rows.columnCount(), 26);
        QVERIFY(!rows.titles().contains(QStringLiteral("편도/왕복")));
        // Finds cells by title, so the checks don't depend on where a column stands. The titles
        // are UTF-8 literals and need fromUtf8.
        const auto at = [&rows](int row, const char* title) {
            return rows.cellText(row, rows.columnOf(QString::fromUtf8(title)));
        };
        // The number column counts down: the first of three rows shows 3 and the last shows 1,
        // regardless of the order ids.
        QCOMPARE((QStringList{at(0, "번호"), at(1, "번호"), at(2, "번호")}),
                 (QStringList{"3", "2", "1"}));
        QCOMPARE(at(0, "청구요금"), QStringLiteral("12,000"));
        QCOMPARE(at(1, "청구요금"), QStringLiteral("x")); // shown as it is
        QCOMPARE(at(0, "주유비"), QStringLiteral("5,000"));
        QCOMPARE(at(0, "특이사항"), QString());
        // Reads the check state through the model's data(), as a view would. An invalid value also
        // becomes 0 here, the same as Qt::Unchecked, which is why the text column further down is
        // tested with isValid() instead.
        const auto check = [&rows](int row, const char* title) {
            return rows.index(row, rows.columnOf(QString::fromUtf8(title)))
                .data(Qt::CheckStateRole)
                .toInt();
        };
        QCOMPARE(check(0, "청구완료"), int(Qt::Checked));
        QCOMPARE(check(0, "계산서발행"), int(Qt::Unchecked));
        // A flag column is drawn by its check box alone; text in the cell would appear next to it.
        QCOMPARE(at(0, "결제완료"), QString());
        // A text column must answer with an invalid value, since Qt views draw a check box for any
        // valid check state.
        QVERIFY(!rows.index(0, rows.columnOf(QStringLiteral("업체명")))
                     .data(Qt::CheckStateRole)
                     .isValid());

        // Rows are indexes into the list, 0 to 2 here. One past the end and -1, the usual "no row"
        // in Qt, both give an empty result instead of reading outside the list.
        QCOMPARE(list->getInfoForAdminSelectedRow(1)->regi_id, 6);
        QVERIFY(!list->getInfoForAdminSelectedRow(3));
        QVERIFY(!list->getInfoForAdminSelectedRow(-1));
        // The cells the statement columns need come from the same place.
        QCOMPARE(list->getValueForColumnForAdmin(list->infoListForAdmin.at(0), "편도/왕복"),
                 QVariant(QStringLiteral("편도")));
        QCOMPARE(list->getValueForColumnForAdmin(list->infoListForAdmin.at(0), "접수번호"),
                 QVariant(QStringLiteral("7")));
    }

    void overviewWidthsStartAsGiven() {
        // The second argument is the fallback for a missing entry. With -1 a lost default shows up
        // as -1 and can't pass for a width.
        QCOMPARE(list->columnWidthsForAdmin.get("계산서발행", -1), 55.0);
        QCOMPARE(list->columnWidthsForAdmin.get("고객메모", -1), 200.0);
        // The flag columns without an entry start at the overview's default.
        QVERIFY(!list->columnWidthsForAdmin.contains("청구완료"));
        OverviewDataSource rows(*list);
        QCOMPARE(rows.columns().at(rows.columnOf("결제완료")).width,
                 GetInfoListController::kAdminColumnWidth);
    }

    void adminFetch() {
        // The start date set here and the two level flags after it are decoys: the admin fetch
        // takes its dates from its arguments and uses its own fixed levels, so none of the three
        // may appear in the request.
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->startDate.set("2024-01-01");
        list->regiLevel0.set(true);
        list->regiLevel5.set(true);
        server.setReply(kList, 200, adminReply({{3, "드라벨론", "현금결제", "1000", "", "500"}}));
        QVERIFY(await(list->fetchDataForAdmin("2024-02-01", "2024-02-29")));
        const RecordedRequest r = server.lastRequest();
        QCOMPARE(r.formValue("startDate"), QStringLiteral("2024-02-01"));
        QCOMPARE(r.formValue("endDate"), QStringLiteral("2024-02-29"));
        // Requested to completed, whatever the desk's level flags say.
        QCOMPARE(QJsonDocument::fromJson(r.formValue("regiLevels").toUtf8()).object(),
                 (QJsonObject{{"regi_level_0", false},
                              {"regi_level_1", true},
                              {"regi_level_2", true},
                              {"regi_level_3", true},
                              {"regi_level_4", true},
                              {"regi_level_5", false}}));
        QCOMPARE(idsOf(list->infoListForAdmin), QList<int>{3});
        QVERIFY(!list->adminFetchFailure());
        QVERIFY(!list->isLoading());

        // A failure is no empty period: the list stays and why it failed is kept.
        server.setReply(kList, 500, "");
        QVERIFY(!await(list->fetchDataForAdmin("2024-03-01", "2024-03-31")));
        QCOMPARE(list->adminFetchFailure()->kind, FailureKind::Refused);
        QCOMPARE(idsOf(list->infoListForAdmin), QList<int>{3});
        QVERIFY(!list->isLoading());
        // The contrast to the failure above: a readable reply with no orders is a real result, so
        // it empties the list and clears the stored failure.
        server.setReply(kList, 200, listReply({}));
        QVERIFY(await(list->fetchDataForAdmin("2024-03-01", "2024-03-31")));
        QVERIFY(!list->adminFetchFailure());
        QVERIFY(list->infoListForAdmin.isEmpty());
    }

    void deletionRowsCarryEveryColumn() {
        // Picks only two columns; the 24 columns expected below show that the deletion grid does
        // not follow this choice.
        list->setSelectedColumns({QStringLiteral("번호"), QStringLiteral("업체명")});
        server.setReply(kList, 200, deletionReply({{9, "가"}, {8, "나"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        // The controller hands out a reference to its own model, so later ticks and fetches are
        // visible through the same object.
        EmployeeDeleteDataSource& rows = list->deleteDataSource();
        QCOMPARE(rows.columnCount(), 24);
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.cellText(0, rows.columnOf("번호")), QStringLiteral("2"));
        QCOMPARE(rows.cellText(1, rows.columnOf("접수번호")), QStringLiteral("8"));
        QCOMPARE(rows.cellText(0, rows.columnOf("운행상태")), QStringLiteral("4"));
        QCOMPARE(rows.cellText(0, rows.columnOf("업체명")), QStringLiteral("가"));
        // The raw level can be read from a cell of another column through this role, so a view
        // need not know where the status column stands.
        QCOMPARE(rows.index(0, 0).data(GridRole::Status).toString(), QStringLiteral("4"));

        // The check box of a row ticks its order.
        const QModelIndex box = rows.index(1, rows.columnOf(EmployeeDeleteDataSource::kCheckTitle));
        QVERIFY(rows.flags(box) & Qt::ItemIsUserCheckable);
        QVERIFY(rows.setData(box, int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(list->checkedRegiIds.value(), QList<int>{8});
        QCOMPARE(box.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!list->allRowsChecked());
        // Orders 8 and 9 are both ticked after this, so allRowsChecked turns true. Unticking 8
        // below has to turn it back and leave 9 alone.
        QVERIFY(rows.setData(rows.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
        QVERIFY(list->allRowsChecked());
        QVERIFY(rows.setData(box, int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(list->checkedRegiIds.value(), QList<int>{9});
        QVERIFY(!list->allRowsChecked());
        // The desk is left alone.
        QVERIFY(list->infoList.isEmpty());
    }

    void ticksStayWithTheShownOrders() {
        // Searching before any fetch shows nothing and raises nothing.
        list->searchGetInfoForDelete(QStringLiteral("abc"));
        QVERIFY(list->filteredInfoListForDelete.isEmpty());

        // Two company names contain "abc" in different case and one does not, so the search must
        // match both spellings and hide order 4.
        server.setReply(kList, 200, deletionReply({{5, "ABC상사"}, {4, "한빛"}, {3, "abc물류"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        list->setRowChecked(4, true);
        list->searchGetInfoForDelete(QStringLiteral("abc"));
        QCOMPARE(idsOf(list->filteredInfoListForDelete), (QList<int>{5, 3}));
        QVERIFY(list->checkedRegiIds.isEmpty()); // 4 is hidden now
        // Selects what the search shows, in row order, and must not bring the hidden order 4 back
        // in.
        list->selectAllRows();
        QCOMPARE(list->checkedRegiIds.value(), (QList<int>{5, 3}));
        QVERIFY(list->allRowsChecked());

        // A hidden order cannot be ticked.
        list->setRowChecked(4, true);
        QCOMPARE(list->checkedRegiIds.value(), (QList<int>{5, 3}));

        // A fetch that no longer has order 3 drops its tick, and the rest is not "all".
        server.setReply(kList, 200, deletionReply({{5, "ABC상사"}, {4, "한빛"}}));
        // The fetch also shows the whole list again: order 4 did not match the search but counts
        // as shown now. That is why one tick on order 5 is not "all", and why order 4 can be
        // ticked further down.
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QCOMPARE(list->checkedRegiIds.value(), QList<int>{5});
        QVERIFY(!list->allRowsChecked());
        list->deselectAllRows();
        QVERIFY(list->checkedRegiIds.isEmpty());
        QVERIFY(!list->allRowsChecked());

        // A failed fetch keeps the list and says why.
        list->setRowChecked(4, true);
        // The status is 200 but the body is no JSON, which must be told apart from an empty list.
        // Shown orders and the tick on order 4 both survive it.
        server.setReply(kList, 200, "<html>");
        QVERIFY(!await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QCOMPARE(list->deleteFetchFailure()->kind, FailureKind::Unreadable);
        QCOMPARE(idsOf(list->filteredInfoListForDelete), (QList<int>{5, 4}));
        QCOMPARE(list->checkedRegiIds.value(), QList<int>{4});
    }

    // Each row scripts one answer to the deletion and names the text expected for it. The expected
    // texts come from FailureMessage itself, so rewording them there needs no change here.
    void deletion_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("why"); // the failure bar's text
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success"})") << true
                                 << QString();
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":"fail","message":"운행 중"})")
                                 << false
                                 << FailureMessage::reason(FailureKind::Refused, "운행 중");
        // The status decides before the body is looked at: a 500 is a refusal even though its body
        // says success.
        QTest::newRow("server error") << 500 << QByteArray(R"({"status":"success"})") << false
                                      << FailureMessage::reason(FailureKind::Refused);
        // The change may well have been made here, so the expected text tells the user to look in
        // the list instead of calling it failed.
        QTest::newRow("not JSON") << 200 << QByteArray("success") << false
                                  << FailureMessage::changeReason(FailureKind::Unreadable, {},
                                                                  u"목록에서 삭제 여부를"_qs);
        // kClosed stands in for a status and means that no answer comes at all. This row expects a
        // plain failure with the no-connection reason, not an unknown outcome.
        QTest::newRow("no reply") << int(kClosed) << QByteArray() << false
                                  << FailureMessage::reason(FailureKind::NoConnection);
    }
    void deletion() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, deleted);
        QFETCH(QString, why);
        server.setReply(kList, 200, deletionReply({{5, "가"}, {4, "나"}, {3, "다"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        // Ticked in the opposite order to the list, which shows 5 first. The request must read [3,
        // 5], so sending the ids in row order would be noticed.
        list->setRowChecked(3, true);
        list->setRowChecked(5, true);
        // Forgets the first fetch, so the single list request counted later can only be the one
        // that follows the deletion.
        server.clearRequests();
        // What remains on the server after a deletion.
        server.setReply(kList, 200,
                        deleted ? deletionReply({{4, "나"}})
                                : deletionReply({{5, "가"}, {4, "나"}, {3, "다"}}));
        route(kDeletePath, status, reply);

        const ActionOutcome outcome = await(list->deleteCheckedOrders());
        QCOMPARE(outcome.isDone(), deleted);
        // An answer that cannot be read leaves the outcome unknown, not failed.
        const bool unknown = reply == "success";
        QCOMPARE(outcome.title, deleted   ? QStringLiteral("데이터 삭제 성공")
                                : unknown ? QStringLiteral("데이터 삭제 확인 필요")
                                          : QStringLiteral("데이터 삭제 실패"));
        QCOMPARE(outcome.unknown, unknown);
        if (!deleted)
            QCOMPARE(outcome.text, why);
        QVERIFY(!list->isDeleting());
        // The row without a reply skips these checks of the recorded request.
        if (status != kClosed) {
            const QList<RecordedRequest> sent = server.requestsTo(kDeletePath);
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().method, QByteArray("DELETE"));
            QVERIFY(sent.first().header("Content-Type").startsWith("application/json"));
            // Exactly the ticked ids, in tick order, as numbers.
            QCOMPARE(sent.first().json().object(), (QJsonObject{{"regi_ids", QJsonArray{3, 5}}}));
            // The list is fetched again, after the outcome: no question waits for it.
            QTRY_COMPARE(server.requestsTo(kList).size(), 1);
        }
        // The deletion's outcome arrives before its follow-up fetch is done, so the list may be
        // compared only once loading has ended.
        QTRY_VERIFY(!list->isLoading());
        QCOMPARE(idsOf(list->filteredInfoListForDelete),
                 deleted ? QList<int>{4} : (QList<int>{5, 4, 3}));
        // Ticks survive whatever was not deleted, ready for another try; after a success their
        // orders are gone from the list and so are the ticks.
        QCOMPARE(list->checkedRegiIds.value(), deleted ? QList<int>{} : (QList<int>{3, 5}));
    }

    // A new fetch tells both grids what changed: an order gone is one row removed, never a reset
    // (the grid keeps its scroll and selection), and the ticks of the orders still shown stay.
    void refetchRemovesTheOrderGoneAndKeepsTheRest() {
        server.setReply(kList, 200, deletionReply({{5, "가"}, {4, "나"}, {3, "다"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QVERIFY(await(list->fetchDataForAdmin("2024-03-01", "2024-03-31")));
        EmployeeDeleteDataSource& deletion = list->deleteDataSource();
        OverviewDataSource overview(*list);
        list->setRowChecked(5, true);
        list->setRowChecked(3, true);
        // The spies are attached after the first load, so they count only what the second fetch
        // does to the grids.
        QSignalSpy deletionReset(&deletion, &QAbstractItemModel::modelReset);
        QSignalSpy deletionRemoved(&deletion, &QAbstractItemModel::rowsRemoved);
        QSignalSpy overviewReset(&overview, &QAbstractItemModel::modelReset);
        QSignalSpy overviewRemoved(&overview, &QAbstractItemModel::rowsRemoved);

        server.setReply(kList, 200, deletionReply({{5, "가"}, {3, "다"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QVERIFY(await(list->fetchDataForAdmin("2024-03-01", "2024-03-31")));

        // Both models are held to the same expectations. rowsRemoved carries the parent, then the
        // first and last row removed, so arguments 1 and 2 both being 1 mean exactly the row of
        // order 4.
        for (auto [reset, removed] : {std::pair{&deletionReset, &deletionRemoved},
                                      std::pair{&overviewReset, &overviewRemoved}}) {
            QCOMPARE(reset->count(), 0);
            QCOMPARE(removed->count(), 1);
            QCOMPARE(removed->first().at(1).toInt(), 1); // the middle row, alone
            QCOMPARE(removed->first().at(2).toInt(), 1);
        }
        const int box = deletion.columnOf(EmployeeDeleteDataSource::kCheckTitle);
        QCOMPARE(list->checkedRegiIds.value(), (QList<int>{5, 3}));
        QVERIFY(list->allRowsChecked());
        for (int row = 0; row < 2; ++row)
            QCOMPARE(deletion.index(row, box).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(deletion.cellText(1, deletion.columnOf("접수번호")), QStringLiteral("3"));
        // Rows that stay still get new numbers: with two orders left, the last row shows 1 and the
        // first drops from 3 to 2.
        QCOMPARE(deletion.cellText(1, deletion.columnOf("번호")), QStringLiteral("1"));
        QCOMPARE(overview.rowId(1), QVariant(3));
        QCOMPARE(overview.cellText(0, overview.columnOf("번호")), QStringLiteral("2"));
    }

    // A deletion whose answer was lost (and whose list read at once could not be read) is
    // settled only by a deletion list that covers its orders (2024-03-01, 운행완료): their
    // absence from a read of other days or other statuses says nothing, and leaves it unknown;
    // every order still listed says it was not done, whatever the read covers.
    void aLostDeletionIsSettledOnlyByAListThatCoversIt_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("doneRead"); // the read asks for 운행완료
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QString>("title"); // told; none when it stays unknown
        QTest::addColumn<QString>("text");
        const QString held = u"내역삭제(번호 3, 5): 응답을 받지 못했지만 서버에 반영되어 있습니다. "
                             u"다시 보내지 않아도 됩니다."_qs;
        const QString lacked =
            u"내역삭제(번호 3, 5): 응답을 받지 못했고, 서버에 반영되지 않았습니다."_qs;
        // The orders are dated 2024-03-01, one day before this read begins, so they would be
        // missing whether or not they were deleted.
        QTest::newRow("gone from a read of later days")
            << u"2024-03-02"_qs << true << QList<int>{4} << QString() << QString();
        QTest::newRow("gone from a read without their status")
            << u"2024-03-01"_qs << false << QList<int>{4} << QString() << QString();
        // Order 3 is gone and order 5 is still there. The read covers both, but it proves neither
        // "all done" nor "none done", so nothing is told.
        QTest::newRow("one gone, one listed")
            << u"2024-03-01"_qs << true << QList<int>{5, 4} << QString() << QString();
        QTest::newRow("gone from a read of their day and status")
            << u"2024-03-01"_qs << true << QList<int>{4} << u"데이터 삭제 확인"_qs << held;
        // Being listed is proof by itself: the dates asked for matter only when orders are absent.
        QTest::newRow("listed in a read of later days")
            << u"2024-03-02"_qs << true << QList<int>{5, 4, 3} << u"데이터 삭제 실패"_qs << lacked;
        QTest::newRow("listed in a read of their day")
            << u"2024-03-01"_qs << true << QList<int>{5, 4, 3} << u"데이터 삭제 실패"_qs << lacked;
    }
    void aLostDeletionIsSettledOnlyByAListThatCoversIt() {
        QFETCH(QString, from);
        QFETCH(bool, doneRead);
        QFETCH(QList<int>, listed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->deletionStartDate.set(u"2024-03-01"_qs);
        dates->deletionEndDate.set(u"2024-03-31"_qs);
        server.setReply(kList, 200, deletionReply({{5, "가"}, {4, "나"}, {3, "다"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        list->setRowChecked(3, true);
        list->setRowChecked(5, true);
        // Sets up the lost deletion: a 502 leaves it open whether the server acted, and the
        // unreadable list after it keeps the automatic read from settling the matter before the
        // read under test.
        route(kDeletePath, 502, "");
        server.setReply(kList, 200, "<html>");
        QVERIFY(await(list->deleteCheckedOrders()).unknown);
        QTRY_VERIFY(!list->isLoading());
        QVERIFY(list->deleting.isUnclear());

        // Attached only now, so the count covers just the read below.
        QSignalSpy told(&list->deleting, &WritePath::told);
        dates->deletionStartDate.set(from);
        // Level 4 is the status all fixture orders have; with the flag off, the read doesn't ask
        // for them.
        list->regiLevel4.set(doneRead);
        QList<QPair<int, QString>> rows;
        for (int id : listed)
            rows.append({id, u"가"_qs});
        server.setReply(kList, 200, deletionReply(rows));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        if (title.isEmpty()) {
            QCOMPARE(told.size(), 0);
            QVERIFY(list->deleting.isUnclear());
            // A second press of the same orders still asks first.
            QVERIFY(list->deleting.repeatQuestion(u"3,5"_qs));
            return;
        }
        QCOMPARE(told.size(), 1);
        // The outer first() is the first signal sent, the inner one its first argument.
        const auto outcome = told.first().first().value<ActionOutcome>();
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        QVERIFY(!list->deleting.isUnclear());
    }

    // The list read at once after a lost deletion may be answered by a stalled server before it
    // carries the deletion out: its orders still listed there leave it unknown; a later read
    // that still lists them says it was not done.
    void theReadRightAfterALostDeletionCannotSayItFailed() {
        // Short enough for a test, yet long enough that the two reads before qWait fall inside it.
        constexpr std::chrono::milliseconds wait(300);
        WritePath::setLandingWindow(wait);
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->deletionStartDate.set(u"2024-03-01"_qs);
        dates->deletionEndDate.set(u"2024-03-31"_qs);
        const QByteArray all = deletionReply({{5, "가"}, {4, "나"}, {3, "다"}});
        server.setReply(kList, 200, all);
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        list->setRowChecked(3, true);
        list->setRowChecked(5, true);
        // Only the deletion fails. The list goes on answering with all three orders, so the read
        // that follows is readable and does list them.
        route(kDeletePath, 502, "");
        QSignalSpy told(&list->deleting, &WritePath::told);
        QVERIFY(await(list->deleteCheckedOrders()).unknown);
        QTRY_VERIFY(!list->isLoading());
        // One request for the fetch at the start and one for the read the deletion started itself.
        QCOMPARE(server.requestsTo(kList).size(), 2);
        QCOMPARE(told.size(), 0);
        QVERIFY(list->deleting.isUnclear());

        // Still within the program's wait, a read that lists them says nothing either.
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QCOMPARE(told.size(), 0);
        // Lets the window pass while events are still handled. The same reply that said nothing
        // before now counts as proof that the deletion was not done.
        QTest::qWait(wait.count());
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().value<ActionOutcome>().title, u"데이터 삭제 실패"_qs);
    }

    void nothingTickedDeletesNothing() {
        server.setReply(kList, 200, deletionReply({{5, "가"}}));
        QVERIFY(await(list->fetchDataWithSelectedRow(GetInfoListController::kDeleteMode, false)));
        // With no ticks the call ends as ignored, neither done nor failed, and no request may
        // reach the server.
        QVERIFY(await(list->deleteCheckedOrders()).isIgnored());
        QVERIFY(server.requestsTo(kDeletePath).isEmpty());
    }
};

// The class uses Q_OBJECT inside a source file, so its generated moc code has to be included
// below, after the class is complete.
DD_TEST(TestAdminLists)
#include "tst_adminlists.moc"

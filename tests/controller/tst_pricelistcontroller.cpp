/*
 * Runs the price list controller against a test server that records requests and answers each path
 * with a prepared reply. A typical test sets the load reply, selects a branch, edits or saves a
 * table, and then looks at the tables, the selection and what was sent. A save that is taken loads
 * the tables again, so both paths need a fitting reply before updatePriceList is called. Holding a
 * reply back lets a test act while a request is still under way. The file tests go through a
 * temporary folder, and the branch tree is built from plain member records.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/GetPriceListController.h"
#include "platform/Cp949.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {
const QString kLoad = QStringLiteral("/price/getPriceList");
const QString kSave = QStringLiteral("/price/priceListUpdate");

// A missing id becomes an explicit JSON null, not 0. A table whose rows carry null counts as base
// fares, and its hasOwn flag stays false.
QJsonValue branch(std::optional<int> id) {
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

// A fare set whose car-delivery rows carry `deliveryBranch` and the other tables none, with the
// car-delivery prices starting at `firstPrice`.
QByteArray priceSet(std::optional<int> deliveryBranch, int firstPrice = 25000) {
    QJsonArray delivery, designated, chauffeur, time, carrier;
    // Row i has distance (i + 1) * 10 and a price rising by 1000. The second designated row is
    // therefore 20 and 21000, the very text that fileRoundTrip looks for in the exported file.
    for (int i = 0; i < 5; ++i) {
        delivery.append(QJsonObject{{"id", 100 + i},
                                    {"distance", (i + 1) * 10},
                                    {"price", QString::number(firstPrice + i * 1000)},
                                    {"branch_id", branch(deliveryBranch)}});
        designated.append(QJsonObject{{"id", 200 + i},
                                      {"distance", (i + 1) * 10},
                                      {"price", QString::number(20000 + i * 1000)},
                                      {"branch_id", QJsonValue::Null}});
    }
    chauffeur.append(QJsonObject{
        {"id", 1}, {"start_km", 0}, {"end_km", 10}, {"price", "30000"}, {"branch_id", 11}});
    // One figure goes out as text and the other as a number. The load test reads before9 back as
    // the number 90000, so the text form has to be converted on loading.
    time.append(QJsonObject{
        {"id", 1}, {"baseTime", 8}, {"before9", "90000"}, {"after9", 110000}, {"branch_id", 11}});
    // The empty braces make a default QJsonValue, which is null, so this row belongs to no branch,
    // like the designated ones.
    carrier.append(QJsonObject{
        {"id", 3}, {"start_km", 0}, {"end_km", 20}, {"price", "30000"}, {"branch_id", {}}});
    const QJsonObject tables{{"delivery", delivery},
                             {"chauffeur", chauffeur},
                             {"chauffeurTime", time},
                             {"designated_driver", designated},
                             {"carrier_delivery", carrier}};
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", tables}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class TestPriceListController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    // The server is started once for the whole class. The tests count requests from zero and read
    // the first one with at(0), which relies on the reset before each test.
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void branchLoadFillsTablesAndSelects() {
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        const ActionOutcome outcome = await(c.selectBranch(11, QStringLiteral("계약업체")));
        QVERIFY(outcome.isDone());
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("branch_id")), QStringLiteral("11"));
        QCOMPARE(c.deliveryList.size(), 5);
        QCOMPARE(c.chauffeurTimeList.at(0).before9, 90000);
        QCOMPARE(c.selectedBranchId.value(), 11);
        QCOMPARE(c.selectedBranchType.value(), QStringLiteral("계약업체"));
        // The flags follow the branch ids in priceSet(11): the delivery and chauffeur rows carry
        // 11, the designated and carrier rows null. That gives true, false, true, false.
        QCOMPARE(c.hasOwnDelivery.value(), true);
        QCOMPARE(c.hasOwnDesignatedDriver.value(), false);
        QCOMPARE(c.hasOwnChauffeur.value(), true);
        QCOMPARE(c.hasOwnCarrierDelivery.value(), false);
        QCOMPARE(c.isLoading.value(), false);

        // The base fares keep the type of the last branch chosen.
        server.setReply(kLoad, 200, priceSet(std::nullopt));
        QVERIFY(await(c.selectBaseFares()).isDone());
        // The base fares are asked for as branch 0, and 0 is also the selected id afterwards.
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("branch_id")), QStringLiteral("0"));
        QCOMPARE(c.selectedBranchId.value(), 0);
        QCOMPARE(c.selectedBranchType.value(), QStringLiteral("계약업체"));
        QCOMPARE(c.hasOwnDelivery.value(), false);
    }

    // A branch whose tables did not load is not selected, so "저장" goes on sending the shown
    // rows under the branch they belong to.
    void failedBranchLoadKeepsTheOldBranch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // A refusal in the body brings the server's own message after the fixed text, while a 500
        // gives the fixed text alone. For a body that is not JSON the reason is left empty, and
        // the test then asks just that some text is there.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"없는 지점"})")
                                 << "서버가 요청을 거절했습니다: 없는 지점";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "서버가 요청을 거절했습니다.";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "";
    }
    void failedBranchLoadKeepsTheOldBranch() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        // A good load comes first, so that there is a selection and a table which the failing load
        // could wrongly replace.
        QVERIFY(await(c.selectBranch(11, QStringLiteral("계약업체"))).isDone());

        server.setReply(kLoad, status, body);
        const ActionOutcome outcome = await(c.selectBranch(21, QStringLiteral("일반계약")));
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("요금표 불러오기 실패"));
        if (!reason.isEmpty())
            QCOMPARE(outcome.text, reason);
        QVERIFY(!outcome.text.isEmpty());
        // Id, type and rows must all still be those of branch 11. If the id alone moved on to 21,
        // a save would store the rows of 11 under 21.
        QCOMPARE(c.selectedBranchId.value(), 11);
        QCOMPARE(c.selectedBranchType.value(), QStringLiteral("계약업체"));
        QCOMPARE(c.deliveryList.at(0).price, QStringLiteral("25000"));
        QCOMPARE(c.isLoading.value(), false);

        server.setReply(kSave, 200, R"({"success":true})");
        // A save that is taken loads the tables again, and the load path still has the failing
        // reply at this point, so a good one is put back before saving.
        server.setReply(kLoad, 200, priceSet(11));
        QVERIFY(await(c.updatePriceList(GetPriceListController::kDelivery)).isDone());
        QCOMPARE(server.requestsTo(kSave).at(0).json()["branch_id"].toString(),
                 QStringLiteral("11"));
    }

    // Of two branches clicked one after the other, the one clicked last is shown even when the
    // first one answers last.
    void laterLoadWins() {
        // The two prepared replies start at 1000 and 7000, so the first delivery price tells which
        // table is shown at the end.
        server.setReply(kLoad, 200, priceSet(11, 1000));
        GetPriceListController c;
        server.holdNext(kLoad);
        auto first = c.selectBranch(11, QStringLiteral("계약업체"));
        // Waits until the first request has reached the server. By then the hold is used up on it,
        // so the second load is answered at once, and changing the reply cannot race with a
        // request not yet sent.
        QTRY_COMPARE(server.requestsTo(kLoad).size(), 1);
        server.setReply(kLoad, 200, priceSet(std::nullopt, 7000));
        QVERIFY(await(c.selectBranch(12, QStringLiteral("계약업체"))).isDone());
        // The first load is still unanswered here, yet the flag is down: an overtaken load must
        // not keep the page looking busy.
        QCOMPARE(c.isLoading.value(), false);
        server.releaseHeld(kLoad);
        // The overtaken load ends as ignored, neither done nor failed, and puts neither its rows
        // nor its branch id 11 into the controller.
        QVERIFY(await(std::move(first)).isIgnored());
        QCOMPARE(c.selectedBranchId.value(), 12);
        QCOMPARE(c.deliveryList.at(0).price, QStringLiteral("7000"));
    }

    // Typed prices are sent as plain whole numbers; anything else is refused and stores nothing.
    void cellEdits_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("shown");
        const QString d = GetPriceListController::kDelivery;
        const QString c = GetPriceListController::kChauffeur;
        const QString t = GetPriceListController::kChauffeurTime;
        // Blanks around the number and zeros before it are dropped when the text is stored, so "
        // 026000 " becomes 26000.
        QTest::newRow("price with zeros and blanks") << d << "Price"
                                                     << " 026000 " << true << "26000";
        QTest::newRow("grouped price") << d << "Price"
                                       << "26,500" << true << "26500";
        // In the refused price rows the shown 25000 is the first price of priceSet, so the old
        // text standing unchanged proves that nothing was stored.
        QTest::newRow("price with a fraction") << d << "Price"
                                               << "26000.5" << false << "25000";
        QTest::newRow("negative price") << d << "Price"
                                        << "-1" << false << "25000";
        QTest::newRow("emptied price") << d << "Price"
                                       << "" << false << "25000";
        // The first row has distance (0 + 1) * 10 = 10. A number that would be fine in another
        // column is refused here because of the column.
        QTest::newRow("read-only distance") << d << "Distance"
                                            << "15" << false << "10";
        QTest::newRow("range bound") << c << "End Km"
                                     << " 12 " << true << "12";
        QTest::newRow("range bound with a letter") << c << "End Km"
                                                   << "12km" << false << "10";
        QTest::newRow("time figure") << t << "after9"
                                     << "120000" << true << "120000";
    }
    void cellEdits() {
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(QString, shown);
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        QVERIFY(await(c.selectBranch(11, QStringLiteral("계약업체"))).isDone());
        // setCell reports whether it stored the text and works on the table in memory alone.
        // Nothing reaches the server until updatePriceList is called.
        QCOMPARE(c.setCell(key, 0, column, typed), stored);
        QCOMPARE(c.cellText(key, 0, column), shown);
        QVERIFY(server.requestsTo(kSave).isEmpty());
    }

    // A branch still on the base fares saves with isNew "1"; the rows go out normalised, in
    // table order, each with its own branch id; the reload then shows the branch's own table.
    void saveSendsTheTableAndReloads() {
        // Branch 12 is selected but the rows come without a branch id, which is the state that
        // makes the later save say isNew "1".
        server.setReply(kLoad, 200, priceSet(std::nullopt));
        GetPriceListController c;
        QVERIFY(await(c.selectBranch(12, QStringLiteral("계약업체"))).isDone());
        // Refused, although cellEdits shows that leading zeros and a grouping comma are each
        // accepted. Here four digits stand before the comma.
        QVERIFY(c.setCell(GetPriceListController::kDelivery, 1, QStringLiteral("Price"),
                          QStringLiteral(" 0031,000")) == false);
        QVERIFY(c.setCell(GetPriceListController::kDelivery, 1, QStringLiteral("Price"),
                          QStringLiteral(" 031000 ")));
        server.setReply(kSave, 200, R"({"success":true})");
        // The reload brings rows owned by branch 12 from 40000 up. A first price of 40000 can
        // therefore come just from the reload, not from the rows that were saved.
        server.setReply(kLoad, 200, priceSet(12, 40000));
        // Drops the record of the first load, so the single load counted below is the one that
        // follows the save.
        server.clearRequests();
        QVERIFY(await(c.updatePriceList(GetPriceListController::kDelivery)).isDone());

        const RecordedRequest sent = server.requestsTo(kSave).at(0);
        // QJsonObject sorts its keys, so the order in which they were sent has to be checked
        // through the recorded request and not through the parsed body.
        QCOMPARE(sent.jsonKeys(), (QStringList{"type", "isNew", "branch_id", "data"}));
        const QJsonObject body = sent.json().object();
        QCOMPARE(body["type"].toString(), QStringLiteral("deliveryList"));
        QCOMPARE(body["isNew"].toString(), QStringLiteral("1"));
        QCOMPARE(body["branch_id"].toString(), QStringLiteral("12"));
        const QJsonArray data = body["data"].toArray();
        QCOMPARE(data.size(), 5);
        // " 031000 " was stored as 31000 by setCell. It is the second row in the body because it
        // is the second row in the table.
        QCOMPARE(data.at(1).toObject()["price"].toString(), QStringLiteral("31000"));
        // The row keeps the null it was loaded with, although the request as a whole names branch
        // 12.
        QVERIFY(data.at(1).toObject()["branch_id"].isNull());
        QCOMPARE(server.requestsTo(kLoad).size(), 1);
        QCOMPARE(c.hasOwnDelivery.value(), true);
        QCOMPARE(c.deliveryList.at(0).price, QStringLiteral("40000"));
        QCOMPARE(c.isLoading.value(), false);
    }

    // A failed save says why, keeps the edits and reloads nothing.
    void failedSaveIsReported_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"권한 없음"})")
                                 << "서버가 요청을 거절했습니다: 권한 없음";
        QTest::newRow("server error") << 500 << QByteArray() << "서버가 요청을 거절했습니다.";
    }
    void failedSaveIsReported() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        QVERIFY(await(c.selectBranch(11, QStringLiteral("계약업체"))).isDone());
        // Changes the carrier price from 30000 to 33000, so that a kept edit can be told from a
        // reloaded row.
        QVERIFY(c.setCell(GetPriceListController::kCarrierDelivery, 0, "Price", "33000"));
        server.setReply(kSave, status, body);
        // The selection's own load is removed from the record. An empty list afterwards then means
        // that the failed save did not reload.
        server.clearRequests();
        const ActionOutcome outcome =
            await(c.updatePriceList(GetPriceListController::kCarrierDelivery));
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("요금 저장 실패"));
        QCOMPARE(outcome.text, reason);
        QVERIFY(server.requestsTo(kLoad).isEmpty());
        QCOMPARE(c.carrierDeliveryList.at(0).price, QStringLiteral("33000"));
        QCOMPARE(c.isLoading.value(), false);
    }

    // Each table of a branch is a thing of its own: a save of another table taken leaves a
    // table whose save was lost still asked about; a later save of the same table taken, with
    // whatever prices, settles it.
    void aLostTableSaveIsSettledOnlyByItsOwnTable() {
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        QVERIFY(await(c.selectBranch(11, QStringLiteral("계약업체"))).isDone());
        const QString designated = GetPriceListController::kDesignatedDriver;
        const QString carrier = GetPriceListController::kCarrierDelivery;
        QVERIFY(c.setCell(designated, 0, "Price", "21000"));
        // Taken after the edit and before the save, because the key depends on the prices: the
        // same table has another key once the price is 22000.
        const QString lostKey = c.saveKey(designated);
        // A 502 leaves open whether the save took effect. The outcome is marked unknown and the
        // key is remembered, so a repeat of the same save can be recognised.
        server.setReply(kSave, 502, QByteArray());
        QVERIFY(await(c.updatePriceList(designated)).unknown);
        QVERIFY(c.saving.repeats(lostKey));

        server.setReply(kSave, 200, R"({"success":true})");
        QVERIFY(c.setCell(carrier, 0, "Price", "33000"));
        QVERIFY(await(c.updatePriceList(carrier)).isDone());
        // The carrier save went through, but it says nothing about the designated table, so that
        // question stays open.
        QVERIFY(c.saving.repeats(lostKey));

        QVERIFY(c.setCell(designated, 0, "Price", "22000"));
        // The new price gives a new key, so the lost save cannot be settled by comparing keys.
        // What settles it is a taken save of the same table, after which nothing is unclear any
        // more.
        QVERIFY(c.saveKey(designated) != lostKey);
        QVERIFY(await(c.updatePriceList(designated)).isDone());
        QVERIFY(!c.saving.isUnclear());
    }

    void saveOfAnEmptyTableSendsNothing() {
        GetPriceListController c;
        // No branch was loaded, so the delivery table has no rows, and the save has to fail before
        // any request is made.
        QVERIFY(await(c.updatePriceList(GetPriceListController::kDelivery)).isFailed());
        QVERIFY(server.requestsTo(kSave).isEmpty());
    }

    void secondSaveWhileOneRunsIsIgnored() {
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        QVERIFY(await(c.selectBranch(11, QStringLiteral("계약업체"))).isDone());
        server.setReply(kSave, 200, R"({"success":true})");
        server.holdNext(kSave);
        auto first = c.updatePriceList(GetPriceListController::kDelivery);
        // Makes sure the first save is at the server and has used up the hold. The second call
        // then surely meets a running save and is turned away without a request.
        QTRY_COMPARE(server.requestsTo(kSave).size(), 1);
        QVERIFY(await(c.updatePriceList(GetPriceListController::kDelivery)).isIgnored());
        server.releaseHeld(kSave);
        QVERIFY(await(std::move(first)).isDone());
        QCOMPARE(server.requestsTo(kSave).size(), 1);
    }

    // Export then import through a file in code page 949: the table is unchanged; an edited
    // price comes back; a bad file changes nothing and names the line.
    void fileRoundTrip() {
        server.setReply(kLoad, 200, priceSet(11));
        GetPriceListController c;
        QVERIFY(await(c.selectBranch(11, QStringLiteral("계약업체"))).isDone());
        QTemporaryDir dir;
        // The export is given a folder, picks the file name itself and returns the full path as
        // the text of its outcome. The imports below use that path.
        const ActionOutcome written =
            c.exportListToCsv(GetPriceListController::kDesignatedDriver, dir.path());
        QVERIFY(written.isDone());
        QCOMPARE(written.text, dir.filePath(QStringLiteral("designatedDriverList.csv")));
        QFile file(written.text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        QCOMPARE(Cp949::decode(bytes).value(),
                 c.convertListToCsv(GetPriceListController::kDesignatedDriver));
        // The file starts with the two column names, encoded like the rest and ended by a plain
        // line feed.
        QVERIFY(bytes.startsWith(Cp949::encode(QStringLiteral("키로수,요금\n")).value()));

        // Copied before the import, so that the whole list can be compared after reading back an
        // unedited file.
        const QList<DesignatedDriver> before = c.designatedDriverList.value();
        QVERIFY(c.importAndUpdateList(GetPriceListController::kDesignatedDriver, written.text)
                    .isDone());
        QCOMPARE(c.designatedDriverList.value(), before);

        QByteArray edited = bytes;
        // The new price is quoted because its grouping comma would otherwise split it into two
        // fields. The import has to remove the quotes and the comma, which gives 21500.
        edited.replace("20,21000", "20,\"21,500\"");
        // Turns the line ends into carriage return plus line feed, and one more is added when
        // writing, so the import must cope with both that ending and a blank last line.
        edited.replace("\n", "\r\n");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edited + "\r\n");
        file.close();
        QVERIFY(c.importAndUpdateList(GetPriceListController::kDesignatedDriver, written.text)
                    .isDone());
        QCOMPARE(c.designatedDriverList.at(1).price, QStringLiteral("21500"));

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Cp949::encode(QStringLiteral("키로수,요금\n10,1\n20,2.5")).value());
        file.close();
        const ActionOutcome refused =
            c.importAndUpdateList(GetPriceListController::kDesignatedDriver, written.text);
        QVERIFY(refused.isFailed());
        QVERIFY2(refused.text.startsWith(QStringLiteral("3번째 줄:")), qPrintable(refused.text));
        QCOMPARE(c.designatedDriverList.at(0).price, QStringLiteral("20000"));
        QVERIFY(server.requestsTo(kSave).isEmpty());
    }

    void fileFailures() {
        GetPriceListController c;
        // The table is filled directly, so this test needs no load and no server reply.
        c.deliveryList.set({{1, 10, QStringLiteral("25000"), std::nullopt}});
        QTemporaryDir dir;
        // Not code page 949: nothing at all is read.
        const QString path = dir.filePath(QStringLiteral("bad.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xff\xfe\x00");
        file.close();
        QVERIFY(c.importAndUpdateList(GetPriceListController::kDelivery, path).isFailed());
        QVERIFY(c.importAndUpdateList(GetPriceListController::kDelivery,
                                      dir.filePath(QStringLiteral("missing.csv")))
                    .isFailed());
        QCOMPARE(c.deliveryList.at(0).price, QStringLiteral("25000"));

        // A price the code page cannot hold stops the export before a file exists.
        c.deliveryList.set({{1, 10, QStringLiteral("25000😀"), std::nullopt}});
        QVERIFY(c.exportListToCsv(GetPriceListController::kDelivery, dir.path()).isFailed());
        // The name follows the pattern seen in fileRoundTrip, where the file is called after its
        // list. A file left here would mean that writing began before the text was encoded.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("deliveryList.csv"))));
        QVERIFY(c.exportListToCsv(GetPriceListController::kDelivery,
                                  dir.filePath(QStringLiteral("no/such/folder")))
                    .isFailed());
        QVERIFY(c.exportListToCsv(GetPriceListController::kChauffeurTime, dir.path()).isFailed());
    }

    void branchTreeGroupsCustomers() {
        const auto member = [](QString company, QString branchId, QString branch, QString type,
                               QString level = QStringLiteral("1")) {
            InfoDatum m;
            m.CompanyName = company;
            m.BranchID = branchId;
            m.BranchName = branch;
            m.BranchType = type;
            m.CompanyLevel = level;
            return m;
        };
        // The members are mixed on purpose of the checks below: companies alternate, branch 11
        // comes twice under different names, and one record is of level 0 and type "본사".
        const QList<InfoDatum> members{
            member("한빛렌터카", "11", "강남", "계약업체"),
            member("드라벨론", "1", "본사", "본사", "0"),
            member("서해물산", "21", "인천지점", "일반계약"),
            member("한빛렌터카", "12", "분당지점", "계약업체"),
            member("한빛렌터카", "11", "강남지점", "계약업체"),
            member("서해물산", "22", "송도", "일반업체"), // another company of the same name
        };
        const auto tree = GetPriceListController::branchTree(members);
        // Six records give two companies, in the order in which they first appear. The record of
        // level 0 gets no place in the tree.
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree.at(0).name, QStringLiteral("한빛렌터카"));
        QCOMPARE(tree.at(0).branches.size(), 2);
        // Branch 11 is listed once, in the place of its first record but with the name of its
        // last, "강남지점". Its id arrives as text and becomes a number.
        QCOMPARE(tree.at(0).branches.at(0).branchId, 11);
        QCOMPARE(tree.at(0).branches.at(0).name, QStringLiteral("강남지점"));
        QCOMPARE(tree.at(1).name, QStringLiteral("서해물산"));
        // Companies are grouped by name alone, so 21 and 22 share one entry. The type is kept for
        // each branch, which is why the second can differ.
        QCOMPARE(tree.at(1).branches.size(), 2);
        QCOMPARE(tree.at(1).branches.at(1).type, QStringLiteral("일반업체"));
    }
};

DD_TEST(TestPriceListController)
#include "tst_pricelistcontroller.moc"

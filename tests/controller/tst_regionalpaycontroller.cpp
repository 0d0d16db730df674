/*
 * Exercises the customer and driver kinds of the regional fare controller, which share a base
 * class and differ in their server paths. Registering one loads its table, so the helpers put it
 * into the Registry and wait for the grid to fill; tests that build a controller directly load it
 * themselves where they need rows. The full list, the filtered list and the grid work on the same
 * fare objects, so an edit made under one filter reaches the save whatever is shown later. A flag
 * marks unsent edits, and the button's save clears it after reloading unless a price changed
 * meanwhile.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/GetRegionalPayForDriverController.h"
#include "platform/Config.h"
#include "platform/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {
// The three server paths of one kind of controller, so that a test written once can run for both
// kinds.
struct Paths {
    QString load, update, add;
};
const Paths kCustomer{QStringLiteral("/price/getRegionalPay"),
                      QStringLiteral("/price/updateRegionalPay"),
                      QStringLiteral("/price/addRegionalPay")};
const Paths kDriver{QStringLiteral("/price/getRegionalPayForDriver"),
                    QStringLiteral("/price/updateRegionalPayForDriver"),
                    QStringLiteral("/price/addRegionalPayForDriver")};

QJsonObject fare(int id, const QStringList& from, const QStringList& to, const QString& price) {
    static const QStringList parts{"upperAddrName", "middleAddrName", "lowerAddrName",
                                   "detailAddrName"};
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("price"), price}};
    // Parts beyond the given list become JSON null, not empty text. With {"부산"} the upper name is
    // set and the other three are null, which lets the tests check how absent parts are shown and
    // filtered.
    for (int i = 0; i < 4; ++i) {
        o.insert(QStringLiteral("start_") + parts.at(i),
                 i < from.size() ? QJsonValue(from.at(i)) : QJsonValue());
        o.insert(QStringLiteral("end_") + parts.at(i),
                 i < to.size() ? QJsonValue(to.at(i)) : QJsonValue());
    }
    return o;
}

// 1 서울 강남구 역삼동 -> 경기 성남시, 2 부산 -> 울산, 3 경기 수원시 -> 서울 송파구,
// 4 Seoul Gangnam -> Busan.
QByteArray fares() {
    // Fares 1 and 3 join the same two regions in opposite directions, which the filter tests for
    // pairs depend on. Fare 4 is in Latin letters to test upper and lower case.
    const QJsonArray rows{fare(1, {"서울", "강남구", "역삼동"}, {"경기", "성남시"}, "55000"),
                          fare(2, {"부산"}, {"울산"}, "70000"),
                          fare(3, {"경기", "수원시"}, {"서울", "송파구"}, "48000"),
                          fare(4, {"Seoul", "Gangnam"}, {"Busan"}, "120000")};
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("infoData"), rows}})
        .toJson(QJsonDocument::Compact);
}

QList<int> ids(const RxList<RegionalFare>& list) {
    QList<int> out;
    for (const RegionalFare& f : list)
        out.append(f->id);
    return out;
}

// Reads the ids back from column 0 of the grid, so that a test can compare what is shown with the
// list behind it, order included.
QList<int> rowIds(const GridModel& source) {
    QList<int> out;
    for (int r = 0; r < source.rowCount(); ++r)
        out.append(source.cellText(r, 0).toInt());
    return out;
}

// Types 75,000 as the price of the second row, as the user does in its cell.
bool priceSecondRowAt75000(RegionalDataSource& source) {
    // Row 1 is fare 2 only while the whole table is shown, so callers use this before they filter.
    // The text has to change between opening the cell and submitting it, since a cell submitted
    // untouched stores nothing.
    source.startEdit(1, 9);
    source.onEditTextChanged(QStringLiteral("75,000"));
    return source.onCellSubmit(1, 9);
}

// Registers the controller of the given kind (which loads the table) and waits for the rows.
RegionalPayControllerBase* registerLoaded(bool driver) {
    RegionalPayControllerBase* c = nullptr;
    GridModel* source = nullptr;
    if (driver) {
        auto* d = Registry::instance().put<GetRegionalPayForDriverController>();
        source = d->regionalDataSource();
        c = d;
    } else {
        auto* k = Registry::instance().put<GetRegionalPayController>();
        source = k->regionalDataSource();
        c = k;
    }
    // Without a grid there is nothing to watch. The null result fails the caller's QVERIFY instead
    // of crashing the test.
    if (!source)
        return nullptr;
    // The spy may be attached after registration because the reply comes in through the event
    // loop, which runs inside wait. If no rows appear within five seconds the result is null. The
    // Registry owns the controller, so the pointer is good until cleanup.
    QSignalSpy filled(source, &QAbstractItemModel::rowsInserted);
    return filled.wait(5000) ? c : nullptr;
}

GridModel* sourceOf(RegionalPayControllerBase* c, bool driver) {
    // The flag must match the kind that was registered: static_cast checks nothing at run time,
    // and a wrong flag would give undefined behaviour.
    if (driver)
        return static_cast<GetRegionalPayForDriverController*>(c)->regionalDataSource();
    return static_cast<GetRegionalPayController*>(c)->regionalDataSource();
}
} // namespace

class TestRegionalPayController : public ServerTestBase {
    Q_OBJECT

    void bothKinds() {
        // Declared outside the private slots, so Qt Test does not run it as a test. The _data
        // slots call it to get one row for each kind.
        QTest::addColumn<bool>("driver");
        QTest::newRow("customer") << false;
        QTest::newRow("driver") << true;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        resetServer();
        // Both load replies have to be in place before a test begins, since registering a
        // controller of either kind sends its load at once.
        server.setReply(kCustomer.load, 200, fares());
        server.setReply(kDriver.load, 200, fares());
    }
    // Without this the next test's put would find the old controller, load nothing, and leave
    // registerLoaded waiting for rows in vain.
    void cleanup() { Registry::instance().clear(); }

    // The grid exists empty at registration and fills when the table arrives; registering the
    // kind again loads nothing.
    void registrationLoadsTheTable_data() { bothKinds(); }
    void registrationLoadsTheTable() {
        QFETCH(bool, driver);
        const Paths& paths = driver ? kDriver : kCustomer;
        RegionalPayControllerBase* c = registerLoaded(driver);
        QVERIFY(c);
        GridModel* source = sourceOf(c, driver);
        QCOMPARE(server.requestsTo(paths.load).size(), 1);
        // The two kinds have separate tables, so loading one must not ask for the other.
        QVERIFY(server.requestsTo((driver ? kCustomer : kDriver).load).isEmpty());
        QCOMPARE(ids(c->regionalPayList), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(rowIds(*source), (QList<int>{1, 2, 3, 4}));
        // Ten columns: the id, four departure parts, four arrival parts and the price at index 9.
        QCOMPARE(source->columnCount(), 10);
        // Absent parts show as empty text, and the price is shown with grouping, "55000" as
        // 55,000, while the fare itself keeps plain digits.
        const QStringList first{"1",    "서울",   "강남구", "역삼동", "",
                                "경기", "성남시", "",       "",       "55,000"};
        for (int col = 0; col < first.size(); ++col) {
            QCOMPARE(source->title(col), c->columns.at(col));
            QCOMPARE(source->cellText(0, col), first.at(col));
        }
        QCOMPARE(source->cellText(3, 9), QStringLiteral("120,000"));
        QCOMPARE(c->isEdited.value(), false);

        if (driver)
            Registry::instance().put<GetRegionalPayForDriverController>();
        else
            Registry::instance().put<GetRegionalPayController>();
        // Gives a load sent by mistake the time to arrive, as the count below would otherwise be
        // read too early to notice it.
        QTest::qWait(50);
        QCOMPARE(server.requestsTo(paths.load).size(), 1);
        QCOMPARE(sourceOf(c, driver), source);
    }

    // A failed load (refused, or no server at all) keeps the table, its unsent edits and the
    // unsaved flag, and says in Korean what failed.
    void failedLoadKeepsTheTable_data() {
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("says");
        QTest::newRow("refused") << false << QStringLiteral("거절했습니다");
        QTest::newRow("server down") << true << QStringLiteral("연결할 수 없습니다");
    }
    void failedLoadKeepsTheTable() {
        QFETCH(bool, serverDown);
        QFETCH(QString, says);
        auto* c = static_cast<GetRegionalPayController*>(registerLoaded(false));
        QVERIFY(c);
        RegionalDataSource* source = c->regionalDataSource();
        // The edit is made before the failing load, so that there is something unsent which the
        // load could destroy.
        QVERIFY(priceSecondRowAt75000(*source));
        if (serverDown)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(kCustomer.load, 500, "oops");
        QSignalSpy failed(c, &RegionalPayControllerBase::loadFailed);
        QCOMPARE(await(c->getRegionalPay()), false);
        QCOMPARE(failed.size(), 1);
        // The first argument of the signal is the message for the user: a fixed opening sentence
        // followed by the cause.
        const QString message = failed.at(0).at(0).toString();
        QVERIFY2(message.startsWith(QStringLiteral("지역 요금을 불러오지 못했습니다.")) &&
                     message.contains(says),
                 qPrintable(message));
        QCOMPARE(c->regionalPayList.size(), 4);
        QCOMPARE(source->rowCount(), 4);
        // The fare holds 75000 in plain digits and the grid shows 75,000. Both are checked, since
        // a reset of the grid alone would leave the list right and the display wrong.
        QCOMPARE(c->regionalPayList.at(1)->price, QStringLiteral("75000"));
        QCOMPARE(source->cellText(1, 9), QStringLiteral("75,000"));
        QCOMPARE(c->isEdited.value(), true);
    }

    void filter_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("no filter") << ""
                                   << "" << QList<int>{1, 2, 3, 4};
        // One filled box is compared with both ends of a fare: fare 1 starts in 서울 and fare 3 ends
        // there.
        QTest::newRow("first box at either end") << "서울"
                                                 << "" << QList<int>{1, 3};
        QTest::newRow("second box at either end") << ""
                                                  << "울산" << QList<int>{2};
        // With both boxes filled the direction does not count, so this row and the next one find
        // the same two fares.
        QTest::newRow("pair in one direction") << "서울"
                                               << "경기" << QList<int>{1, 3};
        QTest::newRow("pair in the other direction") << "경기"
                                                     << "서울" << QList<int>{1, 3};
        // 서울 is found in fares 1 and 3 and 울산 in fare 2. No single fare has both, so the result is
        // empty and not the sum of the two.
        QTest::newRow("pair needs both ends") << "서울"
                                              << "울산" << QList<int>();
        QTest::newRow("case does not matter") << "SEOUL gangnam"
                                              << "" << QList<int>{4};
        QTest::newRow("parts joined by one blank") << "강남구 역삼동"
                                                   << "" << QList<int>{1};
        // Four parts joined by single blanks give 부산 and three blanks for fare 2, which is exactly
        // the text typed here.
        QTest::newRow("absent parts are empty") << "부산   "
                                                << "" << QList<int>{2};
        // A null part must not turn into the word "null", or this text would find the fares with
        // missing parts.
        QTest::newRow("absent parts are no text") << "null"
                                                  << "" << QList<int>();
    }
    void filter() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QList<int>, shown);
        RegionalPayControllerBase* c = registerLoaded(false);
        QVERIFY(c);
        c->departureFilter.set(first);
        c->arrivalFilter.set(second);
        // The boxes take effect when filterData runs. It narrows the filtered list and the grid
        // and leaves the loaded table with its four fares.
        c->filterData();
        QCOMPARE(ids(c->filteredRegionalPayList), shown);
        QCOMPARE(rowIds(*sourceOf(c, false)), shown);
        QCOMPARE(c->regionalPayList.size(), 4);
    }

    void reloadDropsTheFilter() {
        RegionalPayControllerBase* c = registerLoaded(true);
        QVERIFY(c);
        c->departureFilter.set(QStringLiteral("부산"));
        c->filterData();
        QCOMPARE(ids(c->filteredRegionalPayList), QList<int>{2});
        await(c->getRegionalPay());
        // The reload shows all four fares although the box still holds its text. That text narrows
        // the list again at the next filterData.
        QCOMPARE(ids(c->filteredRegionalPayList), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(c->departureFilter.value(), QStringLiteral("부산"));
    }

    // A typed price lands in the fare (shared with the loaded table, so a filter change keeps
    // it); a cell opened and submitted untouched, or another column, changes nothing.
    void priceEdit() {
        auto* c = static_cast<GetRegionalPayController*>(registerLoaded(false));
        QVERIFY(c);
        RegionalDataSource* source = c->regionalDataSource();
        c->departureFilter.set(QStringLiteral("경기"));
        // Fare 1 ends in 경기 and fare 3 starts there, so row 1 of the grid is fare 3 until the
        // filter is emptied.
        c->filterData(); // shows 1 and 3
        QSignalSpy cellChanged(source, &QAbstractItemModel::dataChanged);

        source->startEdit(1, 9);
        // The editor opens with the grouped text. Submitting it untouched must not write the comma
        // into the fare, nor count as an edit.
        QCOMPARE(source->editingController.value(), QStringLiteral("48,000"));
        source->onCellSubmit(1, 9);
        QCOMPARE(c->filteredRegionalPayList.at(1)->price, QStringLiteral("48000"));
        QCOMPARE(c->isEdited.value(), false);

        // Column 3 is the lower part of the departure, which is empty for fare 3. The typed text
        // has to be dropped, as the price is the column that can be edited.
        source->startEdit(1, 3);
        source->onEditTextChanged(QStringLiteral("999"));
        source->onCellSubmit(1, 3);
        QCOMPARE(source->cellText(1, 3), QString());
        QCOMPARE(c->isEdited.value(), false);
        QCOMPARE(cellChanged.size(), 0);

        source->startEdit(1, 9);
        source->onEditTextChanged(QStringLiteral("1,234,000"));
        // The commas are already removed while typing, so the pending value is plain digits before
        // the cell is submitted.
        QCOMPARE(source->newCellValue, std::optional<QString>(QStringLiteral("1234000")));
        source->onCellSubmit(1, 9);
        QCOMPARE(c->filteredRegionalPayList.at(1)->price, QStringLiteral("1234000"));
        QCOMPARE(source->cellText(1, 9), QStringLiteral("1,234,000"));
        QCOMPARE(source->cellText(1, 0), QStringLiteral("3"));
        QCOMPARE(c->isEdited.value(), true);
        // Exactly one change is announced for the three submits: the untouched cell and the other
        // column stayed silent.
        QCOMPARE(cellChanged.size(), 1);

        c->departureFilter.set(QString());
        c->filterData();
        // The same fare is at index 2 in the full list and at index 1 in the filtered one. Since
        // both hold the same object, nothing had to be copied back.
        QCOMPARE(c->regionalPayList.at(2)->price, QStringLiteral("1234000"));
        QCOMPARE(source->cellText(2, 9), QStringLiteral("1,234,000"));
    }

    void priceEditThroughAView() {
        auto* c = static_cast<GetRegionalPayForDriverController*>(registerLoaded(true));
        QVERIFY(c);
        RegionalDataForDriverSource* source = c->regionalDataSource();
        // This test uses the item model functions that a Qt view calls, and not the cell functions
        // used in priceEdit.
        QVERIFY(source->flags(source->index(0, 9)) & Qt::ItemIsEditable);
        QVERIFY(!(source->flags(source->index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(source->data(source->index(0, 9), Qt::EditRole).toString(),
                 QStringLiteral("55,000"));

        // A view may write back the text it was given even when the user changed nothing. The
        // grouped text stands for the price already stored, so it is turned down and the unsaved
        // flag stays off.
        QVERIFY(!source->setData(source->index(0, 9), QStringLiteral("55,000")));
        QVERIFY(!source->setData(source->index(0, 1), QStringLiteral("대전")));
        QCOMPARE(c->isEdited.value(), false);
        QVERIFY(source->setData(source->index(0, 9), QStringLiteral("60,000")));
        QCOMPARE(c->regionalPayList.at(0)->price, QStringLiteral("60000"));
        QCOMPARE(source->cellText(0, 9), QStringLiteral("60,000"));
        QCOMPARE(c->isEdited.value(), true);
    }

    // Every fare goes out, those the filter hides too, so an edit made under another filter
    // is not lost; the save itself reloads nothing.
    void saveSendsEveryFareWhateverTheFilter_data() { bothKinds(); }
    void saveSendsEveryFareWhateverTheFilter() {
        QFETCH(bool, driver);
        const Paths& paths = driver ? kDriver : kCustomer;
        RegionalPayControllerBase* c = registerLoaded(driver);
        QVERIFY(c);
        c->departureFilter.set(QStringLiteral("부산"));
        c->filterData();
        // Written straight into the fare through the filtered list, where fare 2 is the sole
        // entry. The full list sees the new price because it shares the object.
        c->filteredRegionalPayList.at(0)->price = QStringLiteral("71000");
        c->departureFilter.set(QStringLiteral("경기"));
        c->filterData();
        // Under 경기 the first fare shown is fare 1, so its price goes from 55000 to 56000.
        c->filteredRegionalPayList.at(0)->price = QStringLiteral("56000");
        // Set by hand, because writing the prices directly goes past the grid, which would
        // otherwise raise the flag.
        c->isEdited.set(true);
        server.setReply(paths.update, 200, R"({"success":true})");
        QCOMPARE(await(c->saveRegionalPay()), true);
        const RecordedRequest sent = server.requestsTo(paths.update).at(0);
        QCOMPARE(sent.method, QByteArray("PUT"));
        // The last filter shows fares 1 and 3, yet all four go out in table order, with id and
        // price as their sole fields. Fare 2 carries the edit made under the earlier filter.
        QCOMPARE(sent.body, QByteArray(R"([{"id":1,"price":"56000"},{"id":2,"price":"71000"},)"
                                       R"({"id":3,"price":"48000"},{"id":4,"price":"120000"}])"));
        // This save sends the prices and nothing more. Reloading and clearing the flag belong to
        // saveEditedPrices, so the load count is still the one from registration.
        QCOMPARE(c->isEdited.value(), true);
        QCOMPARE(server.requestsTo(paths.load).size(), 1);
    }

    // "수정": nothing edited says so and sends nothing; an edit hidden by the filter is sent,
    // then the table reloads; a failure keeps the edit and says why; a second press while the
    // first runs does nothing.
    void saveEditedPrices() {
        auto* c = static_cast<GetRegionalPayController*>(registerLoaded(false));
        QVERIFY(c);
        // Nothing was edited yet, so the press ends as a failure with its own title, before any
        // request.
        ActionOutcome outcome = await(c->saveEditedPrices());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("변경사항 없음."));
        QCOMPARE(outcome.text, QStringLiteral("변경된 요금이 없습니다."));
        QVERIFY(server.requestsTo(kCustomer.update).isEmpty());

        RegionalDataSource* source = c->regionalDataSource();
        QVERIFY(priceSecondRowAt75000(*source));
        c->departureFilter.set(QStringLiteral("서울"));
        c->filterData(); // fare 2 (부산 -> 울산) is hidden now

        // Status 200 with success false is still a refusal: the body decides, not the status
        // alone.
        server.setReply(kCustomer.update, 200, R"({"success":false,"message":"잠김"})");
        outcome = await(c->saveEditedPrices());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.text, QStringLiteral("서버가 요청을 거절했습니다: 잠김"));
        QCOMPARE(c->isEdited.value(), true);
        QCOMPARE(c->regionalPayList.at(1)->price, QStringLiteral("75000"));

        server.setReply(kCustomer.update, 200, R"({"success":true})");
        // Has to be set before the press it is meant for, as it holds back the next request to
        // this path.
        server.holdNext(kCustomer.update);
        auto first = c->saveEditedPrices();
        // The refused save above was the first request, so the second is the one now held at the
        // server.
        QTRY_COMPARE(server.requestsTo(kCustomer.update).size(), 2);
        QVERIFY(await(c->saveEditedPrices()).isIgnored());
        server.releaseHeld(kCustomer.update);
        outcome = await(std::move(first));
        QVERIFY(outcome.isDone());
        QCOMPARE(outcome.title, QStringLiteral("변경 완료"));
        // Fare 2 is hidden by the filter, but its edited price is in the body all the same.
        QVERIFY(
            server.requestsTo(kCustomer.update).at(1).body.contains(R"({"id":2,"price":"75000"})"));
        // Still two requests: the press that was ignored sent nothing.
        QCOMPARE(server.requestsTo(kCustomer.update).size(), 2);
        // One load comes from registration and the other from the reload after the successful
        // save.
        QCOMPARE(server.requestsTo(kCustomer.load).size(), 2);
        QCOMPARE(c->isEdited.value(), false);
        QCOMPARE(c->isSaving.value(), false);
    }

    // A price edited while "수정" is on its way (the save or the reload after it) was not sent:
    // the reloaded table keeps it, and shows it as an unsaved change, not the server's price.
    void anEditMadeWhileSavingStaysUnsaved_data() {
        QTest::addColumn<bool>("duringReload");
        QTest::newRow("while the prices are sent") << false;
        QTest::newRow("while the table reloads") << true;
    }
    void anEditMadeWhileSavingStaysUnsaved() {
        QFETCH(bool, duringReload);
        auto* c = static_cast<GetRegionalPayController*>(registerLoaded(false));
        QVERIFY(c);
        RegionalDataSource* source = c->regionalDataSource();
        QVERIFY(priceSecondRowAt75000(*source));
        server.setReply(kCustomer.update, 200, R"({"success":true})");
        // Holding the update stops the save before its answer, while holding the load lets the
        // prices through and stops in the reload. The edit then falls into one gap or the other.
        const QString held = duringReload ? kCustomer.load : kCustomer.update;
        server.holdNext(held);
        auto saving = c->saveEditedPrices();
        // The expected count differs because registration has already made one load, whereas no
        // update was sent before.
        QTRY_COMPARE(server.requestsTo(held).size(), duringReload ? 2 : 1);
        // Fare 3 goes from 48000 to 50000 after the request body was made, so this price cannot be
        // part of the running save.
        source->startEdit(2, 9);
        source->onEditTextChanged(QStringLiteral("50,000"));
        QVERIFY(source->onCellSubmit(2, 9));
        server.releaseHeld(held);
        QVERIFY(await(std::move(saving)).isDone());

        // The prepared load reply does not change with saves, so fare 2 comes back at 70000
        // despite the 75000 that was sent. Fare 3 alone keeps its newer price over the server's.
        QCOMPARE(server.requestsTo(kCustomer.load).size(), 2);
        QVERIFY(
            server.requestsTo(kCustomer.update).at(0).body.contains(R"({"id":3,"price":"48000"})"));
        // A finished save normally clears the flag. It stays up here because one price has not
        // been sent yet.
        QCOMPARE(c->isEdited.value(), true);
        QCOMPARE(c->regionalPayList.at(2)->price, QStringLiteral("50000"));
        QCOMPARE(source->cellText(2, 9), QStringLiteral("50,000"));
        // The price that went out is the server's again.
        QCOMPARE(c->regionalPayList.at(1)->price, QStringLiteral("70000"));
        // The kept edit is what the next "수정" sends.
        QVERIFY(await(c->saveEditedPrices()).isDone());
        // Looks at the last request, since the first save also sent fare 3, at its old price.
        QVERIFY(server.requestsTo(kCustomer.update)
                    .last()
                    .body.contains(R"({"id":3,"price":"50000"})"));
    }

    // An emptied or non-numeric price cell is refused: the fare keeps its price.
    void invalidPriceIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("fraction") << "1.5";
    }
    void invalidPriceIsRefused() {
        QFETCH(QString, typed);
        auto* c = static_cast<GetRegionalPayController*>(registerLoaded(false));
        QVERIFY(c);
        RegionalDataSource* source = c->regionalDataSource();
        source->startEdit(0, 9);
        source->onEditTextChanged(typed);
        // There are two ways to write a price, the cell functions and setData, and both must
        // refuse the same texts.
        QVERIFY(!source->onCellSubmit(0, 9));
        QVERIFY(!source->setData(source->index(0, 9), typed));
        QCOMPARE(c->regionalPayList.at(0)->price, QStringLiteral("55000"));
        QCOMPARE(source->cellText(0, 9), QStringLiteral("55,000"));
        QCOMPARE(c->isEdited.value(), false);
    }

    void failedSaveKeepsItsText_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"잠김"})")
                                 << "서버가 요청을 거절했습니다: 잠김";
        // The body of a refusal by status is never shown.
        QTest::newRow("server error")
            << 500 << QByteArray("upstream down") << "서버가 요청을 거절했습니다.";
    }
    void failedSaveKeepsItsText() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // Not registered, so the test loads the table itself before it saves.
        GetRegionalPayController c;
        await(c.getRegionalPay());
        server.setReply(kCustomer.update, status, body);
        QCOMPARE(await(c.saveRegionalPay()), false);
        // The save returns just true or false; the reason for a failure is left in errorText.
        QCOMPARE(c.errorText.value(), error);
    }

    void saveWithoutAConnectionFails() {
        GetRegionalPayController c;
        await(c.getRegionalPay());
        // The address is changed after the load, so that it is the save alone which finds no
        // server.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        QCOMPARE(await(c.saveRegionalPay()), false);
        QVERIFY2(c.errorText.value().startsWith(QStringLiteral("서버에 연결할 수 없습니다.")),
                 qPrintable(c.errorText.value()));
    }

    void addSendsTheNewFare_data() { bothKinds(); }
    void addSendsTheNewFare() {
        QFETCH(bool, driver);
        const Paths& paths = driver ? kDriver : kCustomer;
        // Made without the Registry, so no load happens, and the check for an empty load record
        // below speaks for the add alone.
        std::unique_ptr<RegionalPayControllerBase> owned;
        if (driver)
            owned = std::make_unique<GetRegionalPayForDriverController>();
        else
            owned = std::make_unique<GetRegionalPayController>();
        RegionalPayControllerBase& c = *owned;
        c.startUpperAddrName.set(QStringLiteral("서울"));
        c.startMiddleAddrName.set(QStringLiteral("강남구"));
        c.endUpperAddrName.set(QStringLiteral("경기"));
        c.endLowerAddrName.set(QStringLiteral("정자동"));
        c.price.set(QStringLiteral("50000"));
        // An old text is planted to show that addPairedFare does not clear it on success. The
        // callers reset it through subReset or reset.
        c.errorText.set(QStringLiteral("earlier failure"));
        server.setReply(paths.add, 200, R"({"success":true})");
        QVERIFY(await(c.addPairedFare()).isDone());
        const RecordedRequest sent = server.requestsTo(paths.add).at(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        // Nine fields go out in this order. Boxes left empty are sent as empty texts and are not
        // dropped, so the four address parts of each end are always there.
        QCOMPARE(sent.form(), (QList<QPair<QString, QString>>{{"start_upperAddrName", "서울"},
                                                              {"start_middleAddrName", "강남구"},
                                                              {"start_lowerAddrName", ""},
                                                              {"start_detailAddrName", ""},
                                                              {"end_upperAddrName", "경기"},
                                                              {"end_middleAddrName", ""},
                                                              {"end_lowerAddrName", "정자동"},
                                                              {"end_detailAddrName", ""},
                                                              {"price", "50000"}}));
        QCOMPARE(c.errorText.value(), QStringLiteral("earlier failure"));
        QVERIFY(server.requestsTo(paths.load).isEmpty());
    }

    void failedAddKeepsItsText_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << 200
                                 << QByteArray(R"({"success":false,"message":"이미 있는 구간"})")
                                 << "서버가 요청을 거절했습니다: 이미 있는 구간";
        QTest::newRow("server error") << 500 << QByteArray() << "서버가 요청을 거절했습니다.";
        // The server gives no message here, so the exact text is left open and the test just asks
        // that the user gets one.
        QTest::newRow("refusal without text") << 200 << QByteArray(R"({"success":false})") << "";
    }
    void failedAddKeepsItsText() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        server.setReply(kCustomer.add, status, body);
        GetRegionalPayController c;
        QVERIFY(await(c.addPairedFare()).isFailed());
        if (error.isEmpty())
            QVERIFY(!c.errorText.value().isEmpty());
        else
            QCOMPARE(c.errorText.value(), error);
    }

    // The dialog's "저장": the three required inputs are checked first; a second press while
    // one runs sends nothing; success keeps the departure and empties the rest.
    void addEnteredFare() {
        GetRegionalPayController c;
        // Departure and price are filled but the arrival is missing, so the check of the inputs
        // must stop the add before a request.
        c.startUpperAddrName.set(QStringLiteral("서울"));
        c.price.set(QStringLiteral("50000"));
        ActionOutcome outcome = await(c.addEnteredFare());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("정보를 입력해 주세요."));
        QVERIFY(server.requestsTo(kCustomer.add).isEmpty());

        c.endUpperAddrName.set(QStringLiteral("경기"));
        // This part is optional. It is filled so that the success below can be seen to empty it as
        // well.
        c.endMiddleAddrName.set(QStringLiteral("성남시"));
        server.setReply(kCustomer.add, 200, R"({"success":false,"message":"이미 있는 구간"})");
        outcome = await(c.addEnteredFare());
        QCOMPARE(outcome.title, QStringLiteral("정보저장 실패"));
        QCOMPARE(outcome.text,
                 QStringLiteral("에러메세지: 서버가 요청을 거절했습니다: 이미 있는 구간"));
        // After a refusal the inputs stay as they were, so the user can correct them instead of
        // typing everything again.
        QCOMPARE(c.endUpperAddrName.value(), QStringLiteral("경기"));

        server.setReply(kCustomer.add, 200, R"({"success":true})");
        server.holdNext(kCustomer.add);
        auto first = c.addEnteredFare();
        // The flag is already up when the call returns, before the request has reached the server.
        // A second press right after the first is therefore caught.
        QCOMPARE(c.isAdding.value(), true);
        QVERIFY(await(c.addEnteredFare()).isIgnored());
        // Two requests by now: the refused add and the one being held. The ignored press must not
        // make it three.
        QTRY_COMPARE(server.requestsTo(kCustomer.add).size(), 2);
        server.releaseHeld(kCustomer.add);
        outcome = await(std::move(first));
        QVERIFY(outcome.isDone());
        QCOMPARE(outcome.title, QStringLiteral("정보저장 성공"));
        QCOMPARE(server.requestsTo(kCustomer.add).size(), 2);
        // The departure stays for the next fare from the same place, while the arrival and the
        // price are emptied.
        QCOMPARE(c.startUpperAddrName.value(), QStringLiteral("서울"));
        QVERIFY(c.endUpperAddrName.value().isEmpty());
        QVERIFY(c.endMiddleAddrName.value().isEmpty());
        QVERIFY(c.price.value().isEmpty());
        QCOMPARE(c.isAdding.value(), false);
    }

    void resets() {
        GetRegionalPayController c;
        // Pointers to the boxes, grouped by end, so that each reset can be checked against all
        // four parts of an address.
        Rx<QString>* start[] = {&c.startUpperAddrName, &c.startMiddleAddrName,
                                &c.startLowerAddrName, &c.startDetailAddrName};
        Rx<QString>* end[] = {&c.endUpperAddrName, &c.endMiddleAddrName, &c.endLowerAddrName,
                              &c.endDetailAddrName};
        auto fill = [&] {
            for (Rx<QString>* box : start)
                box->set(QStringLiteral("from"));
            for (Rx<QString>* box : end)
                box->set(QStringLiteral("to"));
            c.price.set(QStringLiteral("1000"));
            c.errorText.set(QStringLiteral("error"));
        };
        fill();
        // Empties the arrival, the price and the error text but leaves the departure, which is
        // also the state that a successful addEnteredFare leaves in the inputs.
        c.subReset();
        for (Rx<QString>* box : start)
            QCOMPARE(box->value(), QStringLiteral("from"));
        for (Rx<QString>* box : end)
            QVERIFY(box->value().isEmpty());
        QVERIFY(c.price.value().isEmpty());
        QVERIFY(c.errorText.value().isEmpty());
        // Filled again because subReset has emptied part of the boxes; otherwise reset would have
        // nothing left to prove there. Unlike subReset, it empties the departure too.
        fill();
        c.reset();
        for (Rx<QString>* box : start)
            QVERIFY(box->value().isEmpty());
        for (Rx<QString>* box : end)
            QVERIFY(box->value().isEmpty());
        QVERIFY(c.price.value().isEmpty());
        QVERIFY(c.errorText.value().isEmpty());
    }
};

DD_TEST(TestRegionalPayController)
#include "tst_regionalpaycontroller.moc"

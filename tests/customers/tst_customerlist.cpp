#include "CustomerFixtures.h"
#include "FieldRefreshRows.h"
#include "OrderPaths.h"
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "customers/controller/CustomerDataSource.h"
#include "service/FailureMessage.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace CustomerFixtures;
using namespace OrderPaths;
using namespace ProviderReplies;

class TestCustomerList : public ServerTestBase {
    Q_OBJECT

    GetInfoForCustomerController* list = nullptr;
    CustomerUpdateController* editor = nullptr;

    // Fetches `reply` and selects the row of `id`.
    void fetchAndSelect(const QByteArray& reply, int id) {
        server.setReply(kCustomerList, 200, reply);
        QVERIFY(await(list->fetchData()));
        list->selectRow(*list->customerDataSource().findRowByRegiId(id));
        QCOMPARE(editor->regi_id(), QString::number(id));
    }

    // The editor's field for a key of the order.
    Rx<QString>* editorField(const QString& key) const {
        const QHash<QString, Rx<QString>*> fields = {
            {"regi_level", &editor->regi_level},
            {"user_name", &editor->user_name},
            {"regi_reserve_dt", &editor->regi_reserve_dt},
            {"regi_depart_time", &editor->regi_depart_time},
            {"regi_pay", &editor->regi_pay},
            {"regi_car_num", &editor->regi_car_num},
            {"regi_memo_for_customer", &editor->regi_memo_for_customer}};
        return fields.value(key);
    }
    // Fetches as the page's countdown (0), "검색" (1) or refresh icon (2) does.
    void refreshBy(int trigger) {
        const qsizetype before = server.requestsTo(kCustomerList).size();
        if (trigger == 0) {
            QSignalSpy settled(list, &GetInfoForCustomerController::fetchSettled);
            list->refreshInterval.set(15);
            list->startTimer();
            for (int second = 0; second <= 15; ++second)
                list->refreshTimer.tick();
            QTRY_COMPARE(settled.size(), 1);
            list->refreshInterval.set(0);
            list->startTimer();
        } else if (trigger == 1) {
            QVERIFY(await(list->fetchDataWithSelectedRow()));
        } else {
            QVERIFY(await(list->fetchData(false)));
        }
        QCOMPARE(server.requestsTo(kCustomerList).size(), before + 1);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServerWithOwnSettings()); }
    void init() {
        resetServer();
        pointProvidersAtServer();
        QSettings().clear();
        signInCustomer();
        // Every save asks first whether a driver holds the order: none, unless a test says so.
        server.setReply(kCheckUser, 200, "");
        Registry::instance().put<DatePickerController>();
        list = Registry::instance().put<GetInfoForCustomerController>();
        editor = Registry::instance().find<CustomerUpdateController>();
        // The tests drive the countdown themselves.
        list->refreshTimer.setTickInterval(3600 * 1000);
    }
    void cleanup() {
        Registry::instance().clear();
        list = nullptr;
        editor = nullptr;
    }

    // The name an order is told by, as the user finds it in the list: a part the order lacks
    // (no car number yet) leaves no gap in it.
    void anOrderIsNamedByWhatItHas_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("carNum");
        QTest::addColumn<QString>("name");
        QTest::newRow("whole") << "2024-03-01 00:00:00"
                               << "14:10:00"
                               << "34나7890"
                               << "2024-03-01 14:10 34나7890 운행";
        QTest::newRow("no car number") << "2024-03-01"
                                       << "14:10"
                                       << ""
                                       << "2024-03-01 14:10 운행";
        QTest::newRow("no time") << "2024-03-01"
                                 << ""
                                 << "34나7890"
                                 << "2024-03-01 34나7890 운행";
    }
    void anOrderIsNamedByWhatItHas() {
        QFETCH(QString, day);
        QFETCH(QString, time);
        QFETCH(QString, carNum);
        QTEST(GetInfoForCustomerController::orderName(day, time, carNum), "name");
    }

    void badges_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("text");
        QTest::newRow("0 waiting") << "0"
                                   << "배정 중" << 0xFFECF3FFu << 0xFF65A1FCu;
        QTest::newRow("1 requested") << "1"
                                     << "배정 중" << 0xFFECF3FFu << 0xFF65A1FCu;
        QTest::newRow("2 accepted") << "2"
                                    << "배정 됨" << 0xFFE4F4EFu << 0xFF62B593u;
        QTest::newRow("3 under way") << "3"
                                     << "운행 중" << 0xFFFDF2E6u << 0xFFF2A35Au;
        QTest::newRow("4 completed") << "4"
                                     << "운행완료" << 0xFFE8E9EAu << 0xFF96989Cu;
        QTest::newRow("5 cancelled, red at 20 %") << "5"
                                                  << "운행취소" << 0x33EE5865u << 0xFFEE5865u;
        QTest::newRow("empty") << ""
                               << "기타상황" << 0xFFF3F2F1u << 0xFFB3B0ADu;
        QTest::newRow("unknown") << "7"
                                 << "기타상황" << 0xFFF3F2F1u << 0xFFB3B0ADu;
    }
    void badges() {
        QFETCH(QString, level);
        QFETCH(QString, label);
        QFETCH(quint32, background);
        QFETCH(quint32, text);
        QCOMPARE(CustomerDataSource::badgeFor(level),
                 (CustomerDataSource::Badge{label, background, text}));
        // The grid draws the badge in the status cell only, and mutes a completed order's texts.
        CustomerDataSource rows;
        rows.setRecords({InfoListForCustomer::fromJson(customerOrder(1, level))});
        const int status = rows.columnOf(QStringLiteral("배정현황"));
        const int place = rows.columnOf(QStringLiteral("출발지"));
        QCOMPARE(rows.index(0, status).data(GridRole::Badge).toString(), label);
        QVERIFY(!rows.index(0, place).data(GridRole::Badge).isValid());
        QCOMPARE(rows.index(0, place).data(GridRole::Emphasis).toInt() == GridEmphasis::Muted,
                 level == QLatin1String("4"));
    }

    void cellsOfTheRows() {
        QJsonArray replies{
            customerOrder(30),
            customerOrder(20, "2",
                          {{"user_name", "강민석"}, {"regi_pay", "9000"}, {"regi_pay_plus", ""}}),
            customerOrder(10)};
        server.setReply(kCustomerList, 200, customerListReply(replies));
        QVERIFY(await(list->fetchData()));
        const CustomerDataSource& rows = list->customerDataSource();
        auto cell = [&rows](int row, const char* title) {
            return rows.cellText(row, rows.columnOf(QString::fromUtf8(title)));
        };
        QCOMPARE(QStringList({cell(0, "번호"), cell(1, "번호"), cell(2, "번호")}),
                 QStringList({"3", "2", "1"}));
        QCOMPARE(cell(0, "요금"), QStringLiteral("15000")); // 12000 + 3000
        QCOMPARE(cell(1, "요금"), QStringLiteral("9000"));  // no extra fare
        QCOMPARE(cell(0, "담당기사"), QString());
        QCOMPARE(cell(1, "담당기사"), QStringLiteral("강민석"));
        QCOMPARE(cell(0, "특이사항"), QString());
        QCOMPARE(cell(2, "접수번호"), QStringLiteral("10"));
        QVERIFY(!rows.findRowByRegiId(99));
    }

    void fetchSendsTheListRequest() {
        auto* dates = Registry::instance().find<DatePickerController>();
        dates->startDate.set(QStringLiteral("2024-02-01"));
        dates->endDate.set(QStringLiteral("2024-03-01"));
        list->level2.set(false);
        const QJsonObject names{{"additional_info1_name", "발주번호"},
                                {"additional_info2_name", ""},
                                {"additional_info3_name", "담당부서"}};
        server.setReply(kCustomerList, 200, customerListReply({customerOrder(1)}, names));
        QVERIFY(await(list->fetchData()));
        const RecordedRequest r = server.lastRequest();
        QCOMPARE(r.path, kCustomerList);
        QCOMPARE(r.formValue("startDate"), QStringLiteral("2024-02-01"));
        QCOMPARE(r.formValue("endDate"), QStringLiteral("2024-03-01"));
        QCOMPARE(r.formValue("user_level"), QStringLiteral("1"));
        QCOMPARE(r.formValue("company_id"), QStringLiteral("10"));
        QCOMPARE(r.formValue("branch_id"), QStringLiteral("11"));
        QCOMPARE(r.formValue("user_id"), QStringLiteral("3"));
        QCOMPARE(QJsonDocument::fromJson(r.formValue("regiLevels").toUtf8()).object(),
                 (QJsonObject{{"regi_level_0", true},
                              {"regi_level_1", true},
                              {"regi_level_2", false},
                              {"regi_level_3", true},
                              {"regi_level_4", true}}));
        QCOMPARE(list->additionalNameCount(), 2);
        QCOMPARE(list->namesDataList.size(), 1);

        // Without labels the count is 0.
        server.setReply(kCustomerList, 200, customerListReply({customerOrder(1)}));
        QVERIFY(await(list->fetchData()));
        QCOMPARE(list->additionalNameCount(), 0);
    }

    // "15초" shows 15 down to 0; the tick after 0 fetches (16 s after the start) and counts
    // down again from 15 whatever the fetch comes to.
    void countdownOfFifteenSeconds() {
        server.setReply(kCustomerList, 200, customerListOf({2, 1}));
        QVERIFY(await(list->fetchData()));
        list->selectRow(1);
        server.setReply(kCustomerList, 500, "");
        QSignalSpy failed(list, &GetInfoForCustomerController::fetchFailed);
        list->refreshInterval.set(15);
        list->startTimer();
        for (int second = 1; second <= 15; ++second) {
            list->refreshTimer.tick();
            QCOMPARE(list->countdown(), 15 - second);
        }
        QCOMPARE(server.requestsTo(kCustomerList).size(), 1);
        list->refreshTimer.tick(); // the 16th second
        QCOMPARE(list->countdown(), 15);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), FailureMessage::reason(FailureKind::Refused));
        QCOMPARE(server.requestsTo(kCustomerList).size(), 2);
        // The failed fetch keeps the rows, the selection and the countdown.
        QVERIFY(list->refreshTimer.isRunning());
        QCOMPARE(customerIds(list->shownOrders), (QList<int>{2, 1}));
        QCOMPARE(list->selectedOrder()->regi_id, QStringLiteral("1"));
        QVERIFY(!list->isLoading());

        // Manual stops it.
        list->refreshInterval.set(0);
        list->startTimer();
        QVERIFY(!list->refreshTimer.isRunning());
    }

    void selectionFollowsTheOrderAcrossFetches() {
        fetchAndSelect(customerListOf({3, 2, 1}), 2);
        QCOMPARE(list->gridController.selectedIndex(), 1);

        // A refresh finds it at its new row and loads the server's fresh values.
        QJsonArray moved{customerOrder(5), customerOrder(4),
                         customerOrder(2, "2", {{"regi_car_num", "99하9999"}}), customerOrder(1)};
        server.setReply(kCustomerList, 200, customerListReply(moved));
        QVERIFY(await(list->fetchData()));
        QCOMPARE(list->gridController.selectedIndex(), 2);
        QCOMPARE(editor->regi_car_num(), QStringLiteral("99하9999"));
        QCOMPARE(editor->regi_level(), QStringLiteral("2"));

        // The countdown's refresh keeps what the user is editing.
        editor->regi_car_num.set(QStringLiteral("타이핑중"));
        QVERIFY(await(list->fetchData(false)));
        QCOMPARE(editor->regi_car_num(), QStringLiteral("타이핑중"));
        QCOMPARE(list->gridController.selectedIndex(), 2);

        // Gone from the list: the pane closes.
        server.setReply(kCustomerList, 200, customerListOf({5, 4}));
        QVERIFY(await(list->fetchData()));
        QVERIFY(!list->selectedOrder());
        QCOMPARE(list->gridController.selectedIndex(), -1);
    }

    // Every fetch that finds the selected order again gives it the server's copy of each field
    // the user left alone; a typed field keeps what was typed and stays unsaved, and when the
    // server changed that very field meanwhile (a colleague), the change stamp stays at the one
    // the typing began under, so that the save is refused and the change shown.
    void aFetchRefreshesWhatWasNotTyped_data() {
        FieldRefreshRows::add({{"regi_level", "2", "0"},
                               {"user_name", "김기사", "내가쓴이름"},
                               {"regi_reserve_dt", "11:00", "10:30"},
                               {"regi_depart_time", "09:45", "09:40"},
                               {"regi_pay", "15000", "13000"},
                               {"regi_car_num", "34나5678", "56다7890"},
                               {"regi_memo_for_customer", "동료메모", "내메모"}},
                              {"countdown", "검색", "refresh icon"});
    }
    void aFetchRefreshesWhatWasNotTyped() {
        QFETCH(QString, key);
        QFETCH(QString, serverText);
        QFETCH(QString, typedText);
        QFETCH(bool, colleague);
        QFETCH(int, trigger);
        const QString oldStamp = QStringLiteral("2024-03-01T00:10:00.000Z");
        const QString newStamp = QStringLiteral("2024-03-01T00:20:00.000Z");
        fetchAndSelect(customerListOf({5, 4}, "1"), 4);
        Rx<QString>* field = editorField(key);
        QVERIFY(field);
        const QString loadedText = (*field)();
        if (!typedText.isEmpty())
            field->set(typedText);

        // Meanwhile a driver accepted the order (level "2", the driver) and, in some rows, the
        // field itself changed on the server.
        QJsonObject changes{{"user_id", 101},
                            {"user_name", "김기사"},
                            {"user_contact", "01055556666"},
                            {"regi_level", "2"},
                            {"last_modified_time", newStamp}};
        const bool fieldChanges = typedText.isEmpty() || colleague;
        if (fieldChanges)
            changes.insert(key, serverText);
        else if (key == QLatin1String("regi_level") || key == QLatin1String("user_name"))
            changes.remove(key); // the accepted order changes this one, which is not wanted here
        server.setReply(kCustomerList, 200,
                        customerListReply({customerOrder(5), customerOrder(4, "1", changes)}));
        refreshBy(trigger);

        QCOMPARE(list->selectedOrder()->regi_id, QStringLiteral("4"));
        if (typedText.isEmpty()) {
            QCOMPARE((*field)(), serverText);
            QVERIFY(!editor->isUnsaved(*field));
        } else {
            QCOMPARE((*field)(), typedText);
            QVERIFY(editor->isUnsaved(*field));
        }
        // The untouched driver fields follow whatever was typed elsewhere.
        if (key != QLatin1String("user_name"))
            QCOMPARE(editor->user_name(), QStringLiteral("김기사"));
        if (key != QLatin1String("regi_level")) {
            QCOMPARE(editor->regi_level(), QStringLiteral("2"));
            QCOMPARE(editor->user_id(), QStringLiteral("101"));
        }
        const bool overtaken = colleague && loadedText != serverText;
        QCOMPARE(editor->last_modified_time(), overtaken ? oldStamp : newStamp);

        // The same copy again changes nothing: the typed field stays unsaved.
        refreshBy(trigger);
        QCOMPARE((*field)(), typedText.isEmpty() ? serverText : typedText);
        QCOMPARE(editor->isUnsaved(*field), !typedText.isEmpty());
        QCOMPARE(editor->last_modified_time(), overtaken ? oldStamp : newStamp);
    }

    // The reload after a save that a countdown fetch overtakes is done by that fetch: the editor
    // takes the order as saved (the server's way of writing it included), and a cancellation
    // check overtaken the same way answers as the fetch that is shown.
    void aReloadOvertakenByTheCountdownIsNotLost() {
        fetchAndSelect(customerListOf({4}, "1"), 4);
        editor->regi_car_num.set(QStringLiteral("56다7890 "));
        server.setReply(kCheckUser, 200, "");
        server.setReply(kUpdate, 200, "{\"success\":true}");
        // The server keeps the number its own way and gives the order a new stamp.
        server.setReply(kCustomerList, 200,
                        customerListReply(
                            {customerOrder(4, "1",
                                           {{"regi_car_num", "56다7890"},
                                            {"last_modified_time", "2024-03-01T00:20:00.000Z"}})}));
        server.holdNext(kCustomerList);
        std::optional<SaveOutcome> saved;
        auto save = [](GetInfoForCustomerController* l,
                       std::optional<SaveOutcome>* out) -> QCoro::Task<void> {
            *out = co_await l->saveSelected();
        };
        save(list, &saved);
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), 2); // the save's reload, held
        // The countdown's fetch overtakes it.
        list->refreshInterval.set(15);
        list->startTimer();
        for (int second = 0; second <= 15; ++second)
            list->refreshTimer.tick();
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), 3);
        server.releaseHeld(kCustomerList);
        QTRY_VERIFY(saved.has_value());
        QVERIFY(saved->isSaved());
        QCOMPARE(editor->regi_car_num(), QStringLiteral("56다7890"));
        QVERIFY(!editor->isUnsaved(editor->regi_car_num));
        QCOMPARE(editor->last_modified_time(), QStringLiteral("2024-03-01T00:20:00.000Z"));

        // "접수취소": its fetch is overtaken by the refresh icon's; the list was loaded all
        // the same.
        list->refreshInterval.set(0);
        list->startTimer();
        server.holdNext(kCustomerList);
        std::optional<ActionOutcome> checked;
        auto check = [](GetInfoForCustomerController* l,
                        std::optional<ActionOutcome>* out) -> QCoro::Task<void> {
            *out = co_await l->checkCancellable();
        };
        check(list, &checked);
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), 4);
        QVERIFY(await(list->fetchData(false)));
        server.releaseHeld(kCustomerList);
        QTRY_VERIFY(checked.has_value());
        QVERIFY2(checked->isDone(), qPrintable(checked->text));
    }

    // "수정" in a confirmation left open asks about the driver again: a driver who took the
    // order meanwhile stops the save.
    void aSaveChecksTheDriverAsTheOrderStandsThen() {
        fetchAndSelect(customerListOf({4}, "1"), 4);
        server.setReply(kCheckUser, 200, "");
        QVERIFY(await(list->checkEditable()).isDone()); // the confirmation opens
        server.setReply(kUpdate, 200, "{\"success\":false}");
        QVERIFY(await(list->saveSelected()).isConflict());
        QVERIFY(await(list->fetchData(true))); // "새로고침" of the change dialog
        // A driver takes the order; "수정" in the confirmation still open, with a memo typed.
        editor->regi_memo_for_customer.set(QStringLiteral("입력한 메모"));
        server.setReply(kCheckUser, 200, "{\"user_id\":101}");
        server.setReply(kUpdate, 200, "{\"success\":true}");
        const qsizetype reads = server.requestsTo(kCustomerList).size();
        const SaveOutcome outcome = await(list->saveSelected());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("수정불가"));
        QVERIFY(
            outcome.text.startsWith(QStringLiteral("기사님이 이미 배정되어 수정이 불가능합니다.")));
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
        QCOMPARE(server.requestsTo(kCheckUser).size(), 3);
        // The list is read again to show the driver; what was typed stays.
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), reads + 1);
        QTRY_VERIFY(!list->isLoading());
        QCOMPARE(editor->regi_memo_for_customer(), QStringLiteral("입력한 메모"));
    }

    // A save belongs to the order it was pressed for: another order selected while its check is
    // under way (on a slow server) gets nothing of it, and the user is told that the first order's
    // edits were not saved. A second press while a check runs is ignored: one check, one dialog.
    void aCheckAnswersForTheOrderItWasAskedFor_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("수정") << "수정";
        QTest::newRow("접수취소") << "접수취소";
        QTest::newRow("수정 in the confirmation") << "save";
    }
    void aCheckAnswersForTheOrderItWasAskedFor() {
        QFETCH(QString, action);
        fetchAndSelect(customerListOf({41, 40}, "1"), 41);
        editor->regi_memo_for_customer.set(QStringLiteral("MEMO-FOR-41"));
        server.setReply(kCheckUser, 200, "");
        server.setReply(kUpdate, 200, "{\"success\":true}");
        const QString checkPath = action == u"접수취소" ? kCustomerList : kCheckUser;
        const qsizetype checksBefore = server.requestsTo(checkPath).size();
        server.holdNext(checkPath);
        std::optional<QString> refusal;
        std::optional<bool> saved;
        auto run = [](GetInfoForCustomerController* l, QString what, std::optional<QString>* out,
                      std::optional<bool>* wrote) -> QCoro::Task<void> {
            if (what == u"save") {
                const SaveOutcome outcome = co_await l->saveSelected();
                *wrote = outcome.isSaved();
                *out = outcome.text;
                co_return;
            }
            QCoro::Task<ActionOutcome> check =
                what == u"수정" ? l->checkEditable() : l->checkCancellable();
            const ActionOutcome outcome = co_await std::move(check);
            *wrote = false;
            *out = outcome.isFailed() ? outcome.text : QString();
        };
        run(list, action, &refusal, &saved);
        QTRY_COMPARE(server.requestsTo(checkPath).size(), checksBefore + 1);
        if (action != u"save") {
            // The same press again while the check runs: nothing more goes out.
            QVERIFY(list->isChecking());
            QVERIFY(
                (action == u"수정" ? await(list->checkEditable()) : await(list->checkCancellable()))
                    .isIgnored());
            QCOMPARE(server.requestsTo(checkPath).size(), checksBefore + 1);
        }
        list->selectRow(*list->customerDataSource().findRowByRegiId(40));
        QCOMPARE(editor->regi_id(), QStringLiteral("40"));
        server.releaseHeld(checkPath);
        QTRY_VERIFY(refusal.has_value());
        QVERIFY(!*saved);
        QVERIFY2(
            refusal->startsWith(QStringLiteral("확인하는 동안 다른 운행이 선택되어 41번 운행")),
            qPrintable(*refusal));
        QVERIFY(!list->isChecking());
        // Nothing was written, to either order.
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QCOMPARE(editor->regi_id(), QStringLiteral("40"));
    }

    void searchLooksIntoTheListedFields() {
        QJsonArray rows{customerOrder(3, "0", {{"regi_a_address", "부산 ABC타워"}}),
                        customerOrder(2, "0", {{"additional_info_1", "PO-900"}}),
                        customerOrder(1, "0", {{"regi_company", "찾는회사"}})};
        server.setReply(kCustomerList, 200, customerListReply(rows));
        QVERIFY(await(list->fetchData()));
        list->searchGetInfo(QStringLiteral("abc"));
        QCOMPARE(customerIds(list->shownOrders), (QList<int>{3}));
        list->searchGetInfo(QStringLiteral("po-900"));
        QCOMPARE(customerIds(list->shownOrders), (QList<int>{2}));
        // The company is not searched.
        list->searchGetInfo(QStringLiteral("찾는회사"));
        QVERIFY(list->shownOrders.isEmpty());
        QVERIFY(!list->customerDataSource().findRowByRegiId(1));
        list->searchGetInfo(QString());
        QCOMPARE(customerIds(list->shownOrders), (QList<int>{3, 2, 1}));
    }

    void returnOrderJump() {
        QJsonArray rows{customerOrder(8, "0", {{"regi_is_return", 1}, {"regi_return_id", 6}}),
                        customerOrder(6)};
        server.setReply(kCustomerList, 200, customerListReply(rows));
        QVERIFY(await(list->fetchData()));
        list->selectRow(0);
        QCOMPARE(editor->returnOrderId(), std::optional<int>(6));
        list->findReturnRow(*editor->returnOrderId());
        QCOMPARE(list->selectedOrder()->regi_id, QStringLiteral("6"));
        QCOMPARE(list->gridController.selectedIndex(), 1);
        QCOMPARE(editor->regi_id(), QStringLiteral("6"));
        list->findReturnRow(77); // not listed: nothing changes
        QCOMPARE(editor->regi_id(), QStringLiteral("6"));
    }

    void columnsAreKeptUnderTheCustomersKeys() {
        list->setColumnWidth(QStringLiteral("출발지"), 240);
        list->setSelectedColumns({QStringLiteral("요금")});
        QCOMPARE(list->visibleColumns.value(), QStringList({"배정현황", "요금", "접수번호"}));
        QSettings settings;
        QCOMPARE(settings.value("columnWidthsForCustomer_출발지").toDouble(), 240.0);
        // The 23 widths, "상세정보" among them though the grid never shows it.
        QCOMPARE(list->columnWidths.value().size(), 23);
        QCOMPARE(settings.value("columnWidthsForCustomer_상세정보").toDouble(), 60.0);
        QCOMPARE(settings.value("selectedColumnsForCustomer").toStringList(),
                 QStringList({"배정현황", "요금", "접수번호"}));
        // Nothing chosen leaves the two that every row needs.
        list->setSelectedColumns({});
        QCOMPARE(list->visibleColumns.value(), QStringList({"배정현황", "접수번호"}));
    }

    void completedOrderIsNotEditable() {
        fetchAndSelect(customerListOf({4}, "4"), 4);
        const ActionOutcome outcome = await(list->checkEditable());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("수정불가"));
        QCOMPARE(outcome.text, QStringLiteral("이미 수행이 완료되어 수정할 수 없습니다."));
        QVERIFY(server.requestsTo(kCheckUser).isEmpty());
        QVERIFY(editor->isCompleted());
    }

    void driverAssignedMeanwhile() {
        fetchAndSelect(customerListOf({4}, "1"), 4);
        // "수정": the server says a driver holds the order.
        server.setReply(kCheckUser, 200, "{\"user_id\":101}");
        ActionOutcome outcome = await(list->checkEditable());
        QVERIFY(outcome.isFailed());
        QVERIFY(outcome.text.endsWith(QStringLiteral("☎ 1500-2718")));
        QCOMPARE(server.requestsTo(kCheckUser).first().formValue("regi_id"), QStringLiteral("4"));
        server.setReply(kCheckUser, 200, "");
        QVERIFY(await(list->checkEditable()).isDone());
        // No answer at all says so: it is not taken for a driver.
        route(kCheckUser, kClosed, {});
        outcome = await(list->checkEditable());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("수정 실패"));
        QVERIFY2(outcome.text.startsWith(QStringLiteral("수정할 수 있는지 확인하지 못했습니다. "
                                                        "서버에 연결할 수 없습니다.")),
                 qPrintable(outcome.text));
        Config::setValue(QStringLiteral("API_HOST"), server.baseUrl());

        // "접수취소": the list, fetched first, shows the driver.
        server.setReply(kCustomerList, 200,
                        customerListReply({customerOrder(4, "2", {{"user_id", 101}})}));
        outcome = await(list->checkCancellable());
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("운행취소 실패"));
        QCOMPARE(outcome.text, QStringLiteral("기사님이 이미 배정되어 프로그램에서 취소할 수 "
                                              "없습니다. 상황실에 연락부탁드립니다. ☎ 1500-2718"));
        // A fetch that fails says so instead of letting the cancellation go on.
        server.setReply(kCustomerList, 500, "");
        QVERIFY(await(list->checkCancellable()).isFailed());
    }

    void cancellationSendsLevelFiveAndTheReason() {
        fetchAndSelect(customerListOf({4}), 4);
        server.setReply(kCustomerList, 200, customerListOf({4}));
        QVERIFY(await(list->checkCancellable()).isDone());

        ActionOutcome outcome = await(list->cancelSelected(QStringLiteral("고")));
        QVERIFY(outcome.isFailed());
        QCOMPARE(outcome.title, QStringLiteral("취소사유 입력"));
        QVERIFY(server.requestsTo(kUpdate).isEmpty());

        server.setReply(kUpdate, 200, "{\"success\":true}");
        outcome = await(list->cancelSelected(QStringLiteral("고객요청")));
        QVERIFY(outcome.isDone());
        QCOMPARE(outcome.title, QStringLiteral("운행취소 완료"));
        const QJsonObject b = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(b.value("regi_level").toString(), QStringLiteral("5"));
        QCOMPARE(b.value("regi_memo_for_customer").toString(),
                 QStringLiteral("(취소사유: 고객요청) 문앞"));
        QCOMPARE(b.value("myId").toString(), QStringLiteral("3"));
        QCOMPARE(b.value("user_compnay_level").toString(), QStringLiteral("1"));
        QCOMPARE(b.value("isForced").toString(), QStringLiteral("0"));
        QCOMPARE(b.value("regi_d_contact").toString(), QStringLiteral("01012345678"));
        // The list was fetched again after it.
        QCOMPARE(server.requestsTo(kCustomerList).size(), 3);
    }

    void failedCancellationChangesNothing() {
        fetchAndSelect(customerListOf({4}), 4);
        server.setReply(kUpdate, 200, "{\"success\":false}");
        for (int attempt = 0; attempt < 2; ++attempt) {
            const ActionOutcome outcome = await(list->cancelSelected(QStringLiteral("고객요청")));
            QVERIFY(outcome.isFailed());
            QCOMPARE(outcome.title, QStringLiteral("운행취소 실패"));
            QCOMPARE(editor->regi_level(), QStringLiteral("0"));
            QCOMPARE(editor->regi_memo_for_customer(), QStringLiteral("문앞"));
        }
        // The second try carries the reason once.
        QCOMPARE(server.requestsTo(kUpdate)
                     .last()
                     .json()
                     .object()
                     .value("regi_memo_for_customer")
                     .toString(),
                 QStringLiteral("(취소사유: 고객요청) 문앞"));
        // A later save is a save, not a cancellation.
        server.setReply(kUpdate, 200, "{\"success\":true}");
        QVERIFY(await(list->saveSelected()).isSaved());
        QCOMPARE(server.requestsTo(kUpdate).last().json().object().value("regi_level").toString(),
                 QStringLiteral("0"));
    }

    // A save withdrawn (the question's "취소") while it checks that no driver holds the order,
    // or while its route is measured, ends at once: [수정] is free again while the check or the
    // measure is still out, nothing is sent, and the next save goes out alone.
    void aWithdrawnSaveEndsAtOnce_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("while its order is checked") << QString(kCheckUser);
        QTest::newRow("while its route is measured") << QString(kDriving);
    }
    void aWithdrawnSaveEndsAtOnce() {
        QFETCH(QString, held);
        fetchAndSelect(customerListOf({41}, "1"), 41);
        server.setReply(kDriving, 200, directionsReply("0", "43000"));
        server.setReply(kRegional, 200, regionalPriceReply("\"50000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"30000\""));
        server.setReply(kUpdate, 200, "{\"success\":true}");
        server.holdNext(held);
        if (held == kDriving)
            editor->swapAddresses();
        QCoro::Task<SaveOutcome> save = list->saveSelected();
        QTRY_COMPARE(server.heldWaiting(held), 1);
        QVERIFY(list->saving.isSending());
        QVERIFY(editor->route().withdrawWrite());
        QTRY_VERIFY(save.isReady());
        QVERIFY(!list->saving.isSending());
        QCOMPARE(server.heldWaiting(held), 1);
        QCOMPARE(await(std::move(save)).kind, SaveOutcome::Kind::Ignored);
        server.releaseHeld(held);
        if (held == kDriving)
            QTRY_COMPARE(editor->distance(), QStringLiteral("43"));
        QTRY_VERIFY(!editor->route().isWorking());
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        // Had the withdrawn save gone too, it would be there before this one.
        QVERIFY(await(list->saveSelected()).isSaved());
        QCOMPARE(server.requestsTo(kUpdate).size(), 1);
    }

    void savesNeedAMeasuredDistance() {
        fetchAndSelect(customerListOf({4}), 4);
        editor->distance.set(QStringLiteral("실패"));
        SaveOutcome outcome = await(list->saveSelected());
        QVERIFY(outcome.isFailed());
        QVERIFY(await(editor->addAdditionalInfo()).isFailed());
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        QVERIFY(server.requestsTo(kAdd).isEmpty());

        // A refused save is the conflict the page offers to refresh.
        editor->distance.set(QStringLiteral("23"));
        server.setReply(kUpdate, 200, "{\"success\":false}");
        QVERIFY(await(list->saveSelected()).isConflict());
    }

    // A cancellation never depends on the route: an order listed without a distance, or whose
    // route was changed and could not be measured, is cancelled with the distance the server
    // holds.
    void aCancellationNeverDependsOnTheRoute_data() {
        QTest::addColumn<QString>("listed");   // the distance the list gives
        QTest::addColumn<QString>("measured"); // the distance after the edits; empty: untouched
        QTest::newRow("listed without a distance") << ""
                                                   << "";
        QTest::newRow("a changed route not measured") << "23"
                                                      << "실패";
    }
    void aCancellationNeverDependsOnTheRoute() {
        QFETCH(QString, listed);
        QFETCH(QString, measured);
        fetchAndSelect(customerListReply({customerOrder(4, "0", {{"distance", listed}})}), 4);
        if (!measured.isEmpty())
            editor->distance.set(measured);
        server.setReply(kUpdate, 200, "{\"success\":true}");
        QVERIFY(await(editor->customerUpdateInfo()).isFailed());
        QVERIFY(server.requestsTo(kUpdate).isEmpty());
        const ActionOutcome outcome = await(editor->cancelOrder(QStringLiteral("고객요청")));
        QVERIFY2(outcome.isDone(), qPrintable(outcome.text));
        const QJsonObject b = server.requestsTo(kUpdate).first().json().object();
        QCOMPARE(b.value("regi_level").toString(), QStringLiteral("5"));
        QCOMPARE(b.value("distance").toString(), listed);
    }

    // A save or cancellation the server did not take says why by the kind of failure, and the
    // order keeps what was typed; only a refusal without a word is the conflict to refresh.
    void saveFailuresSayWhy_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("reason"); // empty: the conflict
        const QByteArray refused = R"({"success":false,"message":"이미 배차된 운행입니다."})";
        for (const bool cancel : {false, true}) {
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", cancel ? "cancel" : "save", name) << cancel;
            };
            row("refused without a word") << 200 << QByteArray(R"({"success":false})") << "";
            row("refused, saying why")
                << 200 << refused
                << FailureMessage::reason(FailureKind::Refused, u"이미 배차된 운행입니다."_qs);
            row("no reply") << int(kClosed) << QByteArray()
                            << FailureMessage::reason(FailureKind::NoConnection);
            // It went whole: the server may have taken it, and the user looks before again.
            row("unreadable") << 200 << QByteArray("<html>")
                              << (cancel ? u"서버에는 취소되었을 수 있으니, 다시 취소하기 전에 "
                                           "운행 목록에서 취소 여부를 확인해 주세요."_qs
                                         : u"서버에는 저장되었을 수 있으니, 다시 저장하기 전에 "
                                           "운행 목록에서 저장 여부를 확인해 주세요."_qs);
            // Another status is no change made meanwhile: a failure said by its kind, with the
            // server's own message when it sent one.
            row("400 without a word") << 400 << QByteArray(R"({"success":false})")
                                      << FailureMessage::reason(FailureKind::Refused);
            row("500 as a page") << 500 << QByteArray("<html>Internal Server Error</html>")
                                 << FailureMessage::reason(FailureKind::Refused);
            row("400 saying why") << 400 << refused
                                  << FailureMessage::reason(FailureKind::Refused,
                                                            u"이미 배차된 운행입니다."_qs);
        }
    }
    void saveFailuresSayWhy() {
        QFETCH(bool, cancel);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, reason);
        fetchAndSelect(customerListOf({4}), 4);
        editor->regi_memo_for_customer.set(QStringLiteral("경비실에 맡겨 주세요"));
        route(kUpdate, status, reply);
        // The look-up after an unclear answer stalls: the outcome is told without waiting for it.
        if (const FakeServer::Handler update = server.handler(kUpdate))
            server.setHandler(kUpdate, [this, update](const RecordedRequest& r) {
                server.holdNext(kCustomerList);
                return update(r);
            });
        // Both as the page reads them: a cancellation has no conflict of its own.
        bool conflict = false;
        ActionOutcome outcome;
        if (cancel) {
            outcome = await(list->cancelSelected(QStringLiteral("고객요청")), 10000);
        } else {
            const SaveOutcome saved = await(list->saveSelected(), 10000);
            conflict = saved.isConflict();
            outcome = saved.isFailed() ? ActionOutcome::failed(saved.title, saved.text)
                                       : ActionOutcome::done(saved.title, saved.text);
        }
        if (reason.isEmpty() && !cancel) {
            QVERIFY(conflict);
        } else {
            QVERIFY(outcome.isFailed());
            // Without a connection a save stops at its driver check, before anything is sent.
            // One that may have arrived is told as unknown.
            const bool unclear = status == 200 && reply.startsWith("<");
            const QString title = cancel && unclear   ? u"운행취소 확인 필요"_qs
                                  : cancel            ? u"운행취소 실패"_qs
                                  : status == kClosed ? u"수정 실패"_qs
                                  : unclear           ? u"수정 확인 필요"_qs
                                                      : u"수정실패"_qs;
            QCOMPARE(outcome.title, title);
            if (reason.isEmpty())
                QVERIFY2(outcome.text.contains(u"새로고침"_qs), qPrintable(outcome.text));
            else
                QVERIFY2(outcome.text.contains(reason), qPrintable(outcome.text));
        }
        QCOMPARE(editor->regi_memo_for_customer(), QStringLiteral("경비실에 맡겨 주세요"));
        QCOMPARE(editor->regi_level(), QStringLiteral("0"));
        // One that may have arrived shows the list the server now gives, to look it up.
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(),
                     status == 200 && reply.startsWith("<") ? 2 : 1);
        server.releaseHeld(kCustomerList);
    }

    // The answers the way back of a selected order needs, its registration taken.
    void selectForReRegistration() {
        server.setReply(kCustomerList, 200, customerListReply({customerOrder(4, "4")}));
        QVERIFY(await(list->fetchData()));
        list->selectRow(0);
        server.setReply(kDriving, 200,
                        directionsReply("0", "21600", "127.108,37.367", "127.0364,37.5006"));
        server.setReply(kRegional, 200, regionalPriceReply("\"41000\""));
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"20000\""));
        server.setReply(kAdd, 200, "{\"success\":true}");
    }

    // Opened at 22:40 and sent untouched, the flyout registers tomorrow at seven, waiting for
    // its request; whatever its texts say, a moment gone by or an hour the flyout refuses is
    // never sent.
    void reRegistrationNeverGoesOutInThePast_data() {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("date"); // empty: as the flyout opens
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("sent");
        QTest::newRow("opened at 22:40") << "2025-03-14 22:40" << QString() << QString() << true;
        QTest::newRow("opened at 23:59") << "2025-03-14 23:59" << QString() << QString() << true;
        QTest::newRow("opened at 09:10") << "2025-03-14 09:10" << QString() << QString() << true;
        QTest::newRow("today at 0:0 at 22:40") << "2025-03-14 22:40"
                                               << "2025-03-14"
                                               << "0:0" << false;
        QTest::newRow("a minute ago") << "2025-03-14 22:40"
                                      << "2025-03-14"
                                      << "22:39" << false;
        QTest::newRow("tomorrow at an hour refused") << "2025-03-14 22:40"
                                                     << "2025-03-15"
                                                     << "06:30" << false;
        QTest::newRow("no time") << "2025-03-14 22:40"
                                 << "2025-03-15"
                                 << "" << false;
        QTest::newRow("tomorrow at eight") << "2025-03-14 22:40"
                                           << "2025-03-15"
                                           << "08:00" << true;
    }
    void reRegistrationNeverGoesOutInThePast() {
        QFETCH(QString, now);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, sent);
        selectForReRegistration();
        const QDateTime clock = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm"));
        editor->setClock([clock] { return clock; });
        editor->startReRegistration(clock);
        if (!date.isEmpty()) {
            editor->additionalDate.set(date);
            editor->additionalTime.set(time);
        }
        const QString shownDate = editor->additionalDate();
        const QString shownTime =
            editor->additionalHourBox() + u':' + editor->additionalMinuteBox();
        const ActionOutcome outcome = await(editor->addAdditionalInfo());
        QCOMPARE(outcome.isDone(), sent);
        QCOMPARE(server.requestsTo(kAdd).size(), sent ? 1 : 0);
        if (!sent) {
            QVERIFY2(outcome.text.contains(u"예약시간"_qs), qPrintable(outcome.text));
            return;
        }
        const QJsonObject b = server.requestsTo(kAdd).first().json().object();
        const QDateTime booked = QDateTime::fromString(b.value("regi_date").toString() + u' ' +
                                                           b.value("regi_reserve_dt").toString(),
                                                       QStringLiteral("yyyy-MM-dd HH:mm"));
        QVERIFY(booked > clock);
        QVERIFY(booked.time().hour() >= 7);
        if (date.isEmpty()) {
            // What goes out is what the boxes showed.
            QCOMPARE(b.value("regi_date").toString(), shownDate);
            QCOMPARE(b.value("regi_reserve_dt").toString(), shownTime);
        }
        // A waiting order carries the moment it becomes a request; one requested at once none.
        const QString level = b.value("regi_level").toString();
        QVERIFY(level == u"0" || level == u"1");
        QCOMPARE(b.value("scheduled_date").toString().isEmpty(), level == u"1");
    }

    // The way back of A→B is an order B→A, measured and priced B→A, without stopovers or
    // driver; the loaded order keeps its distance and fares.
    void reRegistrationRunsTheWayBack() {
        server.setReply(kCustomerList, 200,
                        customerListReply(
                            {customerOrder(4, "4", {{"user_id", 101}, {"user_name", "강민석"}})}));
        QVERIFY(await(list->fetchData()));
        list->selectRow(0);
        editor->setClock([] { return QDateTime(QDate(2024, 3, 9), QTime(9, 0)); });
        editor->additionalDate.set(QStringLiteral("2024-03-09"));
        editor->additionalTime.set(QStringLiteral("14:30"));
        editor->additionalLevel.set(QStringLiteral("1"));
        server.setReply(kDriving, 200,
                        directionsReply("0", "21600", "127.108,37.367", "127.0364,37.5006"));
        server.setHandler(kRegional, [](const RecordedRequest& r) {
            const bool fromB = r.formValue("start_upperAddrName") == QStringLiteral("경기");
            return FakeReply::json(regionalPriceReply(fromB ? "\"41000\"" : "\"39000\""));
        });
        server.setReply(kRegionalDriver, 200, regionalPriceReply("\"20000\""));
        server.setReply(kAdd, 200, "{\"success\":true}");

        QVERIFY(await(list->reRegister()).isDone());
        // The list is fetched again, with the new order in it.
        QTRY_COMPARE(server.requestsTo(kCustomerList).size(), 2);

        QCOMPARE(server.requestsTo(kDriving).first().query.queryItemValue("start"),
                 QStringLiteral("127.108,37.367"));
        QCOMPARE(server.requestsTo(kRegional).first().formValue("start_upperAddrName"),
                 QStringLiteral("경기"));
        const QJsonObject b = server.requestsTo(kAdd).first().json().object();
        QCOMPARE(b.value("regi_d_address").toString(),
                 QStringLiteral("경기 성남시 분당구 정자동 1"));
        QCOMPARE(b.value("regi_a_address").toString(), QStringLiteral("서울 강남구 역삼동 823"));
        QCOMPARE(b.value("regi_d_contact").toString(), QStringLiteral("01098765432"));
        QCOMPARE(b.value("start_upperAddrName").toString(), QStringLiteral("경기"));
        QCOMPARE(b.value("end_detailAddrName").toString(), QStringLiteral("823"));
        QCOMPARE(b.value("distance").toString(), QStringLiteral("22"));
        QCOMPARE(b.value("regi_pay").toString(), QStringLiteral("41000"));
        QCOMPARE(b.value("regi_pay_plus").toString(), QStringLiteral("0"));
        QCOMPARE(b.value("regi_date").toString(), QStringLiteral("2024-03-09"));
        QCOMPARE(b.value("regi_reserve_dt").toString(), QStringLiteral("14:30"));
        QCOMPARE(b.value("regi_level").toString(), QStringLiteral("1"));
        QCOMPARE(b.value("user_name").toString(), QString());
        QCOMPARE(b.value("branch_id").toString(), QStringLiteral("11"));
        QCOMPARE(b.value("my_id").toString(), QStringLiteral("3"));
        QVERIFY(b.value("stopovers").isNull());
        QCOMPARE(editor->distance(), QStringLiteral("23"));
        QCOMPARE(editor->pay(), QStringLiteral("12000"));
    }
};

DD_TEST(TestCustomerList)

#include "tst_customerlist.moc"

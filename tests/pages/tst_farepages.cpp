/*
 * Drives two fare pages, the add dialog and the office shell against a local test server whose
 * replies are canned. A test sets the replies for the paths it needs, shows a page, acts on its
 * tree, grids or buttons, then checks the widgets, the page's controller and the requests the
 * server recorded. Replies must be set before the action that triggers them, because loads and
 * saves answer later on the event loop, which is why many checks poll with QTRY. The server is
 * shared by all tests, while its recorded requests and the controller registry start afresh for
 * each one.
 */
#include "LayoutCheck.h"
#include "LookupFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"
#include "WidgetTestSupport.h"

#include "SignedIn.h"
#include "employees/controller/GetPriceListController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/NavigationController.h"
#include "employees/view/AdministratorHiddenMenuPage1.h"
#include "employees/view/AdministratorHiddenMenuPage6.h"
#include "employees/view/EmployeeDashboard.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "platform/Cp949.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using LayoutCheck::kDefaultSize;

namespace {
// These paths are both the keys that replies are set under and the keys that recorded requests are
// counted by, so one constant ties a canned answer to its check.
const QString kLoad = QStringLiteral("/price/getPriceList");
const QString kSave = QStringLiteral("/price/priceListUpdate");
const QString kRegionalList = QStringLiteral("/price/getRegionalPay");
const QString kRegionalUpdate = QStringLiteral("/price/updateRegionalPay");
const QString kRegionalAdd = QStringLiteral("/price/addRegionalPay");

// Builds one member of the directory reply. The phone number is padded to four digits, so userId 1
// gives "01012340001". BranchID is the number the tests later expect in selectedBranchId, and
// BranchName is the text they look up in the tree.
QJsonObject customer(int userId, const QString& company, int branchId, const QString& branch,
                     const QString& type) {
    QJsonObject m =
        LookupFixtures::member(userId, QStringLiteral("담당%1").arg(userId),
                               QStringLiteral("0101234%1").arg(userId, 4, 10, QLatin1Char('0')),
                               QStringLiteral("1"), type, company);
    // The branch fields are added here, after LookupFixtures::member has built the rest.
    m.insert(QStringLiteral("BranchID"), branchId);
    m.insert(QStringLiteral("BranchName"), branch);
    return m;
}

// Builds a load reply with all five fare tables. Without a branch each row has a null branch_id;
// with one, each row has that number. The tests use the difference: rows with branch_id 11 are
// what turn hasOwnDelivery true after a save in tablesPage.
QByteArray priceSet(std::optional<int> branch, int firstPrice) {
    const QJsonValue id = branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null);
    QJsonArray distance, range, time;
    // Ids run 1 to 6, distances 10 to 60, and prices rise by 1000. With firstPrice 25000 the third
    // row is 25000 + 2 * 1000 = 27000, a figure tests rely on when an edit is refused.
    for (int i = 0; i < 6; ++i)
        distance.append(QJsonObject{{"id", i + 1},
                                    {"distance", (i + 1) * 10},
                                    {"price", QString::number(firstPrice + i * 1000)},
                                    {"branch_id", id}});
    // Gives the bands 0-49, 50-99 and 100-149 at 150000, 180000 and 210000, with ids 10 to 12.
    // These prices do not follow firstPrice, and tablesPageFiles searches its file for these exact
    // figures.
    for (int i = 0; i < 3; ++i)
        range.append(QJsonObject{{"id", 10 + i},
                                 {"start_km", i * 50},
                                 {"end_km", i * 50 + 49},
                                 {"price", QString::number(150000 + i * 30000)},
                                 {"branch_id", id}});
    // The figures of this table are JSON numbers, while the prices of the other tables are
    // strings.
    time.append(QJsonObject{
        {"id", 1}, {"baseTime", 8}, {"before9", 150000}, {"after9", 180000}, {"branch_id", id}});
    // Two pairs of tables share their rows: delivery with designated_driver, and chauffeur with
    // carrier_delivery. A changed firstPrice therefore shows in both distance tables, and a test
    // that edits one can tell it from its untouched twin.
    const QJsonObject tables{{"delivery", distance},
                             {"chauffeur", range},
                             {"chauffeurTime", time},
                             {"designated_driver", distance},
                             {"carrier_delivery", range}};
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", tables}})
        .toJson(QJsonDocument::Compact);
}

// The reply of the regional fare list. Address parts a fare does not name are null, not empty
// strings. Fares 1 and 3 join the same two regions in opposite directions, which regionalPage
// needs to see that the filter works both ways.
QByteArray regionalFares() {
    const auto fare = [](int id, const QString& from, const QString& fromMiddle, const QString& to,
                         const QString& price) {
        return QJsonObject{{"id", id},
                           {"start_upperAddrName", from},
                           {"start_middleAddrName", fromMiddle},
                           {"start_lowerAddrName", QJsonValue::Null},
                           {"start_detailAddrName", QJsonValue::Null},
                           {"end_upperAddrName", to},
                           {"end_middleAddrName", QJsonValue::Null},
                           {"end_lowerAddrName", QJsonValue::Null},
                           {"end_detailAddrName", QJsonValue::Null},
                           {"price", price}};
    };
    // Order matters here: tests edit grid row 1 and expect it to be fare 2, whose price is 70000.
    const QJsonArray rows{fare(1, "서울", "강남구", "경기", "30000"),
                          fare(2, "부산", "해운대구", "울산", "70000"),
                          fare(3, "경기", "수원시", "서울", "35000")};
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
        .toJson(QJsonDocument::Compact);
}

// One place of the point-of-interest search, its four address parts as given.
QJsonObject place(const QString& name, const QStringList& parts) {
    // QStringList::value gives an empty string past the end of the list, so a place with fewer
    // than four parts still gets all four keys.
    return QJsonObject{{"name", name},
                       {"noorLat", "37.5"},
                       {"noorLon", "127.0"},
                       {"upperAddrName", parts.value(0)},
                       {"middleAddrName", parts.value(1)},
                       {"lowerAddrName", parts.value(2)},
                       {"detailAddrName", parts.value(3)},
                       {"mlClass", "1"},
                       {"firstNo", "1"},
                       {"secondNo", ""},
                       {"roadName", ""},
                       {"upperBizName", ""}};
}

// Wraps the places in the nesting of the search reply, with the list three objects deep and its
// count sent as text.
QByteArray places(const QJsonArray& pois) {
    return QJsonDocument(QJsonObject{{"searchPoiInfo",
                                      QJsonObject{{"totalCount", QString::number(pois.size())},
                                                  {"pois", QJsonObject{{"poi", pois}}}}}})
        .toJson(QJsonDocument::Compact);
}

// Types into a grid cell's editor and presses Enter, as a user does after a double tap.
void editCell(GridView* grid, int row, int column, const QString& text) {
    // Edits through the real delegate, so that its checks and its tidying of the text apply.
    // Nothing is returned: a refused figure shows as an unchanged cell, which the caller compares.
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    // The open editor is found as the cell's index widget. The same lookup turning null is how the
    // end of the edit is seen below.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    QVERIFY(editor);
    typeInto(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QTRY_VERIFY(!grid->indexWidget(index));
}

// Shows a fare page at the default size, as the shell shows it.
bool showFarePage(QWidget& page) {
    // The size is set before the window is shown, so the first layout already has the default
    // size. The result is handed back for the caller to verify, since one caller cannot use
    // QVERIFY.
    page.resize(kDefaultSize);
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

// Branches are children of company items, so the search has to be recursive. It gives null for an
// unknown name and the first item if several match; the names in the directory that init sets up
// are unique.
QTreeWidgetItem* branchItem(QTreeWidget* tree, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

// QtTest runs the private slots as tests, feeding one from the function of the same name ending in
// _data where there is one. The two helpers above the slots section are therefore not run by
// themselves.
class TestFarePages : public ServerTestBase {
    Q_OBJECT

    void screenshots(QWidget* w, const QString& name) {
        // Takes the default size first and the least size second, so the widget is left small.
        // Tests that go on working with the page resize it back to kDefaultSize afterwards.
        for (const bool least : {false, true}) {
            // expandedTo takes the larger value in each direction, so a minimum set by hand counts
            // as well as the layout's own. A hint of 300x500 and a set minimum of 400x200 would
            // give 400x500.
            w->resize(least ? w->minimumSizeHint().expandedTo(w->minimumSize()) : kDefaultSize);
            // Gives the layout and the repaint time to settle before the picture and the
            // measurements are taken.
            QTest::qWait(30);
            // A shell's page scrolls in a window smaller than it: the least size is the page's.
            if (least)
                LayoutCheck::growUntilUnscrolled(w);
            LayoutCheck::screenshot(
                w, name + (least ? QStringLiteral("-minimum") : QStringLiteral("-default")));
            // Both lists are joined, so one failure message names all the overlaps and cut labels
            // found at that size.
            const QStringList faults =
                LayoutCheck::overlappingControls(w) + LayoutCheck::cutLabels(w);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + faults.join(QStringLiteral("\n  "))));
        }
    }

    // The fare tables page on 강남지점, its 대리운전 table's first price made 23000 and saved, the
    // answer lost and the branch read after it unreadable: the bar telling the save unknown, or
    // none when a step did not come.
    InfoBar* saveATableWhoseAnswerIsLost(AdministratorHiddenMenuPage1& page) {
        // Failures return null here because QVERIFY and QTRY expand to a plain return, which a
        // function with a result cannot have. The caller verifies the pointer instead.
        if (!showFarePage(page) ||
            !QTest::qWaitFor([&page] { return page.tree()->topLevelItemCount() == 2; }))
            return nullptr;
        // The first price is 22000, so typing 23000 into row 0 is a real change.
        server.setReply(kLoad, 200, priceSet(std::nullopt, 22000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        // The id changes once the load has been answered, so waiting for it also means that the
        // tables are there to be edited.
        if (!QTest::qWaitFor([&page] { return page.controller().selectedBranchId.value() == 11; }))
            return nullptr;
        editCell(page.grid(GetPriceListController::kDesignatedDriver), 0, 1,
                 QStringLiteral("23000"));
        // Both replies must be in place before the click. The save is answered 502 without a body,
        // and the read after it gets text that is no JSON, so the read cannot settle whether the
        // save took effect. A readable reply there would let the page find out at once.
        server.setReply(kSave, 502, QByteArray());
        server.setReply(kLoad, 200, "<html>");
        // Each table's save button is named after the table's key with "Save" added, which picks
        // this table's button among several with the same text.
        child<QPushButton>(&page,
                           GetPriceListController::kDesignatedDriver + QStringLiteral("Save"))
            ->click();
        InfoBar* unknown = waitForBarTitled(&page, QStringLiteral("요금표 저장 확인 필요"));
        // The read that follows the save must be over before the caller sets a new load reply;
        // otherwise that reply could answer this read and settle the unknown save too early.
        if (!unknown || !QTest::qWaitFor([&page] { return !page.controller().isLoading(); }))
            return nullptr;
        return unknown;
    }

private Q_SLOTS:
    // The server is started once for the whole run; init resets it before each test.
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        // Tests compare exact request counts, so the record has to start empty each time.
        resetServer();
        // Points the place search at the test server too, so the search made by the add dialog is
        // answered by a canned reply.
        Config::setValue(QStringLiteral("SK_TMAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("SK_APP_KEY"), QStringLiteral("app-key-1"));
        // Pages and controllers meet through the registry, so one left by an earlier test could be
        // picked up with its old state.
        Registry::instance().clear();
        // Two companies with three branches: 한빛렌터카 holds 강남지점 (11) and 분당지점 (12), 서해물산 holds 인천지점
        // (21). Tests count two top items, and most use 11 as the branch shown and 21 as the one
        // to switch to.
        server.setReply(
            LookupFixtures::kDirectoryPath, 200,
            LookupFixtures::directory({customer(1, "한빛렌터카", 11, "강남지점", "계약업체"),
                                       customer(2, "서해물산", 21, "인천지점", "일반계약"),
                                       customer(3, "한빛렌터카", 12, "분당지점", "계약업체")}));
        // A good list is the starting point for each test; those about failures replace it after
        // the page has loaded.
        server.setReply(kRegionalList, 200, regionalFares());
    }
    void cleanup() {
        // Lets deferred deletions and answers still queued run while the controllers are
        // registered, before the registry is emptied.
        QTest::qWait(20);
        Registry::instance().clear();
    }

    // A branch chosen in the tree shows its tables; one whose load fails leaves the old branch
    // selected and says so; an edited price is sent as a plain whole number under that branch.
    void tablesPage() {
        // The steps build on each other: a branch is loaded, a second load fails, and the edits
        // that follow are made on the first branch's tables. The failed load must therefore leave
        // those tables usable.
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        // The tree fills when the directory answer arrives, some time after the page is shown, so
        // the count is polled.
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        QCOMPARE(page.tree()->topLevelItem(0)->childCount(), 2);
        // With no branch chosen the 차량탁송 column is hidden; it appears once a branch's tables are
        // shown.
        auto* deliveryColumn = child<QWidget>(&page, QStringLiteral("deliveryListColumn"));
        QVERIFY(!deliveryColumn->isVisible());

        // A company opens by a click on its name and stays open in the member directory.
        Q_EMIT page.tree()->itemClicked(page.tree()->topLevelItem(0), 0);
        // itemClicked is emitted directly rather than by a mouse press, so the test does not
        // depend on where the item lies in the tree.
        QVERIFY(page.tree()->topLevelItem(0)->isExpanded());

        server.setReply(kLoad, 200, priceSet(std::nullopt, 25000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 11);
        QTRY_VERIFY(deliveryColumn->isVisible());
        // The delivery grid shows the six distance rows, with the price in column 1.
        GridView* delivery = page.grid(GetPriceListController::kDelivery);
        QCOMPARE(delivery->model()->rowCount(), 6);
        QCOMPARE(delivery->model()->index(0, 1).data().toString(), QStringLiteral("25000"));
        screenshots(&page, QStringLiteral("fare-tables"));
        // screenshots left the page at its least size.
        page.resize(kDefaultSize);

        // 인천지점 is branch 21, and its load is refused. The selection must then be put back in two
        // places: the controller's id stays 11, and the tree, where another item was clicked,
        // marks 강남지점 again.
        server.setReply(kLoad, 500, "{}");
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("인천지점")), 0);
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("요금표 불러오기 실패"));
        QCOMPARE(page.controller().selectedBranchId.value(), 11);
        QVERIFY(branchItem(page.tree(), QStringLiteral("강남지점"))->isSelected());
        QVERIFY(!branchItem(page.tree(), QStringLiteral("인천지점"))->isSelected());
        // The old tables stay on show after the failure, so the edits below still have a grid.
        QVERIFY(deliveryColumn->isVisible());

        // Blanks and the leading zero go, so " 031000 " becomes 31000.
        editCell(delivery, 1, 1, QStringLiteral(" 031000 "));
        QCOMPARE(delivery->model()->index(1, 1).data().toString(), QStringLiteral("31000"));
        // Text that is no plain number is refused, and row 2 keeps its loaded price, 25000 + 2 *
        // 1000 = 27000.
        editCell(delivery, 2, 1, QStringLiteral("3만원"));
        QCOMPARE(delivery->model()->index(2, 1).data().toString(), QStringLiteral("27000"));
        server.setReply(kSave, 200, R"({"success":true})");
        // The page reads the branch again after the save, so the reply is changed first to rows
        // that belong to branch 11.
        server.setReply(kLoad, 200, priceSet(11, 25000));
        button(&page, QStringLiteral("저장"))->click();
        QTRY_COMPARE(server.requestsTo(kSave).size(), 1);
        // The tables were read with a null branch_id, and the save goes out with isNew "1". The id
        // and the flag are sent as text, and so is the price, without blanks or grouping.
        const QJsonObject body = server.requestsTo(kSave).at(0).json().object();
        QCOMPARE(body["branch_id"].toString(), QStringLiteral("11"));
        QCOMPARE(body["isNew"].toString(), QStringLiteral("1"));
        QCOMPARE(body["data"].toArray().at(1).toObject()["price"].toString(),
                 QStringLiteral("31000"));
        // This turns true with the read after the save, whose rows have 11 as their branch_id.
        QTRY_COMPARE(page.controller().hasOwnDelivery.value(), true);
        QCOMPARE(child<QLabel>(&page, QStringLiteral("deliveryListTitle"))->text(),
                 QStringLiteral("차량탁송"));
    }

    // The tree by keyboard: Enter or Space on the branch the arrows came to loads it, as a click
    // does, and on a company opens it; the arrows alone load nothing.
    void treeKeysActOnTheCurrentItem_data() {
        // loads is both the number of load requests expected and the switch that tells the test
        // whether a branch change is worth waiting for.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("loads");
        // The key values are cast to int because QtTest requires the type of the data to match the
        // type of its column.
        QTest::newRow("Enter on a branch") << "강남지점" << int(Qt::Key_Return) << 0 << 1;
        // The keypad's Enter is a different key code from Return and comes with a modifier, so it
        // needs a row of its own.
        QTest::newRow("keypad Enter on a branch")
            << "강남지점" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space on a branch") << "강남지점" << int(Qt::Key_Space) << 0 << 1;
        // Starts on the opened company, where Down moves to a branch below it, and expects no load
        // from the move.
        QTest::newRow("Down to a branch") << "한빛렌터카" << int(Qt::Key_Down) << 0 << 0;
        QTest::newRow("Enter on a company") << "서해물산" << int(Qt::Key_Return) << 0 << 0;
    }
    void treeKeysActOnTheCurrentItem() {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, loads);
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        // The company has to be open before the key is sent, or its branches would not be within
        // reach of the arrows.
        Q_EMIT page.tree()->itemClicked(page.tree()->topLevelItem(0), 0);
        QVERIFY(page.tree()->topLevelItem(0)->isExpanded());
        server.setReply(kLoad, 200, priceSet(std::nullopt, 25000));
        // value(0) gives null for an empty result, so a wrong item name fails at the check below
        // instead of crashing.
        QTreeWidgetItem* current =
            page.tree()->findItems(item, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(current);
        // Keys act as they do for a user when the window is active and the tree has the focus, so
        // both are set up before the key is sent.
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.tree()->setFocus(Qt::TabFocusReason);
        page.tree()->setCurrentItem(current);
        // Top-level items are companies, and items with a parent are branches. The open state is
        // noted before the key, which may change it.
        const bool company = !current->parent();
        const bool wasOpen = current->isExpanded();
        QTest::keyClick(page.tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (loads > 0)
            QTRY_COMPARE(page.controller().selectedBranchId.value(), 11);
        // Where nothing should load there is nothing to wait for, so a fixed pause gives an
        // unwanted request time to arrive. The exact count then also catches a branch loaded twice
        // by one key.
        QTest::qWait(50);
        QCOMPARE(server.requestsTo(kLoad).size(), loads);
        // For 서해물산, closed at the start, this means open after Enter. The Down row also starts on
        // a company but must not be held to this.
        if (company && key == Qt::Key_Return)
            QCOMPARE(current->isExpanded(), !wasOpen);
    }

    // A table with unsaved changes is marked; choosing another branch asks first: "취소" stays
    // with the table, "저장" saves it and then switches, "저장하지 않음" lets it go.
    void unsavedTablesAskBeforeAnotherBranch() {
        // Goes through the three answers in turn on one page: cancel, save, discard. Each round
        // starts from the branch and the request counts the one before it left.
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        server.setReply(kLoad, 200, priceSet(std::nullopt, 22000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 11);
        GridView* designated = page.grid(GetPriceListController::kDesignatedDriver);
        auto* mark = child<QLabel>(&page, QStringLiteral("designatedDriverListUnsaved"));
        // The mark belongs to one table: after the edit the delivery table's mark must stay
        // hidden, although both tables hold the same rows.
        QVERIFY(!mark->isVisible());
        editCell(designated, 0, 1, QStringLiteral("23000"));
        QVERIFY(mark->isVisible());
        QVERIFY(!child<QLabel>(&page, QStringLiteral("deliveryListUnsaved"))->isVisible());
        // Reads the grid afresh at each call, so it shows what the latest load put there.
        const auto price = [designated] {
            return designated->model()->index(0, 1).data().toString();
        };

        // The next branch's tables would start at 30000. If the page switched in spite of the
        // cancel, the price would show 30000 in place of the edited 23000.
        server.setReply(kLoad, 200, priceSet(std::nullopt, 30000));
        const qsizetype loads = server.requestsTo(kLoad).size();
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("인천지점")), 0);
        // The guarded pointer turns null when the dialog is deleted, which is what the waits on it
        // rely on.
        QPointer<ModalDialog> ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        QCOMPARE(ask->windowTitle(), QStringLiteral("저장하지 않은 변경사항이 있습니다."));
        QCOMPARE(LayoutCheck::overlappingControls(ask), QStringList());
        QCOMPARE(LayoutCheck::cutLabels(ask), QStringList());
        LayoutCheck::screenshot(ask, QStringLiteral("fare-tables-unsaved-question"));
        LayoutCheck::screenshot(&page, QStringLiteral("fare-tables-unsaved"));
        button(ask, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!ask);
        // A load started by mistake would have time to reach the server before the count is
        // compared.
        QTest::qWait(20);
        QCOMPARE(server.requestsTo(kLoad).size(), loads);
        QCOMPARE(page.controller().selectedBranchId.value(), 11);
        QCOMPARE(price(), QStringLiteral("23000"));
        // The click moved the mark in the tree to 인천지점; the cancel has to bring it back.
        QVERIFY(branchItem(page.tree(), QStringLiteral("강남지점"))->isSelected());
        QVERIFY(!branchItem(page.tree(), QStringLiteral("인천지점"))->isSelected());

        // The same click again, now answered with a save. The page must send the table first and
        // load branch 21 after it.
        server.setReply(kSave, 200, R"({"success":true})");
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("인천지점")), 0);
        ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("저장"))->click();
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 21);
        // One save, sent under 11, the branch the edit was made on, and not under 21, the branch
        // that was picked.
        QCOMPARE(server.requestsTo(kSave).size(), 1);
        const QJsonObject body = server.requestsTo(kSave).at(0).json().object();
        QCOMPARE(body["branch_id"].toString(), QStringLiteral("11"));
        QCOMPARE(body["data"].toArray().at(0).toObject()["price"].toString(),
                 QStringLiteral("23000"));
        // The edit was sent and the new branch's tables are in, so nothing is unsaved and the
        // price is that of branch 21's reply.
        QVERIFY(!mark->isVisible());
        QCOMPARE(price(), QStringLiteral("30000"));

        // Third round: the 24000 typed here is dropped. The save count stays at 1 and the price
        // comes back as 30000 from the load.
        editCell(designated, 0, 1, QStringLiteral("24000"));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("저장하지 않음"))->click();
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 11);
        QCOMPARE(server.requestsTo(kSave).size(), 1);
        QCOMPARE(price(), QStringLiteral("30000"));
        QVERIFY(!mark->isVisible());
    }

    // A table's 저장 whose answer was lost, the branch read after it unreadable: the table
    // stays unsaved. Another branch picked then, and "저장" chosen for the unsaved tables, asks
    // first, naming the first copy, as a second 저장 does; left with 취소, nothing is sent and
    // the tree stays on the branch shown.
    void switchingBranchAsksBeforeSendingATableAgain() {
        // Starts where the helper ends: branch 11 shown, its 대리운전 table unsaved, and one save on
        // record whose outcome is not known.
        AdministratorHiddenMenuPage1 page;
        QVERIFY(saveATableWhoseAnswerIsLost(page));

        // A readable reply is set, so a wrong switch would succeed and show as branch 21 instead
        // of being hidden by a failed load.
        server.setReply(kLoad, 200, priceSet(std::nullopt, 30000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("인천지점")), 0);
        QPointer<ModalDialog> ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("저장"))->click();
        // There are two questions one after the other: first what to do with the unsaved table,
        // then, after "저장", whether to send the same table again.
        QPointer<ModalDialog> again;
        // The second question comes up later, so it is polled for. The inner parentheses let the
        // macro take the assignment as its condition.
        QTRY_VERIFY((again = anywhere<ModalDialog>(QStringLiteral("confirmRepeatedFareTable"))));
        QCOMPARE(again->windowTitle(), QStringLiteral("같은 요금표를 다시 저장하시겠습니까?"));
        // The text names the table whose answer was lost, so the user knows which one to look at.
        QCOMPARE(child<QLabel>(again, "dialogText")->text(),
                 QStringLiteral("앞서 보낸 요금표 저장(대리운전 요금표)의 응답을 받지 못해 서버에 "
                                "저장되었을 수 있습니다. 요금표를 다시 불러와 먼저 확인해 "
                                "주세요."));
        button(again, QStringLiteral("취소"))->click();
        // A dialog that is hidden but not yet deleted counts as closed too.
        QTRY_VERIFY(!again || !again->isVisible());
        // A send would have gone out as the question closed; a read of the server shows none did.
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/nothing")))).status, 404);
        // The one save on record is the first, whose answer was lost.
        QCOMPARE(server.requestsTo(kSave).size(), 1);
        QCOMPARE(page.controller().selectedBranchId.value(), 11);
        QVERIFY(branchItem(page.tree(), QStringLiteral("강남지점"))->isSelected());
    }

    // A table's 저장 told as unknown, then the branch loaded again holding the table as sent:
    // the page says it was saved, and no longer that it may not have been.
    void anUnknownTableSaveGoesOnceTheBranchShowsIt() {
        // The bar is held by a guarded pointer because it is expected to go during the test,
        // either still sliding out or already deleted.
        AdministratorHiddenMenuPage1 page;
        const QPointer<InfoBar> unknown = saveATableWhoseAnswerIsLost(page);
        QVERIFY(unknown);

        // Another branch's tables say nothing of it; the branch's own, read again, hold it.
        server.setReply(kLoad, 200, priceSet(std::nullopt, 30000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("인천지점")), 0);
        QPointer<ModalDialog> ask;
        QTRY_VERIFY((ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"))));
        // The table is still unsaved, so leaving the branch brings up the question; discarding it
        // sends nothing.
        button(ask, QStringLiteral("저장하지 않음"))->click();
        // Waits for the other branch and for the load to end, so that the reply set next is not
        // used up by this load.
        QTRY_VERIFY(page.controller().selectedBranchId.value() != 11);
        QTRY_VERIFY(!page.controller().isLoading());
        // Tables of another branch prove nothing about the save, so the warning must still be
        // there.
        QVERIFY(unknown && !unknown->isLeaving());
        // The quotes keep the match to a whole price. The first price becomes 23000 and the second
        // already was 22000 + 1000 = 23000, so the 대리운전 table now reads as it was sent. The
        // delivery table, built from the same rows, changes with it.
        server.setReply(kLoad, 200,
                        priceSet(std::nullopt, 22000).replace(R"("22000")", R"("23000")"));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        // This title is the warning's title without its last word; it is a new bar, and the old
        // one must go.
        InfoBar* told = waitForBarTitled(&page, QStringLiteral("요금표 저장 확인"));
        QVERIFY(told);
        QCOMPARE(told->text(), QStringLiteral("요금표 저장(대리운전 요금표): 응답을 받지 못했지만 "
                                              "서버에 반영되어 있습니다. 다시 보내지 않아도 "
                                              "됩니다."));
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        // The matter was settled by reading alone, with no second save.
        QCOMPARE(server.requestsTo(kSave).size(), 1);
    }

    // Saving one table keeps the unsaved edits of another through the reload that follows.
    void savingOneTableKeepsAnotherUnsaved() {
        // Works on the controller without a page. It is put into the registry, which cleanup
        // empties.
        GetPriceListController& fares = *Registry::instance().put<GetPriceListController>();
        server.setReply(kLoad, 200, priceSet(std::nullopt, 22000));
        QVERIFY(await(fares.selectBranch(11, QStringLiteral("계약업체"))).isDone());
        // setCell addresses a cell by table, row and column name and reports whether the figure
        // was taken, so both edits are known to be in before the save.
        QVERIFY(fares.setCell(GetPriceListController::kDelivery, 0, QStringLiteral("Price"),
                              QStringLiteral("40000")));
        QVERIFY(fares.setCell(GetPriceListController::kDesignatedDriver, 0, QStringLiteral("Price"),
                              QStringLiteral("23000")));
        server.setReply(kSave, 200, R"({"success":true})");
        QVERIFY(await(fares.updatePriceList(GetPriceListController::kDesignatedDriver)).isDone());
        // The read after the save still answers 22000 for the first delivery price. The unsaved
        // 40000 has to survive it, and the delivery table has to stay listed as unsaved.
        QCOMPARE(fares.unsavedTables(), QStringList{GetPriceListController::kDelivery});
        QCOMPARE(fares.deliveryList.at(0).price, QStringLiteral("40000"));
    }

    // A branch picked while a table saves waits for the save: the question about unsaved
    // tables comes only if some are left, and a "저장" chosen there is carried out, never
    // dropped because the first save still ran.
    void aBranchPickedDuringASaveWaitsForIt_data() {
        QTest::addColumn<bool>("another"); // a second table was edited and not saved
        QTest::newRow("only the table being saved") << false;
        QTest::newRow("another table unsaved") << true;
    }
    void aBranchPickedDuringASaveWaitsForIt() {
        QFETCH(bool, another);
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        server.setReply(kLoad, 200, priceSet(std::nullopt, 22000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 11);
        // The price is column 1 in this table, which has one distance column, and column 2 in the
        // carrier table, which has a start and an end.
        editCell(page.grid(GetPriceListController::kDesignatedDriver), 0, 1,
                 QStringLiteral("23000"));
        if (another)
            editCell(page.grid(GetPriceListController::kCarrierDelivery), 0, 2,
                     QStringLiteral("160000"));

        server.setReply(kSave, 200, R"({"success":true})");
        // The hold must be set before the click. It keeps the save unanswered, which opens the
        // span of time this test is about.
        server.holdNext(kSave);
        child<QPushButton>(&page,
                           GetPriceListController::kDesignatedDriver + QStringLiteral("Save"))
            ->click();
        // The save has reached the server before the branch is picked, so the pick surely falls
        // within it.
        QTRY_COMPARE(server.requestsTo(kSave).size(), 1);
        // This one reply answers both the read after the save and the load of the picked branch.
        server.setReply(kLoad, 200, priceSet(std::nullopt, 30000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("인천지점")), 0);
        // A question or a switch that did not wait for the save would show within this pause.
        QTest::qWait(50);
        QVERIFY(!anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog")));
        QCOMPARE(page.controller().selectedBranchId.value(), 11);

        server.releaseHeld(kSave);
        // With just the one table edited, its save leaves nothing to ask about and the switch goes
        // ahead. With another one unsaved, the question comes after the answer, and its "저장" has
        // to send that table.
        if (another) {
            QPointer<ModalDialog> ask;
            QTRY_VERIFY((ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"))));
            button(ask, QStringLiteral("저장"))->click();
        }
        // In both cases the pick made during the save is carried out in the end.
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 21);
        // One request for the table saved first and, where another was edited, one more for that
        // table. Both belong to 11, the branch left, although 21 had been picked by then.
        QCOMPARE(server.requestsTo(kSave).size(), another ? 2 : 1);
        const QJsonObject last = server.requestsTo(kSave).last().json().object();
        QCOMPARE(last["branch_id"].toString(), QStringLiteral("11"));
        if (another)
            QCOMPARE(last["data"].toArray().at(0).toObject()["price"].toString(),
                     QStringLiteral("160000"));
        QCOMPARE(page.controller().unsavedTables(), QStringList());
        QVERIFY(branchItem(page.tree(), QStringLiteral("인천지점"))->isSelected());
    }

    // The tables at the widths the page has on small and large screens, the navigation open or
    // closed: no blank band stands between the tree and the tables, whether the 차량탁송 table
    // shows or not, and the other tables keep their widths and places when it comes.
    void noBandBetweenTheTreeAndTheTables_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1280x720, navigation open") << 1078;
        QTest::newRow("1280x720, navigation closed") << 1202;
        QTest::newRow("1366x768") << 1288;
        QTest::newRow("1920x1080") << 1842;
    }
    void noBandBetweenTheTreeAndTheTables() {
        QFETCH(int, width);
        AdministratorHiddenMenuPage1 page;
        // The width is the one under test, so showFarePage, which sets the default size, is not
        // used here.
        page.resize(width, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        // The grids lie in nested containers, so positions are mapped into the page before they
        // are compared.
        const auto left = [&page](QWidget* w) { return w->mapTo(&page, QPoint()).x(); };
        const int treeRight = left(page.tree()) + page.tree()->width();
        const QStringList others{GetPriceListController::kDesignatedDriver,
                                 GetPriceListController::kChauffeur,
                                 GetPriceListController::kCarrierDelivery};
        // Holds left edge and width of the three other tables while 차량탁송 is hidden. The entries
        // follow the order of others, and the loop at the end matches them by index.
        QList<QPair<int, int>> placed;
        for (const QString& key : others)
            placed.append({left(page.grid(key)), page.grid(key)->width()});
        GridView* delivery = page.grid(GetPriceListController::kDelivery);
        QVERIFY(!delivery->isVisible());
        LayoutCheck::screenshot(&page, QStringLiteral("fare-tables-base-%1").arg(width));
        // Measures from the tree's right edge to the first table. A tree ending at 250 and a table
        // starting at 262 would leave 12 px, which passes; a start at 270 would leave 20 and fail.
        QVERIFY2(
            placed.first().first - treeRight <= 16,
            qPrintable(QStringLiteral("a band of %1 px").arg(placed.first().first - treeRight)));

        // Loading a contract branch brings the 차량탁송 table in next to the tree.
        server.setReply(kLoad, 200, priceSet(11, 25000));
        Q_EMIT page.tree()->itemClicked(page.tree()->topLevelItem(0), 0);
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        QTRY_VERIFY(delivery->isVisible());
        QTest::qWait(20);
        LayoutCheck::screenshot(&page, QStringLiteral("fare-tables-contract-%1").arg(width));
        const int deliveryLeft = left(delivery);
        // The tree's edge is taken again, since the new table may have changed the layout around
        // it.
        const int shownTreeRight = left(page.tree()) + page.tree()->width();
        QVERIFY2(deliveryLeft - shownTreeRight <= 16,
                 qPrintable(QStringLiteral("a band of %1 px").arg(deliveryLeft - shownTreeRight)));
        // Up to 3 px of drift is allowed for position and for width: a table that was at 500 may
        // be at 503, but not at 504.
        for (qsizetype i = 0; i < others.size(); ++i) {
            GridView* grid = page.grid(others.at(i));
            QVERIFY2(qAbs(left(grid) - placed.at(i).first) <= 3 &&
                         qAbs(grid->width() - placed.at(i).second) <= 3,
                     qPrintable(QStringLiteral("%1 went from %2 (%3 wide) to %4 (%5 wide)")
                                    .arg(others.at(i))
                                    .arg(placed.at(i).first)
                                    .arg(placed.at(i).second)
                                    .arg(left(grid))
                                    .arg(grid->width())));
        }
    }

    // "다운로드" writes the table into the chosen folder and shows the file; "업로드" reads it
    // back; a bad file is refused with its line named and changes nothing.
    void tablesPageFiles() {
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        server.setReply(kLoad, 200, priceSet(std::nullopt, 25000));
        // Loads through the controller, so this test needs no directory and no click in the tree.
        QVERIFY(await(page.controller().selectBaseFares()).isDone());

        // The folder is removed with its contents when the test ends.
        QTemporaryDir dir;
        QString shown;
        // The page asks for folders and files through these replaceable functions. Set here, they
        // keep native dialogs and the file manager from opening, and showFile notes the path it
        // was given.
        page.pickFolder = [&dir] { return dir.path(); };
        page.showFile = [&shown](const QString& path) {
            shown = path;
            return true;
        };
        child<QPushButton>(&page, QStringLiteral("carrierDeliveryListDownload"))->click();
        const QString path = dir.filePath(QStringLiteral("carrierDeliveryList.csv"));
        // The path is compared without waiting: the file is written and shown within the click.
        QCOMPARE(shown, path);
        // With no file manager to show it, the saved file is still saved: a note says where.
        page.showFile = [](const QString&) { return false; };
        child<QPushButton>(&page, QStringLiteral("carrierDeliveryListDownload"))->click();
        QVERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->severity(), InfoBarSeverity::Information);
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("저장 완료"));
        QVERIFY(lastBar(&page)->text().contains(QDir::toNativeSeparators(path)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is in CP949, so it is decoded before it is compared as text. The first data row
        // is the band with id 10, from 0 to 49 at 150000.
        QString text = Cp949::decode(file.readAll()).value();
        file.close();
        QVERIFY(text.startsWith(QStringLiteral("ID,시작키로수,끝키로수,요금\n10,0,49,150000\n")));

        // A quoted figure with a grouping comma has to be read as one field, and the comma
        // dropped: "181,000" becomes 181000.
        text.replace(QStringLiteral("11,50,99,180000"), QStringLiteral("11,50,99,\"181,000\""));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Cp949::encode(text).value());
        file.close();
        // The upload reads back the file just rewritten.
        page.pickFile = [&path] { return path; };
        child<QPushButton>(&page, QStringLiteral("carrierDeliveryListUpload"))->click();
        QCOMPARE(page.controller().carrierDeliveryList.at(1).price, QStringLiteral("181000"));
        // The figure must reach the grid as well as the controller's list.
        QCOMPARE(page.grid(GetPriceListController::kCarrierDelivery)
                     ->model()
                     ->index(1, 2)
                     .data()
                     .toString(),
                 QStringLiteral("181000"));

        text.replace(QStringLiteral("12,100,149"), QStringLiteral("12,160,149"));
        // The row before the bad one gets a good new price. It must stay at 181000, which shows
        // that a refused file is not taken in part.
        text.replace(QStringLiteral("\"181,000\""), QStringLiteral("182000"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Cp949::encode(text).value());
        file.close();
        child<QPushButton>(&page, QStringLiteral("carrierDeliveryListUpload"))->click();
        QVERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("업로드 실패"));
        QVERIFY(lastBar(&page)->text().startsWith(QStringLiteral("4번째 줄:")));
        QCOMPARE(page.controller().carrierDeliveryList.at(1).price, QStringLiteral("181000"));
        // An upload fills the table on the page; sending it is left to the save button.
        QVERIFY(server.requestsTo(kSave).isEmpty());
    }

    // The regional fares are read in bands: the odd rows light grey (the scheme's grey at 15 %
    // over white), the even ones white; and the grid's columns fill its width, "요금" reaching
    // its right edge, with no empty band beside it on a wide page.
    void theRegionalGridReadsInBands_data() {
        QTest::addColumn<int>("width");
        // The page gets 1291 px here and 1845 px in the row below.
        QTest::newRow("1366") << 1366 - 75;
        QTest::newRow("1920") << 1920 - 75;
    }
    void theRegionalGridReadsInBands() {
        QFETCH(int, width);
        AdministratorHiddenMenuPage6 page;
        page.resize(width, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        // Lets the rows be painted before the picture is taken.
        QTest::qWait(50);
        // The viewport is grabbed rather than the whole grid, because visualRect gives positions
        // within the viewport; with the header in the picture each row would be read too high.
        const QImage shown = grid->viewport()->grab().toImage();
        // A point of each row clear of its text: near the left edge of the "번호" cell.
        const auto background = [&](int row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            return QColor(shown.pixel(cell.left() + 3, cell.center().y()));
        };
        QCOMPARE(background(0).name(), QStringLiteral("#ffffff"));
        // 0xeb is 235. White at 85 % gives 216.75, and 15 % of a grey near 122 adds about 18,
        // which makes 235.
        QCOMPARE(background(1).name(), QStringLiteral("#ebebeb"));
        QCOMPARE(background(2).name(), QStringLiteral("#ffffff"));
        const QHeaderView* header = grid->horizontalHeader();
        // Column positions on screen can differ from those in the model, so the last one shown is
        // turned into its model index before its title is read.
        const int last = header->logicalIndex(header->count() - 1);
        QCOMPARE(grid->model()->headerData(last, Qt::Horizontal).toString(),
                 QStringLiteral("요금"));
        // The last column's left edge plus its width has to equal the viewport's width exactly,
        // leaving neither a gap nor a scrolled part.
        QCOMPARE(header->sectionViewportPosition(last) + header->sectionSize(last),
                 grid->viewport()->width());
    }

    // The filter works in both directions; an edit hidden by the filter is still sent; "수정"
    // without an edit says "변경사항 없음.".
    void regionalPage() {
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);

        // With nothing edited the button must tell the user so and send no request.
        button(&page, QStringLiteral("수정"))->click();
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("변경사항 없음."));
        QVERIFY(server.requestsTo(kRegionalUpdate).isEmpty());

        auto* departure = child<QLineEdit>(&page, QStringLiteral("departureFilter"));
        auto* arrival = child<QLineEdit>(&page, QStringLiteral("arrivalFilter"));
        typeInto(departure, QStringLiteral("경기"));
        typeInto(arrival, QStringLiteral("서울"));
        // 경기 to 서울 matches fare 3 as it stands and fare 1 the other way round.
        QCOMPARE(grid->model()->rowCount(), 2); // 서울 -> 경기 and 경기 -> 서울
        typeInto(departure, QStringLiteral("부산"));
        // An empty arrival sets no limit, so 부산 alone leaves fare 2.
        typeInto(arrival, QString());
        QCOMPARE(grid->model()->rowCount(), 1);
        // Row 0 of the filtered grid is fare 2. Column 9 is the price, after the id and the eight
        // address parts. The grid groups the figure as 72,000, while the request below has it
        // plain.
        editCell(grid, 0, 9, QStringLiteral("72000"));
        QCOMPARE(grid->model()->index(0, 9).data().toString(), QStringLiteral("72,000"));
        // 강남 is part of 강남구 in fare 1, so the filter finds parts of a name and looks beyond the
        // first address part. Fare 2, just edited, is now out of sight.
        typeInto(departure, QStringLiteral("강남"));
        QCOMPARE(grid->model()->rowCount(), 1);
        screenshots(&page, QStringLiteral("regional-fares"));

        server.setReply(kRegionalUpdate, 200, R"({"success":true})");
        button(&page, QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kRegionalUpdate).size(), 1);
        // The edited fare is looked for by its id in the body, as compact JSON with the price as
        // text, to show that the hidden row went out.
        QVERIFY(
            server.requestsTo(kRegionalUpdate).at(0).body.contains(R"({"id":2,"price":"72000"})"));
        QTRY_COMPARE(lastBar(&page)->title(), QStringLiteral("변경 완료"));
        // One read when the page opened and one after the save.
        QTRY_COMPARE(server.requestsTo(kRegionalList).size(), 2);
    }

    // "수정" whose answer was lost, the table read after it unreadable: it is told as unknown.
    // A later "새로고침" that shows the prices sent says they were saved, and one that shows
    // others says they were not; a second "수정" then sends without asking.
    void aLostRegionalSaveIsToldByALaterLoad_data() {
        // holds decides whether the later list has the price that was sent; title and text are
        // what the page must say in that case.
        QTest::addColumn<bool>("holds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("the load holds the prices")
            << true << QStringLiteral("지역 요금 저장 확인")
            << QStringLiteral("지역 요금 저장(요금 3건): 응답을 받지 못했지만 서버에 반영되어 "
                              "있습니다. 다시 보내지 않아도 됩니다.");
        QTest::newRow("the load lacks them")
            << false << QStringLiteral("지역 요금 저장 실패")
            << QStringLiteral("지역 요금 저장(요금 3건): 응답을 받지 못했고, 서버에 반영되지 "
                              "않았습니다.");
    }
    void aLostRegionalSaveIsToldByALaterLoad() {
        QFETCH(bool, holds);
        QFETCH(QString, title);
        QFETCH(QString, text);
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        // Grid row 1 is fare 2, raised from 70000 to 72000.
        editCell(grid, 1, 9, QStringLiteral("72000"));
        // The save gets no usable answer and the read after it no readable table, which together
        // leave the outcome open. The list reply is replaced only now, after the page has its
        // rows.
        server.setReply(kRegionalUpdate, 502, QByteArray());
        server.setReply(kRegionalList, 200, "<html>");
        button(&page, QStringLiteral("수정"))->click();
        const QPointer<InfoBar> unknown =
            waitForBarTitled(&page, QStringLiteral("지역 요금 저장 확인 필요"));
        QVERIFY(unknown);
        // The save ends with its own read of the list. That must be over before a new list reply
        // is set, or it would settle the matter before the reload does.
        QTRY_VERIFY(!page.controller().isSaving());

        // As built, the list has fare 2 at 70000, which means the save did not arrive; with the
        // replacement it has the 72000 that was sent.
        QByteArray later = regionalFares();
        if (holds)
            later.replace(R"("price":"70000")", R"("price":"72000")");
        server.setReply(kRegionalList, 200, later);
        // The edit stays unsaved on the page: 새로고침 asks first, and 저장하지 않음 loads.
        button(&page, QStringLiteral("새로고침"))->click();
        ModalDialog* asked = nullptr;
        QTRY_VERIFY((asked = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"))));
        button(asked, QStringLiteral("저장하지 않음"))->click();
        InfoBar* told = waitForBarTitled(&page, title);
        QVERIFY(told);
        QCOMPARE(told->text(), text);
        // Known now, it is no longer said to be unknown.
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        // The reload alone settles the matter, without a second request.
        QCOMPARE(server.requestsTo(kRegionalUpdate).size(), 1);
    }

    // An edited price not sent yet is marked; "새로고침" asks before loading the table again.
    void regionalReloadAsksAboutUnsentEdits() {
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        auto* mark = child<QLabel>(&page, QStringLiteral("unsavedFares"));
        // The mark must be absent before the edit, so that seeing it afterwards means something.
        QVERIFY(!mark->isVisible());
        editCell(grid, 1, 9, QStringLiteral("72000"));
        QVERIFY(mark->isVisible());
        screenshots(&page, QStringLiteral("regional-fares-unsaved"));
        page.resize(kDefaultSize);

        // Counted just before the button, so the checks below are relative to it and do not depend
        // on how often the page loaded earlier.
        const qsizetype loads = server.requestsTo(kRegionalList).size();
        button(&page, QStringLiteral("새로고침"))->click();
        QPointer<ModalDialog> ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("취소"))->click();
        QTRY_VERIFY(!ask);
        // Gives a reload started by mistake time to show in the count.
        QTest::qWait(20);
        QCOMPARE(server.requestsTo(kRegionalList).size(), loads);
        QCOMPARE(grid->model()->index(1, 9).data().toString(), QStringLiteral("72,000"));

        // The same question again, now answered by discarding: one read follows, and the price
        // returns from 72,000 to the server's 70,000.
        button(&page, QStringLiteral("새로고침"))->click();
        ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        button(ask, QStringLiteral("저장하지 않음"))->click();
        QTRY_COMPARE(server.requestsTo(kRegionalList).size(), loads + 1);
        QTRY_COMPARE(grid->model()->index(1, 9).data().toString(), QStringLiteral("70,000"));
        QVERIFY(!mark->isVisible());
        // Neither answer may send the edit.
        QVERIFY(server.requestsTo(kRegionalUpdate).isEmpty());
    }

    // "새로고침" pressed while "수정" is on its way asks about the edit; when the prices were
    // saved before the answer, "저장" loads the table as asked rather than saying that nothing
    // was changed.
    void regionalReloadAskedDuringASave() {
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        editCell(grid, 1, 9, QStringLiteral("72000"));
        server.setReply(kRegionalUpdate, 200, R"({"success":true})");
        // Set before the click, so the save stays unanswered while the reload is asked for.
        server.holdNext(kRegionalUpdate);
        button(&page, QStringLiteral("수정"))->click();
        QTRY_COMPARE(server.requestsTo(kRegionalUpdate).size(), 1);
        button(&page, QStringLiteral("새로고침"))->click();
        // The edit counts as unsent until its answer is in, so the question comes up during the
        // save.
        QPointer<ModalDialog> ask = anywhere<ModalDialog>(QStringLiteral("unsavedChangesDialog"));
        QVERIFY(ask);
        // Counted before the release, because the answered save reads the list itself. That read
        // makes loads + 1, and the one the user asked for makes loads + 2.
        const qsizetype loads = server.requestsTo(kRegionalList).size();
        server.releaseHeld(kRegionalUpdate);
        QTRY_COMPARE(server.requestsTo(kRegionalList).size(), loads + 1);
        QTRY_VERIFY(!page.controller().isSaving());

        // By now the save has succeeded and the open question is out of date. Its "저장" has nothing
        // left to send, so the update count must stay at 1 while the requested reload still goes
        // ahead.
        button(ask, QStringLiteral("저장"))->click();
        QTRY_VERIFY(!ask);
        QTRY_COMPARE(server.requestsTo(kRegionalList).size(), loads + 2);
        QCOMPARE(server.requestsTo(kRegionalUpdate).size(), 1);
        const InfoBar* bar = lastBar(&page);
        // No bar at all is fine too; what must not appear is the notice that nothing was changed.
        QVERIFY(!bar || bar->title() != QStringLiteral("변경사항 없음."));
    }

    // With the server stopped, "새로고침" says in Korean what failed and keeps the rows, the
    // unsent edit and the filter's text; "수정" then says the server could not be reached.
    void regionalPageWithTheServerStopped() {
        AdministratorHiddenMenuPage6 page;
        page.resize(kDefaultSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        auto* departure = child<QLineEdit>(&page, QStringLiteral("departureFilter"));
        typeInto(departure, QStringLiteral("서울"));
        // The number of rows is read rather than written down, since what matters is that the
        // failures leave it unchanged.
        const int shown = grid->model()->rowCount();

        // The address is changed after the first load, so there are rows, a filter and later an
        // edit to keep.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        button(&page, QStringLiteral("새로고침"))->click();
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("불러오기 실패"));
        QVERIFY2(lastBar(&page)->text().startsWith(
                     QStringLiteral("지역 요금을 불러오지 못했습니다. 서버에 연결할 수 없습니다.")),
                 qPrintable(lastBar(&page)->text()));
        QCOMPARE(grid->model()->rowCount(), shown);
        QCOMPARE(departure->text(), QStringLiteral("서울"));
        // The controller still holds all three fares, whatever the filter shows.
        QCOMPARE(page.controller().regionalPayList.size(), 3);
        screenshots(&page, QStringLiteral("regional-fares-failed"));
        page.resize(kDefaultSize);

        editCell(grid, 0, 9, QStringLiteral("72000"));
        button(&page, QStringLiteral("수정"))->click();
        // The bar from the failed reload may still be the last one, so the title is polled until
        // the new bar replaces it.
        QTRY_COMPARE(lastBar(&page)->title(), QStringLiteral("요금 변경 실패"));
        QVERIFY2(lastBar(&page)->text().startsWith(QStringLiteral("서버에 연결할 수 없습니다.")),
                 qPrintable(lastBar(&page)->text()));
        // The edit stays marked and visible after the failure, so the user can send it again.
        QVERIFY(page.controller().isEdited.value());
        QCOMPARE(grid->model()->index(0, 9).data().toString(), QStringLiteral("72,000"));
        QCOMPARE(grid->model()->rowCount(), shown);
    }

    // A directory that fails to load says so over the branch tree.
    void tablesPageWithoutTheDirectory() {
        // Set before the page is built, because the page asks for the directory by itself.
        server.setReply(LookupFixtures::kDirectoryPath, 503, "{}");
        AdministratorHiddenMenuPage1 page;
        page.resize(kDefaultSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(lastBar(&page));
        QCOMPARE(lastBar(&page)->title(), QStringLiteral("불러오기 실패"));
        QCOMPARE(lastBar(&page)->text(),
                 QStringLiteral("회원 정보를 불러오지 못했습니다. 서버가 요청을 거절했습니다."));
        QCOMPARE(page.tree()->topLevelItemCount(), 0);
    }

    // The add dialog left while its fare is on its way: the fare is added once, and the answer
    // that comes after the dialog is gone touches nothing of it.
    void regionalAddDialogLeftWhileItSaves() {
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        button(&page, QStringLiteral("추가"))->click();
        // Guarded, since the dialog is deleted during the test while its request is still waiting.
        QPointer<RegionalFareAddDialog> dialog =
            anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        QVERIFY(dialog);
        // The address parts are set on the controller directly, which skips the place search. The
        // first part of each end and a price are enough for the fare to be sent.
        auto& fares = static_cast<GetRegionalPayController&>(page.controller());
        fares.startUpperAddrName.set(QStringLiteral("서울"));
        fares.endUpperAddrName.set(QStringLiteral("경기"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("price")), QStringLiteral("45000"));
        server.setReply(kRegionalAdd, 200, R"({"success":true})");
        server.holdNext(kRegionalAdd);
        dialog->saveButton()->click();
        // The request must have reached the server and be held there before the dialog is closed;
        // otherwise the test might close it before anything was sent.
        QTRY_COMPARE(server.heldWaiting(kRegionalAdd), 1);
        child<QPushButton>(dialog, QStringLiteral("cancel"))->click();
        QTRY_VERIFY(!dialog);
        // The answer arrives once the dialog is gone. The controller belongs to the page and
        // outlives it, so its isAdding can still be watched until the answer has been handled.
        server.releaseHeld(kRegionalAdd);
        QTRY_VERIFY(!fares.isAdding());
        QCOMPARE(server.requestsTo(kRegionalAdd).size(), 1);
        QVERIFY(page.isVisible());
    }

    // A new fare told as unknown on the add dialog, then listed by 새로고침: the page says it was
    // added, and no longer that it may not have been, on the dialog or, where the dialog was
    // closed meanwhile, on the page, which the dialog handed the warning to.
    void anUnknownNewFareGoesOnceTheTableShowsIt_data() {
        QTest::addColumn<bool>("closed");
        QTest::newRow("the dialog open") << false;
        QTest::newRow("the dialog closed") << true;
    }
    void anUnknownNewFareGoesOnceTheTableShowsIt() {
        QFETCH(bool, closed);
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        button(&page, QStringLiteral("추가"))->click();
        QPointer<RegionalFareAddDialog> dialog =
            anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        QVERIFY(dialog);
        auto& fares = static_cast<GetRegionalPayController&>(page.controller());
        fares.startUpperAddrName.set(QStringLiteral("서울"));
        fares.endUpperAddrName.set(QStringLiteral("경기"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("price")), QStringLiteral("45000"));
        // A 502 without a body leaves it open whether the fare was added.
        server.setReply(kRegionalAdd, 502, QByteArray());
        dialog->saveButton()->click();
        QPointer<InfoBar> unknown =
            waitForBarTitled(dialog, QStringLiteral("구간요금 저장 확인 필요"));
        QVERIFY(unknown);
        // The answer has been dealt with before the dialog is closed or the list is changed.
        QTRY_VERIFY(!fares.isAdding());
        // Closing the dialog takes its bar with it, so the pointer is moved to the page's bar,
        // which must be a lasting one that does not time out.
        if (closed) {
            child<QPushButton>(dialog, QStringLiteral("cancel"))->click();
            QTRY_VERIFY(!dialog);
            unknown = waitForBarTitled(&page, QStringLiteral("구간요금 저장 확인 필요"));
            QVERIFY(unknown && unknown->isLasting());
        }

        // Takes the usual three fares and adds one that matches what was sent: 서울 to 경기 at 45000,
        // with the parts left empty on the form as null. The match has to come from these fields,
        // since the id was not known when the fare was sent.
        QJsonObject rows = QJsonDocument::fromJson(regionalFares()).object();
        QJsonArray listed = rows.value(QStringLiteral("infoData")).toArray();
        listed.append(QJsonObject{{"id", 9},
                                  {"start_upperAddrName", "서울"},
                                  {"start_middleAddrName", QJsonValue::Null},
                                  {"start_lowerAddrName", QJsonValue::Null},
                                  {"start_detailAddrName", QJsonValue::Null},
                                  {"end_upperAddrName", "경기"},
                                  {"end_middleAddrName", QJsonValue::Null},
                                  {"end_lowerAddrName", QJsonValue::Null},
                                  {"end_detailAddrName", QJsonValue::Null},
                                  {"price", "45000"}});
        rows.insert(QStringLiteral("infoData"), listed);
        server.setReply(kRegionalList, 200, QJsonDocument(rows).toJson(QJsonDocument::Compact));
        // Nothing in the grid is edited, so the reload starts without a question.
        button(&page, QStringLiteral("새로고침"))->click();
        QVERIFY(waitForBarTitled(&page, QStringLiteral("구간요금 저장 확인")));
        // Applies to whichever bar the pointer holds: the dialog's if it is still open, else the
        // page's.
        QTRY_VERIFY(!unknown || unknown->isLeaving());
        QCOMPARE(server.requestsTo(kRegionalAdd).size(), 1);
    }

    // The add dialog: the parts come from a picked place; "저장" is disabled while it runs, so a
    // double press adds the fare once; the arrival and the price empty afterwards.
    void regionalAddDialog() {
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        button(&page, QStringLiteral("추가"))->click();
        auto* dialog = anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        QVERIFY(dialog);
        auto& fares = static_cast<GetRegionalPayController&>(page.controller());

        // With the form empty the check stops the save and asks for the details.
        dialog->saveButton()->click();
        QTRY_VERIFY(lastBar(dialog));
        QCOMPARE(lastBar(dialog)->title(), QStringLiteral("정보를 입력해 주세요."));

        fares.startUpperAddrName.set(QStringLiteral("서울"));
        fares.startMiddleAddrName.set(QStringLiteral("강남구"));
        fares.endUpperAddrName.set(QStringLiteral("경기"));
        // The box groups the amount for reading while the controller keeps plain digits, which are
        // what is sent.
        typeInto(child<QLineEdit>(dialog, QStringLiteral("price")), QStringLiteral("45000"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("price"))->text(),
                 QStringLiteral("45,000"));
        QCOMPARE(fares.price.value(), QStringLiteral("45000"));
        // The part boxes are numbered from 0, so number 1 is the second part, here 강남구.
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("departurePart1"))->text(),
                 QStringLiteral("강남구"));
        screenshots(dialog, QStringLiteral("regional-add-dialog"));

        server.setReply(kRegionalAdd, 200, R"({"success":true})");
        // Keeps the first request open, so that the second press surely falls within it.
        server.holdNext(kRegionalAdd);
        dialog->saveButton()->click();
        QVERIFY(!dialog->saveButton()->isEnabled());
        // click() on a disabled button does nothing. The count is checked both before and after
        // the answer, so a second request sent late would be seen as well.
        dialog->saveButton()->click();
        QTRY_COMPARE(server.requestsTo(kRegionalAdd).size(), 1);
        server.releaseHeld(kRegionalAdd);
        QTRY_VERIFY(dialog->saveButton()->isEnabled());
        QCOMPARE(server.requestsTo(kRegionalAdd).size(), 1);
        QCOMPARE(server.requestsTo(kRegionalAdd).at(0).formValue(QStringLiteral("price")),
                 QStringLiteral("45000"));
        // The departure is kept, ready for the next fare from the same place, while the arrival
        // and the price are cleared.
        QCOMPARE(fares.startMiddleAddrName.value(), QStringLiteral("강남구"));
        QVERIFY(fares.endUpperAddrName.value().isEmpty());
        QVERIFY(child<QLineEdit>(dialog, QStringLiteral("price"))->text().isEmpty());

        // A place picked from the departure search replaces all four departure parts, an empty
        // village part too; the arrival stays as it was.
        fares.startDetailAddrName.set(QStringLiteral("옛 리"));
        // The fourth part of this place is empty, and the 리 set above must be cleared by it rather
        // than left over.
        server.setReply(QStringLiteral("/tmap/pois"), 200,
                        places({place(QStringLiteral("판교역"),
                                      {QStringLiteral("경기"), QStringLiteral("성남시 분당구"),
                                       QStringLiteral("백현동"), QString()})}));
        auto* keyword = child<QLineEdit>(dialog, QStringLiteral("departureKeyword"));
        typeInto(keyword, QStringLiteral("판교"));
        QTest::keyClick(keyword, Qt::Key_Return);
        QListWidget* results = nullptr;
        // The results come up in a window of their own, so they are looked for across the
        // application and polled until the one place is listed.
        QTRY_VERIFY((results = anywhere<QListWidget>(QStringLiteral("addressResultList"))) &&
                    results->count() == 1);
        Q_EMIT results->itemClicked(results->item(0));
        QCOMPARE(fares.startUpperAddrName.value(), QStringLiteral("경기"));
        QCOMPARE(fares.startMiddleAddrName.value(), QStringLiteral("성남시 분당구"));
        QCOMPARE(fares.startLowerAddrName.value(), QStringLiteral("백현동"));
        QCOMPARE(fares.startDetailAddrName.value(), QString());
        // The query is fully decoded, so the keyword can be compared as the text that was typed.
        QCOMPARE(server.requestsTo(QStringLiteral("/tmap/pois"))
                     .at(0)
                     .query.queryItemValue(QStringLiteral("searchKeyword"), QUrl::FullyDecoded),
                 QStringLiteral("판교"));
        QTRY_VERIFY(!anywhere<QListWidget>(QStringLiteral("addressResultList")));

        // Clearing the departure's 시도 makes the check fail again.
        fares.endUpperAddrName.set(QStringLiteral("경기"));
        fares.price.set(QStringLiteral("1000"));
        // Number 0 is the first departure part, the one the fare cannot do without.
        child<QToolButton>(dialog, QStringLiteral("departureClear0"))->click();
        QVERIFY(fares.startUpperAddrName.value().isEmpty());

        // Closing the dialog makes the page read the list again, once, and empties what was left
        // on the form.
        const int loadsBefore = int(server.requestsTo(kRegionalList).size());
        child<QPushButton>(dialog, QStringLiteral("cancel"))->click();
        QTRY_COMPARE(int(server.requestsTo(kRegionalList).size()), loadsBefore + 1);
        QTRY_VERIFY(fares.startMiddleAddrName.value().isEmpty());
    }

    // The price takes whole numbers only: a character that would change the figure is refused
    // as it comes, with a word why, and the amount is grouped; the price kept for "저장" is the
    // digits the box shows.
    void theRegionalPriceBoxKeepsDigits_data() {
        // how says whether the input is typed key by key or pasted whole. The two differ: typing
        // refuses single characters, while a paste is taken or refused as a whole.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        // The letter and the typed comma are refused and the four digits stay, which the box
        // groups as 1,234.
        QTest::newRow("typed letter and comma") << "typed"
                                                << "12a,34"
                                                << "1,234" << true;
        QTest::newRow("typed letters only") << "typed"
                                            << "ab"
                                            << "" << true;
        QTest::newRow("typed digits") << "typed"
                                      << "45000"
                                      << "45,000" << false;
        // A pasted figure that is already grouped is taken without a message, unlike a comma that
        // is typed.
        QTest::newRow("pasted grouped") << "pasted"
                                        << "12,000"
                                        << "12,000" << false;
        QTest::newRow("pasted with blanks around") << "pasted"
                                                   << " 190000 "
                                                   << "190,000" << false;
        // Dropping just the point would turn 36000.5 into 360005, ten times the fare, so nothing
        // of the paste is kept.
        QTest::newRow("pasted decimal") << "pasted"
                                        << "36000.5"
                                        << "" << true;
        // Keeping the digits of the refused pastes would give 5000 for -5000 and 15 for 1e5.
        QTest::newRow("pasted negative") << "pasted"
                                         << "-5000"
                                         << "" << true;
        QTest::newRow("pasted 1e5") << "pasted"
                                    << "1e5"
                                    << "" << true;
        QTest::newRow("pasted unit") << "pasted" << QStringLiteral("3만원") << "" << true;
        QTest::newRow("pasted hex") << "pasted"
                                    << "0x10"
                                    << "" << true;
    }
    void theRegionalPriceBoxKeepsDigits() {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        button(&page, QStringLiteral("추가"))->click();
        auto* dialog = anywhere<RegionalFareAddDialog>(QStringLiteral("regionalFareAddDialog"));
        QVERIFY(dialog);
        auto* price = child<QLineEdit>(dialog, QStringLiteral("price"));
        price->setFocus();
        typeOrPaste(price, how, input);
        QCOMPARE(price->text(), shown);
        // The kept price must be the shown one without its commas, and empty where the box is
        // empty.
        QCOMPARE(page.controller().price.value(), QString(shown).remove(u','));
        // A message has to come when something was refused and must not come otherwise.
        QCOMPARE(lastBar(dialog) != nullptr, told);
        child<QPushButton>(dialog, QStringLiteral("cancel"))->click();
    }

    // A regional fare's cell refuses a pasted figure that is not a whole number, says why, and
    // keeps its fare.
    void aRegionalFareCellRefusesWhatIsNoWholeNumber_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored"); // empty: the cell keeps its fare
        QTest::newRow("decimal") << "36000.5" << QString();
        QTest::newRow("negative") << "-5000" << QString();
        QTest::newRow("1e5") << "1e5" << QString();
        QTest::newRow("unit") << QStringLiteral("3만원") << QString();
        QTest::newRow("grouped") << "36,000"
                                 << "36,000";
    }
    void aRegionalFareCellRefusesWhatIsNoWholeNumber() {
        QFETCH(QString, input);
        QFETCH(QString, stored);
        AdministratorHiddenMenuPage6 page;
        QVERIFY(showFarePage(page));
        GridView* grid = page.grid();
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        const QModelIndex index = grid->model()->index(0, 9);
        // The fare of row 0, which a refused paste has to leave as it is.
        const QString before = index.data().toString();
        QVERIFY(!before.isEmpty());
        grid->setCurrentIndex(index);
        // The editor is handled here rather than through editCell because the figure has to be
        // pasted, and because the message is checked before Enter is pressed.
        grid->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        QVERIFY(editor);
        // With all the text selected an accepted paste replaces the old figure; without that it
        // would be put in among its digits.
        editor->selectAll();
        typeOrPaste(editor, QStringLiteral("pasted"), input);
        // The refusal is told at the paste itself, before the edit is committed.
        QCOMPARE(lastBar(&page) != nullptr, stored.isEmpty());
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid->indexWidget(index));
        QCOMPARE(grid->model()->index(0, 9).data().toString(), stored.isEmpty() ? before : stored);
    }

    // The fare tables' cells take whole numbers; a cell that refuses a figure says why and keeps
    // its own, and grouping commas and blanks around a figure are taken.
    void aFareTableCellSaysWhyItRefuses_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored"); // empty: the cell keeps its figure
        // The rows are named after their input. The last one has a character outside the basic
        // plane, which takes two units in a QString, so a check that goes unit by unit meets it in
        // halves.
        for (const char* bad : {"1.5", "25000.5", "-5000", "1e5", "0x10", "12a", "3\U0001F600"})
            QTest::addRow("%s", bad) << QString::fromUtf8(bad) << QString();
        QTest::newRow("unit") << QStringLiteral("3만원") << QString();
        // This grid shows plain figures, so 12,000 is stored and shown as 12000; the regional grid
        // would group it.
        QTest::newRow("grouped") << "12,000"
                                 << "12000";
        QTest::newRow("blanks around") << " 190000 "
                                       << "190000";
    }
    void aFareTableCellSaysWhyItRefuses() {
        QFETCH(QString, input);
        QFETCH(QString, stored);
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        Q_EMIT page.tree()->itemClicked(page.tree()->topLevelItem(0), 0);
        server.setReply(kLoad, 200, priceSet(std::nullopt, 25000));
        Q_EMIT page.tree()->itemClicked(branchItem(page.tree(), QStringLiteral("강남지점")), 0);
        QTRY_COMPARE(page.controller().selectedBranchId.value(), 11);
        GridView* delivery = page.grid(GetPriceListController::kDelivery);
        QTRY_COMPARE(delivery->model()->rowCount(), 6);
        // Row 1 starts at 25000 + 1000 = 26000, the figure a refused edit has to leave.
        const QString before = delivery->model()->index(1, 1).data().toString();
        editCell(delivery, 1, 1, input);
        QCOMPARE(delivery->model()->index(1, 1).data().toString(),
                 stored.isEmpty() ? before : stored);
        InfoBar* bar = lastBar(&page);
        // The bar has to appear for a refused figure and stay away for one that is taken, with the
        // wording telling the user that whole numbers are needed.
        QCOMPARE(bar != nullptr, stored.isEmpty());
        if (bar)
            QVERIFY2(bar->text().contains(QStringLiteral("정수")), qPrintable(bar->text()));
    }

    // The day-driver time table ("기본요금 수정") takes no figure below zero, in any of its
    // cells: the cell says why and keeps its own, and the save sends what the table shows.
    void theTimeTableRefusesNegatives_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored"); // empty: the cell keeps its figure
        // Three columns with three bad figures and one good one each make twelve rows. " -1 "
        // shows that trimming the blanks does not hide the sign, and 0 is the lowest figure that
        // is taken.
        for (int column = 0; column < 3; ++column) {
            for (const char* bad : {"-5", "-5000", " -1 "})
                QTest::addRow("column %d, %s", column, bad)
                    << column << QString::fromLatin1(bad) << QString();
            QTest::addRow("column %d, 0", column) << column << "0"
                                                  << "0";
        }
    }
    void theTimeTableRefusesNegatives() {
        QFETCH(int, column);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        AdministratorHiddenMenuPage1 page;
        QVERIFY(showFarePage(page));
        QTRY_COMPARE(page.tree()->topLevelItemCount(), 2);
        // The base fares are loaded here through their own button, with 0 as the branch_id in the
        // rows.
        server.setReply(kLoad, 200, priceSet(0, 25000));
        button(&page, QStringLiteral("기본요금 수정"))->click();
        GridView* times = page.grid(GetPriceListController::kChauffeurTime);
        // The rows arrive with the answer, and the grid is shown after that; an editor can be
        // opened once both are there.
        QTRY_COMPARE(times->model()->rowCount(), 1);
        QTRY_VERIFY(times->isVisible());
        const QString before = times->model()->index(0, column).data().toString();
        editCell(times, 0, column, input);
        QCOMPARE(times->model()->index(0, column).data().toString(),
                 stored.isEmpty() ? before : stored);
        InfoBar* bar = lastBar(&page);
        QCOMPARE(bar != nullptr, stored.isEmpty());
        if (bar)
            QVERIFY2(bar->text().contains(QStringLiteral("0 이상")), qPrintable(bar->text()));
        // Looks at the numbers the controller holds as well as the text in the grid, since a save
        // is made from them.
        const ChauffeurTime& held = page.controller().chauffeurTimeList.at(0);
        for (int value : {held.baseTime, held.before9, held.after9})
            QVERIFY(value >= 0);
    }

    // The three pages inside the office shell, at its default and its minimum size.
    void pagesInTheOfficeShell() {
        // Both replies are set before the shell is built, so whatever it asks for at the start
        // finds an answer.
        server.setReply(QStringLiteral("/notice/getNotice"), 200,
                        "{\"success\":true,\"infoData\":[]}");
        server.setReply(kLoad, 200, priceSet(std::nullopt, 25000));
        signInForTest(0, 1);
        EmployeeDashboard shell;
        shell.controller().toggleHiddenItemVisibility();
        // The hidden pages follow the ordinary items, so their indexes start at the number of
        // items: with five items they would be 5, 6 and 7.
        const int first = int(shell.controller().items.size());
        for (const int page : {first, first + 1, first + 2}) {
            shell.controller().changeIndex(page);
            shell.resize(kDefaultSize);
            shell.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shell));
            screenshots(&shell, QStringLiteral("office-admin-%1").arg(page - first));
            // The shell's least size has to fit within the default size on each of these pages, or
            // the window could not be opened at that size.
            QVERIFY(shell.minimumSizeHint().width() <= kDefaultSize.width());
            QVERIFY(shell.minimumSizeHint().height() <= kDefaultSize.height());
        }
        // The loop ended on the third page, which must be the fare tables page.
        QVERIFY(qobject_cast<AdministratorHiddenMenuPage1*>(shell.currentPage()));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below;
// without it the class's meta-object would be missing at link time.
DD_TEST(TestFarePages)
#include "tst_farepages.moc"

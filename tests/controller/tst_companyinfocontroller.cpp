/*
 * Exercises the member directory: one reply is read into a full list, split by company level into
 * customers and staff, and from there feeds searches, name suggestions and two grids. Each half
 * exists twice, once as loaded and once as shown; a search narrows the shown list only, and a
 * reload fills it again. Most tests put a reply on the fake server, await a fetch and then read
 * the lists, since the later steps work on what the last load left behind.
 */
#include "LookupFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/CompanyInfoController.h"
#include "platform/Registry.h"

#include <QSignalSpy>

using namespace LookupFixtures;

namespace {
// Keeps the list order, so the comparisons also check that splitting and searching do not reorder
// members.
QStringList namesOf(const RxList<InfoDatum>& list) {
    QStringList names;
    for (const InfoDatum& m : list)
        names.append(m.user_name);
    return names;
}

// Customers 김하늘 and Kim Sora, staff 박기사 and 이사무, and one member without a level.
QByteArray mixedDirectory() {
    // The phone numbers serve the searches: "1234" occurs in both customers' numbers, and "5555"
    // in that of one staff member only. The member with a null level belongs to neither half and
    // can be seen only in the full list.
    return directory(
        {member(1, QStringLiteral("김하늘"), QStringLiteral("01012345678"), QStringLiteral("1"),
                QStringLiteral("계약업체")),
         member(2, QStringLiteral("박기사"), QStringLiteral("01099998888"), QStringLiteral("0")),
         member(3, QStringLiteral("Kim Sora"), QStringLiteral("0212345678"), QStringLiteral("1"),
                QStringLiteral("일반업체"), QStringLiteral("새싹상사")),
         member(4, QStringLiteral("무소속"), QStringLiteral("01000000000"), QString()),
         member(5, QStringLiteral("이사무"), QStringLiteral("01055556666"), QStringLiteral("0"))});
}
} // namespace

class TestCompanyInfoController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    // The fake server is shared, so replies and recorded requests are reset before each test and
    // each data row.
    void init() { resetServer(); }
    // Matters for the test that registers the controller lazily: a leftover instance would already
    // have been loaded.
    void cleanup() { Registry::instance().clear(); }

    void loadSplitsMembersByCompanyLevel() {
        server.setReply(kDirectoryPath, 200, mixedDirectory());
        CompanyInfoController c;
        QSignalSpy updated(&c, &CompanyInfoController::updated);
        await(c.fetchCompanyData());

        // Five members, but two customers and two staff below: the one without a level is kept
        // here and nowhere else.
        QCOMPARE(c.all.size(), 5);
        QCOMPARE(namesOf(c.customers), (QStringList{"김하늘", "Kim Sora"}));
        // Right after a load no search applies, so the shown list equals the loaded one.
        QCOMPARE(namesOf(c.shownCustomers), namesOf(c.customers));
        // Chosen among the customers by branch type; the other customer is "일반업체" and stays out.
        QCOMPARE(namesOf(c.contractCustomers), QStringList{"김하늘"});
        QCOMPARE(namesOf(c.staff), (QStringList{"박기사", "이사무"}));
        QCOMPARE(namesOf(c.shownStaff), namesOf(c.staff));
        // One signal for the whole load, not one for each list it fills.
        QCOMPARE(updated.size(), 1);
        QCOMPARE(c.isLoading.value(), false);
        QVERIFY(c.errorText.value().isEmpty());
        QCOMPARE(server.lastRequest().method, QByteArray("GET"));
    }

    // A failed load empties the lists but says why, so the tabs can tell it from an empty
    // register; the next good load clears the text.
    void failedLoadIsReported_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The rows fail at different steps: the HTTP status, the success flag in the reply, the
        // JSON itself, and last a single member.
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"no"})");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        // The reply is valid and says success, but the branch type is a number where a text is
        // expected. One such member fails the whole load.
        QTest::newRow("unreadable member")
            << 200 << QByteArray(R"({"success":true,"infoData":[{"user_id":1,"BranchType":5}]})");
    }
    void failedLoadIsReported() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        CompanyInfoController c;
        // The good load comes first so that there is something to keep; on a fresh controller,
        // kept and emptied lists would look the same.
        server.setReply(kDirectoryPath, 200, mixedDirectory());
        await(c.fetchCompanyData());
        QCOMPARE(c.all.size(), 5);

        // A failed load keeps what the lists held and says why in Korean.
        const qsizetype customers = c.shownCustomers.size();
        server.setReply(kDirectoryPath, status, body);
        // Attached after the good load, so it counts the signal of the failing one alone.
        QSignalSpy failed(&c, &CompanyInfoController::loadFailed);
        await(c.fetchCompanyData());
        QCOMPARE(c.all.size(), 5);
        QCOMPARE(c.shownCustomers.size(), customers);
        // Only the opening sentence is compared, because the text after it may differ with the
        // kind of failure.
        QVERIFY2(c.errorText.value().startsWith(QStringLiteral("회원 정보를 불러오지 못했습니다.")),
                 qPrintable(c.errorText.value()));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(c.isLoading.value(), false);

        // An empty directory is a good answer, not a failure: here the lists do become empty, and
        // the error text goes away.
        server.setReply(kDirectoryPath, 200, directory({}));
        await(c.fetchCompanyData());
        QVERIFY(c.all.isEmpty());
        QVERIFY(c.errorText.value().isEmpty());
    }

    void failedConnectionIsReported() {
        // The host has to be changed before the fetch. Nothing was loaded earlier, so the lists
        // are empty either way and the error text alone tells a dead connection from an empty
        // register.
        Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        CompanyInfoController c;
        await(c.fetchCompanyData());
        QVERIFY(c.all.isEmpty());
        QVERIFY(!c.errorText.value().isEmpty());
        QCOMPARE(c.isLoading.value(), false);
    }

    // The directory loads itself when it is first found.
    void firstFindStartsTheLoad() {
        server.setReply(kDirectoryPath, 200, mixedDirectory());
        // Registers a way to make the controller, not the controller itself; the check below shows
        // that no request has gone out yet.
        Registry::instance().lazyPut<CompanyInfoController>(true);
        QVERIFY(server.requestsTo(kDirectoryPath).isEmpty());
        CompanyInfoController* c = findController<CompanyInfoController>();
        QVERIFY(c);
        // Already true when the find returns, so a page that asks for the directory can show it as
        // loading from the start.
        QVERIFY(c->isLoading.value());
        // Still in time, because the reply is handled only when wait() runs the event loop.
        QSignalSpy updated(c, &CompanyInfoController::updated);
        QVERIFY(updated.wait(5000));
        QCOMPARE(c->all.size(), 5);
        // Finding the controller starts a single load, not one on creation and another on the
        // find.
        QCOMPARE(server.requestsTo(kDirectoryPath).size(), 1);
    }

    // Each row searches one tab after the other tab was narrowed to nothing; the other tab
    // must keep what it had.
    void search_data() {
        // Tab 1 searches the customers; tabs 0 and 2 both search the staff.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("customer by name ignoring case") << 1 << "kim" << QStringList{"Kim Sora"};
        // The company of this customer is "새싹상사", so a part of the name is enough.
        QTest::newRow("customer by company") << 1 << "새싹" << QStringList{"Kim Sora"};
        QTest::newRow("customer by branch type") << 1 << "계약업체" << QStringList{"김하늘"};
        QTest::newRow("customer by phone digits")
            << 1 << "1234" << QStringList{"김하늘", "Kim Sora"};
        QTest::newRow("call-log tab searches staff") << 0 << "박기" << QStringList{"박기사"};
        QTest::newRow("driver tab by phone") << 2 << "5555" << QStringList{"이사무"};
        QTest::newRow("nobody") << 1 << "없는사람" << QStringList();
        // An empty text matches everyone, which is how a search is taken back.
        QTest::newRow("empty text shows all") << 2 << "" << QStringList{"박기사", "이사무"};
    }
    void search() {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        server.setReply(kDirectoryPath, 200, mixedDirectory());
        CompanyInfoController c;
        await(c.fetchCompanyData());
        const bool customerTab = tab == 1;
        // Narrows the other half to nothing first. If the search below filtered both halves with
        // its own text, the other one could fill up again, and the check for emptiness would catch
        // it.
        c.searchCompanyInfo(QStringLiteral("zzz"), customerTab ? 2 : 1);
        c.searchCompanyInfo(text, tab);
        QCOMPARE(namesOf(customerTab ? c.shownCustomers : c.shownStaff), shown);
        QVERIFY((customerTab ? c.shownStaff : c.shownCustomers).isEmpty());
        // The full list has to survive both searches, since later searches must be able to find
        // members hidden now.
        QCOMPARE(c.all.size(), 5);
    }

    void reloadDropsTheSearch() {
        server.setReply(kDirectoryPath, 200, mixedDirectory());
        CompanyInfoController c;
        await(c.fetchCompanyData());
        // Setting the box filters nothing by itself; the call below applies its text.
        c.searchBox.set(QStringLiteral("kim"));
        c.searchCompanyInfo(c.searchBox, 1);
        QCOMPARE(c.shownCustomers.size(), 1);
        // The shown list is filled from the new load without applying the old search again.
        await(c.fetchCompanyData());
        QCOMPARE(namesOf(c.shownCustomers), (QStringList{"김하늘", "Kim Sora"}));
        // The text stays in the box although it no longer narrows the list.
        QCOMPARE(c.searchBox.value(), QStringLiteral("kim"));
    }

    void suggestionsKeepTheFirstOfEachUser() {
        server.setReply(
            kDirectoryPath, 200,
            directory(
                {member(7, QStringLiteral("첫째"), QStringLiteral("0101"), QStringLiteral("1")),
                 member(8, QStringLiteral("둘째"), QStringLiteral("0102"), QStringLiteral("1")),
                 member(7, QStringLiteral("중복"), QStringLiteral("0103"), QStringLiteral("1")),
                 member(9, QStringLiteral("기사"), QStringLiteral("0104"), QStringLiteral("0")),
                 member(9, QStringLiteral("기사중복"), QStringLiteral("0105"),
                        QStringLiteral("0"))}));
        CompanyInfoController c;
        await(c.fetchCompanyData());
        // Called after the load, because the suggestions are made from the members already held.
        c.initial();
        QCOMPARE(c.uniqueUserNames.size(), 2);
        const QVariantMap first = c.uniqueUserNames.at(0);
        QCOMPARE(first.value("userId").toString(), QStringLiteral("7"));
        QCOMPARE(first.value("userName").toString(), QStringLiteral("첫째"));
        QCOMPARE(first.value("userPhoneNumber").toString(), QStringLiteral("0101"));
        // The ids 3 and 8 are not passed in above; they are what the fixture fills in for each
        // member.
        QCOMPARE(first.value("companyId").toString(), QStringLiteral("3"));
        QCOMPARE(first.value("branchId").toString(), QStringLiteral("8"));
        QCOMPARE(first.value("branchType").toString(), QStringLiteral("일반업체"));
        QCOMPARE(c.uniqueUserNames.at(1).value("userName").toString(), QStringLiteral("둘째"));
        QCOMPARE(c.uniqueDriverNames.size(), 1);
        QCOMPARE(c.uniqueDriverNames.at(0).value("userName").toString(), QStringLiteral("기사"));
        // Driver suggestions carry three values only, without the company and branch details that
        // customer suggestions have.
        QCOMPARE(c.uniqueDriverNames.at(0).keys().size(), 3);
    }

    void toggleFlipsTheKey() {
        CompanyInfoController c;
        const QString key = QStringLiteral("한빛물류");
        QSignalSpy changed(&c.expandedNodes, &RxBase::changed);
        // A key that was never set counts as collapsed, so the first toggle expands it. The second
        // stores false, and each toggle reports one change.
        c.toggleNodeExpansion(key);
        QCOMPARE(c.expandedNodes.get(key), true);
        c.toggleNodeExpansion(key);
        QCOMPARE(c.expandedNodes.get(key), false);
        QCOMPARE(changed.size(), 2);
    }

    void gridRows() {
        QJsonObject nameless =
            member(1, QString(), QStringLiteral("01012345678"), QStringLiteral("1"));
        // Takes the key out altogether, because a reply without a name is a different case from
        // one with an empty name. The grid shows "미등록" for it.
        nameless.remove(QStringLiteral("user_name"));
        server.setReply(
            kDirectoryPath, 200,
            directory({nameless, member(2, QStringLiteral("박기사"), QStringLiteral("0212345678"),
                                        QStringLiteral("0"))}));
        CompanyInfoController c;
        await(c.fetchCompanyData());

        MemberDataSource members(c);
        // Two members were loaded, but this grid lists customers only; the other one is row 0 of
        // the driver grid below.
        QCOMPARE(members.rowCount(), 1);
        QCOMPARE(members.columnCount(), 6);
        QCOMPARE(members.headerData(0, Qt::Horizontal).toString(), QStringLiteral("업체명"));
        const QStringList cells{"한빛물류", "일반업체",      "강남지점",
                                "미등록",   "010-1234-5678", "memo 1"};
        for (int col = 0; col < cells.size(); ++col) {
            // Titles and cells have to follow the same column order, or values would stand under
            // the wrong heading.
            QCOMPARE(members.title(col), c.columns.at(col));
            QCOMPARE(members.cellText(0, col), cells.at(col));
        }
        // Goes through the model interface that a view uses, which must give the same text as
        // cellText.
        QCOMPARE(members.data(members.index(0, 4)).toString(), QStringLiteral("010-1234-5678"));
        QCOMPARE(members.data(members.index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignCenter);

        DriverDataSource drivers(c);
        QCOMPARE(drivers.cellText(0, 4), QStringLiteral("02-1234-5678"));
        // A title that is no column gives an empty text instead of failing.
        QCOMPARE(c.getValueForColumn(c.all.at(0), QStringLiteral("다른열")), QString());
        QCOMPARE(c.columnWidths.get(QStringLiteral("메모")), 250);
    }
};

DD_TEST(TestCompanyInfoController)
#include "tst_companyinfocontroller.moc"

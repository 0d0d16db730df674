/*
 * Exercises the call log from the service's replies to the grid cells. A fake server answers for
 * two telephone lines on one path, the controller merges both answers into one list, newest call
 * first, and each caller is matched to a directory member by phone digits. The fake server, the
 * settings and the registry are shared by the tests: init resets the server and writes the line
 * settings again, and cleanup empties the registry. Tests that expect member names must load the
 * directory before they fetch calls.
 */
#include "LookupFixtures.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "employees/controller/CallLogController.h"
#include "employees/controller/CompanyInfoController.h"
#include "platform/Registry.h"
#include "service/CallLogService.h"
#include "service/FailureMessage.h"

#include <QSignalSpy>

using namespace LookupFixtures;

namespace {
// Both lines are fetched from this one path; only the "id" query item tells them apart.
const QString kLogPath = QStringLiteral("/RestApi/getinboundcall");
const QString kFirstLine = QStringLiteral("0212345678");
const QString kSecondLine = QStringLiteral("0318765432");

// Only the time and the caller are set, because pairing is judged by the caller's number; the
// fixed time keeps the rows comparable.
CallData callData(const QString& src) {
    CallData c;
    c.TIME = QStringLiteral("2024-03-01 09:05:00");
    c.SRC = src;
    return c;
}

// "name=phone" entries; a missing "=" leaves the member without a phone number.
QList<InfoDatum> members(const QStringList& entries) {
    // Ids count up from 1 in list order, so two entries with one phone number are still two
    // different members.
    QList<InfoDatum> list;
    int id = 1;
    for (const QString& e : entries) {
        // The name is what stands before the first "=", and the phone is everything after it:
        // "Kim=010-1234-5678" gives "Kim" and "010-1234-5678", while "NoPhone" gives a null phone.
        QJsonObject m =
            member(id++, e.section(QLatin1Char('='), 0, 0),
                   e.contains(QLatin1Char('=')) ? e.section(QLatin1Char('='), 1) : QString(),
                   QStringLiteral("1"));
        list.append(InfoDatum::fromJson(m));
    }
    return list;
}

// Reduces the rows to their call numbers in list order, so that one comparison checks both which
// calls are there and how they are sorted.
QList<int> callNumbers(const RxList<CombinedInfo>& list) {
    QList<int> out;
    for (const CombinedInfo& c : list)
        out.append(c.callData.NO);
    return out;
}
} // namespace

// Most tests build the controller on the stack and await its fetch. The directory is different: it
// has to sit in the registry, because that is where the controller under test can reach it.
class TestCallLogController : public ServerTestBase {
    Q_OBJECT

    void configureLines() {
        // The base URL comes from the running server, so the server has to be started before the
        // settings are written; initTestCase sees to that.
        Config::setValue(QString::fromLatin1(CallLogService::kHostKey), server.baseUrl());
        Config::setValue(QString::fromLatin1(CallLogService::kFirstLineKey), kFirstLine);
        Config::setValue(QString::fromLatin1(CallLogService::kSecondLineKey), kSecondLine);
        Config::setValue(QString::fromLatin1(CallLogService::kPasswordKey),
                         QStringLiteral("pw34567890"));
    }
    // Gives each line its own answer. An id equal to the first line's number gets the first body,
    // and any other id gets the second. The status applies to the second line only, so a test can
    // let one line fail while the other still answers.
    void answerLines(const QByteArray& first, const QByteArray& second, int secondStatus = 200) {
        // The bodies are captured by copy because the handler runs later, during a fetch, when the
        // arguments of this call are gone.
        server.setHandler(kLogPath, [=](const RecordedRequest& r) {
            if (r.query.queryItemValue(QStringLiteral("id")) == kFirstLine)
                return FakeReply::json(first);
            return FakeReply::json(second, secondStatus);
        });
    }
    // The directory, registered and loaded with Kim (a customer) and 박기사 (a driver).
    void loadDirectory() {
        // The reply has to be in place before the controller is registered, since nothing here
        // asks for a load: registering it is what starts one.
        server.setReply(kDirectoryPath, 200,
                        directory({member(1, QStringLiteral("Kim"), QStringLiteral("010-1234-5678"),
                                          QStringLiteral("1")),
                                   member(2, QStringLiteral("박기사"),
                                          QStringLiteral("01099998888"), QStringLiteral("0"))}));
        auto* d = Registry::instance().put<CompanyInfoController>();
        // The spy is attached after the load has begun, which works because the answer only
        // arrives once wait() runs the event loop.
        QSignalSpy loaded(d, &CompanyInfoController::updated);
        QVERIFY(loaded.wait(5000));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        // Runs before each test and each data row, so a handler or setting left by one row does
        // not reach the next.
        resetServer();
        configureLines();
    }
    // Drops the registered controllers, so that a directory loaded by one test cannot name the
    // callers of another.
    void cleanup() { Registry::instance().clear(); }

    // Each row gives a directory, one caller and the member name expected for it. "미등록" is the
    // name carried by the record for callers nobody matches.
    void pairing_data() {
        QTest::addColumn<QStringList>("directory");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("paired");
        QTest::newRow("hyphenated member, plain caller")
            << QStringList{"Kim=010-1234-5678"} << "01012345678"
            << "Kim";
        QTest::newRow("plain member, hyphenated caller")
            << QStringList{"Kim=01012345678"} << "010-1234-5678"
            << "Kim";
        // "01012345678" and "010 1234 5678" come down to the same digits, so both members claim
        // the call and the later entry wins. The short number between them must not match on part
        // of the digits.
        QTest::newRow("the later of two members with one number")
            << QStringList{"First=01012345678", "Other=0101111", "Second=010 1234 5678"}
            << "01012345678"
            << "Second";
        QTest::newRow("no match") << QStringList{"Kim=01012345678"} << "0212345678"
                                  << "미등록";
        // "anonymous" has no digits and neither has the member without a phone. Two empty numbers
        // must not count as equal, or every withheld call would be given that member's name.
        QTest::newRow("withheld number is nobody's")
            << QStringList{"NoPhone", "Kim=01012345678"} << "anonymous"
            << "미등록";
        // The same rule for a caller that is empty from the start, not just after its letters are
        // dropped.
        QTest::newRow("empty caller") << QStringList{"NoPhone"} << ""
                                      << "미등록";
    }
    void pairing() {
        QFETCH(QStringList, directory);
        QFETCH(QString, caller);
        QFETCH(QString, paired);
        // The caller under test comes second. The first call, 0311112222, is in none of the
        // directories, so it shows that a match stays with its own call and that the pairs keep
        // the order of the calls.
        const QList<CombinedInfo> pairs = CallLogController::combineCallDataAndInfoDatum(
            {callData(QStringLiteral("0311112222")), callData(caller)}, members(directory));
        QCOMPARE(pairs.size(), 2);
        QCOMPARE(pairs.at(1).callData.SRC, caller);
        QCOMPARE(pairs.at(1).infoDatum.user_name, paired);
        // Compares the whole record and not just the name, so that no other member field can slip
        // into an unmatched call.
        if (paired == QStringLiteral("미등록"))
            QCOMPARE(pairs.at(1).infoDatum, InfoDatum::unregistered());
        // Holds for each row, also for those where the second call found a member.
        QCOMPARE(pairs.at(0).infoDatum, InfoDatum::unregistered());
    }

    void normalisation_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("digits");
        QTest::newRow("hyphens") << "010-1234-5678"
                                 << "01012345678";
        QTest::newRow("blanks and brackets") << "(02) 123 4567"
                                             << "021234567";
        // Full-width digits are digits to Unicode, and QChar::isDigit accepts them. Only 0 to 9
        // may be kept here, so nothing is left of this text.
        QTest::newRow("other scripts' digits are not ours") << "０１０-１"
                                                            << "";
        QTest::newRow("none") << "미등록"
                              << "";
    }
    void normalisation() {
        QFETCH(QString, phone);
        QFETCH(QString, digits);
        // Needs no controller object: the rule is a static function of the text alone.
        QCOMPARE(CallLogController::normalizePhoneNumber(phone), digits);
    }

    void fetchSortsNewestFirstAndPairs() {
        loadDirectory();
        // The times are mixed across the two lines, so joining the lists without sorting gives the
        // wrong order. Call 4 has the latest clock time but the earlier date, which catches a sort
        // by time of day.
        answerLines(callLogReply({inboundCall(1, QStringLiteral("2024-03-01 09:01:00"),
                                              QStringLiteral("01012345678")),
                                  inboundCall(2, QStringLiteral("2024-03-01 10:30:00"),
                                              QStringLiteral("0212345678"))}),
                    callLogReply({inboundCall(3, QStringLiteral("2024-03-01 09:45:00"),
                                              QStringLiteral("010-9999-8888")),
                                  inboundCall(4, QStringLiteral("2024-02-29 23:59:59"),
                                              QStringLiteral("01012345678"))}));
        CallLogController c;
        await(c.fetchCallLogs());
        // 10:30 and 09:45 and 09:01 on 1 March, then 23:59:59 on 29 February: calls 2, 3, 1 and 4.
        QCOMPARE(callNumbers(c.callLogs), (QList<int>{2, 3, 1, 4}));
        QCOMPARE(c.callLogs.at(0).infoDatum.user_name, QStringLiteral("미등록"));
        // The call carries 010-9999-8888 and the member 01099998888, so the match also holds
        // between differently written numbers after a real fetch.
        QCOMPARE(c.callLogs.at(1).infoDatum.user_name, QStringLiteral("박기사"));
        QCOMPARE(c.callLogs.at(2).infoDatum.user_name, QStringLiteral("Kim"));
        QCOMPARE(c.isLoading.value(), false);
        // One request for each line.
        QCOMPARE(server.requestsTo(kLogPath).size(), 2);
    }

    // A member the directory reads after the calls came (one just registered from the form)
    // names their call at once: the call log is not fetched again for it.
    void aMemberReadLaterNamesTheirCall() {
        loadDirectory();
        // The caller 0212345678 is not in the first directory, so the call starts without a
        // member.
        answerLines(callLogReply({inboundCall(1, QStringLiteral("2024-03-01 10:30:00"),
                                              QStringLiteral("0212345678"))}),
                    callLogReply({}));
        auto* c = Registry::instance().put<CallLogController>();
        await(c->fetchCallLogs());
        QCOMPARE(c->callLogs.at(0).infoDatum.user_name, QStringLiteral("미등록"));
        // The second directory writes the same number as 02-1234-5678, so the match has to go
        // through the normalised digits again.
        server.setReply(kDirectoryPath, 200,
                        directory({member(1, QStringLiteral("Kim"), QStringLiteral("010-1234-5678"),
                                          QStringLiteral("1")),
                                   member(3, QStringLiteral("새싹"), QStringLiteral("02-1234-5678"),
                                          QStringLiteral("1"))}));
        // Only the directory is fetched here. The rows already in the call log have to be paired
        // again when it reports its new members.
        await(Registry::instance().find<CompanyInfoController>()->fetchCompanyData());
        QCOMPARE(c->callLogs.size(), 1);
        QCOMPARE(c->callLogs.at(0).infoDatum.user_name, QStringLiteral("새싹"));
        // Still the two requests of the first fetch, which shows that the new name came without
        // asking the lines again.
        QCOMPARE(server.requestsTo(kLogPath).size(), 2);
    }

    // A failed fetch keeps what the tab showed and never raises to the search action.
    void failedFetchKeepsTheRows_data() {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("status");
        QTest::addColumn<FailureKind>("kind");
        // Only the second line fails in these rows. An error status counts as refused, while a
        // body that comes with status 200 but cannot be understood counts as unreadable.
        QTest::newRow("line down") << QByteArray("busy") << 500 << FailureKind::Refused;
        QTest::newRow("unreadable time")
            << callLogReply({inboundCall(9, QStringLiteral("어제"), QStringLiteral("0101"))}) << 200
            << FailureKind::Unreadable;
        QTest::newRow("not json") << QByteArray("<html>") << 200 << FailureKind::Unreadable;
    }
    void failedFetchKeepsTheRows() {
        QFETCH(QByteArray, second);
        QFETCH(int, status);
        QFETCH(FailureKind, kind);
        const QByteArray good = callLogReply(
            {inboundCall(1, QStringLiteral("2024-03-01 09:01:00"), QStringLiteral("0101"))});
        // A good fetch has to come first, or there would be no rows to keep.
        answerLines(good, callLogReply({}));
        CallLogController c;
        await(c.fetchCallLogs());
        QCOMPARE(callNumbers(c.callLogs), QList<int>{1});

        answerLines(good, second, status);
        // Attached after the first fetch, so it sees only the failing one: loading goes on and
        // then off again, two changes.
        QSignalSpy loading(&c.isLoading, &RxBase::changed);
        await(c.fetchCallLogs());
        QCOMPARE(callNumbers(c.callLogs), QList<int>{1});
        QCOMPARE(c.isLoading.value(), false);
        QCOMPARE(loading.size(), 2);
        // The page is told why, so that it can say the rows are the old ones.
        QCOMPARE(c.loadFailure(), FailureMessage::reason(kind));

        // The next good fetch must take the reason back, or the page would go on calling fresh
        // rows old.
        answerLines(good, callLogReply({}));
        await(c.fetchCallLogs());
        QCOMPARE(c.loadFailure(), QString());
    }

    // A call time is the telephone service's text: in the log it keeps to one line of bounded
    // length, whatever it holds.
    void unreadableCallTimeIsLoggedOnOneShortLine_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a line of its own") << QStringLiteral("어제\ndd.controller: 가짜 줄")
                                           << QStringLiteral("어제\\u000add.controller: 가짜 줄");
        // The first 40 characters are kept and the rest is counted: 1300 - 40 = 1260.
        QTest::newRow("a page long")
            << QString(1300, u'x') << QString(40, u'x') + QStringLiteral("…(+1260)");
    }
    void unreadableCallTimeIsLoggedOnOneShortLine() {
        QFETCH(QString, time);
        QFETCH(QString, logged);
        answerLines(callLogReply({}), callLogReply({inboundCall(9, time, QStringLiteral("0101"))}));
        // Has to be set before the fetch. Qt Test compares the whole text and fails the test if
        // the message does not come, so this line is the actual check on the log.
        QTest::ignoreMessage(
            QtWarningMsg,
            qUtf8Printable(QStringLiteral("Call log: Unreadable call time: ") + logged));
        CallLogController c;
        await(c.fetchCallLogs());
        QCOMPARE(c.loadFailure(), FailureMessage::reason(FailureKind::Unreadable));
    }

    void gridRowsAndSelection() {
        loadDirectory();
        // The later call comes from the second line, so row 0 is call 2 and row 1 is call 1.
        answerLines(callLogReply({inboundCall(1, QStringLiteral("2024-03-01 09:05:00"),
                                              QStringLiteral("01012345678"))}),
                    callLogReply({inboundCall(2, QStringLiteral("2024-03-02 18:30:00"),
                                              QStringLiteral("0212345678"))}));
        CallLogController c;
        await(c.fetchCallLogs());

        CallLogDataSource source(c);
        QCOMPARE(source.rowCount(), 2);
        QCOMPARE(source.headerData(5, Qt::Horizontal).toString(), QStringLiteral("고객메모"));
        // The time loses its year and seconds, and the plain digits get their hyphens. An
        // unmatched caller fills the three member columns with "미등록" but leaves the memo empty.
        const QStringList newest{"03-02 18:30", "02-1234-5678", "미등록", "미등록", "미등록", ""};
        const QStringList older{"03-01 09:05", "010-1234-5678", "한빛물류",
                                "강남지점",    "Kim",           "memo 1"};
        for (int col = 0; col < 6; ++col) {
            QCOMPARE(source.cellText(0, col), newest.at(col));
            QCOMPARE(source.cellText(1, col), older.at(col));
        }
        // Rows count from 0 here, without a header row; an index outside the list gives no call
        // instead of failing.
        QCOMPARE(c.getInfoForSelectedRow(0)->callData.NO, 2);
        QCOMPARE(c.getInfoForSelectedRow(1)->callData.NO, 1);
        QVERIFY(!c.getInfoForSelectedRow(2));
        QVERIFY(!c.getInfoForSelectedRow(-1));
        // Calls of the two lines may share a number; the time and caller tell them apart.
        QCOMPARE(source.rowId(1), QVariant(CallLogController::callId(c.callLogs.at(1).callData)));
        QVERIFY(source.rowId(0) != source.rowId(1));

        // The same source follows the next fetch.
        answerLines(callLogReply({inboundCall(3, QStringLiteral("2024-03-03 08:00:00"),
                                              QStringLiteral("01012345678"))}),
                    callLogReply({}));
        // The source was built before this fetch and is not built again, so it has to read the
        // controller's current rows.
        await(c.fetchCallLogs());
        QCOMPARE(source.rowCount(), 1);
        QCOMPARE(source.cellText(0, 0), QStringLiteral("03-03 08:00"));
        QCOMPARE(c.columnWidths.get(QStringLiteral("전화번호")), 130);
    }

    void recentOrdersTypeOfACaller_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("type");
        QTest::newRow("office member") << "0"
                                       << "driver";
        QTest::newRow("customer") << "1"
                                  << "customer";
        QTest::newRow("unmatched caller") << ""
                                          << "unknown";
    }
    void recentOrdersTypeOfACaller() {
        QFETCH(QString, level);
        QFETCH(QString, type);
        // Starts from the unmatched record and changes the level only, so the answer can depend on
        // nothing else. An empty level therefore stands for a caller without a member.
        InfoDatum m = InfoDatum::unregistered();
        m.CompanyLevel = level;
        QCOMPARE(CallLogController::recentOrdersType(m), type);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it,
// or its meta-object code is missing when linking.
DD_TEST(TestCallLogController)
#include "tst_calllogcontroller.moc"

/*
 * Runs CallLogService::fetchCallLogs() against a fake HTTP server and checks the two requests it
 * sends, the one list it builds from both replies and the errors it hands back. Before each test
 * init() resets the server and writes host, line numbers and password to Config, so a test sets
 * only what it is about. answerLines() chooses a reply by the id in the query, fetch() waits for
 * the outcome, and numbers() cuts the calls down to their NO values, which show content and order
 * in one comparison. Server and Config are shared state: replies and settings must be in place
 * before fetch().
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "ServiceOutcome.h"
#include "service/CallLogService.h"

namespace {
const QString kPath = QStringLiteral("/RestApi/getinboundcall");
const QString kFirstLine = QStringLiteral("0212345678");
const QString kSecondLine = QStringLiteral("0318765432");
// SHA-512 of the UTF-8 bytes of "pw한글567890", computed outside the program.
const QString kPassword = QStringLiteral("pw한글567890");
const QString kDigest =
    QStringLiteral("8b98ed865288275c88216f42f3faca9ddb4211e9cf895188840ec478be214c88"
                   "35e520e1cbd281088ef6b3ff78924fa5b451149d4563522caac37edbd97bf111");
const QString kLineFailure = QStringLiteral("Failed to load call logs from one of the URLs");

// Builds the JSON text of one call, with no reused so that calls can be told apart: call(1, ...)
// has NO 1, TIME 09:01:00 and CHANNEL SIP/1. The minute takes no % 10 to stay two digits, so 12
// would give 09:02:00. src goes in unescaped and must hold no quotes. channelKey renames the
// CHANNEL key alone.
QByteArray call(int no, const QByteArray& src, const QByteArray& channelKey = "CHANNEL") {
    return "{\"NO\":" + QByteArray::number(no) + ",\"TIME\":\"2024-03-01 09:0" +
           QByteArray::number(no % 10) + ":00\",\"SRC\":\"" + src +
           "\",\"DST\":\"0212345678\",\"DURATION\":\"35\",\"STATUS\":\"ANSWERED\",\"" + channelKey +
           "\":\"SIP/" + QByteArray::number(no) +
           "\",\"DSTCHANNEL\":\"SIP/200\",\"ENDTIME\":\"2024-03-01 09:10:00\","
           "\"APPDATA\":\"\"}";
}

// calls is the inside of the DATAS array: objects joined by commas, or nothing for an empty list.
// total stays "2" whatever is passed, and replies with no call or one call are still expected to
// succeed, so the service must not hold the list to that figure.
QByteArray logReply(const QByteArray& calls, const QByteArray& resultCode = "0000") {
    return "{\"SVC_RT\":\"" + resultCode +
           "\",\"SVC_MSG\":\"OK\",\"LISTINFO\":{\"page\":1,\"numperpage\":30,\"total\":\"2\"},"
           "\"DATAS\":[" +
           calls + "]}";
}

// A fetch that asked one line after the other would never get its held first reply; the
// deadline turns that into a failed test rather than a hung run.
ServiceOutcome<QList<CallData>> fetch() {
    return outcomeOf(CallLogService::fetchCallLogs());
}

QList<int> numbers(const QList<CallData>& calls) {
    QList<int> out;
    for (const CallData& c : calls)
        out << c.NO;
    return out;
}
} // namespace

// One server, started once, serves all the tests here; it comes from the base class along with the
// calls that start and reset it.
class TestCallLogService : public ServerTestBase {
    Q_OBJECT

    void configure(const QString& host) {
        // Writes all four settings, so whatever the test before left in Config is overwritten.
        // Only the host varies between callers.
        Config::setValue(QString::fromLatin1(CallLogService::kHostKey), host);
        Config::setValue(QString::fromLatin1(CallLogService::kFirstLineKey), kFirstLine);
        Config::setValue(QString::fromLatin1(CallLogService::kSecondLineKey), kSecondLine);
        Config::setValue(QString::fromLatin1(CallLogService::kPasswordKey), kPassword);
    }
    // Each line answers with its own status and body.
    void answerLines(int firstStatus, const QByteArray& firstBody, int secondStatus,
                     const QByteArray& secondBody) {
        // The handler runs during fetch(), after answerLines() has returned, so it must own copies
        // of the bodies and statuses; captured references would dangle.
        server.setHandler(kPath, [=](const RecordedRequest& r) {
            // The two requests may arrive in either order, so the id decides and not a counter.
            // Any id other than kFirstLine gets the second reply.
            const bool first = r.query.queryItemValue(QStringLiteral("id")) == kFirstLine;
            return FakeReply::json(first ? firstBody : secondBody,
                                   first ? firstStatus : secondStatus);
        });
    }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they may rely on a
    // running server.
    void initTestCase() { QVERIFY(startServer()); }
    void init() {
        // Qt Test calls init() before each test function and again before each data row, so
        // swapped lines or an empty host never carry over.
        resetServer();
        configure(server.baseUrl());
    }

    void bothLinesAreAskedAtOnceAndKeepLineOrder() {
        answerLines(200, logReply(call(1, "010-1111-2222") + "," + call(2, "01033334444")), 200,
                    logReply(call(3, "0101234")));
        // Holds back the replies on this path until both requests have come in, one for each line.
        // It has to be set before fetch() sends the first.
        server.holdUntil(kPath, 2);
        const auto outcome = fetch();
        QVERIFY2(outcome.done, "the second line was not asked before the first answered");
        QCOMPARE(outcome.error, QString());
        // An outcome without a value is compared as an empty list and fails here. QCOMPARE leaves
        // the function on failure, so first() below is reached only with three calls present.
        QCOMPARE(numbers(outcome.value.value_or(QList<CallData>{})), QList<int>({1, 2, 3}));

        const CallData& c = outcome.value->first();
        // The expected texts are those call(1, ...) wrote. They arrive unchanged: SRC keeps its
        // hyphens and DURATION stays text.
        QCOMPARE(c.TIME, QStringLiteral("2024-03-01 09:01:00"));
        QCOMPARE(c.SRC, QStringLiteral("010-1111-2222"));
        QCOMPARE(c.DST, QStringLiteral("0212345678"));
        QCOMPARE(c.DURATION, QStringLiteral("35"));
        QCOMPARE(c.STATUS, QStringLiteral("ANSWERED"));
        QCOMPARE(c.CHANNEL, QStringLiteral("SIP/1"));
        QCOMPARE(c.DSTCHANNEL, QStringLiteral("SIP/200"));
        QCOMPARE(c.ENDTIME, QStringLiteral("2024-03-01 09:10:00"));
        QCOMPARE(c.APPDATA, QString());
    }

    // The line order comes from the settings, not from the numbers or the order of arrival.
    void swappedLinesSwapTheResult() {
        // The replies stay tied to the phone numbers: kFirstLine still gets call 1. With the
        // settings swapped, the line configured first is kSecondLine, whose reply holds call 2,
        // hence {2, 1}.
        answerLines(200, logReply(call(1, "1")), 200, logReply(call(2, "2")));
        Config::setValue(QString::fromLatin1(CallLogService::kFirstLineKey), kSecondLine);
        Config::setValue(QString::fromLatin1(CallLogService::kSecondLineKey), kFirstLine);
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        QCOMPARE(numbers(outcome.value.value_or(QList<CallData>{})), QList<int>({2, 1}));
    }

    void requestCarriesLineDigestAndPageSizeInOrder() {
        // Empty lists are enough, as only the recorded requests matter here.
        answerLines(200, logReply(""), 200, logReply(""));
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        QCOMPARE(outcome.error, QString());
        const QList<RecordedRequest> requests = server.requestsTo(kPath);
        QCOMPARE(requests.size(), 2);
        QStringList lines;
        for (const RecordedRequest& r : requests) {
            QCOMPARE(r.method, QByteArray("POST"));
            // Everything travels in the query, so the POST has neither a body nor a Content-Type.
            QVERIFY(r.body.isEmpty());
            QCOMPARE(r.header("Content-Type"), QByteArray());
            const QString line = r.query.queryItemValue(QStringLiteral("id"));
            lines << line;
            // Comparing the whole encoded query pins the order of the parameters and rules out
            // extra ones. pass holds the digest, not the password.
            QCOMPARE(r.query.toString(QUrl::FullyEncoded), QStringLiteral("id=") + line +
                                                               QStringLiteral("&pass=") + kDigest +
                                                               QStringLiteral("&num_per_page=30"));
        }
        // Arrival order is open, so the ids are sorted first; "02..." sorts before "03...", which
        // puts kFirstLine in front.
        lines.sort();
        QCOMPARE(lines, QStringList({kFirstLine, kSecondLine}));
    }

    void digestIsLowercaseSha512OfUtf8() {
        // The Hangul in the password makes the encoding count: other bytes than UTF-8 would give
        // another digest. Comparing text also pins the lowercase hex digits.
        QCOMPARE(CallLogService::passwordDigest(kPassword), kDigest.toLatin1());
        QCOMPARE(CallLogService::passwordDigest(QString()),
                 QByteArray("cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                            "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"));
    }

    // The password is never sent or logged as such: no request carries it.
    void passwordNeverLeavesInTheClear() {
        answerLines(200, logReply(""), 200, logReply(""));
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        for (const RecordedRequest& r : server.requestsTo(kPath)) {
            // The query is decoded first because Hangul would travel percent-encoded, and a search
            // in the encoded form would miss it.
            const QString everything =
                r.query.toString(QUrl::FullyDecoded) + QString::fromUtf8(r.body) + r.path;
            QVERIFY(!everything.contains(kPassword));
        }
    }

    void outcomes_data() {
        // Each row gives both lines a reply. One bad line fails the whole fetch: the good line's
        // calls are not handed back as a partial list.
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<QByteArray>("firstBody");
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QByteArray>("secondBody");
        QTest::addColumn<QList<int>>("expected"); // the call numbers, when the fetch succeeds
        QTest::addColumn<QString>("error");       // empty: success; "*": any error text

        const QByteArray ok = logReply(call(1, "1") + "," + call(2, "2"));
        const QByteArray second = logReply(call(3, "3"));
        QTest::newRow("both lines")
            << 200 << ok << 200 << second << QList<int>{1, 2, 3} << QString();
        QTest::newRow("second line empty")
            << 200 << ok << 200 << logReply("") << QList<int>{1, 2} << QString();
        // The value of SVC_RT does not decide: with "9999" the calls are still taken. Its type
        // does, as the row with a number there shows.
        QTest::newRow("failure code still counts")
            << 200 << ok << 200 << logReply(call(3, "3"), "9999") << QList<int>{1, 2, 3}
            << QString();
        // The body is a good one here, so the failure can come only from the status.
        QTest::newRow("second line 500")
            << 200 << ok << 500 << second << QList<int>{} << kLineFailure;
        QTest::newRow("first line 500")
            << 500 << ok << 200 << second << QList<int>{} << kLineFailure;
        // A 2xx status is not enough: 201 fails like 500, with the same text.
        QTest::newRow("first line 201")
            << 201 << ok << 200 << second << QList<int>{} << kLineFailure;
        QTest::newRow("second line 404")
            << 200 << ok << 404 << QByteArray() << QList<int>{} << kLineFailure;
        QTest::newRow("not JSON") << 200 << ok << 200 << QByteArray("<html>") << QList<int>{}
                                  << QStringLiteral("*");
        QTest::newRow("JSON list")
            << 200 << QByteArray("[]") << 200 << second << QList<int>{} << QStringLiteral("*");
        QTest::newRow("DATAS missing")
            << 200 << ok << 200
            << QByteArray("{\"SVC_RT\":\"0000\",\"SVC_MSG\":\"OK\",\"LISTINFO\":{\"page\":1,"
                          "\"numperpage\":30,\"total\":\"0\"}}")
            << QList<int>{} << QStringLiteral("*");
        // LISTINFO is required even when DATAS is there and empty.
        QTest::newRow("LISTINFO missing")
            << 200 << ok << 200
            << QByteArray("{\"SVC_RT\":\"0000\",\"SVC_MSG\":\"OK\",\"DATAS\":[]}") << QList<int>{}
            << QStringLiteral("*");
        // Works on a copy because second is shared by other rows. The quotes are part of the
        // match, so "0000" becomes the bare number 0.
        QTest::newRow("SVC_RT a number")
            << 200 << ok << 200 << QByteArray(second).replace("\"0000\"", "0") << QList<int>{}
            << QStringLiteral("*");
        QByteArray noSrc = call(3, "3");
        // Relies on the exact text call() writes. If its spelling or key order changes, nothing is
        // replaced, the fetch succeeds and the row fails.
        noSrc.replace("\"SRC\":\"3\",", "");
        QTest::newRow("call without SRC")
            << 200 << ok << 200 << logReply(noSrc) << QList<int>{} << QStringLiteral("*");
        QByteArray textNo = call(3, "3");
        textNo.replace("\"NO\":3", "\"NO\":\"3\"");
        QTest::newRow("NO as text")
            << 200 << ok << 200 << logReply(textNo) << QList<int>{} << QStringLiteral("*");
        // CHAN is neither of the two spellings accepted for the channel, so the call cannot be
        // read.
        QTest::newRow("no channel at all") << 200 << ok << 200 << logReply(call(3, "3", "CHAN"))
                                           << QList<int>{} << QStringLiteral("*");
    }
    void outcomes() {
        QFETCH(int, firstStatus);
        QFETCH(QByteArray, firstBody);
        QFETCH(int, secondStatus);
        QFETCH(QByteArray, secondBody);
        QFETCH(QList<int>, expected);
        QFETCH(QString, error);
        answerLines(firstStatus, firstBody, secondStatus, secondBody);
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        if (error.isEmpty()) {
            QCOMPARE(outcome.error, QString());
            QCOMPARE(numbers(outcome.value.value_or(QList<CallData>{})), expected);
        } else {
            // The server did answer in these rows, so the error must come without the transport
            // flag that a closed port raises.
            QVERIFY(!outcome.value);
            QVERIFY(!outcome.error.isEmpty());
            QVERIFY(!outcome.transport);
            QVERIFY2(!outcome.foreign, qPrintable(outcome.error));
            if (error != QLatin1String("*"))
                QCOMPARE(outcome.error, error);
        }
        // Both lines are asked in every row, also when one of them fails.
        QCOMPARE(server.requestsTo(kPath).size(), 2);
    }

    void channelKey_data() {
        QTest::addColumn<QByteArray>("callObject");
        QTest::addColumn<QString>("channel");
        QTest::newRow("CHANNEL") << call(5, "5") << QStringLiteral("SIP/5");
        QTest::newRow("CH ANNEL") << call(5, "5", "CH ANNEL") << QStringLiteral("SIP/5");
        QByteArray both = call(5, "5");
        // Puts the second spelling after CHANNEL with another value. If it won, or simply the
        // later key did, the result would be "other" and not "SIP/5".
        both.replace("\"APPDATA\"", "\"CH ANNEL\":\"other\",\"APPDATA\"");
        QTest::newRow("both, CHANNEL wins") << both << QStringLiteral("SIP/5");
    }
    void channelKey() {
        QFETCH(QByteArray, callObject);
        // The second line is left empty, so the one call in the list is the row's own.
        answerLines(200, logReply(callObject), 200, logReply(""));
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.value->size(), 1);
        QTEST(outcome.value->first().CHANNEL, "channel");
    }

    void closedPortRaisesTheTransportError() {
        // Replaces the host init() has set; the line numbers and password stay the same.
        configure(closedBaseUrl());
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        QVERIFY(outcome.transport);
        QVERIFY(!outcome.error.isEmpty());
        QVERIFY(!outcome.value);
    }

    void missingProviderAddressFails() {
        configure(QString());
        const auto outcome = fetch();
        QVERIFY(outcome.done);
        QVERIFY(outcome.transport);
        // Looks at requests on every path: with an empty host nothing may reach the server, yet
        // the outcome is flagged as a transport error.
        QVERIFY(server.requests().isEmpty());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it; without
// that the meta-object code would be missing at link time.
DD_TEST(TestCallLogService)
#include "tst_calllogservice.moc"

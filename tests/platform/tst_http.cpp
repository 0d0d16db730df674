/*
 * Sends requests through the Http functions to a FakeServer and checks both ends: what the server
 * recorded and what came back as an HttpResponse. One server is shared by the test functions; it
 * starts once and is reset before each of them, so a test first registers the reply for a path,
 * then awaits the request, then reads lastRequest(). A request that gets no answer is expected to
 * end as a value too, not as an exception.
 */
#include "TestMain.h"

#include "FakeServer.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/OrderedJson.h"
#include "service/ServiceSupport.h"

// The class has Q_OBJECT and lives in a .cpp file, so the generated tst_http.moc has to be
// included after it, at the end; without that the meta-object code would be missing.
class TestHttp : public QObject {
    Q_OBJECT
    FakeServer server;

    // The path is appended as it stands, so it has to begin with a slash.
    QUrl url(const QString& path) const { return QUrl(server.baseUrl() + path); }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, which could do nothing without the
    // server.
    void initTestCase() { QVERIFY(server.start()); }
    // Runs before each data row as well, so no reply or recorded request carries over from one row
    // to the next.
    void init() { server.reset(); }

    void formBodyKeepsOrderAndEncodesStrictly() {
        server.setReply(QStringLiteral("/form"), 200, "ok");
        // The keys z, a, m are not in alphabetical order, so a body that went through a sorted map
        // would not match. The values hold the separators of the format itself: unencoded, "a&b=c"
        // would be read as z=a and a further field b=c.
        const FormBody fields = {{QStringLiteral("z"), QStringLiteral("a&b=c")},
                                 {QStringLiteral("a"), QStringLiteral("1+1 = 2")},
                                 {QStringLiteral("m"), QStringLiteral("서울 강남구 & 역삼동")},
                                 {QStringLiteral("empty"), QString()}};
        const HttpResponse r = await(Http::postForm(url(QStringLiteral("/form")), fields));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.text(), QStringLiteral("ok"));
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QVERIFY(req.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(req.form(), fields);
        // Two of the values contain spaces; whichever way they are encoded, a raw one must not
        // reach the body.
        QVERIFY(!req.body.contains(' '));
    }

    void jsonBodyIsCompactAndOrdered() {
        server.setReply(QStringLiteral("/json"), 200, "{}");
        const bool levels[6] = {true, false, true, false, false, true};
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("b"), 1);
        body.insert(QStringLiteral("a"), QStringLiteral("값"));
        body.insert(QStringLiteral("regiLevels"), ServiceSupport::levelFlagsJson(levels));
        await(Http::postJson(url(QStringLiteral("/json")), body.toJson()));
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.jsonKeys(), QStringList({"b", "a", "regiLevels"}));
        // The flags travel as a string that holds JSON, not as a nested object. The index in the
        // array becomes the number in the key: levels[2] is true, hence "regi_level_2":true.
        QCOMPARE(req.json()[QStringLiteral("regiLevels")].toString(),
                 QStringLiteral("{\"regi_level_0\":true,\"regi_level_1\":false,\"regi_level_2\":"
                                "true,\"regi_level_3\":false,\"regi_level_4\":false,"
                                "\"regi_level_5\":true}"));
        // Compared byte by byte, so a blank between tokens or an escaped "값" would fail. Wrapping
        // the flags in OrderedJson quotes and escapes them the way a string member is written.
        QCOMPARE(req.body, QByteArray("{\"b\":1,\"a\":\"값\",\"regiLevels\":") +
                               OrderedJson(ServiceSupport::levelFlagsJson(levels)).toJson() + "}");
    }

    void otherVerbsCarryTheirBodies_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // Method and content type select the call in the test below; the body is what the server
        // has to record. "delete form" builds its body from a field list there, so userId=7 has to
        // be kept the same in both places.
        QTest::newRow("delete json")
            << QByteArray("DELETE") << QByteArray("application/json; charset=UTF-8")
            << QByteArray("{\"regi_ids\":[1,2]}");
        QTest::newRow("delete form")
            << QByteArray("DELETE") << QByteArray("application/x-www-form-urlencoded")
            << QByteArray("userId=7");
        QTest::newRow("put json") << QByteArray("PUT") << QByteArray("application/json")
                                  << QByteArray("[{\"id\":1}]");
        QTest::newRow("post empty") << QByteArray("POST") << QByteArray() << QByteArray();
        QTest::newRow("get") << QByteArray("GET") << QByteArray() << QByteArray();
    }
    void otherVerbsCarryTheirBodies() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        server.setReply(QStringLiteral("/x"), 200, "true");
        const QUrl u = url(QStringLiteral("/x"));
        HttpResponse r;
        // DELETE occurs with two kinds of body, so only here does the content type help to choose
        // the call.
        if (method == "DELETE" && contentType.startsWith("application/json"))
            r = await(Http::deleteJson(u, body, Http::kJsonUtf8));
        else if (method == "DELETE")
            r = await(Http::deleteForm(u, {{QStringLiteral("userId"), QStringLiteral("7")}}));
        else if (method == "PUT")
            r = await(Http::putJson(u, body));
        else if (method == "POST")
            r = await(Http::queryEmpty(u));
        else
            r = await(Http::get(u));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.text(), QStringLiteral("true"));
        const RecordedRequest req = server.lastRequest();
        QCOMPARE(req.method, method);
        // Compared as a prefix, which lets a charset follow. An empty expected type matches
        // whatever was sent, so "post empty" and "get" say nothing about this header.
        QVERIFY(req.header("Content-Type").startsWith(contentType));
        QCOMPARE(req.body, body);
    }

    void statusAndTransportFailuresComeBackAsValues() {
        server.setReply(QStringLiteral("/fail"), 500, "{\"success\":false}");
        const HttpResponse r = await(Http::get(url(QStringLiteral("/fail"))));
        // An error status is still an answer: status and body are handed over, and it does not
        // count as a transport failure.
        QCOMPARE(r.status, 500);
        QCOMPARE(r.text(), QStringLiteral("{\"success\":false}"));
        QVERIFY(!r.isTransportFailure());

        // A port nobody listens on, and an address without a base (no API_HOST).
        FakeServer closed;
        QVERIFY(closed.start());
        // Taken while the server still runs and holds the port that the address names.
        const QString deadBase = closed.baseUrl();
        closed.stop();
        const HttpResponse refused = await(Http::get(QUrl(deadBase + QStringLiteral("/x"))));
        QVERIFY(refused.isTransportFailure());
        QVERIFY(!refused.transportError.isEmpty());
        const HttpResponse bare = await(Http::postForm(QUrl(QStringLiteral("/order/x")), {}));
        QVERIFY(bare.isTransportFailure());
    }

    // The fake server itself: a held answer whose client gave up (its time-out) has nowhere to
    // go, and releasing it harms neither the server nor the next request.
    void aHeldAnswerOfAClientThatLeftIsDropped() {
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()},
                           {QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("0.3")}});
        server.setReply(QStringLiteral("/slow"), 200, "late");
        // The hold is used up by the first request; the second one to the same path, further down,
        // is answered normally.
        server.holdNext(QStringLiteral("/slow"));
        const HttpResponse gaveUp = await(Http::get(url(QStringLiteral("/slow"))));
        QVERIFY(gaveUp.isTransportFailure());
        // The server learns of the closed connection only when its events are handled, so the
        // count is polled and not compared once.
        QTRY_COMPARE(server.heldWaiting(QStringLiteral("/slow")), 0);
        server.releaseHeld(QStringLiteral("/slow"));
        const HttpResponse next = await(Http::get(url(QStringLiteral("/slow"))));
        QCOMPARE(next.status, 200);
        QCOMPARE(next.text(), QStringLiteral("late"));
        // Sets the values again without the 0.3 second time-out, which is meant for this test
        // only.
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()}});
    }

    void nothingIsKeptBetweenRequests() {
        // Path=/ makes the cookie valid for /next as well, so a cookie store kept between requests
        // would send it back there.
        server.setReply(
            QStringLiteral("/set"),
            FakeReply{200, "{}", "application/json", {{"Set-Cookie", "session=abc; Path=/"}}});
        server.setReply(QStringLiteral("/next"), 200, "{}");
        const HttpResponse first = await(Http::get(url(QStringLiteral("/set"))));
        QCOMPARE(first.status, 200);
        await(Http::get(url(QStringLiteral("/next"))));
        QVERIFY(server.lastRequest().header("Cookie").isEmpty());
        QVERIFY(server.lastRequest().header("Authorization").isEmpty());
    }

    void replyTextFollowsTheCharset() {
        const QByteArray euckr = QByteArray::fromHex("c7d1b1db"); // "한글" in code page 949
        server.setReply(QStringLiteral("/cp949"),
                        FakeReply{200, euckr, "text/plain; charset=EUC-KR", {}});
        const HttpResponse r = await(Http::get(url(QStringLiteral("/cp949"))));
        // The bytes are not valid UTF-8, so the text comes out right only if the charset named in
        // the Content-Type is used.
        QCOMPARE(r.text(), QStringLiteral("한글"));
    }
};

DD_TEST(TestHttp)
#include "tst_http.moc"

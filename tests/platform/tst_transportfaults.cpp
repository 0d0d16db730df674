#include "BuildPaths.h"
#include "TestMain.h"

#include "FakeServer.h"
#include "FaultServer.h"
#include "api/API.h"
#include "orders/controller/CurrentListController.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/JsonReader.h"
#include "service/GetInfoListService.h"
#include "service/LoginService.h"
#include "service/NaAddress.h"
#include "service/ServiceError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

namespace {
const QString kMoved = QStringLiteral("/moved");
// Short enough to keep the table quick, long enough for a loopback answer on a busy machine.
const QString kTimeoutSeconds = QStringLiteral("2");

QByteArray fixture(const QString& relativePath) {
    QFile f(BuildPaths::fixtures() + QStringLiteral("/") + relativePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pathOf(const QString& url) {
    return QUrl(url).path();
}

quint32 gzipCrc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= uchar(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// `data` as a gzip stream, the way a server compresses a body.
QByteArray gzipped(const QByteArray& data) {
    // qCompress gives a 4-byte length, then a zlib stream: a 2-byte header, the deflate data and a
    // 4-byte checksum.
    const QByteArray zlib = qCompress(data, 9);
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    out += zlib.mid(6).chopped(4);
    for (const quint32 word : {gzipCrc32(data), quint32(data.size())})
        for (int i = 0; i < 4; ++i)
            out += char((word >> (8 * i)) & 0xFF);
    return out;
}
} // namespace

// A server that misbehaves (never answers, closes mid-body, redirects to another origin, sends a
// number out of range or text that is not UTF-8) makes every caller fail within the time-out
// with nothing applied, and a redirect within the origin is followed. Run for a list service, a
// form POST and a controller with a loading flag.
class TestTransportFaults : public QObject {
    Q_OBJECT
    FaultServer server;  // the company server
    FaultServer foreign; // another origin on the same host: another port

    // What one caller sends, the reply it reads when all goes well, the id in that reply and
    // a run that says whether the good reply was taken (and checks that a failure applied
    // nothing).
    struct Caller {
        QString path;
        QByteArray goodReply;
        QByteArray id;
        std::function<bool()> run;
    };

    Caller caller(const QString& name) {
        const QByteArray order = fixture(QStringLiteral("model/order.json"));
        if (name == QLatin1String("list service")) {
            return {pathOf(API::getInfoForDesktop()),
                    "{\"success\":true,\"infoData\":[" + order + "]}", "\"regi_id\": \"17\"", [] {
                        const Result<QList<GetInfo>> r = await(GetInfoListService::fetchList(
                            true, true, true, true, true, true, QString(), QString()));
                        if (!r.ok()) {
                            // A failure, never a partial or empty list taken as the answer.
                            [&] { QVERIFY(r.value().isEmpty()); }();
                            return false;
                        }
                        return r.value().size() == 1 && r.value().first().regi_id == 17;
                    }};
        }
        if (name == QLatin1String("form post")) {
            return {pathOf(API::login()),
                    "{\"success\":true,\"infoData\":" + fixture(QStringLiteral("model/user.json")) +
                        "}",
                    "\"user_id\": 7", [] {
                        const Result<LoginOutcome> reply = await(LoginService().login(
                            QStringLiteral("010-1234-5678"), QStringLiteral("secret")));
                        return reply.ok() && std::holds_alternative<User>(reply.value()) &&
                               std::get<User>(reply.value()).user_id == 7;
                    }};
        }
        return {pathOf(API::getCurrentList()), "{\"success\":true,\"infoData\":[" + order + "]}",
                "\"regi_id\": \"17\"", [] {
                    CurrentListController c(0);
                    QSignalSpy loading(&c.isLoading, &RxBase::changed);
                    await(c.getCurrentList(QStringLiteral("7"), QStringLiteral("12가3456"),
                                           QStringLiteral("carNum")));
                    [&] {
                        QCOMPARE(loading.size(), 2); // raised, then lowered
                        QVERIFY(!c.isLoading());
                    }();
                    return c.currentList.size() == 1;
                }};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(server.start());
        QVERIFY(foreign.start());
    }
    void init() {
        server.reset();
        foreign.reset();
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()},
                           {QStringLiteral("HTTP_TIMEOUT_SECONDS"), kTimeoutSeconds},
                           {QStringLiteral("HTTP_LIST_TIMEOUT_SECONDS"), kTimeoutSeconds}});
    }

    void faultsFailTheCall_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("answered");
        for (const char* c : {"list service", "form post", "controller"}) {
            const QString name = QString::fromLatin1(c);
            for (const char* f : {"never answers", "closes mid-body", "redirects to another port",
                                  "number out of range", "invalid UTF-8",
                                  "redirects within the origin", "answers whole"}) {
                const QString fault = QString::fromLatin1(f);
                const bool answered = fault.startsWith(QLatin1String("redirects within")) ||
                                      fault == QLatin1String("answers whole");
                QTest::addRow("%s: %s", c, f) << name << fault << answered;
            }
        }
    }
    void faultsFailTheCall() {
        QFETCH(QString, caller);
        QFETCH(QString, fault);
        QFETCH(bool, answered);
        const Caller call = this->caller(caller);
        if (fault == QLatin1String("never answers")) {
            server.neverAnswer(call.path);
        } else if (fault == QLatin1String("closes mid-body")) {
            server.cutBody(call.path, call.goodReply.left(call.goodReply.size() / 2),
                           call.goodReply.size());
        } else if (fault == QLatin1String("redirects to another port")) {
            server.redirect(call.path, (foreign.baseUrl() + kMoved).toUtf8(), 307);
            foreign.answer(kMoved, 200, call.goodReply);
        } else if (fault == QLatin1String("number out of range")) {
            // 2^32 + 17 reads as 17 where it wraps: another order's or user's id.
            const QByteArray wideId = call.id.left(call.id.indexOf(':') + 2) + "4294967313";
            const QByteArray wide = QByteArray(call.goodReply).replace(call.id, wideId);
            QVERIFY(wide != call.goodReply);
            server.answer(call.path, 200, wide);
        } else if (fault == QLatin1String("invalid UTF-8")) {
            QByteArray broken = call.goodReply;
            const qsizetype at = std::find_if(broken.begin(), broken.end(),
                                              [](char c) { return uchar(c) >= 0x80; }) -
                                 broken.begin();
            QVERIFY(at < broken.size());
            broken[at] = char(0xff);
            server.answer(call.path, 200, broken);
        } else if (fault == QLatin1String("redirects within the origin")) {
            server.redirect(call.path, kMoved.toUtf8(), 307);
            server.answer(kMoved, 200, call.goodReply);
        } else {
            server.answer(call.path, 200, call.goodReply);
        }

        QElapsedTimer clock;
        clock.start();
        const bool gotAnswer = call.run();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(gotAnswer, answered);
        // Within the time-out (2 s) and some slack for a loaded machine.
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(server.requestedPaths().value(0), call.path);
        // Nothing reaches another origin: no connection, so no form, header or key either.
        QCOMPARE(foreign.connectionCount(), 0);
        if (fault == QLatin1String("redirects within the origin"))
            QCOMPARE(server.requestedPaths(), (QStringList{call.path, kMoved}));
    }

    // A reply that came with a status is a reply, whatever the status: its status and body reach
    // the service. The directions service reads the provider's refusal as the route "실패".
    void aReplyWithAStatusIsAReply_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("400") << 400;
        QTest::newRow("401") << 401;
        QTest::newRow("404") << 404;
        QTest::newRow("409") << 409;
        QTest::newRow("500") << 500;
        QTest::newRow("503") << 503;
    }
    void aReplyWithAStatusIsAReply() {
        QFETCH(int, status);
        const QByteArray refusal = "{\"errorMessage\":\"요청이 올바르지 않습니다\",\"code\":2}";
        const QString path = QStringLiteral("/map-direction/v1/driving");
        server.answer(path, status, refusal);
        const HttpResponse r = await(Http::get(QUrl(server.baseUrl() + path)));
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, refusal);
        QCOMPARE(r.failure, TransportFailure::None);

        Config::setValues({{QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl()},
                           {QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id")},
                           {QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret")}});
        const Result<QString> distance = await(
            NaAddress().getDistance(QStringLiteral("127.1,37.5"), QStringLiteral("127.2,37.6")));
        QVERIFY(!distance.ok());
        QCOMPARE(distance.kind(), FailureKind::Refused);
    }

    // Bodies are asked for unencoded, so that the announced length tells a cut body from a whole
    // one; a compressed body (whole or cut half-way) is not taken for the reply.
    void aCompressedReplyIsNotTakenForTheText_data() {
        QTest::addColumn<bool>("cut");
        QTest::newRow("gzip cut half-way") << true;
        QTest::newRow("gzip whole, though not asked for") << false;
    }
    void aCompressedReplyIsNotTakenForTheText() {
        QFETCH(bool, cut);
        const QByteArray token = QByteArray("0123456789abcdef").repeated(64);
        const QByteArray compressed = gzipped(token);
        const QString path = QStringLiteral("/token");
        const QByteArray encoding = "Content-Encoding: gzip\r\n";
        if (cut)
            server.cutBody(path, compressed.left(compressed.size() / 2), compressed.size(),
                           encoding);
        else
            server.setBehaviour(path,
                                {FaultServer::Fault::Answer, 200, compressed, {}, -1, encoding});
        const HttpResponse r = await(Http::get(QUrl(server.baseUrl() + path)));
        QCOMPARE(server.lastHeader("accept-encoding"), QByteArray("identity"));
        QVERIFY(r.isTransportFailure());
        QVERIFY(r.body.isEmpty());
        QCOMPARE(r.failure, cut ? TransportFailure::CutShort : TransportFailure::UnusableAnswer);
    }

    // The manager is shared: a second request goes over the first one's connection.
    void connectionsAreReused() {
        server.answer(QStringLiteral("/a"), 200, "{}");
        server.answer(QStringLiteral("/b"), 200, "{}");
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/a")))).status, 200);
        QCOMPARE(await(Http::queryForm(QUrl(server.baseUrl() + QStringLiteral("/b")),
                                       {{QStringLiteral("k"), QStringLiteral("v")}}))
                     .status,
                 200);
        QCOMPARE(server.requestedPaths(), (QStringList{"/a", "/b"}));
        // One new connection at most: the first request may reuse one of an earlier test.
        QVERIFY(server.connectionCount() <= 1);
    }

    // A request that changes something reaches the server at most once, whatever the connection
    // does, and its failure says whether it was written whole (the server may have carried it
    // out: CutShort, TimedOut) or never left (NoConnection). A server that closed an idle
    // connection just before the write neither fails it nor gets it twice.
    void aWriteGoesOutOnce_data() {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("status");
        QTest::addColumn<TransportFailure>("failure");
        for (const char* verb : {"POST form", "POST json", "DELETE", "PUT"}) {
            const QByteArray v(verb);
            QTest::addRow("%s: closes after reading", verb)
                << v << "closes after reading" << 1 << 0 << TransportFailure::CutShort;
            QTest::addRow("%s: status line cut", verb)
                << v << "status line cut" << 1 << 0 << TransportFailure::CutShort;
            QTest::addRow("%s: idle connection closed just before", verb)
                << v << "idle connection closed" << 1 << 200 << TransportFailure::None;
            QTest::addRow("%s: answered after the wait", verb)
                << v << "never answers" << 1 << 0 << TransportFailure::TimedOut;
            QTest::addRow("%s: unreadable answer", verb)
                << v << "unreadable" << 1 << 200 << TransportFailure::None;
            QTest::addRow("%s: nobody listening", verb)
                << v << "nobody listening" << 0 << 0 << TransportFailure::NoConnection;
        }
    }
    void aWriteGoesOutOnce() {
        QFETCH(QByteArray, verb);
        QFETCH(QString, fault);
        const QString path = QStringLiteral("/write");
        // The reads' shared connection is open, as it is in a running program.
        server.answer(QStringLiteral("/read"), 200, "{}");
        QCOMPARE(await(Http::get(QUrl(server.baseUrl() + QStringLiteral("/read")))).status, 200);
        QString base = server.baseUrl();
        if (fault == u"closes after reading")
            server.closeAfterReading(path);
        else if (fault == u"status line cut")
            server.cutStatusLine(path);
        else if (fault == u"never answers")
            server.neverAnswer(path);
        else if (fault == u"unreadable")
            server.answer(path, 200, "<html>");
        else if (fault == u"nobody listening")
            base = FakeServer::closedBaseUrl();
        else
            server.answer(path, 200, "{\"success\":true}");
        if (fault == u"idle connection closed")
            server.closeConnections();
        const QUrl url(base + path);
        const FormBody form{{QStringLiteral("regi_id"), QStringLiteral("17")}};
        QCoro::Task<HttpResponse> sent = verb == "POST form"   ? Http::postForm(url, form)
                                         : verb == "POST json" ? Http::postJson(url, "{}")
                                         : verb == "DELETE"    ? Http::deleteJson(url, "{}")
                                                               : Http::putJson(url, "{}");
        const HttpResponse r = await(std::move(sent));
        // Time for a copy Qt might send again by itself to arrive.
        QTest::qWait(300);
        QTEST(int(server.requestedPaths().count(path)), "copies");
        QTEST(r.status, "status");
        QTEST(r.failure, "failure");
    }

    // Reads keep sharing the connection that a write does not take.
    void readsShareAConnectionWritesTakeTheirOwn() {
        server.answer(QStringLiteral("/a"), 200, "{}");
        server.answer(QStringLiteral("/b"), 200, "{}");
        const QUrl a(server.baseUrl() + QStringLiteral("/a"));
        const QUrl b(server.baseUrl() + QStringLiteral("/b"));
        QCOMPARE(await(Http::get(a)).status, 200);
        const int afterFirst = server.connectionCount();
        QCOMPARE(await(Http::queryForm(a, {})).status, 200);
        QCOMPARE(await(Http::get(a)).status, 200);
        QCOMPARE(server.connectionCount(), afterFirst);
        QCOMPARE(await(Http::postForm(b, {})).status, 200);
        QCOMPARE(await(Http::postForm(b, {})).status, 200);
        QCOMPARE(server.connectionCount(), afterFirst + 2);
    }

    // A reply larger than the cap fails whether it announces its size or not; one within the cap
    // and ended by closing the connection is whole.
    void repliesAreCapped_data() {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fails");
        for (const bool list : {false, true}) {
            const char* kind = list ? "list" : "standard";
            QTest::addRow("%s, announced, over", kind) << list << true << 4096 << true;
            QTest::addRow("%s, unannounced, over", kind) << list << false << 4096 << true;
            QTest::addRow("%s, announced, at the cap", kind) << list << true << 1024 << false;
            QTest::addRow("%s, unannounced, within", kind) << list << false << 1000 << false;
        }
    }
    void repliesAreCapped() {
        QFETCH(bool, list);
        QFETCH(bool, announced);
        QFETCH(int, size);
        QFETCH(bool, fails);
        Config::setValue(QStringLiteral("HTTP_MAX_REPLY_MB"), QStringLiteral("0.0009765625"));
        QCOMPARE(Http::limits().maxReplyBytes, 1024);
        const QByteArray body(size, 'x');
        if (announced)
            server.answer(QStringLiteral("/big"), 200, body);
        else
            server.answerUnannounced(QStringLiteral("/big"), body);
        const HttpResponse r =
            await(Http::send("GET", QUrl(server.baseUrl() + QStringLiteral("/big")), {}, {},
                             list ? Http::Timeout::List : Http::Timeout::Standard));
        QCOMPARE(r.isTransportFailure(), fails);
        QCOMPARE(r.body, fails ? QByteArray() : body);
    }

    // A body comes whole in one buffer with the room after it that the JSON reader reads past the
    // text, so that the reader never copies it, whether its length was announced or not and
    // whether it came in one piece or in many. A list of announced length is handed over in the
    // one buffer Qt received it into, never copied; its reader reads it in chunks.
    void aBodyIsReadWhereItArrived_data() {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<int>("size");
        for (const bool list : {false, true}) {
            const char* kind = list ? "list" : "standard";
            QTest::addRow("%s, announced, small", kind) << list << true << 1000;
            QTest::addRow("%s, announced, large", kind) << list << true << 5 * 1024 * 1024 + 7;
            QTest::addRow("%s, unannounced, small", kind) << list << false << 1000;
            QTest::addRow("%s, unannounced, large", kind) << list << false << 5 * 1024 * 1024 + 7;
        }
    }
    void aBodyIsReadWhereItArrived() {
        QFETCH(bool, list);
        QFETCH(bool, announced);
        QFETCH(int, size);
        QByteArray body(size, ' ');
        for (int i = 0; i < size; i += 997)
            body[i] = char('a' + i % 26); // a piece out of place would show
        if (announced)
            server.answer(QStringLiteral("/list"), 200, body);
        else
            server.answerUnannounced(QStringLiteral("/list"), body);
        const QUrl url(server.baseUrl() + QStringLiteral("/list"));
        HttpResponse r = await(
            Http::send("GET", url, {}, {}, list ? Http::Timeout::List : Http::Timeout::Standard));
        QCOMPARE(r.status, 200);
        QVERIFY(r.body == body);
        const bool inPlace = list && announced;
        QCOMPARE(!r.bodyStorage.isNull(), inPlace);
        if (inPlace) {
            // The pointers themselves: a view of the buffer has no terminating zero to compare to.
            QVERIFY(r.body.constData() == r.bodyStorage.data());
            // The buffer goes with the response, not with the first holder of it.
            const HttpResponse kept = std::exchange(r, {});
            QVERIFY(kept.body == body);
        } else {
            QVERIFY(JsonReader::readsInPlace(r.body));
        }
    }

    // The big lists wait longer than other requests; both are settings with sound defaults.
    void timeOutsComeFromTheConfiguration() {
        Config::setValues({});
        QCOMPARE(Http::limits().timeoutMs, 30000);
        QCOMPARE(Http::limits(Http::Timeout::List).timeoutMs, 180000);
        QCOMPARE(Http::limits().maxReplyBytes, 512LL * 1024 * 1024);
        Config::setValues({{QStringLiteral("HTTP_TIMEOUT_SECONDS"), QStringLiteral("2.5")},
                           {QStringLiteral("HTTP_LIST_TIMEOUT_SECONDS"), QStringLiteral("600")},
                           {QStringLiteral("HTTP_MAX_REPLY_MB"), QStringLiteral("no")}});
        QCOMPARE(Http::limits().timeoutMs, 2500);
        QCOMPARE(Http::limits(Http::Timeout::List).timeoutMs, 600000);
        QCOMPARE(Http::limits().maxReplyBytes, 512LL * 1024 * 1024);
    }

    // A controller removed while its request hangs is left alone when the time-out ends it.
    void aControllerGoneMeanwhileIsLeftAlone() {
        server.neverAnswer(pathOf(API::getCurrentList()));
        auto* c = new CurrentListController(0);
        QCoro::Task<void> running =
            c->getCurrentList(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("carNum"));
        // Qt may send the request again over a fresh connection when a reused one was closed
        // meanwhile; what matters is that it went out.
        QTRY_VERIFY(!server.requestedPaths().isEmpty());
        QVERIFY(c->isLoading());
        delete c;
        QTRY_VERIFY_WITH_TIMEOUT(running.isReady(), 5000);
    }
};

DD_TEST(TestTransportFaults)
#include "tst_transportfaults.moc"

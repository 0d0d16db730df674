/*
 * Runs SearchAddressController and POI against a local test server. A search test sets the reply
 * for kPois, awaits the search, then checks the request that arrived and the places the controller
 * shows and keeps. The address tests parse a place from JSON and compare the texts built from its
 * fields. The pick tests write a place into an address box and one point of an order route, either
 * the recording FakeRoute or a real AddInfoController. The server and the configuration are
 * shared, so init() sets them up anew before each run.
 */
#include "ProviderReplies.h"
#include "ServerTestBase.h"
#include "TestMain.h"

#include "controller/SearchAddressController.h"
#include "model/JsonRead.h"
#include "orders/controller/AddInfoController.h"
#include "service/Result.h"

using namespace ProviderReplies;

namespace {
// A complete place, which tests then alter one key at a time. Its coordinates are strings, because
// a numeric noorLat makes the search fail. With these values the parcel address is "서울 중구 태평로1가
// 31", and the picked address is the road address followed by the name, since upperBizName is not
// empty.
QJsonObject poiJson(const QString& name) {
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("noorLat"), QStringLiteral("37.5665")},
                       {QStringLiteral("noorLon"), QStringLiteral("126.978")},
                       {QStringLiteral("upperAddrName"), QStringLiteral("서울")},
                       {QStringLiteral("middleAddrName"), QStringLiteral("중구")},
                       {QStringLiteral("lowerAddrName"), QStringLiteral("태평로1가")},
                       {QStringLiteral("detailAddrName"), QString()},
                       {QStringLiteral("mlClass"), QStringLiteral("1")},
                       {QStringLiteral("firstNo"), QStringLiteral("31")},
                       {QStringLiteral("secondNo"), QString()},
                       {QStringLiteral("roadName"), QStringLiteral("세종대로")},
                       {QStringLiteral("upperBizName"), QStringLiteral("공공기관")},
                       {QStringLiteral("newAddressList"),
                        QJsonObject{{QStringLiteral("newAddress"),
                                     QJsonArray{QJsonObject{{QStringLiteral("fullAddressRoad"),
                                                             QStringLiteral("서울 중구 세종대로 "
                                                                            "110")}}}}}}};
}

// totalCount stays "2" whatever the list holds, so poiReply({}) claims two places and delivers
// none. The controller is expected to go by the list.
QByteArray poiReply(const QJsonArray& pois) {
    return QJsonDocument(
               QJsonObject{{QStringLiteral("searchPoiInfo"),
                            QJsonObject{{QStringLiteral("totalCount"), QStringLiteral("2")},
                                        {QStringLiteral("pois"),
                                         QJsonObject{{QStringLiteral("poi"), pois}}}}}})
        .toJson(QJsonDocument::Compact);
}

// Goes through POI::fromJson() so that the address and pick tests start from parsed values and
// overwrite only the fields they are about.
POI place(const QString& name) {
    return POI::fromJson(poiJson(name));
}

// An order route as small as the address search needs: it records which distance was asked.
class FakeRoute : public OrderRoute {
public:
    // Two rows make indexes 0 and 1 valid stopovers; the pick test uses 5 as an index past the
    // end.
    FakeRoute() {
        for (int i = 0; i < 2; ++i)
            rows.append(std::make_shared<StopoverModel>());
    }
    Rx<QString> dAddress, dLat, dLng, dUpper, dMiddle, dLower, dDetail, dBox;
    Rx<QString> aAddress, aLat, aLng, aUpper, aMiddle, aLower, aDetail, aBox;
    RxList<std::shared_ptr<StopoverModel>> rows;
    QString type = QStringLiteral("차량탁송");
    // Keeps one entry per call, in order. Joined with commas, a route measured twice would read
    // "direct,direct" and no longer match "direct".
    QStringList asked;

    // The pointers are matched to RoutePoint by position, so their order must stay address,
    // latitude, longitude, upper, middle, lower, detail, box. They point into this object, which
    // must therefore outlive the returned point.
    RoutePoint departurePoint() override {
        return {&dAddress, &dLat, &dLng, &dUpper, &dMiddle, &dLower, &dDetail, &dBox};
    }
    RoutePoint arrivalPoint() override {
        return {&aAddress, &aLat, &aLng, &aUpper, &aMiddle, &aLower, &aDetail, &aBox};
    }
    RxList<std::shared_ptr<StopoverModel>>& stopoverRows() override { return rows; }
    QString routeServiceType() const override { return type; }
    // The co_return makes this a coroutine. A QCoro task starts running as soon as it is called,
    // so the entry is in asked when the call returns and a test can check it right after pick().
    QCoro::Task<void> getDistance() override {
        asked << QStringLiteral("direct");
        co_return;
    }
    QCoro::Task<void> getDistanceWithStopover() override {
        asked << QStringLiteral("stopovers");
        co_return;
    }

    // Which point holds the address: "departure", "stopover <i>", "arrival" or "none".
    QString written(const QString& address) const {
        // The first match wins: an address held by both the departure and the arrival is reported
        // as "departure".
        if (dAddress() == address)
            return QStringLiteral("departure");
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i)->address() == address)
                return QStringLiteral("stopover %1").arg(i);
        if (aAddress() == address)
            return QStringLiteral("arrival");
        return QStringLiteral("none");
    }
};

// The fields of one address box.
struct Box {
    Rx<QString> address, lat, lng, upper, middle, lower, detail, text;
    // Hands out pointers to this box's own fields, so the box must live as long as the pick target
    // built from it.
    RoutePoint point() { return {&address, &lat, &lng, &upper, &middle, &lower, &detail, &text}; }
};
} // namespace

// Qt Test runs each function once per row of the matching _data() function, or once if there is
// none. Q_OBJECT inside a .cpp file needs the .moc include at the end, or the class does not link.
class TestSearchAddress : public ServerTestBase {
    Q_OBJECT

    // Two places already shown, from an earlier search.
    void searchOnce(SearchAddressController& c) {
        // Sets the reply for the same path the callers use, so a caller that needs another answer
        // must set it after this call.
        server.setReply(
            kPois, 200,
            poiReply({poiJson(QStringLiteral("시청")), poiJson(QStringLiteral("덕수궁"))}));
        await(c.searchPOI(QStringLiteral("시청")));
        // On a mismatch QCOMPARE returns from this helper only: the test counts as failed, but the
        // caller's body still runs on.
        QCOMPARE(c.shownResults.size(), 2);
    }

private Q_SLOTS:
    // If the server does not start, the failure here makes Qt Test skip the test functions
    // altogether.
    void initTestCase() { QVERIFY(startServer()); }
    // Qt Test calls this before each data row as well as before each plain test, so replies and
    // recorded requests do not carry over between rows.
    void init() {
        resetServer();
        // Both base URLs point at the one test server, so place searches and distance requests are
        // recorded together. The key is set again each time because withoutAnAppKeyNothingIsSent()
        // empties it.
        Config::setValue(QStringLiteral("SK_TMAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("SK_APP_KEY"), QStringLiteral("app-key-1"));
        Config::setValue(QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl());
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1"));
        Config::setValue(QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1"));
    }

    void theSearchRequest_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("encoded");
        // Each Hangul syllable is three UTF-8 bytes, so 서 becomes %EC%84%9C. The space must become
        // %20, not a plus sign.
        QTest::newRow("korean") << "서울 시청"
                                << "%EC%84%9C%EC%9A%B8%20%EC%8B%9C%EC%B2%AD";
        // A bare & would end the value early and a bare # would end the query, so each of these
        // characters has to travel percent-encoded: & as %26, = as %3D, + as %2B.
        QTest::newRow("separators stay in the keyword") << "A&B=C#D+E/?%"
                                                        << "A%26B%3DC%23D%2BE%2F%3F%25";
        // searchPOI() does send an empty keyword. Holding blank keywords back is the work of
        // startSearch(), as aBlankKeywordAsksForAnAddress() checks.
        QTest::newRow("empty") << ""
                               << "";
    }
    void theSearchRequest() {
        QFETCH(QString, keyword);
        server.setReply(kPois, 200, poiReply({}));
        QFETCH(QString, encoded);
        SearchAddressController c;
        const Result<QList<POI>> found = await(c.searchPOI(keyword));
        QVERIFY2(found.ok(), qPrintable(found.error()));
        const RecordedRequest req = server.lastRequest();
        // Looks at the encoded text, since a decoded value would hide how the separators were
        // sent. The & on both sides pins the whole value: the empty row must give
        // "&searchKeyword=&", with nothing in between.
        QVERIFY(req.query.query(QUrl::FullyEncoded)
                    .contains(QStringLiteral("&searchKeyword=") + encoded + QStringLiteral("&")));
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, kPois);
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QCOMPARE(req.header("appKey"), QByteArray("app-key-1"));
        const auto items = req.query.queryItems(QUrl::FullyDecoded);
        QStringList keys;
        for (const auto& [key, value] : items)
            keys << key;
        // Comparing the full list of names also catches a parameter too many: an unescaped "A&B=C"
        // would add a key B. The extra parentheses keep the commas in the braces from splitting
        // the macro's arguments.
        QCOMPARE(keys, (QStringList{"version", "searchKeyword", "searchType", "searchtypCd",
                                    "reqCoordType", "resCoordType", "page", "count", "multiPoint",
                                    "poiGroupYn"}));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("searchKeyword"), QUrl::FullyDecoded),
                 keyword);
        QCOMPARE(req.query.queryItemValue(QStringLiteral("version")), QStringLiteral("1"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("searchType")), QStringLiteral("all"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("searchtypCd")), QStringLiteral("A"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("reqCoordType")),
                 QStringLiteral("WGS84GEO"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("resCoordType")),
                 QStringLiteral("WGS84GEO"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("count")), QStringLiteral("20"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("multiPoint")), QStringLiteral("N"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("poiGroupYn")), QStringLiteral("N"));
    }

    void foundPlacesAreShown() {
        SearchAddressController c;
        // The prompt follows the state: it asks for a search before the first one, and for a
        // choice once places are shown.
        QCOMPARE(c.promptText(), QStringLiteral("주소를 검색해주세요"));
        server.setReply(
            kPois, 200,
            poiReply({poiJson(QStringLiteral("시청")), poiJson(QStringLiteral("덕수궁"))}));
        const QList<POI> got = await(c.searchPOI(QStringLiteral("시청"))).value();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(1).name, QStringLiteral("덕수궁"));
        // After a successful search the shown and the kept list are equal. They part later, when a
        // reset or a pick empties only the shown one.
        QCOMPARE(c.shownResults.value(), got);
        QCOMPARE(c.keptResults(), got);
        QCOMPARE(c.promptText(), QStringLiteral("주소를 선택해주세요"));
        QVERIFY(!c.isSearching());
    }

    // Two searches overlap (the departure box, then the arrival box): the later one's places are
    // shown even when the earlier answer comes last.
    void aLateAnswerOfAnEarlierSearchIsDropped() {
        SearchAddressController c;
        // Names the returned place after the keyword asked for, so the shown place tells which of
        // the two searches it came from.
        server.setHandler(kPois, [](const RecordedRequest& r) {
            return FakeReply::json(
                poiReply({poiJson(r.query.queryItemValue(QStringLiteral("searchKeyword")))}));
        });
        // Must come before the first search: it holds back the answer to the next request only,
        // and the second search is then answered at once.
        server.holdNext(kPois);
        auto first = c.searchPOI(QStringLiteral("시청"));
        // Waits until the first request has arrived, so that the hold falls on it and not on the
        // second search.
        QTRY_COMPARE(server.requestsTo(kPois).size(), 1);
        const QList<POI> second = await(c.searchPOI(QStringLiteral("덕수궁"))).value();
        QCOMPARE(second.size(), 1);
        // The first search is still open here, yet the controller no longer counts as searching:
        // the state follows the latest search.
        QVERIFY(!c.isSearching());
        server.releaseHeld(kPois);
        // Only when the first search has run to its end do the checks below prove that its answer
        // was dropped, and not merely still on its way.
        QTRY_VERIFY(first.isReady());
        QCOMPARE(c.shownResults.size(), 1);
        QCOMPARE(c.shownResults.at(0).name, QStringLiteral("덕수궁"));
        QCOMPARE(c.keptResults().at(0).name, QStringLiteral("덕수궁"));
        QVERIFY(!c.isSearching());
    }

    // A reply that found nothing shows nothing, not the places of the search before.
    void aReplyWithoutPlacesShowsNone_data() {
        // Each row cuts the reply off one level deeper: no searchPoiInfo, no pois, no poi, and at
        // last an empty poi list. All four are valid answers that hold no places.
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no search info") << QByteArray("{}");
        QTest::newRow("no pois") << QByteArray("{\"searchPoiInfo\":{}}");
        QTest::newRow("no poi") << QByteArray("{\"searchPoiInfo\":{\"pois\":{}}}");
        QTest::newRow("empty poi") << poiReply({});
    }
    void aReplyWithoutPlacesShowsNone() {
        QFETCH(QByteArray, reply);
        SearchAddressController c;
        // Fills the list first, so that an empty list at the end shows it was cleared, not that it
        // was never filled.
        searchOnce(c);
        server.setReply(kPois, 200, reply);
        const Result<QList<POI>> none = await(c.searchPOI(QStringLiteral("없는곳")));
        QVERIFY(none.ok() && none.value().isEmpty());
        QVERIFY(c.shownResults.isEmpty());
    }

    // A failed search raises and leaves the shown places alone.
    void aFailedSearchKeepsThePlaces_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // An empty text means that only the failure itself is checked and not its wording, as for
        // the rows where the reply cannot be read.
        QTest::addColumn<QString>("error");
        QJsonObject nameless = poiJson(QStringLiteral("x"));
        nameless.remove(QStringLiteral("name"));
        // The same key with a number in place of a string. One such place fails the whole search
        // rather than being left out.
        QJsonObject numericLat = poiJson(QStringLiteral("x"));
        numericLat.insert(QStringLiteral("noorLat"), 37.5);
        QTest::newRow("refused") << 401 << QByteArray("{}")
                                 << "Failed to load POI service: HTTP 401";
        // The body is a valid reply with one place, so this row shows that the status decides and
        // the body is not used.
        QTest::newRow("server error") << 500 << poiReply({poiJson(QStringLiteral("x"))})
                                      << "Failed to load POI service: HTTP 500";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "";
        QTest::newRow("place without name") << 200 << poiReply({nameless}) << "";
        QTest::newRow("latitude as number") << 200 << poiReply({numericLat}) << "";
    }
    // The provider answers a search that found nothing with 204: no places, and the prompt says
    // so; it is no failure.
    void noResultsAreNoFailure() {
        SearchAddressController c;
        server.setReply(kPois, 204, QByteArray());
        c.startSearch(QStringLiteral("없는곳"));
        QTRY_VERIFY(!c.isSearching());
        // Gives a failure recorded after isSearching() has turned false time to show up, before
        // the next line checks that there is none.
        QTest::qWait(20);
        QVERIFY(!c.searchFailed());
        QVERIFY(c.shownResults.isEmpty());
        QCOMPARE(c.promptText(),
                 QStringLiteral("검색 결과가 없습니다. 다른 검색어로 검색해 주세요."));
    }

    void aFailedSearchKeepsThePlaces() {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        SearchAddressController c;
        // Two places are shown beforehand, and both lists must still hold two after the failure. A
        // reply without places, in contrast, empties the shown list.
        searchOnce(c);
        server.setReply(kPois, status, reply);
        const Result<QList<POI>> failed = await(c.searchPOI(QStringLiteral("시청")));
        QVERIFY2(!failed.ok(), "the search did not fail");
        if (!error.isEmpty())
            QCOMPARE(failed.error(), error);
        QCOMPARE(c.shownResults.size(), 2);
        QCOMPARE(c.keptResults().size(), 2);
        QVERIFY(!c.isSearching());
    }

    void withoutAnAppKeyNothingIsSent() {
        Config::setValue(QStringLiteral("SK_APP_KEY"), QString());
        SearchAddressController c;
        const Result<QList<POI>> failed = await(c.searchPOI(QStringLiteral("시청")));
        QVERIFY(!failed.ok());
        // The kind sets a missing key apart from a refusal by the provider, and the request list
        // proves that the search stopped before sending.
        QCOMPARE(failed.kind(), FailureKind::NotConfigured);
        QVERIFY(server.requests().isEmpty());
    }

    void startingASearchSwallowsItsFailure() {
        server.setReply(kPois, 500, QByteArray("{}"));
        SearchAddressController c;
        // startSearch() hands no result back here, so the test follows the search through
        // isSearching() and searchFailed().
        c.startSearch(QStringLiteral("시청"));
        // Waiting for the request first keeps the next check from passing before the search has
        // gone out.
        QTRY_COMPARE(server.requestsTo(kPois).size(), 1);
        QTRY_VERIFY(!c.isSearching());
        QVERIFY(c.shownResults.isEmpty());
        QTRY_VERIFY(c.searchFailed());

        server.setReply(kPois, 200, poiReply({poiJson(QStringLiteral("시청"))}));
        // The flag is checked straight after this call, before the event loop can deliver the
        // reply, so startSearch() itself has to clear it.
        c.startSearch(QStringLiteral("시청"));
        QVERIFY(!c.searchFailed()); // a new search starts afresh
        QTRY_COMPARE(c.shownResults.size(), 1);
        QVERIFY(!c.searchFailed());
    }

    // A blank keyword is not sent, from whichever box a search starts (the entry form, the
    // editor's address dialog, the register's address, the regional fare dialog): the earlier
    // places go and the prompt asks for an address instead of telling a refusal.
    void aBlankKeywordAsksForAnAddress_data() {
        QTest::addColumn<QString>("keyword");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  ";
    }
    void aBlankKeywordAsksForAnAddress() {
        QFETCH(QString, keyword);
        SearchAddressController c;
        searchOnce(c);
        // Forgets the request made by searchOnce(), so a request found below can only come from
        // startSearch().
        server.clearRequests();
        c.startSearch(keyword);
        // There is no event to wait for when nothing should be sent, so a fixed pause gives a
        // wrongly sent request time to arrive.
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
        QVERIFY(!c.searchFailed());
        QVERIFY(c.shownResults.isEmpty());
        QCOMPARE(c.promptText(), QStringLiteral("검색할 주소를 입력해 주세요."));
    }

    void resetEmptiesTheShownPlacesOnly() {
        SearchAddressController c;
        searchOnce(c);
        // Empties what is on screen but leaves keptResults() with the two places of the last
        // search.
        c.resetSearch();
        QVERIFY(c.shownResults.isEmpty());
        QCOMPARE(c.keptResults().size(), 2);
        QVERIFY(!c.isSearching());
    }

    // The road-name address is the first entry of newAddressList.newAddress.
    void roadAddress_data() {
        QTest::addColumn<QJsonValue>("newAddressList");
        QTest::addColumn<QString>("expected");
        const auto entry = [](const QString& road) {
            return QJsonObject{{QStringLiteral("fullAddressRoad"), road}};
        };
        // Undefined stands for a missing key: roadAddress() then leaves newAddressList out of the
        // object. Null, by contrast, is really put in.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("without newAddress") << QJsonValue(QJsonObject()) << "";
        QTest::newRow("empty newAddress")
            << QJsonValue(QJsonObject{{QStringLiteral("newAddress"), QJsonArray()}}) << "";
        QTest::newRow("first of two")
            << QJsonValue(QJsonObject{{QStringLiteral("newAddress"),
                                       QJsonArray{entry(QStringLiteral("서울 중구 세종대로 110")),
                                                  entry(QStringLiteral("다른 주소"))}}})
            << "서울 중구 세종대로 110";
        // An entry that lacks fullAddressRoad reads as an empty address. It is not an error.
        QTest::newRow("first without road address")
            << QJsonValue(QJsonObject{
                   {QStringLiteral("newAddress"),
                    QJsonArray{QJsonObject{{QStringLiteral("roadName"), QStringLiteral("x")}}}}})
            << "";
    }
    void roadAddress() {
        QFETCH(QJsonValue, newAddressList);
        QJsonObject o = poiJson(QStringLiteral("시청"));
        // Takes out the list that poiJson() supplies; otherwise the "absent" row would still find
        // its road address.
        o.remove(QStringLiteral("newAddressList"));
        if (!newAddressList.isUndefined())
            o.insert(QStringLiteral("newAddressList"), newAddressList);
        QTEST(POI::fromJson(o).fullAddressRoad, "expected");
    }

    void optionalKeysReadAsEmpty() {
        QJsonObject o = poiJson(QStringLiteral("시청"));
        for (const char* key : {"detailAddrName", "mlClass", "firstNo", "secondNo", "roadName"})
            o.remove(QLatin1String(key));
        // A key that is present but null must read as empty too, just like a missing one.
        o.insert(QStringLiteral("upperBizName"), QJsonValue::Null);
        const POI p = POI::fromJson(o);
        QVERIFY(p.detailAddrName.isEmpty() && p.mlClass.isEmpty() && p.firstNo.isEmpty());
        QVERIFY(p.roadName.isEmpty() && p.upperBizName.isEmpty());
        for (const char* required :
             {"name", "noorLat", "noorLon", "upperAddrName", "middleAddrName", "lowerAddrName"}) {
            // Starts from a complete place each time and removes a single key, so the exception
            // can only be due to that key.
            QJsonObject missing = poiJson(QStringLiteral("시청"));
            missing.remove(QLatin1String(required));
            QVERIFY_THROWS_EXCEPTION(JsonReadError, POI::fromJson(missing));
        }
    }

    void parcelAddress_data() {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("mlClass");
        QTest::addColumn<QString>("secondNo");
        QTest::addColumn<QString>("expected");
        // With mlClass "1" the number follows the area names, and secondNo is added after a hyphen
        // if it is not empty: "31" and "5" give 31-5.
        QTest::newRow("ordinary with sub number") << ""
                                                  << "1"
                                                  << "5"
                                                  << "서울 중구 태평로1가 31-5";
        QTest::newRow("ordinary without sub number") << ""
                                                     << "1"
                                                     << ""
                                                     << "서울 중구 태평로1가 31";
        // With mlClass "2" the number gets the prefix 산 and secondNo is dropped: "31" and "5" give
        // 산31, not 산31-5.
        QTest::newRow("mountain ignores sub number") << ""
                                                     << "2"
                                                     << "5"
                                                     << "서울 중구 태평로1가 산31";
        // detailAddrName goes between the lower area name and the number. When it is empty, as in
        // the rows above, no double space is left behind.
        QTest::newRow("with detail") << "상리"
                                     << "1"
                                     << ""
                                     << "서울 중구 태평로1가 상리 31";
        // Without a class the number is left out entirely, though firstNo is still "31". The next
        // row shows the same for a class other than "1" or "2".
        QTest::newRow("no class") << ""
                                  << ""
                                  << "5"
                                  << "서울 중구 태평로1가";
        QTest::newRow("other class") << "상리"
                                     << "3"
                                     << "5"
                                     << "서울 중구 태평로1가 상리";
    }
    void parcelAddress() {
        QFETCH(QString, detail);
        QFETCH(QString, mlClass);
        QFETCH(QString, secondNo);
        POI p = place(QStringLiteral("시청"));
        p.detailAddrName = detail;
        p.mlClass = mlClass;
        p.secondNo = secondNo;
        QTEST(p.oldAddress(), "expected");
    }

    void pickedAddress_data() {
        QTest::addColumn<QString>("roadName");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("expected");
        // roadName picks the address, road or parcel. A business class that is not empty then adds
        // a space and the place's name.
        QTest::newRow("road with business") << "세종대로"
                                            << "서울 중구 세종대로 110"
                                            << "공공기관"
                                            << "서울 중구 세종대로 110 시청";
        QTest::newRow("road") << "세종대로"
                              << "서울 중구 세종대로 110"
                              << ""
                              << "서울 중구 세종대로 110";
        // Only roadName decides: if it is set and the road address is empty, the result is empty
        // and does not fall back to the parcel address.
        QTest::newRow("road name without road address") << "세종대로"
                                                        << ""
                                                        << ""
                                                        << "";
        // The empty road address plus a space and the name gives " 시청", with the leading space
        // kept.
        QTest::newRow("road name without road address, business") << "세종대로"
                                                                  << ""
                                                                  << "공공기관"
                                                                  << " 시청";
        // The road address is filled in but not used, because roadName is empty. The parcel
        // address 31 takes its place.
        QTest::newRow("parcel with business") << ""
                                              << "서울 중구 세종대로 110"
                                              << "공공기관"
                                              << "서울 중구 태평로1가 31 시청";
    }
    void pickedAddress() {
        QFETCH(QString, roadName);
        QFETCH(QString, road);
        QFETCH(QString, business);
        POI p = place(QStringLiteral("시청"));
        p.roadName = roadName;
        p.fullAddressRoad = road;
        p.upperBizName = business;
        QTEST(p.pickedAddress(), "expected");
    }

    // Where a pick goes, and which distance it starts once both ends have a latitude.
    void aPickWritesOnePointOfTheRoute_data() {
        QTest::addColumn<bool>("isStart");
        QTest::addColumn<bool>("isStopover");
        // The marker is turned into std::nullopt before the pick. It cannot be -1, since a
        // negative index is a case of its own below.
        QTest::addColumn<int>("index"); // -99: none
        QTest::addColumn<bool>("isOneway");
        QTest::addColumn<QString>("serviceType");
        QTest::addColumn<bool>("otherEndKnown");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("asked");
        // The service type chooses the measurement: 차량탁송 and 셀프카 ask for the direct distance,
        // while 대리운전, 일일기사 and 기타 ask for the one with stopovers.
        QTest::newRow("departure, delivery")
            << true << false << -99 << false << "차량탁송" << true << "departure"
            << "direct";
        // isStart is looked at first, so a target marked as both writes the departure and leaves
        // row 1 alone.
        QTest::newRow("departure wins over stopover")
            << true << true << 1 << false << "셀프카" << true << "departure"
            << "direct";
        QTest::newRow("stopover, designated")
            << false << true << 1 << false << "대리운전" << true << "stopover 1"
            << "stopovers";
        QTest::newRow("negative index is the arrival")
            << false << true << -1 << false << "일일기사" << true << "arrival"
            << "stopovers";
        // Index 5 with two rows writes to no point of the route, yet the distance is still asked
        // for, as both ends have a latitude.
        QTest::newRow("index past the rows")
            << false << true << 5 << false << "대리운전" << true << "none"
            << "stopovers";
        QTest::newRow("arrival, other type")
            << false << false << -99 << false << "기타" << true << "arrival"
            << "stopovers";
        // A one-way target fills its own box but not the arrival, and the distance is measured all
        // the same.
        QTest::newRow("one-way box")
            << false << false << -99 << true << "차량탁송" << true << "none"
            << "direct";
        QTest::newRow("other end unknown")
            << true << false << -99 << false << "차량탁송" << false << "departure"
            << "";
    }
    void aPickWritesOnePointOfTheRoute() {
        QFETCH(bool, isStart);
        QFETCH(bool, isStopover);
        QFETCH(int, index);
        QFETCH(bool, isOneway);
        QFETCH(QString, serviceType);
        QFETCH(bool, otherEndKnown);
        SearchAddressController c;
        searchOnce(c);
        FakeRoute route;
        route.type = serviceType;
        // Both ends have a latitude except the one the test leaves unknown.
        route.dLat.set(QStringLiteral("1"));
        // The row that leaves this empty picks a departure, so the pick does not fill in the
        // missing latitude itself.
        route.aLat.set(otherEndKnown ? QStringLiteral("2") : QString());
        Box box;
        AddressPickTarget target{box.point(), isStart, isStopover,
                                 index == -99 ? std::nullopt : std::optional<int>(index), isOneway};
        // Takes a copy, because pick() empties shownResults and a reference into that list would
        // not survive the call.
        const POI poi = c.shownResults.at(0);
        c.pick(poi, target, &route);

        const QString address = QStringLiteral("서울 중구 세종대로 110 시청");
        // The box is filled in each row, even where the route's own points stay as they were, as
        // for the one-way target.
        QCOMPARE(box.address(), address);
        QCOMPARE(box.text(), address);
        QCOMPARE(box.lat(), QStringLiteral("37.5665"));
        QCOMPARE(box.lng(), QStringLiteral("126.978"));
        QCOMPARE(box.upper(), QStringLiteral("서울"));
        QCOMPARE(box.lower(), QStringLiteral("태평로1가"));
        QTEST(route.written(address), "written");
        // An empty text means no distance was asked for; a single word means it was asked exactly
        // once.
        QTEST(route.asked.join(u','), "asked");
        QVERIFY(c.shownResults.isEmpty());
        QCOMPARE(c.keptResults().size(), 2);
    }

    void aPickWritesEveryFieldOfThePoint() {
        SearchAddressController c;
        FakeRoute route;
        Box box;
        POI poi = place(QStringLiteral("시청"));
        // poiJson() leaves the detail empty, so without a value here a point whose detail was
        // never written would look correct.
        poi.detailAddrName = QStringLiteral("상리");
        c.pick(poi, {box.point(), false, true, 0, false}, &route);
        const StopoverModel& row = *route.rows.at(0);
        QCOMPARE(row.address(), QStringLiteral("서울 중구 세종대로 110 시청"));
        QCOMPARE(row.addressText(), row.address());
        QCOMPARE(row.lat(), QStringLiteral("37.5665"));
        QCOMPARE(row.lng(), QStringLiteral("126.978"));
        QCOMPARE(row.upperAddrName(), QStringLiteral("서울"));
        QCOMPARE(row.middleAddrName(), QStringLiteral("중구"));
        QCOMPARE(row.lowerAddrName(), QStringLiteral("태평로1가"));
        QCOMPARE(row.detailAddrName(), QStringLiteral("상리"));

        // The same place now goes to the arrival: with neither flag set and no index, the target
        // is the route's last point.
        c.pick(poi, {box.point(), false, false, std::nullopt, false}, &route);
        QCOMPARE(route.aBox(), QStringLiteral("서울 중구 세종대로 110 시청"));
        QCOMPARE(route.aDetail(), QStringLiteral("상리"));
        QCOMPARE(route.aLng(), QStringLiteral("126.978"));
    }

    void theNewOrderFormIsPreferred() {
        SearchAddressController c;
        FakeRoute form, edit;
        Box box;
        const POI poi = place(QStringLiteral("시청"));
        // With both routes given, only the first is written. The second must stay untouched, which
        // also makes the next check meaningful.
        c.pick(poi, {box.point(), true, false, std::nullopt, false}, &form, &edit);
        QCOMPARE(form.written(poi.pickedAddress()), QStringLiteral("departure"));
        QCOMPARE(edit.written(poi.pickedAddress()), QStringLiteral("none"));

        c.pick(poi, {box.point(), true, false, std::nullopt, false}, nullptr, &edit);
        QCOMPARE(edit.written(poi.pickedAddress()), QStringLiteral("departure"));

        // A fresh box, since the first one already holds this address. With no route at all the
        // pick still fills the box.
        Box alone;
        c.pick(poi, {alone.point(), true, false, std::nullopt, false});
        QCOMPARE(alone.text(), poi.pickedAddress());
    }

    // Into the real form: the departure alone measures nothing; the arrival then measures the
    // route by the service type's rule.
    void aPickIntoTheOrderForm_data() {
        QTest::addColumn<QString>("serviceType");
        QTest::addColumn<QString>("path");
        QTest::newRow("delivery") << "차량탁송" << kDriving;
        QTest::newRow("designated") << "대리운전" << kWaypoints;
    }
    void aPickIntoTheOrderForm() {
        QFETCH(QString, serviceType);
        QFETCH(QString, path);
        // The service type decides which path is asked, so only that path gets a distance reply.
        // The value 12340 must appear in the form as "12".
        server.setReply(path, 200, distanceReply("12340"));
        server.setReply(QStringLiteral("/price/getPriceInfo"), 200,
                        QByteArray("{\"success\":true,\"price\":\"25000\"}"));
        AddInfoController form;
        form.onInit();
        form.serviceType.set(serviceType);
        form.memberType.set(QStringLiteral("계약업체"));
        SearchAddressController c;
        Box box;
        c.pick(place(QStringLiteral("시청")), {box.point(), true, false, std::nullopt, false},
               &form);
        QCOMPARE(form.departAddress(), QStringLiteral("서울 중구 세종대로 110 시청"));
        QCOMPARE(form.departAddressBox(), form.departAddress());
        QCOMPARE(form.departLat(), QStringLiteral("37.5665"));
        QCOMPARE(form.startMiddleAddrName(), QStringLiteral("중구"));
        // The arrival has no latitude yet, so the first pick must not send a request.
        QVERIFY(server.requests().isEmpty());

        // Other coordinates and another name, so values copied from the departure by mistake would
        // show. The road address is unchanged, hence "세종대로 110 강남역" below.
        POI arrival = place(QStringLiteral("강남역"));
        arrival.noorLat = QStringLiteral("37.4979");
        arrival.noorLon = QStringLiteral("127.0276");
        c.pick(arrival, {box.point(), false, false, std::nullopt, false}, &form);
        QCOMPARE(form.arriveLat(), QStringLiteral("37.4979"));
        QCOMPARE(form.arriveAddressBox(), QStringLiteral("서울 중구 세종대로 110 강남역"));
        // The distance arrives through the server some time after pick() returns, so it is waited
        // for.
        QTRY_COMPARE(form.distance(), QStringLiteral("12"));
        QTRY_VERIFY(!form.isDistanceLoading());
        QCOMPARE(server.requestsTo(path).size(), 1);
        // The goal is written longitude first, the reverse of the latitude and longitude order in
        // RoutePoint.
        QCOMPARE(server.requestsTo(path).first().query.queryItemValue(QStringLiteral("goal"),
                                                                      QUrl::FullyDecoded),
                 QStringLiteral("127.0276,37.4979"));
    }
};

DD_TEST(TestSearchAddress)
#include "tst_searchaddress.moc"

/*
 * Answers driving directions, place search and the call log in the providers' own JSON shapes, and
 * finally registers every route group of the demo server. Each request runs through one function
 * that checks the keys, then the parameters, and only then builds a result. Directions are
 * computed from the coordinates in the request, while places and calls come from the shared
 * DemoData. The handlers keep a reference to that object, so it must outlive them.
 */
#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

// Stand-ins for the three outside services the order form talks to. Each answers in its
// provider's own shape, as far as the program reads it, and refuses what the provider refuses:
// requests without the client's keys, and malformed parameters.

namespace {
// Full decoding matters to the callers that split the value: a "|" sent as "%7C" arrives here as
// "|" again.
QString query(const RecordedRequest& r, const QString& key) {
    return r.query.queryItemValue(key, QUrl::FullyDecoded);
}

// ---- Driving directions ----

using Point = QPair<double, double>; // (latitude, longitude)

// A "longitude,latitude" parameter; none when it is not two numbers.
std::optional<Point> pointParameter(const QString& text) {
    // Everything from the first colon on is dropped, so "127.0,37.5:126.9,37.4" is read as its
    // first position only.
    const QStringList parts = text.section(u':', 0, 0).split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool lngOk = false, latOk = false;
    // The C locale makes the full stop the decimal sign whatever the machine's language is; the
    // comma already separates the two numbers.
    const double lng = QLocale::c().toDouble(parts.at(0).trimmed(), &lngOk);
    const double lat = QLocale::c().toDouble(parts.at(1).trimmed(), &latOk);
    if (!lngOk || !latOk)
        return std::nullopt;
    // The order turns round here: the text has longitude first, Point has latitude first.
    // "127.0,37.5" becomes {37.5, 127.0}.
    return Point{lat, lng};
}

// A plain box with its edges included, not the real border. Coordinates sent in the wrong order
// fail it, as a latitude of 127 is above 38.9.
bool inKorea(const Point& p) {
    return p.first >= 33.0 && p.first <= 38.9 && p.second >= 124.5 && p.second <= 131.9;
}

// Turns a Point back into the longitude-first order of the reply: {37.5, 127.0} is written as
// [127.0, 37.5].
QJsonArray location(const Point& p) {
    return {p.second, p.first};
}

// For requests the service does not accept at all: the error carries an HTTP status and sits in an
// "error" object. Compare directionsRefusal.
FakeReply directionsError(int status, const QString& code, const QString& message) {
    return json({{"error", QJsonObject{{"errorCode", code}, {"message", message}}}}, status);
}

// For well-formed requests that have no route. The reason is a non-zero "code" at the top level,
// where a found route has 0, and no HTTP status is given to json.
FakeReply directionsRefusal(int code, const QString& message) {
    return json({{"code", code}, {"message", message}});
}

// A driving route through the points, with straight segments for its path.
FakeReply drivingRoute(const QList<Point>& points, const QString& option) {
    QJsonArray path;
    QJsonArray stops;
    // The limits start at the opposite extremes, so the first point replaces all four. points must
    // not be empty, because first() and last() are used below.
    double minLat = 90, maxLat = -90, minLng = 180, maxLng = -180;
    constexpr int stepsPerLeg = 8;
    // About 0.0139 metres per millisecond, so durations come out in milliseconds: a leg of 1000 m
    // takes 72000.
    constexpr double metresPerMillisecond = 50000.0 / 3600000.0; // 50 km/h on average
    double total = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const Point p = points.at(i);
        minLat = std::min(minLat, p.first);
        maxLat = std::max(maxLat, p.first);
        minLng = std::min(minLng, p.second);
        maxLng = std::max(maxLng, p.second);
        if (i == 0) {
            // The start is added once by itself; each leg then adds only the points after its
            // beginning, so a place where two legs meet is not repeated.
            path.append(location(p));
            continue;
        }
        const Point from = points.at(i - 1);
        for (int s = 1; s <= stepsPerLeg; ++s) {
            // s runs from 1 to 8, so t goes from 0.125 to 1 and the leg's last point is its end.
            const double t = double(s) / stepsPerLeg;
            path.append(location({from.first + (p.first - from.first) * t,
                                  from.second + (p.second - from.second) * t}));
        }
        // Rounded before it is added, so the total is exactly the sum of the distances shown for
        // the legs.
        const double leg = std::round(DemoData::drivingMetres({from, p}));
        total += leg;
        // The goal is left out of the stops: its leg counts towards the total but has no entry of
        // its own. The index is that of the point just added, with 8 points a leg: 8 for the first
        // waypoint, 16 for the second.
        if (i < points.size() - 1)
            stops.append(QJsonObject{{"location", location(p)},
                                     {"dir", 0},
                                     {"distance", leg},
                                     {"duration", std::round(leg / metresPerMillisecond)},
                                     {"pointIndex", path.size() - 1}});
    }
    // Worked out from the whole distance, so it can differ by a few milliseconds from the sum of
    // the rounded leg durations.
    const double duration = std::round(total / metresPerMillisecond);
    // The box is written as its south-west then its north-east corner, longitude first. Worked
    // fares: 2910 m gives a taxi fare of 4800 + 10 * 100 = 5800, and anything up to 1600 m stays
    // at 4800; 12000 m gives a fuel price of 12 / 12 * 1650 = 1650.
    QJsonObject summary{
        {"start", QJsonObject{{"location", location(points.first())}}},
        {"goal", QJsonObject{{"location", location(points.last())}, {"dir", 0}}},
        {"distance", total},
        {"duration", duration},
        {"departureTime", QDateTime::currentDateTime().toString(Qt::ISODate)},
        {"bbox", QJsonArray{QJsonArray{minLng, minLat}, QJsonArray{maxLng, maxLat}}},
        {"tollFare", 0},
        {"taxiFare", 4800 + std::round(std::max(0.0, total - 1600) / 131) * 100},
        {"fuelPrice", std::round(total / 1000 / 12 * 1650)},
    };
    // A route without waypoints has no "waypoints" key at all, so a reader must not count on an
    // empty array.
    if (!stops.isEmpty())
        summary.insert("waypoints", stops);
    // The route is filed under the name of the option, so the client finds it only under the
    // option it asked for.
    return json({{"code", 0},
                 {"message", "길찾기를 성공하였습니다."},
                 {"currentDateTime", QDateTime::currentDateTime().toString(Qt::ISODate)},
                 {"route", QJsonObject{{option, QJsonArray{QJsonObject{
                                                    {"summary", summary},
                                                    {"path", path},
                                                }}}}}});
}

// Both driving operations come here and differ only in maxWaypoints. The checks go from the form
// of the request to its meaning: keys, start and goal, waypoints, and then whether a route is
// possible.
FakeReply directions(const RecordedRequest& r, int maxWaypoints) {
    // The keys only have to be present; their values are not compared with anything.
    if (r.header("X-NCP-APIGW-API-KEY-ID").isEmpty() || r.header("X-NCP-APIGW-API-KEY").isEmpty())
        return directionsError(401, "200", "Authentication Failed");
    const std::optional<Point> start = pointParameter(query(r, "start"));
    const std::optional<Point> goal = pointParameter(query(r, "goal"));
    if (!start || !goal)
        return directionsError(400, "100", "Bad Request Exception");
    QList<Point> points{*start};
    const QString waypoints = query(r, "waypoints");
    if (!waypoints.isEmpty()) {
        const QStringList items = waypoints.split(u'|');
        // Going over the limit refuses the whole request; no waypoints are dropped to make it fit.
        // An empty item, as in "a||b", counts here and then fails to parse.
        if (items.size() > maxWaypoints)
            return directionsError(400, "100", "Bad Request Exception");
        for (const QString& item : items) {
            const std::optional<Point> p = pointParameter(item);
            if (!p)
                return directionsError(400, "100", "Bad Request Exception");
            points << *p;
        }
    }
    // The goal goes in last, since drivingRoute takes the first and last points as the ends and
    // those between as stops.
    points << *goal;
    // Waypoints are tested too, although the message speaks only of the start and the goal.
    if (!std::all_of(points.cbegin(), points.cend(), inKorea))
        return directionsRefusal(2, "출발지 또는 도착지가 도로 주변이 아닌 경우");
    // Applies only without waypoints: a round trip that returns to its start by way of another
    // point is still a route.
    if (points.size() == 2 && DemoData::drivingMetres(points) < 30)
        return directionsRefusal(1, "출발지와 도착지가 동일합니다. 확인 후 다시 지정해주세요.");
    // Of several options joined by colons only the first is answered. An unfamiliar name is not
    // refused but becomes the key of the route.
    const QString option = query(r, "option").section(u':', 0, 0);
    return drivingRoute(points, option.isEmpty() ? QStringLiteral("traoptimal") : option);
}

// ---- Place search ----

QJsonObject poiJson(const DemoPlace& p) {
    const QString id = QString::number(p.id);
    // "12-3" gives 12 and 3. A plain "12" has no second part, and value(1) then yields an empty
    // string where at(1) would be out of range.
    const QStringList building = p.buildingNo.split(u'-');
    // The place has one position, repeated for every coordinate pair the reply needs. The pkey is
    // the id with "00" after it, so id 7 gives "700".
    return {
        {"id", id},
        {"pkey", QString(id + u"00")},
        {"navSeq", "0"},
        {"collectionType", "poi"},
        {"name", p.name},
        {"telNo", p.telNo},
        {"frontLat", p.lat},
        {"frontLon", p.lon},
        {"noorLat", p.lat},
        {"noorLon", p.lon},
        {"upperAddrName", p.upper},
        {"middleAddrName", p.middle},
        {"lowerAddrName", p.lower},
        {"detailAddrName", ""},
        {"mlClass", "1"},
        {"firstNo", p.firstNo},
        {"secondNo", p.secondNo},
        {"roadName", p.roadName},
        {"firstBuildNo", building.value(0)},
        {"secondBuildNo", building.value(1)},
        {"radius", "0.0"},
        {"upperBizName", p.bizUpper},
        {"middleBizName", p.bizMiddle},
        {"lowerBizName", ""},
        {"detailBizName", ""},
        {"rpFlag", "16"},
        {"parkFlag", "0"},
        {"detailInfoFlag", "0"},
        {"desc", ""},
        {"zipCode", p.zipCode},
        {"newAddressList",
         QJsonObject{{"newAddress", QJsonArray{QJsonObject{{"centerLat", p.lat},
                                                           {"centerLon", p.lon},
                                                           {"frontLat", p.lat},
                                                           {"frontLon", p.lon},
                                                           {"roadName", p.roadName},
                                                           {"bldNo1", building.value(0)},
                                                           {"bldNo2", building.value(1)},
                                                           {"roadId", ""},
                                                           {"fullAddressRoad", p.roadAddress}}}}}},
    };
}

FakeReply placesError(int status, const QString& code, const QString& message) {
    return json({{"error", QJsonObject{{"id", QString::number(status)},
                                       {"category", "tmap"},
                                       {"code", code},
                                       {"message", message}}}},
                status);
}

// Checks the key, the version and the keyword in that order, then cuts one page out of all the
// matches.
FakeReply placeSearch(const DemoData& data, const RecordedRequest& r) {
    if (r.header("appKey").isEmpty())
        return placesError(401, "INVALID_API_KEY", "Forbidden");
    if (query(r, "version") != QStringLiteral("1"))
        return placesError(400, "1005", "잘못된 요청 파라미터입니다. (version)");
    const QString keyword = query(r, "searchKeyword").trimmed();
    if (keyword.isEmpty())
        return placesError(400, "1005", "필수 파라미터가 누락되었습니다. (searchKeyword)");
    bool countGiven = false;
    const int asked = query(r, "count").toInt(&countGiven);
    // A count that is missing or not a number means 20, while a number out of range is moved to
    // the nearest limit: 0 becomes 1 and 500 becomes 200.
    const int count = countGiven ? std::clamp(asked, 1, 200) : 20;
    // A missing or unreadable page reads as 0 and is raised to 1, as are negative ones.
    const int page = std::max(1, query(r, "page").toInt());
    const QList<DemoPlace> found = data.placesMatching(keyword);
    // Pages count from 1: page 3 with 20 a page skips 40 places. A page past the end gives an
    // empty list, and so also the 204 below.
    const QList<DemoPlace> shown = found.mid(qsizetype(page - 1) * count, count);
    // The provider answers a search that found nothing with "no content".
    if (shown.isEmpty())
        return FakeReply{204, {}, "application/json; charset=utf-8", {}};
    QJsonArray pois;
    for (const DemoPlace& p : shown)
        pois.append(poiJson(p));
    // totalCount covers all matches, count only those on this page. The numbers are sent as
    // strings.
    return json({{"searchPoiInfo", QJsonObject{{"totalCount", QString::number(found.size())},
                                               {"count", QString::number(shown.size())},
                                               {"page", QString::number(page)},
                                               {"pois", QJsonObject{{"poi", pois}}}}}});
}

// ---- Call log ----

const QString kCallTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Builds one row of the log. The channel numbers are the call number in hexadecimal, padded to 8
// digits: call 255 gives "SIP/trunk-000000ff". If it was answered on line index 1, the other end
// is "SIP/201-00000100", using the next number; an unanswered call leaves that field empty.
QJsonObject callJson(const DemoCall& call, const QString& line) {
    const bool answered = call.status == QStringLiteral("ANSWERED");
    return {
        {"NO", call.no},
        {"TIME", call.start.toLocalTime().toString(kCallTime)},
        {"SRC", call.src},
        {"DST", line},
        {"DURATION", QString::number(call.seconds)},
        {"STATUS", call.status},
        {"CHANNEL", QStringLiteral("SIP/trunk-%1").arg(call.no, 8, 16, QLatin1Char('0'))},
        {"DSTCHANNEL", answered ? QStringLiteral("SIP/%1-%2")
                                      .arg(200 + call.line)
                                      .arg(call.no + 1, 8, 16, QLatin1Char('0'))
                                : QString()},
        {"ENDTIME", call.start.addSecs(call.seconds).toLocalTime().toString(kCallTime)},
        {"APPDATA", ""},
    };
}

FakeReply callLog(const DemoData& data, const RecordedRequest& r) {
    // The position in this list is the line number stored in each call, so the order must agree
    // with the data: 0 is the first line, 1 the second.
    const QStringList lines = {DemoCallLog::kFirstLine, DemoCallLog::kSecondLine};
    const QString line = query(r, "id");
    // toHex writes lower-case digits and the comparison below is exact, so a client that sends the
    // same digest in capitals is refused.
    const QByteArray digest =
        QCryptographicHash::hash(DemoCallLog::kPassword.toUtf8(), QCryptographicHash::Sha512)
            .toHex();
    bool perPageOk = false;
    const int perPage = query(r, "num_per_page").toInt(&perPageOk);
    const int lineIndex = int(lines.indexOf(line));
    QJsonObject reply{{"SVC_RT", "0000"}, {"SVC_MSG", "OK"}};
    QJsonArray calls;
    if (lineIndex < 0 || query(r, "pass").toLatin1() != digest) {
        // Replaces the whole reply, OK fields included. LISTINFO and an empty DATAS are still
        // added afterwards, so a refusal has the same outline as a success, and SVC_RT tells them
        // apart.
        reply = {{"SVC_RT", "2001"}, {"SVC_MSG", "인증에 실패하였습니다."}};
    } else {
        QList<DemoCall> ofLine;
        for (const DemoCall& c : data.calls)
            if (c.line == lineIndex)
                ofLine << c;
        // Newest first, and before the cut below: the other way round would keep whichever calls
        // happen to be stored first.
        std::sort(ofLine.begin(), ofLine.end(),
                  [](const DemoCall& a, const DemoCall& b) { return a.start > b.start; });
        // A page size that is missing, unreadable, zero or negative falls back to 10 calls.
        for (const DemoCall& c : ofLine.mid(0, perPageOk && perPage > 0 ? perPage : 10))
            calls.append(callJson(c, line));
    }
    reply.insert("LISTINFO", QJsonObject{{"page", 1},
                                         {"numperpage", QString::number(perPage)},
                                         {"total", QString::number(calls.size())}});
    reply.insert("DATAS", calls);
    return json(reply);
}
} // namespace

void addProviderRoutes(FakeServer& server, DemoData& data) {
    // The two driving paths share one function; the first takes up to 5 waypoints and the second
    // up to 15.
    server.setHandler(DemoPrefix::kDirections + "/map-direction/v1/driving",
                      [](const RecordedRequest& r) { return directions(r, 5); });
    server.setHandler(DemoPrefix::kDirections + "/map-direction-15/v1/driving",
                      [](const RecordedRequest& r) { return directions(r, 15); });
    server.setHandler(DemoPrefix::kPlaces + "/tmap/pois",
                      [&data](const RecordedRequest& r) { return placeSearch(data, r); });
    server.setHandler(DemoPrefix::kCallLog + "/RestApi/getinboundcall",
                      [&data](const RecordedRequest& r) { return callLog(data, r); });
}

// The single entry point that sets up every group of routes on one server and one DemoData, so a
// change made through one group is there for the others to read.
void addDemoRoutes(FakeServer& server, DemoData& data) {
    addSignInRoutes(server, data);
    addNoticeRoutes(server, data);
    addMemberRoutes(server, data);
    addRegisterRoutes(server, data);
    addFareRoutes(server, data);
    addOrderRoutes(server, data);
    addAdminRoutes(server, data);
    addBillingRoutes(server, data);
    addProviderRoutes(server, data);
    addMediaRoutes(server, data);
    addCustomerRoutes(server, data);
}

/*
 * Fills the demo server with requesters, drivers and five days of orders, then keeps today's
 * orders moving. seedDesk adds the members first, because addDeskOrder draws the requester and
 * advanceDeskOrder the driver from them. addDeskOrder enters an order through addOrder at level 0
 * or 1, then either cancels it or has advanceDeskOrder raise it one level per call. advanceDesk
 * uses the same two methods while the server runs, so seeded and live orders take the same steps.
 * All of them work on the shared lists members and orders.
 */
#include "DemoData.h"

#include <QRandomGenerator>
#include <cmath>

// The dispatch desk's working days: a few hundred orders of the last days in every status, and
// today's orders moving along while the server runs.

namespace {
const QStringList kRequesterNames = {
    "김민준", "이서연", "박지훈", "최수아", "정예준", "강하은", "조도윤", "윤지우",
    "장서준", "임하윤", "한지호", "오민서", "서건우", "신유진", "권현우", "황채원",
};
const QStringList kDriverNames = {"김태호", "이준영", "박성민", "최재원", "정우성", "배상훈",
                                  "임동혁", "송민규", "홍진우", "문경호", "양희철", "구본석"};
// Addresses the desk's orders run between: road address, latitude, longitude, upper, middle,
// lower part.
const QList<QStringList> kAddresses = {
    {"서울 강남구 테헤란로 521", "37.5088", "127.0631", "서울", "강남구", "삼성동"},
    {"서울 서초구 반포대로 235", "37.5016", "127.0053", "서울", "서초구", "반포동"},
    {"서울 송파구 올림픽로 300", "37.5126", "127.1025", "서울", "송파구", "신천동"},
    {"서울 마포구 양화로 45", "37.5503", "126.9143", "서울", "마포구", "서교동"},
    {"서울 영등포구 여의대로 108", "37.5259", "126.9284", "서울", "영등포구", "여의도동"},
    {"서울 종로구 세종대로 175", "37.5720", "126.9769", "서울", "종로구", "세종로"},
    {"서울 성동구 왕십리로 83-21", "37.5446", "127.0447", "서울", "성동구", "성수동1가"},
    {"서울 강서구 하늘길 112", "37.5587", "126.8028", "서울", "강서구", "공항동"},
    {"경기 성남시 분당구 판교역로 160", "37.3947", "127.1112", "경기", "성남시 분당구", "백현동"},
    {"경기 수원시 팔달구 덕영대로 924", "37.2657", "127.0001", "경기", "수원시 팔달구",
     "매산로1가"},
    {"경기 고양시 일산서구 킨텍스로 217-60", "37.6688", "126.7451", "경기", "고양시 일산서구",
     "대화동"},
    {"경기 용인시 수지구 포은대로 536", "37.3236", "127.0975", "경기", "용인시 수지구", "풍덕천동"},
    {"경기 화성시 동탄대로 446", "37.2006", "127.0967", "경기", "화성시", "오산동"},
    {"인천 연수구 송도과학로 32", "37.3845", "126.6569", "인천", "연수구", "송도동"},
    {"인천 중구 공항로 272", "37.4491", "126.4507", "인천", "중구", "운서동"},
    {"대전 동구 중앙로 215", "36.3324", "127.4342", "대전", "동구", "정동"},
};
const QStringList kCars = {"쏘나타",       "그랜저", "K5",           "K8",
                           "아반떼",       "카니발", "스포티지",     "싼타페",
                           "제네시스 G80", "GV70",   "벤츠 E클래스", "BMW 520i"};
const QStringList kCarSyllables = {"가", "나", "더", "러", "머", "버", "서", "어", "저", "허"};
// Repeated entries weight the even draw: the first type holds three of six places, so about half
// of the orders get it.
const QStringList kDeskServiceTypes = {"차량탁송", "차량탁송", "차량탁송",
                                       "대리운전", "일일기사", "셀프카"};
// Weighted the same way: the first payment type fills two of five places.
const QStringList kDeskPayTypes = {"업체결제", "업체결제", "현금결제", "카드결제", "외상결제"};
const QStringList kMemos = {
    "", "", "", "세차 후 인도", "키는 경비실에 맡김", "도착 전 연락 요망", "주유 필요", ""};
// The customers' branches the requesters work for (the demo's register leaves 분당지점 with its
// one user, to show how a branch is removed).
const QList<int> kCustomerBranches = {11, 21, 31, 41};

// Ids count up from these bases by position in the name lists: 16 requesters take 200 to 215, 12
// drivers 300 to 311. More than 100 requesters would run into the drivers' ids, and drawMember
// would mix the two groups.
constexpr int kFirstRequesterId = 200;
constexpr int kFirstDriverId = 300;
// Days before today; seedDesk counts from 4 down to 0, so five days get orders.
constexpr int kPastDays = 4;

QString hhmm(const QTime& t) {
    return t.toString(QStringLiteral("HH:mm"));
}

DemoAddress addressAt(int i) {
    const QStringList& a = kAddresses.at(i % kAddresses.size());
    return {a.at(0), a.at(1), a.at(2), a.at(3), a.at(4), a.at(5), {}};
}
} // namespace

// Picks with equal chance among the ids from firstId to firstId + count - 1 that memberById still
// finds. The result is null when none is left, which callers must test for.
const DemoMember* DemoData::drawMember(QRandomGenerator& random, int firstId, int count) {
    // The register may have deleted some of them since the start: only those still there take
    // part, and the draw is the same as at the start while all are.
    QList<const DemoMember*> present;
    for (int id = firstId; id < firstId + count; ++id)
        if (const DemoMember* m = memberById(id))
            present << m;
    if (present.isEmpty())
        return nullptr;
    return present.at(int(random.bounded(int(present.size()))));
}

// The customers' branches must be registered before this runs, as the first loop reads through
// branchById without a test for null.
void DemoData::seedDesk() {
    // Requesters and drivers of the desk's orders join the register.
    const QDateTime joined = QDateTime::currentDateTimeUtc().addDays(-200);
    for (qsizetype i = 0; i < kRequesterNames.size(); ++i) {
        // Branches are dealt out in turn: i = 5 gives 5 % 4 = 1, which is branch 21.
        const int branchId = kCustomerBranches.at(i % kCustomerBranches.size());
        members << DemoMember{kFirstRequesterId + int(i),
                              branchById(branchId)->companyId,
                              branchId,
                              kRequesterNames.at(i),
                              QStringLiteral("0105%1").arg(1000000 + i * 7919, 7, 10, QChar(u'0')),
                              QStringLiteral("담당"),
                              2,
                              {},
                              {},
                              {},
                              joined,
                              {}};
    }
    // Drivers need distinct phone numbers, because applyUpdate finds a registered driver by phone:
    // i = 3 ends in 1111.
    for (qsizetype i = 0; i < kDriverNames.size(); ++i)
        members << DemoMember{kFirstDriverId + int(i),
                              1,
                              2,
                              kDriverNames.at(i),
                              QStringLiteral("0107100%1").arg(1000 + i * 37, 4, 10, QChar(u'0')),
                              QStringLiteral("기사"),
                              3,
                              {},
                              QStringLiteral("11-22-%1-01").arg(400000 + i * 13),
                              {},
                              joined,
                              {}};

    // The same orders every start, relative to today.
    QRandomGenerator random(20240301);
    const QDate today = QDate::currentDate();
    const QTime now = QTime::currentTime();
    // Oldest day first, so the list runs in the order of posting. The draws below share one
    // sequence: adding, dropping or reordering one changes the orders after it.
    for (int daysAgo = kPastDays; daysAgo >= 0; --daysAgo) {
        const QDate day = today.addDays(-daysAgo);
        // Past days get 55 to 79 orders; today's 90 is fixed and uses no draw.
        const int count = daysAgo == 0 ? 90 : 55 + int(random.bounded(25));
        for (int n = 0; n < count; ++n) {
            // Registered through the day (today: up to now), in order.
            const int minuteOfDay =
                daysAgo == 0
                    ? int(qint64(n) * std::max(60, now.msecsSinceStartOfDay() / 60000) / count)
                    : 7 * 60 + n * (14 * 60) / count;
            // Past days run from 07:00 to just before 21:00: with 60 orders, n = 30 gives 420 +
            // 420 = 840, or 14:00. Today at noon, n = 45 of 90 gives 360, or 06:00. The floor of
            // 60 minutes keeps today's orders spread out when the server starts just after
            // midnight.
            const QDateTime posted(day, QTime(0, 0).addSecs(minuteOfDay * 60));
            QString level;
            // Past days hold no open orders: about nine in a hundred are cancelled (5), the rest
            // finished (4).
            if (daysAgo > 0) {
                level = random.bounded(100) < 9 ? QStringLiteral("5") : QStringLiteral("4");
            } else {
                // Today's older orders are mostly driven; the latest still wait.
                const double age = 1.0 - double(n) / count;
                // One draw decides the level, so each limit counts from what the tests before it
                // left: in the oldest part 6 to 79 gives level 4 and 80 to 99 gives 3. For n = 45
                // of 90 age is 0.5, and a draw of 50 gives level 2.
                const int dice = int(random.bounded(100));
                if (dice < 6)
                    level = QStringLiteral("5");
                else if (age > 0.6)
                    level = dice < 80 ? QStringLiteral("4") : QStringLiteral("3");
                else if (age > 0.3)
                    level = dice < 40 ? QStringLiteral("3") : QStringLiteral("2");
                else
                    level = dice < 30 ? QStringLiteral("0") : QStringLiteral("1");
            }
            addDeskOrder(random, day, posted, level);
        }
    }
}

// The result points into orders and holds until the list next grows or shrinks. It is null when no
// requester is left, and then no order is added.
QJsonObject* DemoData::addDeskOrder(QRandomGenerator& random, const QDate& day,
                                    const QDateTime& posted, const QString& level) {
    const DemoMember* found = drawMember(random, kFirstRequesterId, int(kRequesterNames.size()));
    if (!found)
        return nullptr;
    const DemoMember requester = *found;
    const int from = int(random.bounded(int(kAddresses.size())));
    // The offset of 1 to 15 makes the end differ from the start: from = 14 with a draw of 3 gives
    // 18 % 16 = 2.
    const int to = (from + 1 + int(random.bounded(int(kAddresses.size()) - 1))) % kAddresses.size();
    const DemoAddress start = addressAt(from);
    const DemoAddress end = addressAt(to);
    // Whole kilometres, at least 3, so that even the closest pair of addresses has a distance
    // above 0, as an order update demands.
    const int km =
        std::max(3, int(std::lround(drivingMetres({{start.lat.toDouble(), start.lng.toDouble()},
                                                   {end.lat.toDouble(), end.lng.toDouble()}}) /
                                    1000.0)));
    const QString carNum = QStringLiteral("%1%2%3")
                               .arg(10 + random.bounded(89))
                               .arg(kCarSyllables.at(random.bounded(int(kCarSyllables.size()))))
                               .arg(1000 + random.bounded(8999));
    // One to two and a half hours after posting, in half-hour steps.
    const QTime reserve = posted.time().addSecs(3600 + 1800 * random.bounded(4));
    // km / 2 drops the remainder: 25 km gives 12, and with a draw of 1 the fare is 20000 + 12000 +
    // 5000 = 37000, of which the driver gets 25900.
    const int fare = 20000 + 1000 * (km / 2) + 5000 * int(random.bounded(3));
    // One order in twelve is still waiting for its fare.
    const bool priced = level != QStringLiteral("1") || random.bounded(12) != 0;

    // An order meant to end further on still starts as a request, because advanceDeskOrder climbs
    // from there. Level and distance are text since that method reads them with toString(), which
    // gives an empty string for a JSON number.
    QJsonObject body{
        {"regi_date", day.toString(QStringLiteral("yyyy-MM-dd"))},
        {"regi_user_id", QString::number(requester.id)},
        {"regi_type", kDeskServiceTypes.at(random.bounded(int(kDeskServiceTypes.size())))},
        {"regi_car_type", kCars.at(random.bounded(int(kCars.size())))},
        {"regi_car_num", carNum},
        {"regi_reserve_dt", hhmm(reserve)},
        {"regi_is_return", "0"},
        {"regi_d_address", start.text},
        {"regi_d_lat", start.lat},
        {"regi_d_long", start.lng},
        {"regi_d_contact", requester.phone},
        {"regi_a_address", end.text},
        {"regi_a_lat", end.lat},
        {"regi_a_long", end.lng},
        {"distance", QString::number(km)},
        {"regi_pay_type", kDeskPayTypes.at(random.bounded(int(kDeskPayTypes.size())))},
        {"regi_pay", priced ? QString::number(fare) : QString()},
        {"regi_pay_for_driver", priced ? QString::number(fare * 7 / 10) : QString()},
        {"regi_program", QStringLiteral("드라벨론")},
        {"regi_level", level == QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1")},
        {"regi_memo_for_office", kMemos.at(random.bounded(int(kMemos.size())))},
        {"my_id", QString::number(kColleagueId)},
        {"start_upperAddrName", start.upper},
        {"start_middleAddrName", start.middle},
        {"start_lowerAddrName", start.lower},
        {"end_upperAddrName", end.upper},
        {"end_middleAddrName", end.middle},
        {"end_lowerAddrName", end.lower},
    };
    addOrder(body, posted);
    // This relies on addOrder putting the new order last.
    QJsonObject& stored = orders.last();
    // A cancelled order goes straight to 5, without driver or stage times; the empty elapsed ends
    // its waiting.
    if (level == QStringLiteral("5")) {
        stored.insert(QStringLiteral("regi_level"), QStringLiteral("5"));
        stored.insert(QStringLiteral("elapsed"), QString());
        return &stored;
    }
    // Orders that went further had a driver, and the stages' times and odometer readings.
    for (int stage = 2; stage <= level.toInt(); ++stage)
        advanceDeskOrder(random, stored, QDateTime(day, reserve));
    // Levels 0 and 1 skip the loop, level 4 takes three steps. The steps share one time, which
    // markChanged moves on by a second where needed.
    return &stored;
}

// Moves an order from 0 or 1 to 2, from 2 to 3, or from 3 to 4, going by the level it holds. Other
// levels, and requests with no driver to take them, return before markChanged and keep their old
// stamp.
void DemoData::advanceDeskOrder(QRandomGenerator& random, QJsonObject& order, const QDateTime& at) {
    const QString level = order.value(QStringLiteral("regi_level")).toString();
    // Each step is the driver's, who is named as the one who changed the order.
    if (level == QStringLiteral("0") || level == QStringLiteral("1")) {
        const DemoMember* found = drawMember(random, kFirstDriverId, int(kDriverNames.size()));
        // With every demo driver deleted, requests wait for a driver the register adds.
        if (!found)
            return;
        const DemoMember driver = *found;
        order.insert(QStringLiteral("regi_level"), QStringLiteral("2"));
        order.insert(QStringLiteral("user_id"), QString::number(driver.id));
        order.insert(QStringLiteral("user_name"), driver.name);
        order.insert(QStringLiteral("user_contact"), driver.phone);
        order.insert(QStringLiteral("elapsed"), QString());
    } else if (level == QStringLiteral("2")) {
        order.insert(QStringLiteral("regi_level"), QStringLiteral("3"));
        order.insert(QStringLiteral("regi_depart_time"), hhmm(at.time()));
        // One driver in ten forgets the odometer.
        if (random.bounded(10) != 0)
            order.insert(QStringLiteral("regi_depart_km"),
                         QString::number(10000 + random.bounded(150000)));
    } else if (level == QStringLiteral("3")) {
        const int km = order.value(QStringLiteral("distance")).toString().toInt();
        const QString departKm = order.value(QStringLiteral("regi_depart_km")).toString();
        order.insert(QStringLiteral("regi_level"), QStringLiteral("4"));
        // Twenty minutes plus one per kilometre: 14:00 with 25 km gives 14:45.
        order.insert(QStringLiteral("regi_arrive_time"), hhmm(at.time().addSecs(60 * (20 + km))));
        // An arrival reading needs a departure reading to add to: 52000 and 25 km give 52025. Even
        // then about one in ten is left out.
        if (!departKm.isEmpty() && random.bounded(10) != 0)
            order.insert(QStringLiteral("regi_arrive_km"), QString::number(departKm.toInt() + km));
    } else {
        return;
    }
    // user_id is empty when a desk edit named a driver who is no member; toInt() then gives 0 as
    // the user.
    markChanged(order, order.value(QStringLiteral("user_id")).toString().toInt(), at);
}

// Moves up to two of today's orders one level and may add a request. The result, 0 to 3, counts
// what really changed.
int DemoData::advanceDesk(const QDateTime& now) {
    // Static, so the sequence goes on from call to call; a generator made afresh would repeat the
    // same draws.
    static QRandomGenerator random(7);
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Positions in orders. They stay right through the moves because the new request, which
    // lengthens the list, is added afterwards.
    QList<int> moving;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const QJsonObject& o = orders.at(i);
        const QString level = o.value(QStringLiteral("regi_level")).toString();
        if (o.value(QStringLiteral("regi_date")).toString() == today &&
            QStringList{"1", "2", "3"}.contains(level))
            moving << int(i);
    }
    int moved = 0;
    for (int i = 0; i < 2 && !moving.isEmpty(); ++i) {
        // Taking the position out keeps one order from moving twice in a call.
        const int at = moving.takeAt(int(random.bounded(int(moving.size()))));
        // Kept for comparison, since a request stays where it is when no driver is left.
        const QString before = orders.at(at).value(QStringLiteral("regi_level")).toString();
        advanceDeskOrder(random, orders[at], now);
        if (orders.at(at).value(QStringLiteral("regi_level")).toString() != before)
            ++moved;
    }
    // Now and then a new request comes in.
    if (random.bounded(3) == 0 && addDeskOrder(random, now.date(), now, QStringLiteral("1")))
        ++moved;
    return moved;
}

/*
 * Builds synthetic JSON replies for the benchmarks directly as bytes, without a JSON document in
 * between. OrderMaker draws random values from the tables below, and Writer appends them as keys
 * and values to the caller's buffer. The two public generators write the outer object and the
 * commas between array elements themselves, and hand each order or notification to the same Writer
 * in turn. The random choices of a reply come from one seeded engine, so the order of the draws is
 * part of the output: adding, dropping or moving one changes the values after it.
 */
#include "OrderReplyGenerator.h"

#include <QString>
#include <array>
#include <random>

namespace {

const std::array kSurnames = {"김", "이", "박", "최", "정", "강",
                              "조", "윤", "장", "임", "한", "오"};
const std::array kGivenNames = {"민수", "서연", "지훈", "하은", "도윤", "수빈", "현우",
                                "지아", "준서", "예린", "태호", "유진", "성민", "다은"};
const std::array kCompanies = {"한빛렌터카", "스마일카",   "그린모터스",   "대한오토리스",
                               "하나캐피탈", "푸른자동차", "새롬모빌리티", "드라벨론"};
const std::array kBranches = {"강남지점", "분당지점", "송파점",   "인천지점",
                              "수원지점", "본사",     "일산지점", "부천점"};
const std::array kBranchTypes = {"계약업체", "일반계약", "일반업체", "본사", "외부기사"};
const std::array kCarTypes = {"쏘나타", "그랜저", "K5",       "카니발", "아반떼",
                              "G80",    "투싼",   "스포티지", "모닝",   "팰리세이드"};
const std::array kPlateLetters = {"가", "나", "다", "라", "마", "거", "너", "더", "러", "머",
                                  "버", "서", "어", "저", "고", "노", "도", "로", "모", "허"};
const std::array kServiceTypes = {"차량탁송", "대리운전", "일일기사", "셀프카"};
const std::array kPayTypes = {"업체결제", "현금결제", "카드결제", "외상결제"};
const std::array kPrograms = {"드라벨론", "칼데온", "모르픽", "티넬로"};

// One row of the address table. The three names are written both joined into a full address and as
// separate keys, so they stay apart here.
struct Place {
    const char* upper;
    const char* middle;
    const char* lower;
    double lat;
    double lng;
};
// bench_desk searches for "강남구", the middle name of the first entry, so editing these rows can
// change what that search finds.
const std::array kPlaces = {
    Place{"서울", "강남구", "역삼동", 37.5006, 127.0364},
    Place{"서울", "서초구", "서초동", 37.4919, 127.0076},
    Place{"서울", "송파구", "잠실동", 37.5133, 127.1001},
    Place{"서울", "마포구", "상암동", 37.5791, 126.8896},
    Place{"경기", "성남시 분당구", "정자동", 37.3670, 127.1080},
    Place{"경기", "수원시 영통구", "매탄동", 37.2636, 127.0286},
    Place{"경기", "고양시 일산동구", "장항동", 37.6584, 126.7706},
    Place{"인천", "연수구", "송도동", 37.3826, 126.6569},
    Place{"경기", "부천시", "중동", 37.5036, 126.7660},
    Place{"경기", "용인시 수지구", "풍덕천동", 37.3219, 127.0987},
};
// The empty string stands twice among eight entries, so about one memo in four is empty.
const std::array kMemos = {"",
                           "",
                           "지하 2층 주차장, 도착 10분 전 연락 바랍니다",
                           "차량 키는 경비실에 맡겨 두었습니다",
                           "고객 요청: 조용히 운행, 음악 끄기",
                           "주유 필요 (반 이상 채워 주세요)",
                           "출발 전 사진 촬영 필수, 스크래치 확인",
                           "정산은 월말 일괄 청구"};

// Appends JSON objects to a buffer it does not own, which must outlive it. It knows only objects:
// array brackets and the commas between elements are the caller's job, through raw() or the buffer
// itself.
class Writer {
public:
    explicit Writer(QByteArray& out) : m_out(out) {}

    // Resets the comma state, so one Writer can serve any number of objects in a row. The state of
    // an enclosing object is not kept.
    void begin() { m_first = true, m_out.append('{'); }
    void end() { m_out.append('}'); }
    // Writes the separating comma, the key and the colon, but no value. Exactly one value has to
    // follow before the next key.
    void key(const char* k) {
        if (!m_first)
            m_out.append(',');
        m_first = false;
        m_out.append('"').append(k).append("\":");
    }
    // The value goes between the quotes unescaped, so it must hold no quote, backslash or control
    // character. The tables and the generated values keep to that; a new memo has to as well.
    void text(const char* k, const QByteArray& v) {
        key(k);
        m_out.append('"').append(v).append('"');
    }
    void text(const char* k, const char* v) { text(k, QByteArray(v)); }
    void number(const char* k, long long v) {
        key(k);
        m_out.append(QByteArray::number(v));
    }
    void null(const char* k) {
        key(k);
        m_out.append("null");
    }
    QByteArray& raw() { return m_out; }

private:
    QByteArray& m_out;
    // True until the current object has its first key, which is the one key that takes no comma
    // before it.
    bool m_first = true;
};

class OrderMaker {
public:
    explicit OrderMaker(unsigned seed) : m_rng(seed) {}

    // Both bounds of the distribution are inclusive, hence size() - 1. The table must not be
    // empty, or that subtraction would wrap round.
    template <typename A> const char* pick(const A& array) {
        return array[std::uniform_int_distribution<size_t>(0, array.size() - 1)(m_rng)];
    }
    // Both ends can come up, and lo must not exceed hi.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    // chance(15) holds for the draws 1 to 15 out of 100. It uses up one draw whatever the answer.
    bool chance(int percent) { return between(1, 100) <= percent; }

    // The first part is made a QByteArray because two plain C strings cannot be added.
    QByteArray name() { return QByteArray(pick(kSurnames)) + pick(kGivenNames); }
    // Starting at 10000000 keeps the drawn part at eight digits, so the number always has eleven.
    QByteArray phone() { return "010" + QByteArray::number(between(10000000, 99999999)); }
    // Two or three digits, a letter and four digits, such as "34가1234".
    QByteArray plate() {
        return QByteArray::number(between(10, 399)) + pick(kPlateLetters) +
               QByteArray::number(between(1000, 9999));
    }
    // Moves the base by up to 0.04 degrees either way: 37.5006 with a draw of 400 becomes
    // "37.5406". The divisor has to be floating point, since an integer division would give 0 for
    // nearly every draw.
    QByteArray coordinate(double base) {
        return QByteArray::number(base + between(-400, 400) / 10000.0, 'f', 4);
    }
    // "yyyy-MM-ddTHH:mm:ss.SSSZ" in March 2024.
    QByteArray timestamp(int day) {
        return QString::asprintf("2024-03-%02dT%02d:%02d:%02d.%03dZ", day, between(0, 23),
                                 between(0, 59), between(0, 59), between(0, 999))
            .toLatin1();
    }
    // Returns the full address and also leaves its last part in `detail`, so that the caller can
    // write matching separate keys: "서울 강남구 역삼동 12-3" leaves "12-3".
    QByteArray address(const Place& p, QByteArray& detail) {
        detail = QByteArray::number(between(1, 999)) + "-" + QByteArray::number(between(1, 40));
        return QByteArray(p.upper) + " " + p.middle + " " + p.lower + " " + detail;
    }
    // Whole thousands only: money(15, 120) gives 15000 to 120000.
    QByteArray money(int lo, int hi) { return QByteArray::number(between(lo, hi) * 1000); }

    // Writes one complete order. The values that several keys depend on (day, places, level,
    // driver) are drawn first, so that those keys agree with each other.
    void write(Writer& w, int regiId) {
        const int day = between(1, 31);
        const QByteArray date = QString::asprintf("2024-03-%02d", day).toLatin1();
        // The two places are drawn independently and may be the same one.
        const Place& from = kPlaces[between(0, kPlaces.size() - 1)];
        const Place& to = kPlaces[between(0, kPlaces.size() - 1)];
        QByteArray fromDetail, toDetail;
        const QByteArray fromAddress = address(from, fromDetail);
        const QByteArray toAddress = address(to, toDetail);
        const int level = between(0, 5);
        // Levels 0 and 1 never have a driver and skip the draw. Four levels of six at 90 percent
        // give a driver to about 60 percent of the orders.
        const bool driver = level >= 2 && chance(90);

        w.begin();
        w.number("regi_id", regiId);
        w.text("regi_name", name());
        w.text("regi_company", pick(kCompanies));
        w.text("regi_company_branch", pick(kBranches));
        w.text("regi_branch_type", pick(kBranchTypes));
        w.text("regi_contact", phone());
        w.text("regi_car_type", pick(kCarTypes));
        w.text("regi_car_num", plate());
        w.text("regi_type", pick(kServiceTypes));
        w.text("regi_date", date);
        // A return order names the next id, so 100000 points to 100001. The order with that id is
        // still drawn on its own.
        const bool roundTrip = chance(15);
        w.text("regi_is_return", roundTrip ? "1" : "0");
        if (roundTrip)
            w.number("regi_return_id", regiId + 1);
        else
            w.null("regi_return_id");
        w.text("regi_return_car_num", roundTrip ? plate() : QByteArray());
        // The minutes are 00 or 30, so the times run from 06:00 to 23:30.
        w.text("regi_reserve_dt",
               date +
                   QString::asprintf(" %02d:%02d", between(6, 23), between(0, 1) * 30).toLatin1());
        w.text("regi_d_address", fromAddress);
        w.text("regi_d_contact", phone());
        w.text("regi_a_address", toAddress);
        w.text("regi_a_contact", chance(60) ? phone() : QByteArray());
        // Levels 3 to 5 carry departure values, but only level 4 carries arrival values too.
        const bool started = level >= 3;
        w.text("regi_depart_time", started ? QByteArray("10:45") : QByteArray());
        w.text("regi_depart_km", started ? QByteArray::number(between(1000, 150000)) : "");
        w.text("regi_arrive_time", level == 4 ? QByteArray("11:40") : QByteArray());
        w.text("regi_arrive_km", level == 4 ? QByteArray::number(between(1000, 150000)) : "");
        w.text("regi_pay", money(15, 120));
        w.text("regi_pay_plus", chance(20) ? money(1, 20) : QByteArray("0"));
        w.text("regi_pay_for_driver", money(10, 90));
        w.text("regi_pay_type", pick(kPayTypes));
        w.text("regi_level", QByteArray::number(level));
        w.text("regi_post_date", timestamp(day));
        w.text("regi_d_lat", coordinate(from.lat));
        w.text("regi_d_long", coordinate(from.lng));
        w.text("regi_a_lat", coordinate(to.lat));
        w.text("regi_a_long", coordinate(to.lng));
        w.text("distance", QByteArray::number(between(3, 180)));
        // The key changes its JSON type: a number with a driver, an empty string without. A reader
        // of the reply has to accept both.
        if (driver)
            w.number("user_id", between(100, 2000));
        else
            w.text("user_id", "");
        w.text("regi_fuel", chance(10) ? money(5, 60) : QByteArray("0"));
        w.text("regi_misc", chance(5) ? money(1, 30) : QByteArray("0"));
        w.text("regi_rent", chance(5) ? money(10, 80) : QByteArray("0"));
        w.text("scheduled_date", level <= 1 && chance(40) ? timestamp(day) : QByteArray());
        w.text("regi_program", pick(kPrograms));
        w.number("regi_user_id", between(1, 5000));
        w.text("regi_memo_for_office", pick(kMemos));
        w.text("regi_memo_for_customer", pick(kMemos));
        w.text("regi_memo_for_driver", pick(kMemos));
        // Uses the same flag as user_id, so the three keys agree. Here a missing driver is null,
        // not an empty string.
        if (driver) {
            w.text("user_name", name());
            w.text("user_contact", phone());
        } else {
            w.null("user_name");
            w.null("user_contact");
        }
        w.number("company_id", between(1, 300));
        w.number("branch_id", between(1, 900));
        w.number("has_additional_info", chance(10) ? 1 : 0);
        w.text("elapsed", level == 1 ? date + " 09:31:00" : QByteArray());
        w.text("last_modified_time", timestamp(day));
        if (chance(70))
            w.number("last_modified_user", between(1, 5000));
        else
            w.text("last_modified_user", "");
        w.text("start_upperAddrName", from.upper);
        w.text("start_middleAddrName", from.middle);
        w.text("start_lowerAddrName", from.lower);
        w.text("start_detailAddrName", fromDetail);
        w.text("end_upperAddrName", to.upper);
        w.text("end_middleAddrName", to.middle);
        w.text("end_lowerAddrName", to.lower);
        w.text("end_detailAddrName", toDetail);
        w.number("is_claimed", level == 4 && chance(50) ? 1 : 0);
        w.number("is_issued_invoice", level == 4 && chance(30) ? 1 : 0);
        w.number("is_deposited", level == 4 && chance(20) ? 1 : 0);
        // Last key: the stopover objects reuse the writer, which is fine once nothing follows.
        w.key("stopovers");
        // The key has just been written up to its colon, so the array appended here becomes its
        // value.
        writeStopovers(w);
        w.end();
    }

    // Of 100 rolls, 65 give no stopover, 25 give one, 7 give two and 3 give three; a roll of 93
    // gives two.
    void writeStopovers(Writer& w) {
        const int roll = between(1, 100);
        const int count = roll <= 65 ? 0 : roll <= 90 ? 1 : roll <= 97 ? 2 : 3;
        w.raw().append('[');
        for (int i = 0; i < count; ++i) {
            if (i)
                w.raw().append(',');
            const Place& p = kPlaces[between(0, kPlaces.size() - 1)];
            QByteArray detail;
            // `this->` is needed because the new local variable already hides the method of the
            // same name.
            const QByteArray address = this->address(p, detail);
            w.begin();
            w.number("stopover_id", between(1, 100000));
            w.text("stopover_address", address);
            w.text("stopover_lat", coordinate(p.lat));
            w.text("stopover_long", coordinate(p.lng));
            w.text("upperAddrName", p.upper);
            w.text("middleAddrName", p.middle);
            w.text("lowerAddrName", p.lower);
            w.text("detailAddrName", detail);
            // Counts from 1, in the order of the array.
            w.number("order", i + 1);
            w.end();
        }
        w.raw().append(']');
    }

private:
    // Shared by all draws of one maker. Each reply builds its own maker, so replies do not
    // influence each other.
    std::mt19937 m_rng;
};

} // namespace

// Ids run upwards from 100000. No draw depends on `count`, so with the same seed a shorter reply
// holds the same orders as the start of a longer one. A count of 0 gives an empty array.
QByteArray makeDeskListReply(int count, unsigned seed) {
    QByteArray out;
    // Reserves 2600 bytes an order to spare repeated regrowth; a longer reply still grows as
    // needed. The product is taken in qsizetype because an int would overflow above 825,955
    // orders.
    out.reserve(qsizetype(count) * 2600 + 64);
    out.append("{\"success\":true,\"infoData\":[");
    Writer w(out);
    OrderMaker maker(seed);
    for (int i = 0; i < count; ++i) {
        if (i)
            out.append(',');
        maker.write(w, 100000 + i);
    }
    out.append("]}");
    return out;
}

// Notification i is stamped i * 6 minutes after midnight, so i = 25 gives 02:30. The hour wraps at
// i = 240, so the times rise only within the first 240.
QByteArray makeNotificationsReply(int count, unsigned seed) {
    QByteArray out("{\"success\":true,\"infoData\":[");
    Writer w(out);
    OrderMaker maker(seed);
    const std::array kinds = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < count; ++i) {
        if (i)
            out.append(',');
        // Kinds repeat every eight notifications and removals every four, so the removed ones are
        // always of kind 4 or 8.
        const int kind = kinds[size_t(i) % kinds.size()];
        const bool removed = i % 4 == 3;
        const Place& from = kPlaces[size_t(maker.between(0, kPlaces.size() - 1))];
        const Place& to = kPlaces[size_t(maker.between(0, kPlaces.size() - 1))];
        // Needed only because address() hands its last part back; no separate key is written from
        // it here.
        QByteArray detail;
        // A day's notifications, the oldest first.
        const QByteArray time = QString::asprintf("2024-03-15T%02d:%02d:%02d.000Z", i * 6 / 60 % 24,
                                                  i * 6 % 60, maker.between(0, 59))
                                    .toLatin1();
        w.begin();
        w.number("id", 5000 + i);
        w.text("modified_time", time);
        w.number("modified_user", maker.between(1, 5000));
        // Falls within the ids of an order list of 10,000 orders or more from makeDeskListReply().
        w.number("modified_regi_id", 100000 + maker.between(0, 9999));
        // The kind decides what the before and after texts look like: a date and time, a digit, an
        // address, or for kinds 5 to 8 a program and a person's name.
        switch (kind) {
        case 1:
            w.text("before_modified", "2024-03-15 10:00");
            w.text("after_modified", "2024-03-16 14:30");
            break;
        case 2:
            w.text("before_modified", "1");
            w.text("after_modified", "5");
            break;
        case 3:
        case 4:
            w.text("before_modified", maker.address(from, detail));
            w.text("after_modified", maker.address(to, detail));
            break;
        default:
            w.text("before_modified", maker.pick(kPrograms));
            w.text("after_modified", maker.name());
        }
        w.text("driver_phone_number", kind >= 5 ? maker.phone() : QByteArray());
        w.text("pay", maker.money(15, 120));
        w.number("type", kind);
        w.number("is_removed", removed ? 1 : 0);
        w.number("removed_user", removed ? maker.between(1, 5000) : 0);
        w.text("regi_car_num", maker.plate());
        // The same places as in the address kinds above, but with a newly drawn last part, so the
        // texts differ in their numbers.
        w.text("regi_d_address", maker.address(from, detail));
        w.text("regi_a_address", maker.address(to, detail));
        w.text("CompanyName", maker.pick(kCompanies));
        w.text("BranchName", maker.pick(kBranches));
        w.text("modified_user_name", maker.name());
        w.text("removed_user_name", removed ? maker.name() : QByteArray());
        // Without a removal this key is left out altogether, while removed_user is 0 and
        // removed_user_name is empty.
        if (removed)
            w.text("removed_date", time);
        w.text("memo", maker.pick(kMemos));
        w.end();
    }
    out.append("]}");
    return out;
}

// Sets only the status and the body; the other fields stay as HttpResponse initializes them.
HttpResponse okResponse(const QByteArray& body) {
    HttpResponse response;
    response.status = 200;
    response.body = body;
    return response;
}

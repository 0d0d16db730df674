/*
 * Fills the demo data in memory when the object is built and then answers lookups over it. The
 * register of companies, branches and members comes first, and the sign-in accounts are copied out
 * of it by id. Lookups hand back pointers into the lists, so a route that changes what it found
 * changes the stored data, and null means nothing matched. Phone numbers are reduced to digits
 * before they are compared. New ids are one above the highest in use.
 */
#include "DemoData.h"

#include <QTimeZone>
#include <algorithm>

namespace {
// Splits an 11-digit mobile number 3-4-4, so 01011111111 becomes 010-1111-1111. A number of
// another length comes back as it was.
QString hyphenated(const QString& digits) {
    if (digits.size() == 11)
        return digits.left(3) + u'-' + digits.mid(3, 4) + u'-' + digits.mid(7);
    return digits;
}

// The arguments fill the fields by position, so their order must stay that of DemoAddress.
// Coordinates remain text.
DemoAddress address(const QString& text, const QString& lat, const QString& lng,
                    const QString& upper, const QString& middle, const QString& lower,
                    const QString& detail) {
    return {text, lat, lng, upper, middle, lower, detail};
}

// Seed times are given in UTC: hour 0, minute 30 is 09:30 in Korea.
QDateTime utc(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

// The writer is fixed to member 1, who has an account, so noticesFor can show a name. The date is
// counted back from the start of the server, which keeps the notices recent on every run.
DemoNotice notice(int id, const QString& title, const QString& content, int postType, int daysAgo) {
    return {id, title, content, 1, QDateTime::currentDateTimeUtc().addDays(-daysAgo), postType};
}
} // namespace

// The record holds the number with hyphens, so they are stripped before userByPhone compares it.
QString DemoUser::phoneDigits() const {
    return DemoData::digits(record.value(QStringLiteral("user_phone_number")).toString());
}

DemoData::DemoData() {
    // The register must be filled before seedUsers, which looks up each account's member, branch
    // and company and uses the results at once.
    seedRegister();
    seedUsers();
    seedNotices();
    seedFares();
    seedPlaces();
    seedCalls();
    seedOrders();
    seedDesk();
    // Each row is id, level and minutes: level 1 has no delay and each further level adds five, up
    // to 20 for level 5.
    delays = {{1, 1, 0}, {2, 2, 5}, {3, 3, 10}, {4, 4, 15}, {5, 5, 20}};
}

void DemoData::seedRegister() {
    companies << DemoCompany{1, "드라벨론", 0, {}};
    // The labels go by position. With two given, listReply sends these as fields 1 and 2 and empty
    // texts for 3 to 6.
    companies << DemoCompany{10, "한빛렌터카", 1, {"사고접수번호", "담당자 사번"}};
    companies << DemoCompany{20, "서해물산", 1, {}};
    companies << DemoCompany{30, "미래카센터", 1, {}};
    companies << DemoCompany{40, "개인고객", 1, {}};

    branches << DemoBranch{1, 1, "본사", "본사",
                           address("서울 강남구 테헤란로 152", "37.5000", "127.0364", "서울",
                                   "강남구", "역삼동", "737")};
    // The type of this branch is what isDriver tests for, so the members placed in it count as
    // drivers. It has no address of its own.
    branches << DemoBranch{2, 1, "외부기사", "외부기사", {}};
    branches << DemoBranch{11, 10, "강남지점", "계약업체",
                           address("서울 강남구 테헤란로 427", "37.5066", "127.0538", "서울",
                                   "강남구", "삼성동", "143-40")};
    branches << DemoBranch{12, 10, "분당지점", "계약업체",
                           address("경기 성남시 분당구 정자일로 95", "37.3595", "127.1052", "경기",
                                   "성남시 분당구", "정자동", "178-1")};
    branches << DemoBranch{21, 20, "인천지점", "일반계약",
                           address("인천 연수구 송도과학로 32", "37.3845", "126.6569", "인천",
                                   "연수구", "송도동", "24-4")};
    branches << DemoBranch{31, 30, "수원점", "일반업체",
                           address("경기 수원시 영통구 광교중앙로 145", "37.2889", "127.0506",
                                   "경기", "수원시 영통구", "하동", "1016")};
    branches << DemoBranch{41, 40, "개인", "일반업체", {}};

    // Returns the new member, to be completed before the next one is added.
    const auto member = [this](int id, int company, int branch, const QString& name,
                               const QString& phone, const QString& position, int level,
                               const QDateTime& registered) -> DemoMember& {
        // The fields are filled by position; the empty braces are the memo, the licence, the
        // address and the resident number.
        members << DemoMember{id,    company, branch, name, phone,      position,
                              level, {},      {},     {},   registered, {}};
        // The reference points into the list, and the next append may move the elements, so it
        // must not be used after another call.
        return members.last();
    };
    member(1, 1, 1, "김관리", "01011111111", "실장", 1, utc(2022, 3, 2, 0, 30));
    member(2, 1, 1, "정사원", "01022222222", "사원", 2, utc(2023, 9, 1, 0, 10));
    member(3, 10, 11, "박고객", "01033333333", "과장", 1, utc(2023, 1, 16, 2, 0)).memo =
        "계약 담당자";
    member(4, 10, 12, "최현우", "01044441001", "대리", 2, utc(2023, 5, 8, 5, 20));
    DemoMember& jung = member(5, 20, 21, "정미영", "01055552002", "팀장", 1, utc(2023, 7, 3, 1, 0));
    jung.address = address("인천 연수구 컨벤시아대로 165", "37.3890", "126.6440", "인천", "연수구",
                           "송도동", "24-5");
    jung.memo = "오전 통화 선호";
    member(6, 30, 31, "오성훈", "01066663003", "대표", 1, utc(2024, 2, 19, 3, 0));
    // Neither this member nor branch 41 has an address, so pickupAddressOf returns an empty one:
    // the case of an order without a known start.
    member(7, 40, 41, "한지민", "01077774004", "", 1, utc(2024, 4, 1, 6, 45)).memo =
        "주소 미등록 고객";
    // The colleague who registers the desk's orders and changes one under the user: a person of
    // the office without a demo account.
    member(kColleagueId, 1, 1, "이사무", "01022228888", "사원", 2, utc(2023, 9, 1, 0, 20));
    DemoMember& kang =
        member(101, 1, 2, "강민석", "01070000001", "기사", 3, utc(2022, 11, 7, 0, 0));
    kang.driveLicense = "111912345601";
    kang.address = address("서울 마포구 월드컵북로 400", "37.5794", "126.8895", "서울", "마포구",
                           "상암동", "1600");
    DemoMember& yoon =
        member(102, 1, 2, "윤도현", "01070000002", "기사", 3, utc(2023, 2, 13, 0, 0));
    yoon.driveLicense = "122065432102";
    yoon.memo = "야간 운행 가능";
    DemoMember& seo = member(103, 1, 2, "서준호", "01070000003", "기사", 3, utc(2023, 8, 21, 0, 0));
    seo.driveLicense = "132111122203";
}

void DemoData::seedUsers() {
    // (member, password, whether the password was changed from the initial one)
    const QList<std::tuple<int, QString, int>> accounts = {
        {1, "admin1234", 1}, {2, "0000", 0}, {3, "customer1234", 1}};
    for (const auto& [memberId, password, changed] : accounts) {
        // These are copies, and every id listed above must exist in the register.
        const DemoMember m = *memberById(memberId);
        const DemoBranch b = *branchById(m.branchId);
        const DemoCompany c = *companyById(m.companyId);
        // id() reads "user_id" from this record and isOffice() reads "CompanyLevel", so both keys
        // must stay. The values are a snapshot: a later change to the member or branch does not
        // reach the record by itself.
        users << DemoUser{{
                              {"user_phone_number", hyphenated(m.phone)},
                              {"user_name", m.name},
                              {"user_level", m.level},
                              {"CompanyLevel", c.level},
                              {"CompanyName", c.name},
                              {"BranchName", b.name},
                              {"BranchID", b.id},
                              {"BranchType", b.type},
                              {"user_id", m.id},
                              {"changed_pwd", changed},
                              {"CompanyID", c.id},
                              {"BranchAddress", b.address.text},
                              {"BranchAddressLat", b.address.lat},
                              {"BranchAddressLong", b.address.lng},
                              {"user_address", m.address.text},
                              {"user_address_lat", m.address.lat},
                              {"user_address_long", m.address.lng},
                              {"customer_key", QStringLiteral("demo-customer-%1").arg(m.id)},
                              {"branchesUpperAddrName", b.address.upper},
                              {"branchesMiddleAddrName", b.address.middle},
                              {"branchesLowerAddrName", b.address.lower},
                              {"branchesDetailAddrName", b.address.detail},
                              {"userUpperAddrName", m.address.upper},
                              {"userMiddleAddrName", m.address.middle},
                              {"userLowerAddrName", m.address.lower},
                              {"userDetailAddrName", m.address.detail},
                          },
                          password};
    }
}

void DemoData::seedNotices() {
    notices << notice(1, "프로그램 사용 안내", "접수 프로그램 사용 방법은 설명서를 참고해 주세요.",
                      2, 20);
    // The last two numbers are the post type and the age in days. Type 1, used for the drivers'
    // notice below, is the one noticesFor hides from customers.
    notices << notice(2, "설 연휴 배차 안내", "연휴 기간에는 예약 접수를 하루 전까지 받습니다.", 0,
                      12);
    notices << notice(3, "기사 정산일 변경", "이번 달부터 기사 정산일이 매월 10일로 바뀝니다.", 1,
                      8);
    notices << notice(4, "요금표 개정", "다음 달 1일부터 지역별 요금이 개정됩니다.", 0, 3);
    notices << notice(5, "서버 점검 안내", "이번 주 토요일 새벽 2시부터 4시까지 점검합니다.", 2, 1);
    // Pairs are user first, then notice: users 1 and 3 have both read notice 1, and the other
    // notices start unread.
    readMarks.insert({1, 1});
    readMarks.insert({3, 1});
}

void DemoData::seedCalls() {
    // Recent calls, relative to the server's start: a customer, a driver, someone unknown and
    // the demo customer account.
    const QDateTime now = QDateTime::currentDateTime();
    // The fields are line, call number, start, caller, seconds and status. Each line counts its
    // own calls, so 1041 and 1040 are on the first line and 2210 and 2209 on the second.
    calls << DemoCall{0, 1041, now.addSecs(-3 * 60), "01044441001", 95, "ANSWERED"};
    calls << DemoCall{1, 2210, now.addSecs(-17 * 60), "01070000002", 42, "ANSWERED"};
    calls << DemoCall{0, 1040, now.addSecs(-52 * 60), "01098765432", 0, "NO ANSWER"};
    calls << DemoCall{1, 2209, now.addSecs(-2 * 3600), "01033333333", 188, "ANSWERED"};
}

QString DemoData::digits(const QString& phone) {
    QString out;
    // A country code is kept, not converted: "+82 10-1111-1111" gives 821011111111, which does not
    // equal 01011111111.
    for (const QChar c : phone)
        if (c.isDigit())
            out.append(c);
    return out;
}

QString DemoData::serverTime(const QDateTime& t) {
    // The Z is plain text added at the end, so the conversion to UTC has to come first; otherwise
    // a local time would be labelled as UTC.
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

namespace {
// The first element of `list` that `matches`, or null.
template <typename T, typename Pred> T* firstOf(QList<T>& list, Pred matches) {
    // Iterates by reference so that the pointer leads to the stored element and not to a copy. It
    // should not be kept across an insertion or removal, which may move the elements.
    for (T& item : list)
        if (matches(item))
            return &item;
    return nullptr;
}
} // namespace

DemoUser* DemoData::userByPhone(const QString& phone) {
    // With both sides as digits, a number typed with or without hyphens finds the same account.
    const QString wanted = digits(phone);
    return firstOf(users, [&](const DemoUser& u) { return u.phoneDigits() == wanted; });
}

DemoUser* DemoData::userById(int id) {
    return firstOf(users, [&](const DemoUser& u) { return u.id() == id; });
}

QJsonObject DemoData::noticesFor(int userId, bool isOffice) const {
    QList<DemoNotice> shown;
    for (const DemoNotice& n : notices)
        if (isOffice || n.postType != 1) // drivers' notices are not for customers
            shown << n;
    // The filtered copy is sorted, so the stored notices keep their order.
    std::sort(shown.begin(), shown.end(),
              [](const DemoNotice& a, const DemoNotice& b) { return a.created > b.created; });
    QJsonArray rows;
    for (const DemoNotice& n : shown) {
        // userById is not const, hence the cast; the result is only read. A writer without an
        // account appears as "관리자".
        const DemoUser* writer = const_cast<DemoData*>(this)->userById(n.writer);
        rows.append(QJsonObject{
            {"id", n.id},
            {"notice_title", n.title},
            {"notice_content", n.content},
            {"notice_writer", n.writer},
            {"notice_created_date_time", n.created.toString(Qt::ISODateWithMs)},
            {"user_name", writer ? writer->record.value("user_name").toString() : "관리자"},
            {"post_type", n.postType},
            {"isRead", readMarks.contains({userId, n.id}) ? 1 : 0},
        });
    }
    return {{"success", true}, {"infoData", rows}};
}

int DemoData::nextNoticeId() const {
    // Starting from 0 gives an empty list the id 1. Taking the highest id and not the count avoids
    // a clash when a notice in the middle has been removed.
    int id = 0;
    for (const DemoNotice& n : notices)
        id = std::max(id, n.id);
    return id + 1;
}

DemoCompany* DemoData::companyById(int id) {
    // Routes pass toInt(), which gives 0 for unreadable text; no seeded company has that id, so
    // they get null.
    return firstOf(companies, [&](const DemoCompany& c) { return c.id == id; });
}

DemoCompany* DemoData::companyByName(const QString& name) {
    return firstOf(companies, [&](const DemoCompany& c) { return c.name == name; });
}

DemoBranch* DemoData::branchById(int id) {
    return firstOf(branches, [&](const DemoBranch& b) { return b.id == id; });
}

DemoBranch* DemoData::branchByName(int companyId, const QString& name) {
    // The company is part of the match because branches of different companies may share a name.
    return firstOf(branches,
                   [&](const DemoBranch& b) { return b.companyId == companyId && b.name == name; });
}

DemoMember* DemoData::memberById(int id) {
    return firstOf(members, [&](const DemoMember& m) { return m.id == id; });
}

DemoMember* DemoData::memberByPhone(const QString& phone) {
    const QString wanted = digits(phone);
    // Text without digits would otherwise match a member stored without a phone number.
    if (wanted.isEmpty())
        return nullptr;
    // Members' numbers are stored as digits already, so only the argument needed reducing.
    for (DemoMember& m : members)
        if (m.phone == wanted)
            return &m;
    return nullptr;
}

bool DemoData::isDriver(const DemoMember& member) {
    // The branch type decides, not the member's level or position. Member 101 in branch 2 is a
    // driver, member 8 in branch 1 is not, and a member whose branch is unknown is not either.
    const DemoBranch* branch = branchById(member.branchId);
    return branch && branch->type == QStringLiteral("외부기사");
}

int DemoData::nextCompanyId() const {
    int id = 0;
    for (const DemoCompany& c : companies)
        id = std::max(id, c.id);
    return id + 1;
}

int DemoData::nextBranchId() const {
    int id = 0;
    for (const DemoBranch& b : branches)
        id = std::max(id, b.id);
    return id + 1;
}

int DemoData::nextMemberId() const {
    // With the seeded register this gives 104, because the drivers' ids end at 103; the gap
    // between 8 and 101 is not filled.
    int id = 0;
    for (const DemoMember& m : members)
        id = std::max(id, m.id);
    return id + 1;
}

DemoAddress DemoData::pickupAddressOf(const DemoMember& member) {
    // Only the address text decides whether a member has an address. Member 5 gets their own,
    // member 3 that of branch 11.
    if (!member.address.isEmpty())
        return member.address;
    if (const DemoBranch* b = branchById(member.branchId))
        return b->address;
    return {};
}

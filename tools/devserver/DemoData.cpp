#include "DemoData.h"

#include <QJsonArray>
#include <algorithm>

namespace {
QJsonObject userRecord(const QString& phone, const QString& name, int userLevel, int companyLevel,
                       const QString& company, const QString& branch, int branchId,
                       const QString& branchType, int userId, int changedPwd, int companyId) {
    return {
        {"user_phone_number", phone},
        {"user_name", name},
        {"user_level", userLevel},
        {"CompanyLevel", companyLevel},
        {"CompanyName", company},
        {"BranchName", branch},
        {"BranchID", branchId},
        {"BranchType", branchType},
        {"user_id", userId},
        {"changed_pwd", changedPwd},
        {"CompanyID", companyId},
        {"BranchAddress", "서울 강남구 테헤란로 152"},
        {"BranchAddressLat", "37.5006"},
        {"BranchAddressLong", "127.0366"},
        {"user_address", "서울 강남구 테헤란로 152"},
        {"user_address_lat", "37.5006"},
        {"user_address_long", "127.0366"},
        {"customer_key", QStringLiteral("demo-customer-%1").arg(userId)},
        {"branchesUpperAddrName", "서울"},
        {"branchesMiddleAddrName", "강남구"},
        {"branchesLowerAddrName", "역삼동"},
        {"branchesDetailAddrName", "737"},
        {"userUpperAddrName", "서울"},
        {"userMiddleAddrName", "강남구"},
        {"userLowerAddrName", "역삼동"},
        {"userDetailAddrName", "737"},
    };
}

DemoNotice notice(int id, const QString& title, const QString& content, int postType, int daysAgo) {
    return {id, title, content, 1, QDateTime::currentDateTimeUtc().addDays(-daysAgo), postType};
}
} // namespace

QString DemoUser::phoneDigits() const {
    return DemoData::digits(record.value(QStringLiteral("user_phone_number")).toString());
}

DemoData::DemoData() {
    users << DemoUser{
        userRecord("010-1111-1111", "김관리", 1, 0, "드라벨론", "본사", 1, "본사", 1, 1, 1),
        "admin1234"};
    users << DemoUser{
        userRecord("010-2222-2222", "이사무", 2, 0, "드라벨론", "본사", 1, "본사", 2, 0, 1),
        "0000"};
    users << DemoUser{userRecord("010-3333-3333", "박고객", 1, 1, "한빛렌터카", "강남지점", 11,
                                 "계약업체", 3, 1, 10),
                      "customer1234"};
    notices << notice(1, "프로그램 사용 안내", "접수 프로그램 사용 방법은 설명서를 참고해 주세요.",
                      2, 20);
    notices << notice(2, "설 연휴 배차 안내", "연휴 기간에는 예약 접수를 하루 전까지 받습니다.", 0,
                      12);
    notices << notice(3, "기사 정산일 변경", "이번 달부터 기사 정산일이 매월 10일로 바뀝니다.", 1,
                      8);
    notices << notice(4, "요금표 개정", "다음 달 1일부터 지역별 요금이 개정됩니다.", 0, 3);
    notices << notice(5, "서버 점검 안내", "이번 주 토요일 새벽 2시부터 4시까지 점검합니다.", 2, 1);
    readMarks.insert({1, 1});
    readMarks.insert({3, 1});
}

QString DemoData::digits(const QString& phone) {
    QString out = phone;
    out.remove(QLatin1Char('-'));
    return out.trimmed();
}

DemoUser* DemoData::userByPhone(const QString& phone) {
    const QString wanted = digits(phone);
    for (DemoUser& u : users)
        if (u.phoneDigits() == wanted)
            return &u;
    return nullptr;
}

DemoUser* DemoData::userById(int id) {
    for (DemoUser& u : users)
        if (u.id() == id)
            return &u;
    return nullptr;
}

QJsonObject DemoData::noticesFor(int userId, bool isOffice) const {
    QList<DemoNotice> shown;
    for (const DemoNotice& n : notices)
        if (isOffice || n.postType != 1) // drivers' notices are not for customers
            shown << n;
    std::sort(shown.begin(), shown.end(),
              [](const DemoNotice& a, const DemoNotice& b) { return a.created > b.created; });
    QJsonArray rows;
    for (const DemoNotice& n : shown) {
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
    int id = 0;
    for (const DemoNotice& n : notices)
        id = std::max(id, n.id);
    return id + 1;
}

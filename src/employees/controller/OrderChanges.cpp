/*
 * Compares an order as the desk fetched it with the server's present copy, field by field, and
 * collects a row for each pair of texts that differs. Two fields are translated before the
 * comparison: the status code becomes its label, and the server's reservation moment becomes local
 * time.
 */
#include "employees/controller/OrderChanges.h"

#include "model/ChangedInfo.h"
#include "model/DateTimeUtils.h"
#include "model/GetInfo.h"
#include "model/OrderLevel.h"

#include "platform/Log.h"

namespace {

// The server's reservation moment as the fetched order holds it; a moment that cannot be read
// is compared as it came.
QString localMoment(const QString& timestamp) {
    // The conversion throws on text it cannot read; caught here, one bad moment does not cost the
    // user the other rows.
    try {
        return DateTimeUtils::formatToKST(timestamp);
    } catch (const std::exception& e) {
        qCWarning(lcController).noquote() << "reservation moment kept as sent:" << e.what();
        return timestamp;
    }
}

} // namespace

QString changedLevelLabel(const QString& code) {
    // A code without a label stands for itself, so a change between two unknown codes still gives
    // a row.
    return orderLevelLabel(code).value_or(code);
}

QList<ChangedRow> changedRows(const GetInfo& b, const ChangedInfo& a) {
    QList<ChangedRow> rows;
    // Texts are compared exactly, without trimming or reading numbers: "1000" against "1,000"
    // counts as a change. The order of the calls below is the order of the rows.
    const auto add = [&rows](const char* label, const QString& before, const QString& after) {
        if (before != after)
            rows.append({QString::fromUtf8(label), before, after});
    };
    add("이름", b.regi_name, a.regi_name);
    add("회사", b.regi_company, a.regi_company);
    add("지점", b.regi_company_branch, a.regi_company_branch);
    add("지점 유형", b.regi_branch_type, a.regi_branch_type);
    add("연락처", b.regi_contact, a.regi_contact);
    add("차량 유형", b.regi_car_type, a.regi_car_type);
    add("차량 번호", b.regi_car_num, a.regi_car_num);
    add("유형", b.regi_type, a.regi_type);
    add("날짜", b.regi_date, a.regi_date);
    add("예약 시간", b.regi_reserve_dt, a.regi_reserve_dt);
    add("출발 주소", b.regi_d_address, a.regi_d_address);
    add("출발 연락처", b.regi_d_contact, a.regi_d_contact);
    add("도착 주소", b.regi_a_address, a.regi_a_address);
    add("도착 연락처", b.regi_a_contact, a.regi_a_contact);
    add("출발 시간", b.regi_depart_time, a.regi_depart_time);
    add("출발 km", b.regi_depart_km, a.regi_depart_km);
    add("도착 시간", b.regi_arrive_time, a.regi_arrive_time);
    add("도착 km", b.regi_arrive_km, a.regi_arrive_km);
    add("요금", b.regi_pay, a.regi_pay);
    add("추가 요금", b.regi_pay_plus, a.regi_pay_plus);
    add("기사 요금", b.regi_pay_for_driver, a.regi_pay_for_driver);
    add("요금 유형", b.regi_pay_type, a.regi_pay_type);
    // Both sides are turned into labels first, so two codes that share a label would give no row.
    add("승인 유무", changedLevelLabel(b.regi_level), changedLevelLabel(a.regi_level));
    add("거리", b.distance, a.distance);
    add("주우비", b.regi_fuel, a.regi_fuel);
    add("기타비", b.regi_misc, a.regi_misc);
    add("렌트비", b.regi_rent, a.regi_rent);
    // Only the server's side is converted, because the fetched order already holds local time;
    // compared raw, an unchanged reservation could show up as a change.
    add("예정 날짜", b.scheduled_date, localMoment(a.scheduled_date));
    add("프로그램", b.regi_program, a.regi_program);
    add("사용자 ID", b.regi_user_id, a.regi_user_id);
    add("사무실 메모", b.regi_memo_for_office, a.regi_memo_for_office);
    add("고객 메모", b.regi_memo_for_customer, a.regi_memo_for_customer);
    add("기사 메모", b.regi_memo_for_driver, a.regi_memo_for_driver);
    add("사용자 이름", b.user_name, a.user_name);
    add("사용자 연락처", b.user_contact, a.user_contact);
    return rows;
}

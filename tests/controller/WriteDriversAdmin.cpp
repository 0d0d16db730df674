/*
 * Registers three writes for the fault table: the deletion of ticked orders, a statement cell and
 * a billing status cell. Each add call runs at static initialisation but only stores a lambda; the
 * addresses, replies and texts are built when that lambda is called. A fill then puts rows
 * straight into a new controller, without a read, and hands back the write path, key, press and
 * read. The starting rows and the read replies come from the same builder functions, so a reply
 * that lacks the write matches what the controller started with.
 */
#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/BillingStatusController.h"
#include "employees/controller/GetInfoListController.h"
#include "orders/controller/DatePickerController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The administrator's writes: 내역삭제, and the cells of the statement and the billing status.
namespace AdminDrivers {
using namespace WriteDrivers;

// The expected notSent text of all three drivers here, so one edit changes what each must tell
// when nothing was sent.
const QString kNoConnection =
    QStringLiteral("서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 다시 시도해 주세요.");

// An order of the deletion list, of today (the days the list reads when none were picked),
// waiting for approval.
QJsonObject deletable(int id) {
    return {{"regi_id", id},
            {"regi_date", DatePickerController::today()},
            {"regi_level", "1"},
            {"regi_company", "한빛렌터카"},
            {"regi_name", "홍길동"}};
}

QByteArray listOf(const QList<int>& ids) {
    QJsonArray orders;
    for (int id : ids)
        orders.append(deletable(id));
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", orders}})
        .toJson(QJsonDocument::Compact);
}

const bool deletion = add(QStringLiteral("내역삭제"), [] {
    Driver d;
    d.path = pathOf(API::deleteRegiInfo());
    // Replaces the default success reply, as this write is answered with a status field instead.
    d.ok = R"({"status":"success"})";
    // Both ticked orders go in one body. sentOf does not parse JSON, so order and spacing count:
    // [9,7] would be a different text.
    d.sent = QStringLiteral(R"(DELETE {"regi_ids":[7,9]})");
    d.readPath = pathOf(API::getInfoForDesktop());
    // For a deletion, holding the write means the orders are gone: 7 and 9 are missing and 5,
    // which was not ticked, remains.
    d.holding = listOf({5});
    d.lacking = listOf({5, 7, 9});
    d.fill = [] {
        auto c = std::make_shared<GetInfoListController>();
        GetInfoListController* l = c.get();
        QList<GetInfo> shown;
        for (int id : {5, 7, 9})
            shown.append(GetInfo::fromJson(deletable(id)));
        // The full list and the filtered one get the same three rows, so the two agree on which
        // orders are there when 7 and 9 are ticked.
        l->infoListForDelete.set(shown);
        l->filteredInfoListForDelete.set(shown);
        l->setRowChecked(7, true);
        l->setRowChecked(9, true);
        // Braced initialisers run left to right, and after the ticks above, so the key is taken
        // with 7 and 9 checked. The lambdas hold a bare pointer; c, kept as the owner, is what
        // keeps the controller alive for them.
        return Filled{c, &l->deleting, l->checkedKey(), [l] { return l->deleteCheckedOrders(); },
                      [l]() -> QCoro::Task<void> { co_await l->fetchDeletionList(); }};
    };
    d.unknown = {QStringLiteral("데이터 삭제 확인 필요"),
                 QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, "
                                "다시 시도하기 전에 목록에서 삭제 여부를 확인해 주세요.")};
    d.notSent = {QStringLiteral("데이터 삭제 실패"), kNoConnection};
    d.question = {QStringLiteral("다시 삭제하시겠습니까?"),
                  QStringLiteral("앞서 요청한 내역삭제(번호 7, 9)의 응답을 받지 못해 서버에 "
                                 "삭제되었을 수 있습니다. 목록을 새로 불러와 먼저 확인해 "
                                 "주세요.")};
    d.held = {QStringLiteral("데이터 삭제 확인"),
              QStringLiteral("내역삭제(번호 7, 9): 응답을 받지 못했지만 서버에 반영되어 "
                             "있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("데이터 삭제 실패"),
                QStringLiteral("내역삭제(번호 7, 9): 응답을 받지 못했고, 서버에 반영되지 "
                               "않았습니다.")};
    return d;
});

// Shared by the two cell drivers below, so an edit here changes the expected unknown text of both
// 명세서 수정 and 청구현황 수정.
const QString kLookAtTheTable =
    QStringLiteral("응답을 제대로 받지 못했습니다. 서버에는 반영되었을 수 있으니, 다시 시도하기 "
                   "전에 다시 불러온 표에서 저장 여부를 확인해 주세요.");

// A company-paid order of branch 11 in March, with its 잡비.
QJsonObject statementOrder(const QString& misc) {
    // Only regi_misc varies, so the reply with 300 and the one with 100 differ in nothing but the
    // cell being written. The date has to stay inside the 1 to 31 March range that the fill picks.
    return {{"regi_id", 4},      {"branch_id", "11"},           {"regi_date", "2024-03-05"},
            {"regi_level", "4"}, {"regi_pay_type", "업체결제"}, {"regi_pay", "1000"},
            {"regi_misc", misc}, {"regi_company", "한빛렌터카"}};
}

QByteArray statementList(const QString& misc) {
    return QJsonDocument(
               QJsonObject{{"success", true}, {"infoData", QJsonArray{statementOrder(misc)}}})
        .toJson(QJsonDocument::Compact);
}

const bool statementCell = add(QStringLiteral("명세서 수정"), [] {
    Driver d;
    d.path = pathOf(API::updateRegiInfoSingleValue());
    d.anyTextAnswers = true;
    // The page's column 잡비 goes out as regi_misc, and the row as its regi_id: row 0 is order 4.
    d.sent = QStringLiteral("POST id=4&column=regi_misc&value=300");
    d.readPath = pathOf(API::getInfoForDesktop());
    d.holding = statementList(u"300"_qs);
    d.lacking = statementList(u"100"_qs);
    d.fill = [] {
        auto c = std::make_shared<GetInfoListController>();
        GetInfoListController* l = c.get();
        l->adminStartDate.set(u"2024-03-01"_qs);
        l->adminEndDate.set(u"2024-03-31"_qs);
        l->infoListForAdmin.set({GetInfo::fromJson(statementOrder(u"100"_qs))});
        l->getBranchList(u"11"_qs);
        // The key is built from the same row, column and value as the press. A new value has to be
        // changed in both, and also in sent, in holding and in the texts that quote 300.
        return Filled{c, &l->statementCellSaving, l->statementCellKey(0, u"잡비"_qs, u"300"_qs),
                      [l] { return l->updateBranchStatementCell(0, u"잡비"_qs, u"300"_qs); },
                      [l]() -> QCoro::Task<void> {
                          co_await l->fetchDataForAdmin(u"2024-03-01"_qs, u"2024-03-31"_qs);
                      }};
    };
    d.unknown = {QStringLiteral("명세서 저장 확인 필요"), kLookAtTheTable};
    d.notSent = {QStringLiteral("저장 실패"), kNoConnection};
    d.question = {QStringLiteral("같은 값을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 보낸 명세서 수정(접수번호 4 잡비: 300)의 응답을 받지 못해 "
                                 "서버에 반영되었을 수 있습니다. 다시 불러온 표에서 먼저 확인해 "
                                 "주세요.")};
    d.held = {QStringLiteral("명세서 저장 확인"),
              QStringLiteral("명세서 수정(접수번호 4 잡비: 300): 응답을 받지 못했지만 서버에 "
                             "반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("명세서 저장 실패"),
                QStringLiteral("명세서 수정(접수번호 4 잡비: 300): 응답을 받지 못했고, 서버에 "
                               "반영되지 않았습니다.")};
    return d;
});

// The billing record 31 of March, with its 입금일.
QJsonObject billingRecord(const QString& deposited) {
    // The two names come back in the expected texts as 한빛물류(강남지점), so changing them here means
    // changing question, held and lacked as well.
    return {{"id", 31},
            {"CompanyID", 3},
            {"BranchID", 8},
            {"CompanyName", "한빛물류"},
            {"BranchName", "강남지점"},
            {"billing_deposited_date", deposited}};
}

QByteArray billingMonth(const QString& deposited) {
    return QJsonDocument(
               QJsonObject{{"success", true}, {"infoData", QJsonArray{billingRecord(deposited)}}})
        .toJson(QJsonDocument::Compact);
}

const bool billingCell = add(QStringLiteral("청구현황 수정"), [] {
    Driver d;
    d.path = pathOf(API::updateBillingStatusSingleValue());
    d.anyTextAnswers = true;
    // Here the column goes out as a number, 5 for 입금일, where the statement cell sends a name. The
    // id is the record's 31, not the row number 0 that the press is given.
    d.sent = QStringLiteral("POST id=31&column=5&value=2024-05-01");
    d.readPath = pathOf(API::getBillingStatus());
    d.holding = billingMonth(u"2024-05-01"_qs);
    d.lacking = billingMonth(u"2024-04-30"_qs);
    d.fill = [] {
        auto c = std::make_shared<BillingStatusController>();
        BillingStatusController* b = c.get();
        b->billingYear.set(u"2024"_qs);
        b->billingMonth.set(u"3"_qs);
        // No read runs in this fill, so the loaded month is set by hand to the same month as the
        // picked one, March 2024, to go with the row put in below.
        b->loadedYear.set(u"2024"_qs);
        b->loadedMonth.set(u"3"_qs);
        b->billingStatusList.set({BillingStatus::fromJson(billingRecord(u"2024-04-30"_qs))});
        return Filled{c, &b->cellSaving, b->cellKey(0, u"입금일"_qs, u"2024-05-01"_qs),
                      [b] { return b->updateBillingStatusCell(0, u"입금일"_qs, u"2024-05-01"_qs); },
                      [b]() -> QCoro::Task<void> { co_await b->loadBillingStatus(); }};
    };
    d.unknown = {QStringLiteral("청구현황 저장 확인 필요"), kLookAtTheTable};
    d.notSent = {QStringLiteral("저장 실패"), kNoConnection};
    d.question = {QStringLiteral("같은 값을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 보낸 청구현황 수정(한빛물류(강남지점) 입금일: 2024-05-01)의 "
                                 "응답을 받지 못해 서버에 반영되었을 수 있습니다. 다시 불러온 "
                                 "표에서 먼저 확인해 주세요.")};
    d.held = {QStringLiteral("청구현황 저장 확인"),
              QStringLiteral("청구현황 수정(한빛물류(강남지점) 입금일: 2024-05-01): 응답을 받지 "
                             "못했지만 서버에 반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("청구현황 저장 실패"),
                QStringLiteral("청구현황 수정(한빛물류(강남지점) 입금일: 2024-05-01): 응답을 받지 "
                               "못했고, 서버에 반영되지 않았습니다.")};
    return d;
});
} // namespace AdminDrivers

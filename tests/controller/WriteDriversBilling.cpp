#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/BillingStatusController.h"
#include "employees/controller/GetInfoListController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// 청구하기's billing record, sent as its statement is downloaded: the month's billing status,
// read later on 청구현황확인, shows it.
namespace BillingDrivers {
using namespace WriteDrivers;

// The statements and the billing status page of one administrator, and the folder the
// statements go to.
struct BillingPages : QObject {
    GetInfoListController list;
    BillingStatusController status;
    QTemporaryDir folder;
};

// A company-paid order of 한빛렌터카(강남지점) in March, billed 1,000 won and its tax.
QJsonObject marchOrder() {
    return {{"regi_id", 4},
            {"branch_id", "11"},
            {"regi_date", "2024-03-05"},
            {"regi_level", "4"},
            {"regi_pay_type", "업체결제"},
            {"regi_pay", "1000"},
            {"regi_company", "한빛렌터카"},
            {"regi_company_branch", "강남지점"}};
}

// The billing status of March 2024: a record of branch 11 billed `total`, or none of it.
QByteArray march(const std::optional<int>& total) {
    QJsonArray rows{QJsonObject{{"id", 30},
                                {"CompanyID", 2},
                                {"BranchID", 12},
                                {"CompanyName", "한빛렌터카"},
                                {"BranchName", "역삼지점"},
                                {"billing_total", "5500"}}};
    if (total)
        rows.append(QJsonObject{{"id", 31},
                                {"CompanyID", 2},
                                {"BranchID", 11},
                                {"CompanyName", "한빛렌터카"},
                                {"BranchName", "강남지점"},
                                {"billing_total", QString::number(*total)}});
    return QJsonDocument(QJsonObject{{"success", true}, {"infoData", rows}})
        .toJson(QJsonDocument::Compact);
}

// What the user meets of a download that records: the record's own outcome where its answer was
// lost (the report under it says the same of the branch), else what the download came to.
QCoro::Task<ActionOutcome> downloadRecording(GetInfoListController* list, QString folder) {
    const StatementDownload download = co_await list->downloadBranchIdListToCsv(true, folder);
    co_return download.unclearBilling ? *download.unclearBilling : download.outcome;
}

const bool record = add(QStringLiteral("청구 기록"), [] {
    Driver d;
    d.path = pathOf(API::updateBillingStatus());
    d.ok = R"({"status":"success"})";
    d.sent = QStringLiteral(
        R"(POST {"billing_info":{"billing_year":"2024","billing_month":"3","branch_id":"11",)"
        R"("start_date":"2024-03-01","end_date":"2024-03-31","billing_fare":1000,)"
        R"("billing_vat":100,"billing_fuel":0,"billing_fuel_vat":0,"billing_misc":0,)"
        R"("billing_misc_vat":0,"billing_total":1100,"outstanding_amount":1100},"regi_ids":[4]})");
    d.readPath = pathOf(API::getBillingStatus());
    d.holding = march(1100);
    d.lacking = march(std::nullopt);
    d.fill = [] {
        auto c = std::make_shared<BillingPages>();
        GetInfoListController* l = &c->list;
        BillingStatusController* s = &c->status;
        s->statements = [l]() -> BranchStatementList* { return l; };
        s->billingYear.set(u"2024"_qs);
        s->billingMonth.set(u"3"_qs);
        l->adminStartDate.set(u"2024-03-01"_qs);
        l->adminEndDate.set(u"2024-03-31"_qs);
        l->infoListForAdmin.set({GetInfo::fromJson(marchOrder())});
        l->checkedBranchIds.set({u"11"_qs});
        l->billingYear.set(u"2024"_qs);
        l->billingMonth.set(u"3"_qs);
        const QString folder = c->folder.path();
        return Filled{c, &l->billingRecording, l->tickedRecordKey(),
                      [l, folder] { return downloadRecording(l, folder); },
                      [s]() -> QCoro::Task<void> { co_await s->loadBillingStatus(); }};
    };
    d.unknown = {QStringLiteral("청구 기록 확인 필요"),
                 QStringLiteral("한빛렌터카(강남지점) 2024년 3월: 청구 기록의 응답을 제대로 받지 "
                                "못했습니다. 서버에는 저장되었을 수 있으니, 다시 저장하기 전에 "
                                "\"청구현황확인\"에서 확인해 주세요.")};
    d.notSent = {QStringLiteral("청구내역 저장 중단"),
                 QStringLiteral("청구 기록을 보내지 못해 중단(파일은 저장됨): "
                                "한빛렌터카(강남지점) – 서버에 연결할 수 없습니다. 네트워크 "
                                "연결을 확인한 뒤 다시 시도해 주세요.\n청구 기록이 되지 않은 "
                                "지점은 \"다시 저장\"을 누르면 청구 기록만 다시 보냅니다.")};
    d.question = {QStringLiteral("같은 청구 기록을 다시 저장하시겠습니까?"),
                  QStringLiteral("앞서 보낸 청구 기록(한빛렌터카(강남지점) 2024년 3월)의 응답을 "
                                 "받지 못해 서버에 저장되었을 수 있습니다. \"청구현황확인\"에서 "
                                 "확인하지 않았다면 두 번 저장될 수 있습니다.")};
    d.held = {QStringLiteral("청구 기록 확인"),
              QStringLiteral("청구 기록(한빛렌터카(강남지점) 2024년 3월): 응답을 받지 못했지만 "
                             "서버에 반영되어 있습니다. 다시 보내지 않아도 됩니다.")};
    d.lacked = {QStringLiteral("청구 기록 실패"),
                QStringLiteral("청구 기록(한빛렌터카(강남지점) 2024년 3월): 응답을 받지 못했고, "
                               "서버에 반영되지 않았습니다.")};
    return d;
});
} // namespace BillingDrivers

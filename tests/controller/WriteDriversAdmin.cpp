#include "TestMain.h"
#include "WriteDrivers.h"

#include "api/API.h"
#include "employees/controller/GetInfoListController.h"
#include "orders/controller/DatePickerController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The administrator's writes: 내역삭제.
namespace AdminDrivers {
using namespace WriteDrivers;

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
    d.ok = R"({"status":"success"})";
    d.sent = QStringLiteral(R"(DELETE {"regi_ids":[7,9]})");
    d.readPath = pathOf(API::getInfoForDesktop());
    d.holding = listOf({5});
    d.lacking = listOf({5, 7, 9});
    d.fill = [] {
        auto c = std::make_shared<GetInfoListController>();
        GetInfoListController* l = c.get();
        QList<GetInfo> shown;
        for (int id : {5, 7, 9})
            shown.append(GetInfo::fromJson(deletable(id)));
        l->infoListForDelete.set(shown);
        l->filteredInfoListForDelete.set(shown);
        l->setRowChecked(7, true);
        l->setRowChecked(9, true);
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
} // namespace AdminDrivers

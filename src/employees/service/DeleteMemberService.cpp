/*
 * Sends a delete request for one register entry and tells an unknown outcome, which is a failure,
 * from a plain no, which is a successful Result holding false.
 */
#include "employees/service/DeleteMemberService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
FormBody memberForm(const QString& id, const QString& type) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("type"), type}};
}
} // namespace

QCoro::Task<Result<bool>> DeleteMemberService::deleteMember(QString id, QString type) {
    const auto endpoint = QUrl(API::deleteMember());
    const auto form = memberForm(id, type);
    const HttpResponse response = co_await Http::deleteForm(endpoint, form);
    // A gateway's failure says nothing of whether the record went: no refusal.
    if (response.isTransportFailure() || ServiceError::isGatewayFailure(response))
        co_return Result<bool>::failure(ServiceError::of(response), false);
    // Status 200 with the body "false" gives false, and so does a 404, since neither is a
    // transport or gateway failure.
    co_return Result<bool>::success(response.status == 200 &&
                                    response.text() == QLatin1String("true"));
}

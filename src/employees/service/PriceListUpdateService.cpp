/*
 * Posts one fare table as JSON and reads whether the server saved it. The header's template turns
 * typed rows into a JSON array; send wraps that array with the table's name, the branch and the
 * new-table mark, then awaits the reply.
 */
#include "employees/service/PriceListUpdateService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
// The flag and the branch go out as text, not as a JSON boolean or number: isNew true and branch
// 12 give "isNew":"1" and "branch_id":"12".
QByteArray updateBody(OrderedJson data, const QString& type, bool isNew, int branchId) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("type"), type);
    o.insert(QStringLiteral("isNew"), isNew ? QStringLiteral("1") : QStringLiteral("0"));
    o.insert(QStringLiteral("branch_id"), QString::number(branchId));
    o.insert(QStringLiteral("data"), std::move(data));
    return o.toJson();
}
bool readFareTableSaved(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        throw ServiceError::refusal(response, QStringLiteral("fare table: HTTP ") +
                                                  QString::number(response.status));
    // Parsed once, since both the flag and the message of a refusal are read from it.
    const QJsonObject body = ReplyReading::requireObject(response);
    if (ReplyReading::requireSuccessFlag(body))
        return true;
    const QString message = ReplyReading::readRecord(
        [&] { return JsonRead::lenientText(body, QStringLiteral("message")); });
    throw ServiceError(QStringLiteral("fare table refused"), FailureKind::Refused, message);
}
} // namespace

QCoro::Task<Result<bool>> PriceListUpdateService::send(OrderedJson data, QString type, bool isNew,
                                                       int branchId) {
    const auto endpoint = QUrl(API::priceListUpdate());
    const auto request = updateBody(std::move(data), type, isNew, branchId);
    const HttpResponse response = co_await Http::postJson(endpoint, request);
    co_return resultOf<bool>([&] { return readFareTableSaved(response); });
}

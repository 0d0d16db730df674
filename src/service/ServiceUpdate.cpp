/*
 * Sends an order update and sorts the reply into an answer or a failed Result. The checks run from
 * the outside in: transport, status, a readable boolean `success`, then its value. Only a refusal
 * for the office goes on to readRefusal, which parses the same body again for the changed order.
 */
#include "service/ServiceUpdate.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"

namespace {
UpdateAnswer readRefusal(const QByteArray& body, const QString& serverMessage) {
    try {
        // A JsonReadError thrown while the order is read ends in the catch below, so the office
        // still gets an answer and not a failed Result.
        return UpdateAnswer::changed(changedInfoFromRefusal(body));
    } catch (const JsonReadError& e) {
        // Refused all the same, only without a copy of the order to show.
        qCWarning(lcService).noquote() << "Update Error:" << e.what();
        return UpdateAnswer::declined(serverMessage);
    }
}
} // namespace

QCoro::Task<Result<UpdateAnswer>> ServiceUpdate::updateList(UpdateInfo info, bool isCustomer) {
    const auto endpoint = QUrl(API::updateInfoForDesktop());
    const auto body = info.toJson().toJson();
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "Update Error:" << response.transportError;
        co_return Result<UpdateAnswer>::failure(ServiceError::of(response));
    }
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "statusCode를 확인하세요 update:" << response.status;
        co_return Result<UpdateAnswer>::failure(ServiceError::of(response));
    }
    const std::optional<ReplyReading::Verdict> verdict =
        ReplyReading::verdictIfReadable(response.body);
    // This tests whether `success` is present, not its value: a readable false passes on to the
    // lines below, where dereferencing both optionals needs this check.
    if (!verdict || !verdict->success) {
        qCWarning(lcService).noquote() << "Update Error: reply without a boolean success";
        co_return Result<UpdateAnswer>::failure(
            QStringLiteral("Update reply without a boolean success"));
    }
    if (*verdict->success)
        co_return Result<UpdateAnswer>::success(UpdateAnswer::saved());
    if (isCustomer)
        co_return Result<UpdateAnswer>::success(UpdateAnswer::declined(verdict->message));
    co_return Result<UpdateAnswer>::success(readRefusal(response.body, verdict->message));
}

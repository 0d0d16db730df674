#include "service/ServiceUpdate.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"

namespace {
UpdateResult readRefusal(const QByteArray& body, const QString& serverMessage) {
    try {
        return UpdateResult::changed(changedInfoFromRefusal(body));
    } catch (const JsonReadError& e) {
        // Refused all the same, only without a copy of the order to show.
        qCWarning(lcService).noquote() << "Update Error:" << e.what();
        return UpdateResult::declined(serverMessage);
    }
}
} // namespace

QCoro::Task<UpdateResult> ServiceUpdate::updateList(UpdateInfo info, bool isCustomer) {
    const auto endpoint = QUrl(API::updateInfoForDesktop());
    const auto body = info.toJson().toJson();
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "Update Error:" << response.transportError;
        co_return UpdateResult::failed(failureKindOf(response.failure));
    }
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "statusCode를 확인하세요 update:" << response.status;
        const ServiceError refusal = ServiceError::of(response);
        co_return UpdateResult::failed(refusal.kind(), refusal.serverMessage());
    }
    const std::optional<ReplyReading::Verdict> verdict =
        ReplyReading::verdictIfReadable(response.body);
    if (!verdict || !verdict->success) {
        qCWarning(lcService).noquote() << "Update Error: reply without a boolean success";
        co_return UpdateResult::failed(FailureKind::Unreadable);
    }
    if (*verdict->success)
        co_return UpdateResult::updated();
    if (isCustomer)
        co_return UpdateResult::declined(verdict->message);
    co_return readRefusal(response.body, verdict->message);
}

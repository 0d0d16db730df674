/*
 * Posts a new order and grades the reply in steps: connection, status, readable verdict, then the
 * verdict itself. Each failing step returns a failure whose kind tells the user what happened, and
 * all but an explicit refusal also log a warning here.
 */
#include "service/ServiceAdd.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/OrderedJson.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

QCoro::Task<Result<bool>> ServiceAdd::addList(AddInfo info) {
    using R = Result<bool>;
    const auto endpoint = QUrl(API::addInfoForDesktop());
    const auto body = info.toJson().toJson();
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "AddError:" << response.transportError;
        co_return R::failure(ServiceError::of(response), false);
    }
    if (response.status != 200) {
        qCWarning(lcService).noquote() << "statusCode를 확인하세요 add list:" << response.status;
        co_return R::failure(ServiceError::of(response), false);
    }
    const std::optional<ReplyReading::Verdict> verdict =
        ReplyReading::verdictIfReadable(response.body);
    // Tests only that a flag is present, not its value. The failure keeps the default kind,
    // Unreadable, since such a reply does not say whether the order was created.
    if (!verdict || !verdict->success) {
        qCWarning(lcService).noquote() << "AddError: reply without a boolean success";
        co_return R::failure(QStringLiteral("reply without a boolean success"), false);
    }
    // The outer optional and the flag are both known to be set here. `message` is empty when the
    // server gave no text.
    if (!*verdict->success)
        co_return R::failure(QStringLiteral("refused"), false, FailureKind::Refused,
                             verdict->message);
    co_return R::success(true);
}

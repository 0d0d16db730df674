/*
 * Sends a branch id as a form field and turns the reply into the branch's fare tables. The checks
 * in readPriceList throw ServiceError; resultOf, called inside the OffThread::run closure, makes a
 * failed Result of it, so the awaiting caller gets a value.
 */
#include "employees/service/GetPriceListService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "platform/OffThread.h"
#include "service/ReplyReading.h"

namespace {
FormBody branchForm(const QString& branchId) {
    return {{QStringLiteral("branch_id"), branchId}};
}

InfoData readPriceList(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    // The status comes before the flag, so the body of another status is not parsed as JSON.
    if (response.status != 200)
        throw ServiceError(QStringLiteral("fare tables: HTTP ") + QString::number(response.status),
                           FailureKind::Refused);
    if (!ReplyReading::requireSuccessFlag(response)) {
        // The object is needed only for the server's message; an accepted reply goes straight to
        // the record.
        const QJsonObject body = ReplyReading::requireObject(response);
        const QString message = ReplyReading::readRecord(
            [&] { return JsonRead::lenientText(body, QStringLiteral("message")); });
        throw ServiceError(QStringLiteral("fare tables refused"), FailureKind::Refused, message);
    }
    return ReplyReading::requireRecord<ResponseModel>(response).infoData;
}
} // namespace

QCoro::Task<Result<InfoData>> GetPriceListService::getPriceList(QString branchId) {
    const auto endpoint = QUrl(API::getPriceList());
    const auto form = branchForm(branchId);
    HttpResponse response = co_await Http::queryForm(endpoint, form);
    auto reading = OffThread::run([response = std::move(response)] {
        return resultOf<InfoData>([&] { return readPriceList(response); });
    });
    co_return co_await std::move(reading);
}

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

std::optional<PriceListReply> readPriceList(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        return std::nullopt;
    if (!ReplyReading::requireSuccessFlag(response)) {
        const QJsonObject body = ReplyReading::requireObject(response);
        return ReplyReading::readRecord(
            [&] { return PriceListReply(JsonRead::lenientText(body, QStringLiteral("message"))); });
    }
    return PriceListReply(ReplyReading::requireRecord<ResponseModel>(response).infoData);
}
} // namespace

QCoro::Task<std::optional<PriceListReply>> GetPriceListService::getPriceList(QString branchId) {
    const auto endpoint = QUrl(API::getPriceList());
    const auto form = branchForm(branchId);
    HttpResponse response = co_await Http::postForm(endpoint, form);
    auto reading =
        OffThread::run([response = std::move(response)] { return readPriceList(response); });
    co_return co_await std::move(reading);
}

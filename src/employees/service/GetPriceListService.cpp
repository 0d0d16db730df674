#include "employees/service/GetPriceListService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
FormBody branchForm(const QString& branchId) {
    return {{QStringLiteral("branch_id"), branchId}};
}
} // namespace

QCoro::Task<std::optional<PriceListReply>> GetPriceListService::getPriceList(QString branchId) {
    const HttpResponse response =
        co_await Http::postForm(QUrl(API::getPriceList()), branchForm(branchId));
    ReplyReading::requireReply(response);
    if (response.status != 200)
        co_return std::nullopt;
    if (!ReplyReading::requireSuccessFlag(response)) {
        const QJsonObject body = ReplyReading::requireObject(response);
        co_return ReplyReading::readRecord(
            [&] { return PriceListReply(JsonRead::lenientText(body, QStringLiteral("message"))); });
    }
    co_return PriceListReply(ReplyReading::requireRecord<ResponseModel>(response).infoData);
}

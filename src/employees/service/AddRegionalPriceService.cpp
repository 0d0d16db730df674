#include "employees/service/AddRegionalPriceService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/RegionalAreaForm.h"
#include "service/ReplyReading.h"

namespace {
FormBody addForm(const QStringList& parts, const QString& price) {
    FormBody form = regionalAreaForm(parts);
    form.append({QStringLiteral("price"), price});
    return form;
}

QCoro::Task<QString> addRegionalPrice(QString url, FormBody form) {
    const auto endpoint = QUrl(url);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    ReplyReading::requireReply(response);
    if (response.status != 200)
        throw ServiceError::of(response);
    const QJsonObject body = ReplyReading::requireObject(response);
    if (ReplyReading::requireSuccessFlag(body))
        co_return QStringLiteral("success");
    co_return ReplyReading::readRecord(
        [&] { return JsonRead::requiredText(body, QStringLiteral("message")); });
}
} // namespace

QCoro::Task<QString> AddRegionalPriceService::addRegionalPrice(
    QString startUpper, QString startMiddle, QString startLower, QString startDetail,
    QString endUpper, QString endMiddle, QString endLower, QString endDetail, QString price) {
    return ::addRegionalPrice(API::addRegionalPay(),
                              addForm({startUpper, startMiddle, startLower, startDetail, endUpper,
                                       endMiddle, endLower, endDetail},
                                      price));
}

QCoro::Task<QString> AddRegionalPriceService::addRegionalPriceForDriver(
    QString startUpper, QString startMiddle, QString startLower, QString startDetail,
    QString endUpper, QString endMiddle, QString endLower, QString endDetail, QString price) {
    return ::addRegionalPrice(API::addRegionalPayForDriver(),
                              addForm({startUpper, startMiddle, startLower, startDetail, endUpper,
                                       endMiddle, endLower, endDetail},
                                      price));
}

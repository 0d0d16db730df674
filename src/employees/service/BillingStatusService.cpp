/*
 * Reads a month's billing rows and changes billing, either one value of a row or the record for a
 * set of orders. Each call builds its body before the wait, sends it and then judges the reply.
 * Two of the calls do so in reader functions that throw ServiceError, which resultOf turns into a
 * failed Result; the single-value change reads no body on success and checks the reply in place.
 */
#include "employees/service/BillingStatusService.h"

#include "api/API.h"
#include "model/JsonRead.h"
#include "platform/Http.h"
#include "service/ReplyReading.h"

namespace {
// Shared by the monthly query and the single-value change, so both report a bad status with the
// same text.
const QString kLoadFailed = QStringLiteral("Failed to load billing status");

QByteArray monthJson(const QString& year, const QString& month) {
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("billingYear"), year);
    o.insert(QStringLiteral("billingMonth"), month);
    return o.toJson();
}

FormBody singleValueForm(const QString& id, const QString& column, const QString& value) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("column"), column},
            {QStringLiteral("value"), value}};
}

// For orders 7 and 9 the body holds billing_info first and then regi_ids as the numbers [7,9]; an
// empty list gives an empty array.
QByteArray billingJson(const QList<int>& regiIds, OrderedJson billingInfo) {
    OrderedJson ids = OrderedJson::array();
    for (int id : regiIds)
        ids.append(id);
    OrderedJson o = OrderedJson::object();
    o.insert(QStringLiteral("billing_info"), std::move(billingInfo));
    o.insert(QStringLiteral("regi_ids"), std::move(ids));
    return o.toJson();
}

QList<BillingStatus> readBillingStatus(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        throw ServiceError::refusal(response, kLoadFailed);
    return ReplyReading::requireRecord<CheckBillingStatus>(response).infoData;
}

// Returns true or throws, so false never comes out of it.
bool readBillingUpdateReply(const HttpResponse& response) {
    ReplyReading::requireReply(response);
    if (response.status != 200)
        throw ServiceError::refusal(response, QStringLiteral("billing: HTTP ") +
                                                  QString::number(response.status));
    const QJsonObject body = ReplyReading::requireObject(response);
    const QJsonValue status = body.value(QStringLiteral("status"));
    // The type is tested as well as the text: a reply whose status is the boolean true is a
    // refusal.
    if (status.isString() && status.toString() == QLatin1String("success"))
        return true;
    const QJsonValue message = body.value(QStringLiteral("message"));
    // An absent or null message becomes a null string, while a message of another type, such as a
    // number, is kept in its text form.
    const QString said =
        message.isUndefined() || message.isNull() ? QString() : JsonRead::textForm(message);
    throw ServiceError(QStringLiteral("billing refused"), FailureKind::Refused, said);
}
} // namespace

QCoro::Task<Result<QList<BillingStatus>>> BillingStatusService::getBillingStatus(QString year,
                                                                                 QString month) {
    const auto endpoint = QUrl(API::getBillingStatus());
    const auto body = monthJson(year, month);
    const HttpResponse response = co_await Http::queryJson(endpoint, body);
    co_return resultOf<QList<BillingStatus>>([&] { return readBillingStatus(response); });
}

QCoro::Task<Result<bool>>
BillingStatusService::updateBillingStatusSingleValue(QString id, QString column, QString value) {
    const auto endpoint = QUrl(API::updateBillingStatusSingleValue());
    const auto form = singleValueForm(id, column, value);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    // Tested before the status, so that a request without a reply fails with the transport's kind
    // and not as a refusal.
    if (response.isTransportFailure())
        co_return Result<bool>::failure(ServiceError::of(response));
    if (response.status != 200)
        co_return Result<bool>::failure(ServiceError::refusal(response, kLoadFailed));
    co_return Result<bool>::success(true);
}

QCoro::Task<Result<bool>> BillingStatusService::billingStatusUpdate(QList<int> regiIds,
                                                                    OrderedJson billingInfo) {
    const auto endpoint = QUrl(API::updateBillingStatus());
    const auto body = billingJson(regiIds, std::move(billingInfo));
    const HttpResponse response = co_await Http::postJson(endpoint, body);
    co_return resultOf<bool>([&] { return readBillingUpdateReply(response); });
}

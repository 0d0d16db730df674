#include "service/AddNewCustomerService.h"

#include "api/API.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "service/ReplyReading.h"
#include "service/ServiceSupport.h"

namespace {
// The server takes the branch type before the phone number.
FormBody customerForm(const QString& companyId, const QString& companyName, const QString& branchId,
                      const QString& branchName, const QString& userName,
                      const QString& phoneNumber, const QString& branchType) {
    return {{QStringLiteral("company_id"), companyId},
            {QStringLiteral("company_name"), companyName},
            {QStringLiteral("branch_id"), branchId},
            {QStringLiteral("branch_name"), branchName},
            {QStringLiteral("user_name"), userName},
            {QStringLiteral("branch_type"), branchType},
            {QStringLiteral("user_phone_number"), phoneNumber}};
}
} // namespace

QCoro::Task<std::optional<QJsonObject>>
AddNewCustomerService::addNewCustomer(QString companyId, QString companyName, QString branchId,
                                      QString branchName, QString userName, QString phoneNumber,
                                      QString branchType) {
    const HttpResponse response = co_await Http::postForm(
        QUrl(API::addNewCustomer()), customerForm(companyId, companyName, branchId, branchName,
                                                  userName, phoneNumber, branchType));
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "AddError:" << response.transportError;
        co_return std::nullopt;
    }
    const std::optional<QJsonObject> body = ServiceSupport::jsonObject(response);
    if (!body) {
        qCWarning(lcService).noquote()
            << "AddError:"
            << QStringLiteral("reply is not a JSON object (status %1)").arg(response.status);
        co_return std::nullopt;
    }
    co_return *body;
}

/*
 * Posts one registration form to the server and turns the reply into either a pair of ids or a
 * typed failure. Control passes three gates in order: transport, the verdict in the body, then the
 * ids. Nothing is kept between calls, so each call stands alone.
 */
#include "service/AddNewCustomerService.h"

#include "api/API.h"
#include "model/ReadRule.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "service/ReplyReading.h"

namespace {
// The server takes the branch type before the phone number.
FormBody customerForm(const QString& companyId, const QString& companyName, const QString& branchId,
                      const QString& branchName, const QString& userName,
                      const QString& phoneNumber, const QString& branchType) {
    // All seven parameters are strings, so a swapped pair still compiles; phoneNumber comes before
    // branchType in the parameters but after it in the form.
    return {{QStringLiteral("company_id"), companyId},
            {QStringLiteral("company_name"), companyName},
            {QStringLiteral("branch_id"), branchId},
            {QStringLiteral("branch_name"), branchName},
            {QStringLiteral("user_name"), userName},
            {QStringLiteral("branch_type"), branchType},
            {QStringLiteral("user_phone_number"), phoneNumber}};
}
} // namespace

QCoro::Task<Result<NewCustomer>>
AddNewCustomerService::addNewCustomer(QString companyId, QString companyName, QString branchId,
                                      QString branchName, QString userName, QString phoneNumber,
                                      QString branchType) {
    using R = Result<NewCustomer>;
    const auto endpoint = QUrl(API::addNewCustomer());
    const auto form = customerForm(companyId, companyName, branchId, branchName, userName,
                                   phoneNumber, branchType);
    const HttpResponse response = co_await Http::postForm(endpoint, form);
    // Tested before the body is read, so that a lost connection is reported as such and not as a
    // malformed reply.
    if (response.isTransportFailure()) {
        qCWarning(lcService).noquote() << "AddError:" << response.transportError;
        co_return R::failure(ServiceError::of(response));
    }
    try {
        const ReplyReading::Verdict verdict = ReplyReading::verdict(response.body);
        if (!verdict.succeeded())
            co_return R::failure(QStringLiteral("refused"), {}, FailureKind::Refused,
                                 verdict.message);
        // Absent ids read "null", as their text form has it.
        NewCustomer added{QStringLiteral("null"), QStringLiteral("null")};
        // `key` is the position in the name list, 0 for user_id and 1 for branch_id, so reordering
        // the names would swap the ids.
        ReplyReading::readTopMembers(
            response.body, {"user_id", "branch_id"}, [&](int key, const JsonReader::Value& value) {
                (key == 0 ? added.userId : added.branchId) = ReadRule::textForm(value);
            });
        co_return R::success(std::move(added));
    } catch (const ServiceError& e) {
        // The status plays no part in the outcome, so the log line is where it shows.
        qCWarning(lcService).noquote()
            << "AddError:" << e.text() << QStringLiteral("(status %1)").arg(response.status);
        co_return R::failure(e);
    }
}

/*
 * Turns the HTTP answer to a customer list query into a result. customerListFrom checks the
 * status, then the verdict in the body, and only then decodes the envelope, throwing at the first
 * step that fails; readCustomerList catches that and makes it a logged failure.
 */
#include "customers/service/CustomerListReply.h"

#include "platform/Log.h"
#include "service/ReplyReading.h"
#include "service/ServiceError.h"

#include <exception>

Result<GetInfoForCustomer> readCustomerList(const HttpResponse& response) {
    QString cause;
    // Stays as the kind for exceptions other than ServiceError, which bring only a text.
    FailureKind kind = FailureKind::Unreadable;
    QString serverMessage;
    try {
        // Thrown inside the try, so that a missing reply gets the same log line and prefix as
        // other failures.
        if (response.isTransportFailure())
            throw TransportError(response);
        return Result<GetInfoForCustomer>::success(customerListFrom(response));
    } catch (const ServiceError& e) {
        cause = e.text();
        kind = e.kind();
        serverMessage = e.serverMessage();
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    }
    qCWarning(lcService).noquote() << "Exception caught in fetchList:" << cause;
    return Result<GetInfoForCustomer>::failure(
        QStringLiteral("Error occurred while fetching data: ") + cause, {}, kind, serverMessage);
}

GetInfoForCustomer customerListFrom(const HttpResponse& response) {
    // Comes before the body's verdict, so a 500 is reported by its status whatever its body says.
    if (response.status != 200)
        throw ServiceError::refusal(response, QStringLiteral("Failed to fetch data: Status code ") +
                                                  QString::number(response.status));
    const ReplyReading::Verdict verdict = ReplyReading::verdict(response.body);
    if (!verdict.succeeded())
        throw ServiceError(QStringLiteral("Data fetch was unsuccessful: ") +
                               Log::replyText(verdict.messageForm),
                           FailureKind::Refused, verdict.message);
    return getInfoForCustomerFromJson(response.body);
}

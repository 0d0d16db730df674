#include "customers/service/CustomerListReply.h"

#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "service/ServiceError.h"

#include <exception>

GetInfoForCustomer readCustomerList(const HttpResponse& response,
                                    const std::function<GetInfoForCustomer()>& read) {
    QString cause;
    FailureKind kind = FailureKind::Unreadable;
    try {
        if (response.isTransportFailure())
            throw TransportError(response);
        return read();
    } catch (const ServiceError& e) {
        cause = e.text();
        kind = e.kind();
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    }
    qCWarning(lcService).noquote() << "Exception caught in fetchList:" << cause;
    throw ServiceError(QStringLiteral("Error occurred while fetching data: ") + cause, kind);
}

QJsonObject customerListBody(const HttpResponse& response) {
    if (response.status != 200)
        throw ServiceError(QStringLiteral("Failed to fetch data: Status code ") +
                               QString::number(response.status),
                           FailureKind::Refused);
    const std::optional<QJsonValue> doc = JsonReader::parse(response.body);
    if (!doc)
        throw ServiceError(QStringLiteral("reply is not JSON"));
    if (!doc->isObject())
        throw ServiceError(QStringLiteral("reply is not a JSON object"));
    return doc->toObject();
}

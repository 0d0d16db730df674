#include "customers/service/CustomerListReply.h"

#include "service/ServiceError.h"

#include <QDebug>
#include <exception>

GetInfoForCustomer readCustomerList(const HttpResponse& response,
                                    const std::function<GetInfoForCustomer()>& read) {
    QString cause;
    try {
        if (response.isTransportFailure())
            throw TransportError(response.transportError);
        return read();
    } catch (const ServiceError& e) {
        cause = e.text();
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    }
    qDebug().noquote() << "Exception caught in fetchList:" << cause;
    throw ServiceError(QStringLiteral("Error occurred while fetching data: ") + cause);
}

QString customerListStatusCause(const HttpResponse& response) {
    return QStringLiteral("Failed to fetch data: Status code ") + QString::number(response.status);
}

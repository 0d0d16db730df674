#include "service/ServiceError.h"

FailureKind failureKindOf(TransportFailure failure) {
    switch (failure) {
    case TransportFailure::TimedOut:
        return FailureKind::TimedOut;
    case TransportFailure::TooLarge:
        return FailureKind::TooLarge;
    case TransportFailure::UnusableAnswer:
        return FailureKind::Unreadable;
    case TransportFailure::None:
    case TransportFailure::NoConnection:
        break;
    }
    return FailureKind::NoConnection;
}

ServiceError ServiceError::of(const HttpResponse& response, const QString& prefix) {
    if (response.isTransportFailure())
        return ServiceError(prefix + response.transportError, failureKindOf(response.failure));
    // Never the body: it may hold anything, and it goes to the log.
    return ServiceError(prefix + QStringLiteral("HTTP ") + QString::number(response.status),
                        FailureKind::Refused);
}

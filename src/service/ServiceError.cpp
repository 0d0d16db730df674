/*
 * Classifies failed requests into the kinds the user is told about. A request without a reply is
 * mapped from its transport failure; a reply with an unwanted status becomes a refusal, unless it
 * is a gateway status whose body carries no verdict. The body is consulted through ReplyReading,
 * which itself throws ServiceError, so the variant that returns nothing on an unreadable body is
 * used.
 */
#include "service/ServiceError.h"

#include "service/ReplyReading.h"

FailureKind failureKindOf(TransportFailure failure) {
    switch (failure) {
    case TransportFailure::TimedOut:
        return FailureKind::TimedOut;
    case TransportFailure::TooLarge:
        return FailureKind::TooLarge;
    // Something did arrive in these cases, so the user is not told that there was no connection.
    case TransportFailure::UnusableAnswer:
    case TransportFailure::CutShort:
        return FailureKind::Unreadable;
    case TransportFailure::NotInstalled:
        return FailureKind::BrokenInstallation;
    case TransportFailure::None:
    case TransportFailure::NoConnection:
        break;
    }
    return FailureKind::NoConnection;
}

namespace {
// Either sign is enough: {"success": false} or {"message": "closed"} counts as the server's own
// word, while {} or an empty message does not.
bool givesVerdict(const std::optional<ReplyReading::Verdict>& verdict) {
    return verdict && (verdict->success || !verdict->message.isEmpty());
}
bool isGatewayStatus(int status) {
    return status == 502 || status == 504;
}
} // namespace

bool ServiceError::isGatewayFailure(const HttpResponse& response) {
    return !response.isTransportFailure() && isGatewayStatus(response.status) &&
           !givesVerdict(ReplyReading::verdictIfReadable(response.body));
}

ServiceError ServiceError::refusal(const HttpResponse& response, const QString& text) {
    const std::optional<ReplyReading::Verdict> verdict =
        ReplyReading::verdictIfReadable(response.body);
    if (isGatewayStatus(response.status) && !givesVerdict(verdict))
        return ServiceError(text, FailureKind::GatewayFailed);
    // An unreadable body still makes a refusal, only without words to quote to the user.
    return ServiceError(text, FailureKind::Refused, verdict ? verdict->message : QString());
}

ServiceError ServiceError::of(const HttpResponse& response, const QString& prefix) {
    // Must come before the status is looked at: refusal() does not check for a transport failure
    // itself.
    if (response.isTransportFailure())
        return ServiceError(prefix + response.transportError, failureKindOf(response.failure));
    // Never the body in the text: it may hold anything, and the text goes to the log. A server
    // that says why in a JSON `message` is quoted to the user.
    return refusal(response, prefix + QStringLiteral("HTTP ") + QString::number(response.status));
}

#pragma once

#include "platform/Http.h"

#include <QString>
#include <stdexcept>

// What went wrong, as far as the user is concerned. The Korean message is made from it in one
// place (FailureMessage); the technical text stays in the log.
enum class FailureKind {
    NoConnection,       // no reply: refused, unresolved, or the connection broke
    TimedOut,           // no complete reply within the time allowed
    Refused,            // the server answered that it would not (a status, or `success` false)
    Unreadable,         // a reply that came but could not be read, or broke off on its way
    TooLarge,           // a reply larger than the program accepts
    NotConfigured,      // a key or address the configuration file lacks
    BrokenInstallation, // a file of the program itself is missing or damaged
    GatewayFailed,      // a gateway answered for the server (502, 504) without the server's word
};

// The kind of failure of a request that got no reply.
FailureKind failureKindOf(TransportFailure failure);

// An error a service raises inside itself while it reads a reply, and hands back to its caller as
// a failed Result (resultOf); it never leaves the service. `text` is the service's technical
// text ("Failed to load notifications", "Error: " + cause, ...) for the log; `kind` and, for a
// refusal, the server's own message are what the user is told.
class ServiceError : public std::runtime_error {
public:
    explicit ServiceError(const QString& text, FailureKind kind = FailureKind::Unreadable,
                          const QString& serverMessage = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_kind(kind),
          m_serverMessage(serverMessage) {}
    // A reply that did not arrive, with the kind of its failure; or one whose status the service
    // does not take, as a refusal with the server's JSON `message` when the body has one (a
    // gateway's failure apart).
    static ServiceError of(const HttpResponse& response, const QString& prefix = {});
    // A reply whose status the service does not take, with the service's own text for the log:
    // a refusal, with the server's JSON `message` when the body has one (a gateway's failure
    // apart).
    static ServiceError refusal(const HttpResponse& response, const QString& text);
    // A gateway's 502 or 504 whose body gives no verdict of the server behind it: that server
    // may have done the work all the same, so it is no refusal (GatewayFailed).
    static bool isGatewayFailure(const HttpResponse& response);

    const QString& text() const { return m_text; }
    FailureKind kind() const { return m_kind; }
    const QString& serverMessage() const { return m_serverMessage; }
    // Kept as a value (a controller's last failure): equal when everything it tells is equal.
    bool operator==(const ServiceError& other) const {
        return m_kind == other.m_kind && m_text == other.m_text &&
               m_serverMessage == other.m_serverMessage;
    }

private:
    QString m_text;
    FailureKind m_kind;
    QString m_serverMessage;
};

// No HTTP reply arrived (refused, unresolved, timed out, ...).
class TransportError : public ServiceError {
public:
    explicit TransportError(const HttpResponse& response)
        : ServiceError(response.transportError, failureKindOf(response.failure)) {}
};

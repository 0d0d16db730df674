#pragma once

#include <QString>
#include <stdexcept>

// An error a service raises to its caller, carrying the service's English text
// ("Failed to load notifications", "Error: " + cause, ...). Controllers catch it.
class ServiceError : public std::runtime_error {
public:
    explicit ServiceError(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// No HTTP reply arrived (refused, unresolved, malformed address). Services that do not catch
// transport errors let this reach their caller.
class TransportError : public ServiceError {
public:
    using ServiceError::ServiceError;
};

#pragma once

#include "service/ServiceError.h"

#include <QString>
#include <utility>

// What a service hands back when its caller must tell a failure from an empty answer: the value
// (the service's failure value, such as an empty list, when it failed) and, on failure, a short
// English reason for the log, the kind of failure and a refusing server's own message, from
// which FailureMessage makes what the user reads.
template <typename T> class Result {
public:
    Result() = default;
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(QString error, T failureValue = T{},
                          FailureKind kind = FailureKind::Unreadable, QString serverMessage = {}) {
        if (error.isEmpty())
            error = QStringLiteral("unknown error");
        Result r(std::move(failureValue), std::move(error));
        r.m_kind = kind;
        r.m_serverMessage = std::move(serverMessage);
        return r;
    }
    static Result failure(const ServiceError& e, T failureValue = T{}) {
        return failure(e.text(), std::move(failureValue), e.kind(), e.serverMessage());
    }

    bool ok() const { return m_error.isEmpty(); }
    const T& value() const { return m_value; }
    T& value() { return m_value; }
    const QString& error() const { return m_error; }
    FailureKind kind() const { return m_kind; }
    const QString& serverMessage() const { return m_serverMessage; }
    // The failure as the error a service would raise.
    ServiceError asError() const { return ServiceError(m_error, m_kind, m_serverMessage); }

private:
    Result(T value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}
    T m_value{};
    QString m_error;
    FailureKind m_kind = FailureKind::Unreadable;
    QString m_serverMessage;
};

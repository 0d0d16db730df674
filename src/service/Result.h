#pragma once

#include "model/JsonReadError.h"
#include "service/ServiceError.h"

#include <QString>
#include <utility>

// Why a request failed, kept as a value (a controller's last failure): the kind and a refusing
// server's own message, from which FailureMessage makes what the user reads, and the technical
// text for the log.
struct Failure {
    FailureKind kind = FailureKind::Unreadable;
    QString serverMessage;
    QString text;
    bool operator==(const Failure&) const = default;
};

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
    // Why it failed, as a value.
    Failure asFailure() const { return Failure{m_kind, m_serverMessage, m_error}; }

private:
    Result(T value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}
    T m_value{};
    QString m_error;
    FailureKind m_kind = FailureKind::Unreadable;
    QString m_serverMessage;
};

// Runs a service's reading of a reply, which raises ServiceError (or a record reader's
// JsonReadError) where it cannot go on, and hands the outcome back as a Result, so that nothing
// raised inside a service reaches its caller. A failure carries `failureValue`.
template <typename T, typename Read> Result<T> resultOf(Read&& read, T failureValue = T{}) {
    try {
        return Result<T>::success(read());
    } catch (const ServiceError& e) {
        return Result<T>::failure(e, std::move(failureValue));
    } catch (const JsonReadError& e) {
        return Result<T>::failure(QStringLiteral("Unreadable reply: ") + e.key() +
                                      QStringLiteral(": ") + e.reason(),
                                  std::move(failureValue));
    }
}

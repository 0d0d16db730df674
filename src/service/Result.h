#pragma once

#include <QString>
#include <utility>

// What a service hands back when its caller must tell a failure from an empty answer: the value
// (the service's failure value, such as an empty list, when it failed) and, on failure, a short
// English reason for the debug console and the page's message.
template <typename T> class Result {
public:
    Result() = default;
    static Result success(T value) { return Result(std::move(value), {}); }
    static Result failure(QString error, T failureValue = T{}) {
        if (error.isEmpty())
            error = QStringLiteral("unknown error");
        return Result(std::move(failureValue), std::move(error));
    }

    bool ok() const { return m_error.isEmpty(); }
    const T& value() const { return m_value; }
    T& value() { return m_value; }
    const QString& error() const { return m_error; }

private:
    Result(T value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}
    T m_value{};
    QString m_error;
};

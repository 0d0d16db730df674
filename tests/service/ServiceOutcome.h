#pragma once

#include "TestMain.h"

#include "service/Result.h"
#include "service/ServiceError.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// What a service call ended with: its value, or the error it raised.
template <typename T> struct ServiceOutcome {
    bool done = false; // the call ended (with a value or an error) within the time given
    std::optional<T> value;
    QString error;          // the error's text; empty when the call returned
    bool transport = false; // a TransportError
    bool foreign = false;   // anything other than a ServiceError escaped the service
    FailureKind kind = FailureKind::Unreadable; // of a failed result
    QString serverMessage;                      // of a failed result

    // A failed result as a table cell: its kind, then what a refusing server said.
    QString told() const;

    bool raised() const { return value == std::nullopt; }
};

// Runs the call with await(), the tests' one way to run a coroutine, and keeps what it raises.
// A call still running after `ms` leaves `done` false, so that it fails its test instead of
// hanging the run.
template <typename T> ServiceOutcome<T> outcomeOf(QCoro::Task<T>&& task, int ms = 5000) {
    ServiceOutcome<T> out;
    try {
        out.value = await(std::move(task), ms);
    } catch (const AwaitTimeout&) {
        return out;
    } catch (const TransportError& e) {
        out.error = e.text();
        out.transport = true;
    } catch (const ServiceError& e) {
        out.error = e.text();
    } catch (const std::exception& e) {
        out.error = QStringLiteral("<not a ServiceError> ") + QString::fromUtf8(e.what());
        out.foreign = true;
    }
    out.done = true;
    return out;
}

// A failure of these kinds is one where no reply arrived.
inline bool isTransportKind(FailureKind kind) {
    return kind == FailureKind::NoConnection || kind == FailureKind::TimedOut ||
           kind == FailureKind::TooLarge;
}

// The same for a service that hands its failure back as a Result: its value on success, its
// error text (and whether no reply arrived) on failure.
template <typename T> ServiceOutcome<T> outcomeOf(QCoro::Task<Result<T>>&& task, int ms = 5000) {
    ServiceOutcome<T> out;
    try {
        Result<T> result = await(std::move(task), ms);
        if (result.ok()) {
            out.value = std::move(result.value());
        } else {
            out.error = result.error();
            out.kind = result.kind();
            out.serverMessage = result.serverMessage();
            out.transport = isTransportKind(result.kind());
        }
    } catch (const AwaitTimeout&) {
        return out;
    } catch (const std::exception& e) {
        out.error = QStringLiteral("<raised> ") + QString::fromUtf8(e.what());
        out.foreign = true;
    }
    out.done = true;
    return out;
}

// The text of the error a call raised: "<transport>" for a TransportError, "<no error>" when it
// returned.
template <typename T> QString errorOf(QCoro::Task<T>&& task) {
    try {
        await(std::move(task));
        return QStringLiteral("<no error>");
    } catch (const TransportError&) {
        return QStringLiteral("<transport>");
    } catch (const ServiceError& e) {
        return e.text();
    }
}

// The whole Result of a call, as outcomeOf keeps it for any other value, for tests that read
// a result's value and failure together.
template <typename T>
ServiceOutcome<Result<T>> resultOutcomeOf(QCoro::Task<Result<T>>&& task, int ms = 5000) {
    return outcomeOf<Result<T>>(std::move(task), ms);
}

template <typename T> QString errorOf(QCoro::Task<Result<T>>&& task) {
    const Result<T> result = await(std::move(task));
    if (result.ok())
        return QStringLiteral("<no error>");
    if (isTransportKind(result.kind()))
        return QStringLiteral("<transport>");
    return result.error();
}

// A failure's kind as a table cell: "<no connection>", "<time-out>", "<refused>", "<unreadable>",
// "<too large>", "<not configured>", "<gateway>".
inline QString kindName(FailureKind kind) {
    switch (kind) {
    case FailureKind::NoConnection:
        return QStringLiteral("<no connection>");
    case FailureKind::TimedOut:
        return QStringLiteral("<time-out>");
    case FailureKind::Refused:
        return QStringLiteral("<refused>");
    case FailureKind::Unreadable:
        return QStringLiteral("<unreadable>");
    case FailureKind::TooLarge:
        return QStringLiteral("<too large>");
    case FailureKind::BrokenInstallation:
        return QStringLiteral("<broken installation>");
    case FailureKind::GatewayFailed:
        return QStringLiteral("<gateway>");
    case FailureKind::NotConfigured:
        break;
    }
    return QStringLiteral("<not configured>");
}

template <typename T> QString ServiceOutcome<T>::told() const {
    return kindName(kind) + serverMessage;
}

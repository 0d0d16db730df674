#pragma once

#include "service/ServiceError.h"

#include <QCoroTask>
#include <QString>
#include <QtTest>
#include <memory>
#include <optional>

// What a service call ended with: its value, or the error it raised. QCoro::waitFor does not
// hand on exceptions (it would wait forever), so the call runs inside a coroutine that catches.
template <typename T> struct ServiceOutcome {
    bool done = false; // the call ended (with a value or an error) within the time given
    std::optional<T> value;
    QString error;          // the error's text; empty when the call returned
    bool transport = false; // a TransportError
    bool foreign = false;   // anything other than a ServiceError escaped the service

    bool raised() const { return value == std::nullopt; }
};

template <typename T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::shared_ptr<ServiceOutcome<T>> out) {
    try {
        out->value = co_await task;
    } catch (const TransportError& e) {
        out->error = e.text();
        out->transport = true;
    } catch (const ServiceError& e) {
        out->error = e.text();
    } catch (const std::exception& e) {
        out->error = QStringLiteral("<not a ServiceError> ") + QString::fromUtf8(e.what());
        out->foreign = true;
    }
    out->done = true;
}

// Runs the call to its end, or gives up after `ms` (then `done` stays false), so that a call
// that never finishes fails its test instead of hanging the run.
template <typename T> ServiceOutcome<T> runService(QCoro::Task<T>&& task, int ms = 5000) {
    auto out = std::make_shared<ServiceOutcome<T>>();
    QCoro::Task<> capture = captureOutcome(std::move(task), out);
    static_cast<void>(QTest::qWaitFor([&] { return out->done; }, ms));
    return *out;
}

template <typename T> ServiceOutcome<T> run(QCoro::Task<T>&& task) {
    return runService(std::move(task));
}

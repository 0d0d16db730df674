#pragma once

#include "TestMain.h"
#include "service/ServiceError.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// What a service call came to: the value it returned, or the error it raised. QCoro::waitFor
// never returns when the awaited task throws, so the error is caught inside a coroutine here.
template <typename T> struct Raised {
    std::optional<T> value;
    QString error;          // the ServiceError's text; empty when the call returned
    bool transport = false; // the error was a TransportError

    bool raised() const { return value == std::nullopt; }
};

template <typename T> QCoro::Task<Raised<T>> catchRaised(QCoro::Task<T> task) {
    Raised<T> out;
    try {
        out.value = co_await std::move(task);
    } catch (const TransportError& e) {
        out.error = e.text();
        out.transport = true;
    } catch (const ServiceError& e) {
        out.error = e.text();
    } catch (const std::exception& e) {
        out.error = QStringLiteral("<not a ServiceError> ") + QString::fromUtf8(e.what());
    }
    co_return out;
}

// Runs a service call to its end in a nested event loop.
template <typename T> Raised<T> run(QCoro::Task<T>&& task) {
    return await(catchRaised(std::move(task)));
}

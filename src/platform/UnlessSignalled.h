#pragma once

// A wait for work that another event makes pointless: it ends with the work, or at once when a
// signal says the caller no longer needs it (or its sender goes), whichever comes first. The
// work is not stopped by that: it runs on to its own end and does what it does then, only its
// value is dropped. Nothing of the wait stays connected once it has ended; the work's frame
// goes with the work's end.
//
// Example (a save that the user may withdraw while the route it waits for is measured):
//     QCoro::Task<void> settling = route.settled();
//     QCoro::Task<bool> waiting = unlessSignalled(std::move(settling), &route,
//                                                 &PricedRoute::writeWithdrawn);
//     const bool settled = co_await waiting;

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace UnlessSignalledDetail {

template <typename T> using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// What the wait and the work share: the end, given by the first to come, and the work's value
// when the work came first.
template <typename T> struct Race {
    QPromise<void> ended;
    std::optional<Stored<T>> value;

    void end() {
        if (!ended.future().isFinished())
            ended.finish();
    }
};

// Runs `work` to its end, whoever still waits for it.
template <typename T>
QCoro::Task<void> runToEnd(QCoro::Task<T> work, std::shared_ptr<Race<T>> race) {
    if constexpr (std::is_void_v<T>) {
        co_await work;
        race->value.emplace();
    } else {
        Stored<T> value = co_await work;
        race->value.emplace(std::move(value));
    }
    race->end();
}

} // namespace UnlessSignalledDetail

// True when `work` ended first (for work with no value), else its value, or none when `signal`
// (or the sender's going) came first.
template <typename T> using Unless = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

// Awaits `work` unless `sender` emits `signal` (or is destroyed) first. A sender already gone
// ends the wait at once. The caller checks after `co_await` that it still lives.
template <typename T, typename Sender, typename Signal>
QCoro::Task<Unless<T>> unlessSignalled(QCoro::Task<T> work, Sender* sender, Signal signal) {
    using namespace UnlessSignalledDetail;
    auto race = std::make_shared<Race<T>>();
    race->ended.start();
    const QFuture<void> ended = race->ended.future();
    const auto end = [race] { race->end(); };
    QMetaObject::Connection onSignal;
    QMetaObject::Connection onGone;
    if (sender) {
        onSignal = QObject::connect(sender, signal, sender, end);
        onGone = QObject::connect(sender, &QObject::destroyed, end);
    } else {
        end();
    }
    // Left to itself when the wait ends first: it frees its frame at its own end.
    const QCoro::Task<void> running = runToEnd(std::move(work), race);
    co_await ended;
    // Gone with the sender already, if it went.
    QObject::disconnect(onSignal);
    QObject::disconnect(onGone);
    if constexpr (std::is_void_v<T>)
        co_return race->value.has_value();
    else
        co_return race->value ? std::optional<T>(std::move(*race->value)) : std::nullopt;
}

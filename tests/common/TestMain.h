#pragma once

#include <QObject>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

// Several QtTest classes share one executable per area; each registers itself here with
// DD_TEST(Class), and the area's main runs them all.
namespace TestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory>& factories();
struct Add {
    explicit Add(Factory f) { factories().push_back(std::move(f)); }
};
} // namespace TestRegistry

#define DD_TEST(Class)                                                                             \
    static TestRegistry::Add dd_test_registration_##Class{                                         \
        [] { return std::unique_ptr<QObject>(new Class); }};

// Runs a coroutine to completion in a nested event loop and hands back its result. An exception
// the coroutine throws is thrown here again (QCoro::waitFor alone would wait for ever).
#include <QCoroTask>
#include <exception>
#include <optional>
namespace TestAwait {
template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};
template <> struct Outcome<void> { std::exception_ptr error; };
template <typename T> QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task) {
    Outcome<T> out;
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            out.value.emplace(co_await task);
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}
} // namespace TestAwait

template <typename T> T await(QCoro::Task<T>&& task) {
    auto out = QCoro::waitFor(TestAwait::capture<T>(std::move(task)));
    if (out.error)
        std::rethrow_exception(out.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*out.value);
}

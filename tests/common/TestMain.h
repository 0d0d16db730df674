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
// that the coroutine raises is raised again here (QCoro's own waitFor would wait forever).
#include <QCoroTask>
#include <exception>
#include <variant>
namespace TestDetail {
// QCoro keeps its own exception_ptr beside the value, so the caught one travels wrapped.
struct Caught {
    std::exception_ptr error;
};
template <typename T> QCoro::Task<std::variant<T, Caught>> catching(QCoro::Task<T> t) {
    try {
        co_return co_await std::move(t);
    } catch (...) {
        co_return Caught{std::current_exception()};
    }
}
inline QCoro::Task<Caught> catchingVoid(QCoro::Task<> t) {
    try {
        co_await std::move(t);
    } catch (...) {
        co_return Caught{std::current_exception()};
    }
    co_return Caught{};
}
} // namespace TestDetail

template <typename T> T await(QCoro::Task<T>&& task) {
    if constexpr (std::is_void_v<T>) {
        if (std::exception_ptr e = QCoro::waitFor(TestDetail::catchingVoid(std::move(task))).error)
            std::rethrow_exception(e);
    } else {
        auto outcome = QCoro::waitFor(TestDetail::catching<T>(std::move(task)));
        if (auto* caught = std::get_if<TestDetail::Caught>(&outcome))
            std::rethrow_exception(caught->error);
        return std::move(std::get<T>(outcome));
    }
}

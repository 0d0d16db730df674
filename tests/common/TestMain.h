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

// Runs a coroutine to completion in a nested event loop and hands back its result; an exception
// the task raises is raised here. (QCoro::waitFor never returns when the task throws.)
#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
template <typename T> T await(QCoro::Task<T>&& task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto runner = [&](QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(t);
                result.emplace(true);
            } else {
                result.emplace(co_await std::move(t));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner(std::move(task));
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

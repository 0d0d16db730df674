#pragma once

#include <QObject>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

// Several QtTest classes share one executable per area; each registers itself here with
// DD_TEST(Class), with the source file it is in, and the area's main runs them all, or with
// "-source tst_name" only those of tests/<area>/tst_name.cpp (how ctest runs an area's files side
// by side).
namespace TestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
struct Entry {
    const char* sourceFile; // __FILE__ of the registration
    Factory make;
};
std::vector<Entry>& entries();
struct Add {
    Add(const char* sourceFile, Factory f) { entries().push_back({sourceFile, std::move(f)}); }
};
} // namespace TestRegistry

#define DD_TEST(Class)                                                                             \
    static TestRegistry::Add dd_test_registration_##Class{                                         \
        __FILE__, [] { return std::unique_ptr<QObject>(new Class); }};

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>

// Raised by await() when the task has not finished within the time given.
struct AwaitTimeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The tests' one way to run a coroutine: runs it to completion in a nested event loop and hands
// back its result; an exception the task raises is raised here. (QCoro::waitFor never returns
// when the task throws.) With `timeoutMs`, a task still running then raises AwaitTimeout; it
// runs on, and what it brings is dropped.
template <typename T> T await(QCoro::Task<T>&& task, int timeoutMs = 0) {
    struct State {
        QEventLoop loop;
        bool done = false;
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    };
    // Shared with the runner, which may outlive this call when it times out.
    auto state = std::make_shared<State>();
    auto runner = [](QCoro::Task<T> t, std::shared_ptr<State> s) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(t);
                s->result.emplace(true);
            } else {
                s->result.emplace(co_await std::move(t));
            }
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        s->loop.quit();
    };
    auto running = runner(std::move(task), state);
    if (!state->done) {
        if (timeoutMs > 0)
            QTimer::singleShot(timeoutMs, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    if (!state->done)
        throw AwaitTimeout("the task did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->result);
}

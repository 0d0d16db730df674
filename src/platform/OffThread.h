#pragma once

// Work that would hold up the window (reading a list reply, sorting out what changed in a list of
// tens of thousands of rows, freeing one) runs on the lists' own thread (`pool()`); only the
// finished result comes back, and the coroutine that waited for it goes on on its own thread.
//
// Contract:
// - `work` must own everything it reads (copies of implicitly shared values such as QList,
//   QString and QByteArray are fine; a QObject, `this` or a reference into one is not): the
//   caller may be gone before it ends. The caller checks after `co_await` that it still lives
//   (a QPointer), and drops the result otherwise.
// - Results travel as values; the records they hold must not be changed by two threads at once,
//   which value types of implicitly shared members (the program's records) never are.
//
// Example (a list reply read off the window's thread):
//     HttpResponse reply = co_await Http::postForm(url, form);
//     co_return co_await OffThread::run(
//         [reply = std::move(reply)] { return readOrderListReply(reply); });

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace OffThread {

// One thread, kept for the program's life. The C library's allocator gives each thread an arena
// of its own, and a shared pool hands successive work to different threads: a refresh read on a
// thread that had not read one before faulted in its whole list afresh (a third of the reading
// of 10,000 orders). On one thread a refresh reuses the pages the last list gave back, and the
// lists' work never takes more than one core from the window.
inline QThreadPool& pool() {
    static QThreadPool lists;
    static const bool configured = [] {
        lists.setMaxThreadCount(1);
        lists.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return lists;
}

// An exception `work` throws is thrown again on the caller's thread, unchanged.
template <typename Work> auto run(Work work) -> QCoro::Task<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr error;
    };
    // The future is named rather than a temporary of the co_await: GCC 12 may destroy such a
    // temporary's captures twice when the coroutine resumes.
    QFuture<Outcome> future = QtConcurrent::run(&pool(), [work = std::move(work)]() mutable {
        Outcome out;
        try {
            out.value.emplace(work());
        } catch (...) {
            out.error = std::current_exception();
        }
        return out;
    });
    Outcome outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

// Lets go of `value` on the lists' thread: the last reference to a large list frees it there, not
// on the window's thread.
template <typename T> void release(T value) {
    pool().start(
        [held = std::move(value)]() mutable { [[maybe_unused]] T gone = std::move(held); });
}

} // namespace OffThread

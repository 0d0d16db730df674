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

// Runs a coroutine to completion in a nested event loop and hands back its result.
#include <QCoroTask>
template <typename T> auto await(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

#pragma once

#include "platform/Controller.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

// Controllers by type, one registry per process. Pages register the controllers they own and
// find the shared ones; putting a type that is already registered keeps the existing instance.
class Registry {
public:
    static Registry& instance();

    // Registers `controller` unless the type is registered already; returns the held instance.
    // A permanent instance survives remove() unless it is forced.
    template <typename T> T* put(std::unique_ptr<T> controller, bool permanent = false) {
        auto& e = m_entries[typeid(T)];
        if (e.instance)
            return static_cast<T*>(e.instance.get());
        e.permanent = e.permanent || permanent;
        e.instance = std::move(controller);
        start(e);
        return static_cast<T*>(e.instance.get());
    }
    template <typename T> T* put(bool permanent = false) {
        if (auto* held = peek<T>())
            return held;
        return put<T>(std::make_unique<T>(), permanent);
    }

    // Registers a factory; the controller is created at its first find(). With `fenix` the
    // factory stays after remove(), so a later find() creates a new instance.
    template <typename T>
    void lazyPut(std::function<std::unique_ptr<T>()> factory, bool fenix = false) {
        auto& e = m_entries[typeid(T)];
        if (e.instance || e.factory)
            return;
        e.factory = [f = std::move(factory)]() -> std::unique_ptr<Controller> { return f(); };
        e.fenix = fenix;
    }
    template <typename T> void lazyPut(bool fenix = false) {
        lazyPut<T>([] { return std::make_unique<T>(); }, fenix);
    }

    // The registered instance, created now if only its factory is registered; nullptr when the
    // type is not registered at all.
    template <typename T> T* find() {
        auto it = m_entries.find(typeid(T));
        if (it == m_entries.end())
            return nullptr;
        auto& e = it->second;
        if (!e.instance && e.factory) {
            e.instance = e.factory();
            start(e);
        }
        return static_cast<T*>(e.instance.get());
    }

    // The instance if it exists, without creating a lazy one.
    template <typename T> T* peek() const {
        auto it = m_entries.find(typeid(T));
        return it == m_entries.end() ? nullptr : static_cast<T*>(it->second.instance.get());
    }

    // An existing instance that implements the interface `I`, for a caller that must not depend
    // on the implementing class; lazy factories are not run. Meant for interfaces with one
    // implementer in the process.
    template <typename I> I* peekImplementing() const {
        for (const auto& [type, e] : m_entries) {
            if (auto* found = dynamic_cast<I*>(e.instance.get()))
                return found;
        }
        return nullptr;
    }

    template <typename T> bool isRegistered() const {
        auto it = m_entries.find(typeid(T));
        return it != m_entries.end() && (it->second.instance || it->second.factory);
    }

    // Closes and deletes the instance. Returns false for a permanent instance unless forced.
    template <typename T> bool remove(bool force = false) { return removeEntry(typeid(T), force); }

    // Closes and deletes every controller, permanent ones included (process end, tests).
    void clear();

private:
    struct Entry {
        std::unique_ptr<Controller> instance;
        std::function<std::unique_ptr<Controller>()> factory;
        bool permanent = false;
        bool fenix = false;
    };

    void start(Entry& e);
    bool removeEntry(std::type_index type, bool force);

    std::unordered_map<std::type_index, Entry> m_entries;
};

// Shorthands used all over the pages and controllers.
template <typename T> T* findController() {
    return Registry::instance().find<T>();
}

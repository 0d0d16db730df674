#include "platform/Registry.h"

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::start(Entry& e) {
    Controller* c = e.instance.get();
    c->onInit();
    QTimer::singleShot(0, c, [c] { c->onReady(); });
}

bool Registry::removeEntry(std::type_index type, bool force) {
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return false;
    auto& e = it->second;
    if (e.permanent && !force)
        return false;
    // Take the instance out first, so that a close step that finds other controllers sees a
    // consistent registry.
    std::unique_ptr<Controller> instance = std::move(e.instance);
    if (e.fenix && !force)
        e.permanent = false;
    else
        m_entries.erase(it);
    if (instance)
        instance->onClose();
    return true;
}

void Registry::clear() {
    while (!m_entries.empty())
        removeEntry(m_entries.begin()->first, true);
}

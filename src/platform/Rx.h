#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <algorithm>
#include <utility>

// The non-template half of every observable: one `changed()` signal that views and controllers
// connect to. Connections made with a context object end with that object's life.
class RxBase : public QObject {
    Q_OBJECT
public:
    explicit RxBase(QObject* parent = nullptr) : QObject(parent) {}

    // Notifies every listener even when nothing changed, for state mutated in place.
    void refresh() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

// An observable value. Listeners run synchronously inside set(), before it returns.
// Setting the value already held notifies nobody, except the first assignment after creation,
// which always notifies (a listener may rely on seeing the initial fill).
template <typename T> class Rx : public RxBase {
public:
    explicit Rx(T initial = T{}, QObject* parent = nullptr)
        : RxBase(parent), m_initial(initial), m_value(std::move(initial)) {}

    const T& value() const { return m_value; }
    const T& operator()() const { return m_value; }
    operator const T&() const { return m_value; }

    void set(const T& v) {
        if (m_assigned && m_value == v)
            return;
        m_assigned = true;
        m_value = v;
        Q_EMIT changed();
    }
    Rx& operator=(const T& v) {
        set(v);
        return *this;
    }

    // Mutates the value in place and always notifies.
    template <typename F> void update(F&& mutate) {
        m_assigned = true;
        mutate(m_value);
        Q_EMIT changed();
    }

    // Back to the value the observable was created with, so that a form's reset and its
    // declaration share one definition of the defaults.
    void reset() { set(m_initial); }

private:
    T m_initial;
    T m_value;
    bool m_assigned = false;
};

// reset() on each observable, in the order given.
template <typename... Observables> void resetAll(Observables&... observables) {
    (observables.reset(), ...);
}

// An observable list: every change made through it notifies. Setting the items already held is
// no change and, as with Rx, notifies nobody but on the first assignment: a panel built from a
// list that a refresh sets every few seconds is then built only when its items change.
template <typename T> class RxList : public RxBase {
public:
    explicit RxList(QList<T> initial = {}, QObject* parent = nullptr)
        : RxBase(parent), m_items(std::move(initial)) {}

    const QList<T>& value() const { return m_items; }
    const QList<T>& operator()() const { return m_items; }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const T& at(qsizetype i) const { return m_items.at(i); }
    const T& operator[](qsizetype i) const { return m_items.at(i); }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    void set(const QList<T>& items) {
        if (m_assigned && m_items == items)
            return;
        m_items = items;
        notify();
    }
    // Takes `items` as a change without comparing them with the items held: for a long list whose
    // change its owner works out off the window's thread, where comparing it again here would
    // stop the window for a moment.
    void assign(const QList<T>& items) {
        m_items = items;
        notify();
    }
    RxList& operator=(const QList<T>& items) {
        set(items);
        return *this;
    }
    void append(const T& item) {
        m_items.append(item);
        notify();
    }
    void insert(qsizetype i, const T& item) {
        m_items.insert(i, item);
        notify();
    }
    void replace(qsizetype i, const T& item) {
        m_items.replace(i, item);
        notify();
    }
    void removeAt(qsizetype i) {
        m_items.removeAt(i);
        notify();
    }
    void move(qsizetype from, qsizetype to) {
        m_items.move(from, to);
        notify();
    }
    void clear() {
        m_items.clear();
        notify();
    }
    template <typename F> void update(F&& mutate) {
        mutate(m_items);
        notify();
    }

private:
    void notify() {
        m_assigned = true;
        Q_EMIT changed();
    }

    QList<T> m_items;
    bool m_assigned = false;
};

// An observable map: every change made through it notifies; setting the entries already held
// notifies nobody but on the first assignment, as with RxList.
template <typename K, typename V> class RxMap : public RxBase {
public:
    explicit RxMap(QMap<K, V> initial = {}, QObject* parent = nullptr)
        : RxBase(parent), m_map(std::move(initial)) {}

    const QMap<K, V>& value() const { return m_map; }
    const QMap<K, V>& operator()() const { return m_map; }
    V get(const K& key, const V& fallback = V{}) const { return m_map.value(key, fallback); }
    bool contains(const K& key) const { return m_map.contains(key); }
    qsizetype size() const { return m_map.size(); }

    void set(const QMap<K, V>& map) {
        if (m_assigned && m_map == map)
            return;
        m_map = map;
        notify();
    }
    void insert(const K& key, const V& value) {
        m_map.insert(key, value);
        notify();
    }
    void remove(const K& key) {
        m_map.remove(key);
        notify();
    }
    void clear() {
        m_map.clear();
        notify();
    }
    template <typename F> void update(F&& mutate) {
        mutate(m_map);
        notify();
    }

private:
    void notify() {
        m_assigned = true;
        Q_EMIT changed();
    }

    QMap<K, V> m_map;
    bool m_assigned = false;
};

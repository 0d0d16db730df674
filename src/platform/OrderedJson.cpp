/*
 * Builds a JSON tree and writes it out with object keys in insertion order. Each node has a kind
 * that decides which members count: a leaf value, raw text, or child values with, for objects, a
 * parallel list of keys. Writing walks the tree recursively into one shared buffer, while
 * conversion to Qt's types builds a new value from the bottom up.
 */
#include "platform/OrderedJson.h"

#include "platform/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

OrderedJson OrderedJson::object() {
    OrderedJson o;
    o.m_kind = Kind::Object;
    return o;
}

OrderedJson OrderedJson::array() {
    OrderedJson a;
    a.m_kind = Kind::Array;
    return a;
}

OrderedJson OrderedJson::verbatim(QByteArray json) {
    OrderedJson v;
    v.m_kind = Kind::Verbatim;
    v.m_text = std::move(json);
    return v;
}

// A repeated key takes the new value but keeps its first position: a, b, then a again still writes
// a before b. Keys and values share an index, so both lists must grow together.
OrderedJson& OrderedJson::insert(const QString& key, OrderedJson value) {
    Q_ASSERT(m_kind == Kind::Object);
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_values[i] = std::move(value);
            return *this;
        }
    }
    m_keys.push_back(key);
    m_values.push_back(std::move(value));
    return *this;
}

OrderedJson& OrderedJson::append(OrderedJson value) {
    Q_ASSERT(m_kind == Kind::Array);
    m_values.push_back(std::move(value));
    return *this;
}

namespace {
// Qt's writer escapes strings and formats numbers correctly; borrow it for one leaf at a time.
void writeLeaf(QByteArray& out, const QJsonValue& v) {
    // A document's top level must be an array or object, so the leaf is wrapped: "x" becomes
    // ["x"], and cutting the first and last byte leaves "x".
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    out.append(wrapped.constData() + 1, wrapped.size() - 2);
}
} // namespace

void OrderedJson::write(QByteArray& out) const {
    switch (m_kind) {
    case Kind::Leaf:
        writeLeaf(out, m_leaf);
        return;
    case Kind::Verbatim:
        out.append(m_text);
        return;
    case Kind::Array:
        out.append('[');
        for (size_t i = 0; i < m_values.size(); ++i) {
            if (i)
                out.append(',');
            m_values[i].write(out);
        }
        out.append(']');
        return;
    case Kind::Object:
        out.append('{');
        for (size_t i = 0; i < m_keys.size(); ++i) {
            if (i)
                out.append(',');
            // Keys go through the leaf writer too, so quotes and control characters in them are
            // escaped.
            writeLeaf(out, QJsonValue(m_keys[i]));
            out.append(':');
            m_values[i].write(out);
        }
        out.append('}');
        return;
    }
}

QByteArray OrderedJson::toJson() const {
    QByteArray out;
    write(out);
    return out;
}

QJsonValue OrderedJson::toJsonValue() const {
    switch (m_kind) {
    case Kind::Leaf:
        return m_leaf;
    case Kind::Verbatim:
        // Text the reader rejects becomes null here, whereas write() would still emit it
        // unchanged.
        return JsonReader::parse(m_text).value_or(QJsonValue());
    case Kind::Array: {
        QJsonArray a;
        for (const auto& v : m_values)
            a.append(v.toJsonValue());
        return a;
    }
    case Kind::Object: {
        QJsonObject o;
        for (size_t i = 0; i < m_keys.size(); ++i)
            o.insert(m_keys[i], m_values[i].toJsonValue());
        return o;
    }
    }
    return {};
}

#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <vector>

// A JSON value whose objects keep their keys in insertion order. The server's request bodies
// have a fixed key order, and QJsonObject sorts its keys, so bodies are written through this.
class OrderedJson {
public:
    OrderedJson() = default; // null
    OrderedJson(const QJsonValue& leaf) : m_leaf(leaf) {}
    OrderedJson(const QString& s) : m_leaf(s) {}
    OrderedJson(const char* s) : m_leaf(QString::fromUtf8(s)) {}
    OrderedJson(bool b) : m_leaf(b) {}
    OrderedJson(int n) : m_leaf(n) {}
    OrderedJson(qint64 n) : m_leaf(n) {}
    OrderedJson(double d) : m_leaf(d) {}

    static OrderedJson object();
    static OrderedJson array();
    // A value already held as JSON text that the reader has taken as strict JSON, written as it
    // stands: a reply handed on keeps its whole reals and its key order.
    static OrderedJson verbatim(QByteArray json);

    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }

    OrderedJson& insert(const QString& key, OrderedJson value);
    OrderedJson& append(OrderedJson value);

    QStringList keys() const { return {m_keys.begin(), m_keys.end()}; }

    // Compact text: no spaces, keys in insertion order.
    QByteArray toJson() const;
    // The same value as Qt's JSON types (object key order lost), for reading back.
    QJsonValue toJsonValue() const;

private:
    enum class Kind { Leaf, Object, Array, Verbatim };
    void write(QByteArray& out) const;

    Kind m_kind = Kind::Leaf;
    QJsonValue m_leaf;
    QByteArray m_text; // Verbatim
    std::vector<QString> m_keys;
    std::vector<OrderedJson> m_values;
};

#pragma once

#include <QString>
#include <stdexcept>

// A record could not be read from the server's JSON. One unreadable record fails the whole reply;
// the service turns this into its failure value. `key` names the offending key.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(const QString& key, const QString& reason)
        : std::runtime_error(QString(key + QStringLiteral(": ") + reason).toStdString()),
          m_key(key), m_reason(reason) {}
    const QString& key() const { return m_key; }
    const QString& reason() const { return m_reason; }

private:
    QString m_key;
    QString m_reason;
};

#pragma once

#include "model/JsonReadError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The reading rules (see ReadRule.h) on a member of an object held as Qt's JSON types.
namespace JsonRead {

QString lenientText(const QJsonObject& o, const QString& key);
QString requiredText(const QJsonObject& o, const QString& key);
std::optional<QString> optionalText(const QJsonObject& o, const QString& key);
QString textForm(const QJsonObject& o, const QString& key);
QString textForm(const QJsonValue& v);
QString textFormKeepEmpty(const QJsonObject& o, const QString& key);
QString textFormOrEmpty(const QJsonObject& o, const QString& key);
std::optional<QString> optionalTextForm(const QJsonObject& o, const QString& key);
int requiredInt(const QJsonObject& o, const QString& key);
int intOrZero(const QJsonObject& o, const QString& key);
std::optional<int> optionalInt(const QJsonObject& o, const QString& key);
int intFromTextForm(const QJsonObject& o, const QString& key);
QString time(const QJsonObject& o, const QString& key);
bool requiredBool(const QJsonObject& o, const QString& key);
// A list; absent or null is an error unless `allowMissing`, which gives an empty list.
QJsonArray list(const QJsonObject& o, const QString& key, bool allowMissing = false);
// An object; absent, null or another type is an error.
QJsonObject object(const QJsonObject& o, const QString& key);
bool flagUnlessZero(const QJsonObject& o, const QString& key);
bool flagIfNumberOne(const QJsonObject& o, const QString& key);
bool flagIfOne(const QJsonObject& o, const QString& key);
bool flagOnlyNumberOne(const QJsonObject& o, const QString& key);

// True when the value is a JSON integer (as opposed to a real such as 37.5 or 127.0).
bool isInteger(const QJsonValue& v);

// Reads every element of `array` with `read`; the first unreadable element fails the whole
// list, and the error names its position.
template <typename T, typename Reader> QList<T> readList(const QJsonArray& array, Reader read) {
    QList<T> out;
    out.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue v = array.at(i);
        if (!v.isObject())
            throw JsonReadError(QStringLiteral("[%1]").arg(i), QStringLiteral("not an object"));
        try {
            out.append(read(v.toObject()));
        } catch (const JsonReadError& e) {
            throw JsonReadError(QStringLiteral("[%1].").arg(i) + e.key(), e.reason());
        }
    }
    return out;
}

} // namespace JsonRead

#pragma once

#include "BuildPaths.h"
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// What the record tests' tables write for a read that failed, and for a value that is not there.
inline const QString kErr = QStringLiteral("<error>");
inline const QString kNone = QStringLiteral("<none>");

// A file of the model fixtures, without the line end an editor leaves; empty when it is missing.
inline QByteArray modelFixture(const QString& name) {
    QFile f(BuildPaths::fixtures() + QStringLiteral("/model/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The fixture order as a JSON object.
inline QJsonObject orderJson() {
    return QJsonDocument::fromJson(modelFixture(QStringLiteral("order.json"))).object();
}

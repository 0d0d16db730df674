#pragma once
// Precompiled Qt headers shared by the core and view libraries.
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

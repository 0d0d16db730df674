#pragma once

#include "Routes.h"
#include "platform/Config.h"

#include <QHash>

// Points the program's settings at a demo server, as scripts/demo.sh does.
inline void configureForDemo(const QString& base) {
    QHash<QString, QString> settings;
    for (const auto& [key, value] : demoSettings(base))
        settings.insert(key, value);
    Config::setValues(settings);
}

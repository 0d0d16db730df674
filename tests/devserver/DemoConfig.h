#pragma once

#include "DemoData.h"
#include "Routes.h"
#include "ServerTestBase.h"
#include "platform/Config.h"

#include <QHash>
#include <memory>

// Points the program's settings at a demo server, as scripts/demo.sh does.
inline void configureForDemo(const QString& base) {
    QHash<QString, QString> settings;
    for (const auto& [key, value] : demoSettings(base))
        settings.insert(key, value);
    Config::setValues(settings);
}

// A test class that runs against the demo server, with the demo data fresh for the class.
class DemoServerTestBase : public ServerTestBase {
protected:
    std::unique_ptr<DemoData> data;

    // Call from initTestCase.
    bool startDemo() {
        data = std::make_unique<DemoData>();
        addDemoRoutes(server, *data);
        return server.start();
    }
};

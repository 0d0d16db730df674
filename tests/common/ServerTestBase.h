#pragma once

#include "BuildPaths.h"
#include "FakeServer.h"
#include "controller/WritePath.h"
#include "platform/Config.h"

#include <QFile>
#include <QObject>
#include <QSettings>
#include <QTemporaryDir>

// Shared set-up of service and controller tests: one fake company server per test class,
// API_HOST pointed at it, routes and requests forgotten before each test.
class ServerTestBase : public QObject {
    Q_OBJECT
protected:
    FakeServer server;

    // A status for route() that stands for no reply at all: a port that refuses connections.
    static constexpr int kClosed = 0;
    // How the services post a form, and a form's fields in order, as a recorded request has them.
    static inline const QByteArray kFormType = "application/x-www-form-urlencoded; charset=utf-8";
    using Form = QList<QPair<QString, QString>>;

    // Where startServerWithOwnSettings() keeps the preferences the tests write.
    QTemporaryDir settingsDir;

    // Call from initTestCase.
    bool startServer() {
        if (!server.start())
            return false;
        Config::setValues({{QStringLiteral("API_HOST"), server.baseUrl()}});
        return true;
    }
    // Keeps the preferences the tests write in `dir`, away from the user's own. Call from
    // initTestCase.
    static bool keepSettingsIn(const QTemporaryDir& dir) {
        if (!dir.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        return true;
    }
    // Call from initTestCase: startServer(), with the preferences the tests write kept in
    // `settingsDir`.
    bool startServerWithOwnSettings() { return startServer() && keepSettingsIn(settingsDir); }
    // Call from init.
    void resetServer() {
        server.reset();
        Config::setValue(QStringLiteral("API_HOST"), server.baseUrl());
        // A read after a lost answer comes once the write could no longer land, unless a test
        // sets the program's wait itself.
        WritePath::setLandingWindow(std::chrono::milliseconds(0));
    }
    // The map and place-search providers at the fake server too, with made-up keys.
    void pointProvidersAtServer() {
        const QList<QPair<QString, QString>> keys = {
            {QStringLiteral("NAVER_MAP_BASE_URL"), server.baseUrl()},
            {QStringLiteral("NAVER_MAP_CLIENT_ID"), QStringLiteral("id-1")},
            {QStringLiteral("NAVER_MAP_CLIENT_SECRET"), QStringLiteral("secret-1")},
            {QStringLiteral("SK_TMAP_BASE_URL"), server.baseUrl()},
            {QStringLiteral("SK_APP_KEY"), QStringLiteral("app-key-1")}};
        for (const auto& [key, value] : keys)
            Config::setValue(key, value);
    }
    // An address that refuses connections.
    static QString closedBaseUrl() { return FakeServer::closedBaseUrl(); }
    // Answers `path` with `status` and the JSON `body`; kClosed points the services at a closed
    // port instead, so that no reply arrives.
    void route(const QString& path, int status, const QByteArray& body) {
        if (status == kClosed)
            Config::setValue(QStringLiteral("API_HOST"), closedBaseUrl());
        else
            server.setReply(path, status, body);
    }
    static QByteArray fixture(const QString& relativePath) {
        QFile f(BuildPaths::fixtures() + QStringLiteral("/") + relativePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

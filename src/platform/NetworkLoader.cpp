#include "platform/NetworkLoader.h"

#include "platform/Log.h"
#include "platform/NetworkPlugin.h"
#include "platform/PluginFile.h"

#include <QMutex>
#include <QPluginLoader>
#include <QThreadPool>
#include <optional>

PluginFile::Seal networkPluginSeal();

namespace {

struct State {
    QMutex mutex;
    QString fileOverride;
    // The answer of the first load. A loaded plugin is never unloaded: its thread and objects may
    // live until the program ends.
    std::optional<NetworkPlugin*> plugin;
    QString reason;
    // The file that could not be opened, for the user: the installation lacks it or holds a
    // damaged one.
    QString brokenFile;
};

State& state() {
    static State s;
    return s;
}

QString fileLocked(const State& s) {
    if (!s.fileOverride.isEmpty())
        return s.fileOverride;
    return PluginFile::path(QStringLiteral(DD_NETWORK_PLUGIN_NAME));
}

NetworkPlugin* load(const QString& file, QString& reason) {
    if (const QString damage = PluginFile::damage(file, networkPluginSeal()); !damage.isEmpty()) {
        reason = damage;
        qCCritical(lcPlatform).noquote() << "the network is unavailable:" << reason;
        return nullptr;
    }
    // Parentless, so that any thread may load it.
    auto* loader = new QPluginLoader(file);
    loader->setLoadHints(QLibrary::PreventUnloadHint);
    QObject* instance = loader->instance();
    if (auto* plugin = qobject_cast<NetworkPlugin*>(instance))
        return plugin;
    reason = instance ? QStringLiteral("%1 is not the network plugin").arg(file)
                      : QStringLiteral("cannot load %1 - %2").arg(file, loader->errorString());
    qCCritical(lcPlatform).noquote() << "the network is unavailable:" << reason;
    delete loader;
    return nullptr;
}

} // namespace

namespace NetworkLoader {

NetworkPlugin* plugin() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.plugin) {
        const QString file = fileLocked(s);
        s.plugin = load(file, s.reason);
        if (!*s.plugin)
            s.brokenFile = file;
    }
    return *s.plugin;
}

QString unavailableReason() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return s.plugin && !*s.plugin ? s.reason : QString();
}

void preload() {
    QThreadPool::globalInstance()->start([] {
        if (NetworkPlugin* network = plugin())
            network->preloadTls();
    });
}

QString brokenFile() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return s.plugin && !*s.plugin ? s.brokenFile : QString();
}

QString pluginFile() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return fileLocked(s);
}

void setPluginFileForTesting(const QString& path) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.fileOverride = path;
    s.plugin.reset();
    s.reason.clear();
    s.brokenFile.clear();
}

} // namespace NetworkLoader

#include "web/WebEngineLoader.h"

#include "platform/Log.h"
#include "platform/PluginFile.h"
#include "web/WebViewPlugin.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QThreadPool>
#include <optional>
#include <unistd.h>

// Qt's own (declared in its private headers): the context that every OpenGL context of the
// application shares with. Qt makes it while the application starts, when
// Qt::AA_ShareOpenGLContexts is set; the engine renders through it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

PluginFile::Seal webEnginePluginSeal();

namespace {

QString& pluginFileOverride() {
    static QString path;
    return path;
}

// The answer of the first plugin() call. The loader is never unloaded: the engine's objects may
// live until the program ends.
std::optional<WebViewPlugin*>& loaded() {
    static std::optional<WebViewPlugin*> plugin;
    return plugin;
}

// The engine renders through the context that every OpenGL context of the application shares
// with. main() sets Qt::AA_ShareOpenGLContexts before the application exists, as the engine wants
// (set later, the views' first frames may never reach the screen); a program that did not (a
// test) gets the context here.
void shareOpenGLContext() {
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Kept even when it cannot be created (no OpenGL, as offscreen), as Qt keeps its own: the
    // engine only asks whether there is one and renders without OpenGL otherwise, but with none
    // at all it takes its context as never initialised and crashes.
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine([] {
        QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
        delete shared;
    });
    // Widgets that render with OpenGL look for the attribute.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

WebViewPlugin* load() {
    WebEngineLoader::disableSandboxWhereItCannotRun();
    shareOpenGLContext();
    const QString file = WebEngineLoader::pluginFile();
    if (const QString damage = PluginFile::damage(file, webEnginePluginSeal()); !damage.isEmpty()) {
        qCWarning(lcView).noquote() << "web views are unavailable:" << damage;
        return nullptr;
    }
    auto* loader = new QPluginLoader(file, qApp);
    loader->setLoadHints(QLibrary::PreventUnloadHint);
    auto* plugin = qobject_cast<WebViewPlugin*>(loader->instance());
    if (!plugin) {
        qCWarning(lcView) << "web views are unavailable: cannot load" << file << "-"
                          << loader->errorString();
        return nullptr;
    }
    if (const QString reason = plugin->unavailableReason(); !reason.isEmpty()) {
        qCWarning(lcView) << "web views are unavailable:" << reason;
        return nullptr;
    }
    return plugin;
}

} // namespace

namespace WebEngineLoader {

WebViewPlugin* plugin() {
    if (!loaded())
        loaded() = load();
    return *loaded();
}

void warmUp() {
    static bool asked = false;
    if (asked || loaded())
        return;
    asked = true;
    disableSandboxWhereItCannotRun();
    const QString file = pluginFile();
    QThreadPool::globalInstance()->start([file] {
        // Maps the plugin and the engine's libraries; the loader on the window's thread finds
        // them mapped.
        QLibrary(file).load();
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (WebViewPlugin* engine = plugin())
                    engine->warmUp();
            },
            Qt::QueuedConnection);
    });
}

QString pluginFile() {
    if (!pluginFileOverride().isEmpty())
        return pluginFileOverride();
    return PluginFile::path(QStringLiteral(DD_WEB_PLUGIN_NAME));
}

void setPluginFileForTesting(const QString& path) {
    pluginFileOverride() = path;
    loaded().reset();
}

bool disableSandboxWhereItCannotRun() {
    if (geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCWarning(lcView) << "running as root: web views start without the browser engine's sandbox";
    return true;
}

} // namespace WebEngineLoader

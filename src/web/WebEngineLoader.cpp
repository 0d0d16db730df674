#include "web/WebEngineLoader.h"

#include "platform/Log.h"
#include "platform/PluginFile.h"
#include "web/WebViewPlugin.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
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

// What setting Qt::AA_ShareOpenGLContexts before the application would have done, done only now:
// set at the start, it makes every start create an OpenGL context (under X, load the driver or a
// software rasteriser with its compiler) that only the web views need.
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

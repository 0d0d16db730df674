#include "web/WebEngineLoader.h"

#include "platform/Log.h"
#include "platform/PluginFile.h"
#include "web/WebViewPlugin.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <unistd.h>

// Qt's own (declared in its private headers): the context that every OpenGL context of the
// application shares with, the one the engine renders through.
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

// The OpenGL driver, mapped once on a pool thread; empty until asked for.
std::optional<QFuture<void>>& openGLDriverMapped() {
    static std::optional<QFuture<void>> mapped;
    return mapped;
}

// Makes an OpenGL context on this thread and drops it. The first context of a run maps the
// driver's libraries and sets up its state for the display (with Mesa's software driver, which any
// desktop with the engine has, that maps LLVM).
void makeAndDropOpenGLContext() {
    QOpenGLContext context;
    context.create();
}

// Whether the context that every OpenGL context shares with has been made (or tried: offscreen
// it cannot be). Before that the global share context is at most the unmade one named before the
// application (prepareBeforeApplication).
bool& shareContextMade() {
    static bool made = false;
    return made;
}

// Maps the driver (WebEngineLoader::mapOpenGLDriver()). The engine's libraries check, as they
// load, that contexts are shared (the attribute set before the application, or a shared context
// already there), and warn that the engine was started from a plugin otherwise.
void prepareOpenGL() {
    WebEngineLoader::mapOpenGLDriver();
}

// The engine renders through the context that every OpenGL context of the application shares
// with. It is not made while the application starts (Qt does that when the attribute is set
// before the application exists): under X that maps the OpenGL driver before the first frame.
// It is made here, on the window's thread, before the engine's first object and so before the
// first web view's window composes with OpenGL; made then, the views' frames reach the screen
// (tests/web/tst_webviewpaint.cpp watches that under an X server, with the engine started at
// idle and by the first view).
void shareOpenGLContext() {
    if (shareContextMade())
        return;
    prepareOpenGL();
    // Run here if no pool thread has taken it up yet.
    openGLDriverMapped()->waitForFinished();
    shareContextMade() = true;
    QOpenGLContext* context = QOpenGLContext::globalShareContext();
    if (!context) {
        // A program that did not name it before its application.
        context = new QOpenGLContext;
        qt_gl_set_global_share_context(context);
        qAddPostRoutine([] {
            QOpenGLContext* shared = QOpenGLContext::globalShareContext();
            qt_gl_set_global_share_context(nullptr);
            delete shared;
        });
    }
    // Named before there were screens.
    context->setScreen(QGuiApplication::primaryScreen());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Kept even when it cannot be created (no OpenGL, as offscreen), as Qt keeps its own: the
    // engine only asks whether there is one and renders without OpenGL otherwise, but with none
    // at all it takes its context as never initialised and crashes.
    context->create();
}

WebViewPlugin* load() {
    WebEngineLoader::disableSandboxWhereItCannotRun();
    // The driver is mapped on a pool thread while this one maps the engine's libraries.
    prepareOpenGL();
    const QString file = WebEngineLoader::pluginFile();
    if (const QString damage = PluginFile::damage(file, webEnginePluginSeal()); !damage.isEmpty()) {
        qCWarning(lcView).noquote() << "web views are unavailable:" << damage;
        return nullptr;
    }
    auto* loader = new QPluginLoader(file, qApp);
    loader->setLoadHints(QLibrary::PreventUnloadHint);
    loader->load();
    shareOpenGLContext();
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
    // The OpenGL driver on one pool thread, the engine's libraries on another; the window's
    // thread then finds both mapped and only makes the shared context.
    prepareOpenGL();
    const QString file = pluginFile();
    std::optional<QFuture<void>> driver = openGLDriverMapped();
    QThreadPool::globalInstance()->start([file, driver]() mutable {
        QLibrary(file).load();
        if (driver)
            driver->waitForFinished();
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (WebViewPlugin* engine = plugin())
                    engine->warmUp();
            },
            Qt::QueuedConnection);
    });
}

void prepareBeforeApplication() {
    // The engine's account of how it renders, 25 lines in the terminal as it starts, is for
    // whoever looks into the engine: QT_LOGGING_RULES="qt.webenginecontext.info=true" brings it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    if (QCoreApplication::instance() || QOpenGLContext::globalShareContext())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application makes the shared context while it starts unless there is one already.
    qt_gl_set_global_share_context(new QOpenGLContext);
    qAddPostRoutine([] {
        QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
        delete shared;
    });
}

void mapOpenGLDriver() {
    if (shareContextMade() || openGLDriverMapped())
        return;
    openGLDriverMapped() =
        QtConcurrent::run(QThreadPool::globalInstance(), makeAndDropOpenGLContext);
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

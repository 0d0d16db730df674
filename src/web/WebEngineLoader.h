#pragma once

#include <QString>

class WebViewPlugin;

// Opens the browser engine's plugin the first time a web view is made, never before: the start
// and every page without a web view run without the engine's libraries.
namespace WebEngineLoader {

// The plugin, loaded and checked at the first call; nullptr when it cannot be loaded or the
// engine cannot start on this machine (the reason is logged once). The answer stays for the run.
WebViewPlugin* plugin();

// The plugin file looked for: in PluginFile::folder(), beside the program unless a test says
// otherwise. It is opened only when it is the file the build made (its size and checksum).
QString pluginFile();
// Makes the next plugin() look for the plugin in `path` and forget an earlier answer; for tests.
void setPluginFileForTesting(const QString& path);

// Starts the engine ahead of the first web view, never before the first frame: its libraries are
// mapped on a pool thread, then the plugin is opened and the engine started from the event loop
// (see WebViewPlugin::warmUp). Where it cannot be loaded nothing more happens; the first web view
// then says why, as it would have.
void warmUp();

// Maps the OpenGL driver that the engine renders through, on a pool thread, once; never before the
// first frame: under X, with Mesa's software driver, that takes 150 to 300 ms. The shared context
// that the first web view or the warm-up then makes on the window's thread finds it mapped and
// costs about 15 ms.
void mapOpenGLDriver();

// Called before the application is made: asks for OpenGL contexts shared with the one the engine
// renders through (Qt::AA_ShareOpenGLContexts, which the engine looks for and which only counts
// when set before the application exists), and names that context now, still unmade, so that the
// application does not make it while it starts (under X that would map the OpenGL driver before
// the first frame); the first web view or the warm-up makes it later (mapOpenGLDriver). The
// engine's report of its renderer at its start is left out of the log.
void prepareBeforeApplication();

// Where the engine's sandbox cannot run (as root it refuses to start and ends the process), it
// is switched off before the engine starts, with one warning line. Answers whether it was.
bool disableSandboxWhereItCannotRun();

} // namespace WebEngineLoader

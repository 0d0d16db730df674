#pragma once

#include <QString>

class NetworkPlugin;

// Opens the transport's plugin the first time the program talks to the server (or when the start
// has painted its first frame and preloads it), never before.
namespace NetworkLoader {

// The plugin, loaded at the first call from any thread; nullptr when it cannot be loaded (the
// reason is logged once and kept for unavailableReason()). The answer stays for the run.
NetworkPlugin* plugin();
QString unavailableReason();
// The plugin file that is missing or damaged when plugin() gave nullptr, else empty.
QString brokenFile();

// Loads the plugin and the TLS library on a pool thread.
void preload();

// The plugin file looked for: in PluginFile::folder(), beside the program unless a test says
// otherwise. It is opened only when it is the file the build made (its size and checksum).
QString pluginFile();
// Makes the next plugin() look for the plugin in `path` and forget an earlier answer; for tests.
// An empty path goes back to the usual one.
void setPluginFileForTesting(const QString& path);

} // namespace NetworkLoader

#pragma once

#include <QString>

// Where the program's plugins are opened from, and whether a plugin file is the one the build
// made. An installed program opens them from beside itself only; a test or a benchmark, which runs
// from a folder of its own, says where the build put them.
namespace PluginFile {

// The folder plugins are opened from: the program's own, unless setFolder() named another.
QString folder();
// Opens the plugins from `folder` from now on; an empty text goes back to the program's own. For
// the tests and the benchmarks.
void setFolder(const QString& folder);
// The file of the plugin `name` in folder().
QString path(const QString& name);

// What the build recorded of a plugin file: its size and a checksum of its bytes.
struct Seal {
    qint64 size = -1;
    QByteArray md5Hex;
};
// Why the file at `path` is not the plugin the build sealed: missing, of another size, or with
// other bytes; empty when it is that plugin. A damaged library ends the process inside the
// dynamic loader instead of failing to load, so it is never handed to the loader.
QString damage(const QString& path, const Seal& seal);

} // namespace PluginFile

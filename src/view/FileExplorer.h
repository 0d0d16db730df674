#pragma once

#include <QString>

// Shows a written file in the platform's file manager without waiting for it: on Windows the
// explorer opens its folder with the file selected ("/select," and the full path); elsewhere the
// folder opens. False when nothing could be started.
bool showFileInExplorer(const QString& path);

// Opens a folder in the platform's file manager without waiting for it. False when nothing could
// be started.
bool showFolderInExplorer(const QString& folder);

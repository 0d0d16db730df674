#pragma once

#include <QString>

class QWidget;

// The program's file and folder dialogs. Each opens in the folder the user last chose in any of
// them, while that folder still exists; otherwise in the user's Documents folder (never the
// program's working folder).
namespace FileDialogs {

// A folder to write into; empty when the user cancelled.
QString pickFolder(QWidget* parent, const QString& caption);
// A file to read; empty when the user cancelled.
QString pickFile(QWidget* parent, const QString& caption, const QString& filter);

// The folder the next dialog opens in.
QString startFolder();
// Remembers the folder of `chosen` (a folder, or a file in one) for the next dialog.
void remember(const QString& chosen, bool isFolder);

} // namespace FileDialogs

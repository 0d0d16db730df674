#pragma once

#include <QString>

namespace AppPaths {
// The environment variable that names another configuration file (the demo uses it).
inline constexpr char kConfigFileVariable[] = "RECEPTION_CONFIG_FILE";

// The configuration file: the file named by RECEPTION_CONFIG_FILE when it is set, else
// `assets/config/.env` beside the program, or in the working directory or the source tree when
// run from a build folder.
QString configFile();
// A shipped asset such as "assets/images/logo.png", found the same way; the program's own
// folder is assumed when it is nowhere.
QString asset(const QString& relativePath);
} // namespace AppPaths

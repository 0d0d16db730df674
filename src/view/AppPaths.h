#pragma once

#include <QString>

namespace AppPaths {
// The configuration file: `assets/config/.env` beside the program, or in the working directory
// or the source tree when run from a build folder.
QString configFile();
} // namespace AppPaths

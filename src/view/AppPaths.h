#pragma once

#include <QString>

// Where the program finds the files that are not compiled into it. Pictures and icons are in
// its resources (Pictures, Icons); only the configuration is a file of its own.
namespace AppPaths {
// The environment variable that names another configuration file (the demo uses it).
inline constexpr char kConfigFileVariable[] = "RECEPTION_CONFIG_FILE";

// The configuration file: the file named by RECEPTION_CONFIG_FILE when it is set, else
// `assets/config/.env` beside the program, else in the working directory (scripts/run.sh starts
// the program from the source folder). When it is nowhere, the path beside the program.
QString configFile();
} // namespace AppPaths

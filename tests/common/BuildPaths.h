#pragma once

#include <QString>

// Where this build put what the tests and benchmarks read: the fixtures, the plugins and the
// start-up benchmark's children. They live in one compiled file of the build folder, not in
// definitions on every test's command line, so that every other compiled test is the same in any
// checkout and the compiler cache of one serves another.
namespace BuildPaths {

QString fixtures();
QString plugins();
// The start-up benchmark's program, whose web view child a paint test opens.
QString webViewChild();
// The start-up benchmark's child that starts as the program does (bench/program_start.cpp).
QString programStart();

} // namespace BuildPaths

#!/usr/bin/env bash
# Builds everything and runs the tests headless. Installs the build dependencies first when
# they are missing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"

if ! dpkg -s qt6-httpserver-dev qcoro-qt6-dev qt6-webengine-dev libbenchmark-dev >/dev/null 2>&1; then
    bash "$ROOT/scripts/install-deps.sh"
fi

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD" -j"$(nproc)"
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)"

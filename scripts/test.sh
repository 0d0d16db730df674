#!/usr/bin/env bash
# Builds everything and runs the tests headless. Installs the build dependencies first when
# they are missing.
#
# With --sanitize it builds the tests (and nothing the tests do not run) into build-sanitize with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test under them: any finding
# ends its test program and fails it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SANITIZE=0
if [ "${1:-}" = "--sanitize" ]; then SANITIZE=1; fi

bash "$ROOT/scripts/install-deps.sh" --if-missing

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1

if [ "$SANITIZE" = 1 ]; then
  BUILD="${BUILD_DIR:-$ROOT/build-sanitize}"
  # -O1 with line tables only: the sanitized programs run fast enough and link quickly, and a
  # finding still names file and line.
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDD_SANITIZE=ON \
    -DDD_BUILD_EXTRAS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
  # A frame that is gone is poisoned, so a late write into it is found; the browser engine's
  # libraries and Qt's own caches are not ours to answer for, so leaks are not looked for, nor
  # the engine's own deletes through a base of another size (it is built without the sanitizer).
  export ASAN_OPTIONS="detect_stack_use_after_return=1:detect_leaks=0:abort_on_error=1:check_initialization_order=1:new_delete_type_mismatch=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  BUILD="${BUILD_DIR:-$ROOT/build}"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug
fi
cmake --build "$BUILD" -j"$(nproc)"
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)"

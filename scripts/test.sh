#!/usr/bin/env bash
# Checks that every source is laid out as .clang-format says, builds everything with warnings as
# errors and runs the tests headless, then builds the tests again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test under them: any finding
# ends its test program and fails it. Installs the build dependencies first when they are
# missing.
#
#   scripts/test.sh              both runs, the plain one first
#   scripts/test.sh --plain      the plain run only (into build)
#   scripts/test.sh --sanitize   the sanitized run only (into build-sanitize, with only what
#                                the tests run)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

RUNS="plain sanitize"
case "${1:-}" in
"") ;;
--plain) RUNS="plain" ;;
--sanitize) RUNS="sanitize" ;;
*)
  echo "usage: scripts/test.sh [--plain | --sanitize]" >&2
  exit 2
  ;;
esac

bash "$ROOT/scripts/install-deps.sh" --if-missing

"$ROOT/scripts/check-format.sh"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1

# In the plain build the tests spend most of their time waiting (on time-outs, timers and their
# own servers), so ctest runs more of them at once than there are cores: on two cores that takes
# a third off the run. Under the sanitizers they are busy, one for each core.
TEST_JOBS=$(($(nproc) + 4))

run_plain() {
  local build="${BUILD_DIR:-$ROOT/build}"
  cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDD_WERROR=ON
  cmake --build "$build" -j"$(nproc)"
  (cd "$build" && ctest --output-on-failure -j"$TEST_JOBS")
}

run_sanitize() {
  local build="${SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
  # -O1 with line tables only: the sanitized programs run fast enough and link quickly, and a
  # finding still names file and line.
  # Warnings are errors in the plain run only: at -O1 with the sanitizers GCC 12 warns of values
  # "maybe used uninitialized" inside std::optional that are not.
  cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDD_WERROR=OFF -DDD_SANITIZE=ON \
    -DDD_BUILD_EXTRAS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
  cmake --build "$build" -j"$(nproc)"
  # A frame that is gone is poisoned, so a late write into it is found; the browser engine's
  # libraries and Qt's own caches are not ours to answer for, so leaks are not looked for, nor
  # the engine's own deletes through a base of another size (it is built without the sanitizer).
  (cd "$build" &&
    ASAN_OPTIONS="detect_stack_use_after_return=1:detect_leaks=0:abort_on_error=1:check_initialization_order=1:new_delete_type_mismatch=0" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      ctest --output-on-failure -j"$(nproc)")
}

for run in $RUNS; do
  "run_$run"
done

#!/usr/bin/env bash
# Builds the program and starts it against the company server named in assets/config/.env.
# Without that file (and without RECEPTION_CONFIG_FILE) it starts the demo server instead and runs
# the program against it (scripts/demo.sh), and says so.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The program as users run it: optimised, in a folder of its own, so that the tests' Debug build
# in build/ is neither used nor undone.
BUILD="${BUILD_DIR:-$ROOT/build-release}"

if [ ! -f "$ROOT/assets/config/.env" ] && [ -z "${RECEPTION_CONFIG_FILE:-}" ]; then
    cat <<INFO
assets/config/.env is missing, so the program runs against the demo server (tools/devserver)
with demo data. To use the company server, copy assets/config/.env.example to
assets/config/.env, fill it in and run scripts/run.sh again.
INFO
    exec bash "$ROOT/scripts/demo.sh" "$@"
fi

bash "$ROOT/scripts/install-deps.sh" --if-missing
mkdir -p "$BUILD"
# Not at the same time as another start's build of the same folder (scripts/demo.sh too).
(
    flock 9
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build "$BUILD" -j"$(nproc)" --target reception
) 9> "$BUILD/.build.lock"
cd "$ROOT"
exec "$BUILD/reception" "$@"

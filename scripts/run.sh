#!/usr/bin/env bash
# Builds the program and starts it. It reads its configuration from assets/config/.env.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"

bash "$ROOT/scripts/install-deps.sh" --if-missing
if [ ! -f "$ROOT/assets/config/.env" ]; then
    echo "assets/config/.env is missing: copy assets/config/.env.example and fill it in." >&2
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD" -j"$(nproc)" --target reception
cd "$ROOT"
exec "$BUILD/reception" "$@"

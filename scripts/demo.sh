#!/usr/bin/env bash
# Tries the program without the company server: starts tools/devserver (a stand-in with demo
# data) on 127.0.0.1, writes a configuration pointing at it into the build directory and starts
# the program with it. The demo server stops when the program exits. assets/config/ is not
# touched.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
DEMO="$BUILD/demo"

if ! dpkg -s qt6-httpserver-dev qcoro-qt6-dev qt6-webengine-dev libbenchmark-dev >/dev/null 2>&1; then
    bash "$ROOT/scripts/install-deps.sh"
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$BUILD" -j"$(nproc)" --target reception devserver
mkdir -p "$DEMO"
LOG="$DEMO/devserver.log"
: > "$LOG"

# The server's output (its address, and the SMS codes of the password change) goes to the
# terminal and to the log.
"$BUILD/tools/devserver/devserver" > >(tee "$LOG") 2>&1 &
SERVER_PID=$!
stop_server() {
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
}
trap stop_server EXIT

URL=""
for _ in $(seq 1 100); do
    URL="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$LOG" | head -n 1 || true)"
    [ -n "$URL" ] && break
    if ! kill -0 "$SERVER_PID" 2>/dev/null; then break; fi
    sleep 0.1
done
if [ -z "$URL" ]; then
    echo "The demo server did not start; see $LOG" >&2
    exit 1
fi

cat > "$DEMO/demo.env" <<ENV
# Written by scripts/demo.sh: the program against the demo server.
API_HOST=$URL
NAVER_MAP_CLIENT_ID=
NAVER_MAP_CLIENT_SECRET=
SK_APP_KEY=
ENV

cat <<INFO
Demo accounts (phone number / password):
  office administrator   010-1111-1111 / admin1234     (Ctrl+Alt+Shift+H shows the administrator menu)
  office worker          010-2222-2222 / 0000          (initial password: leads to the password change)
  customer company user  010-3333-3333 / customer1234
The SMS code of a password change is printed here and in $LOG.
INFO

cd "$ROOT"
status=0
RECEPTION_CONFIG_FILE="$DEMO/demo.env" "$BUILD/reception" "$@" || status=$?
exit "$status"

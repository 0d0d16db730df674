#!/usr/bin/env bash
# Tries the program without the company server: starts tools/devserver (a stand-in with demo
# data) on 127.0.0.1, writes a configuration pointing at it into a folder of this run under the
# build directory and starts the program with it. The demo server stops when the program exits,
# and the run's folder goes with it. assets/config/ is not touched.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The program as users run it: optimised, in a folder of its own, so that the tests' Debug build
# in build/ is neither used nor undone.
BUILD="${BUILD_DIR:-$ROOT/build-release}"
DEMO="$BUILD/demo"

bash "$ROOT/scripts/install-deps.sh" --if-missing

mkdir -p "$BUILD"
# Two starts at once build one after the other.
(
    flock 9
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build "$BUILD" -j"$(nproc)" --target reception devserver
) 9> "$BUILD/.build.lock"

# Every run has a server of its own and its own settings and log, so that a second demo (say an
# order window started with multi_window) leaves a running one's files alone.
mkdir -p "$DEMO"
RUN="$(mktemp -d "$DEMO/run.XXXXXX")"
LOG="$RUN/devserver.log"
ENV_FILE="$RUN/demo.env"
: > "$LOG"

# The server's output (its address, and the SMS codes of the password change) goes to the
# terminal and to the log.
"$BUILD/tools/devserver/devserver" > >(tee "$LOG") 2>&1 &
SERVER_PID=$!
stop_server() {
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    rm -rf "$RUN"
}
trap stop_server EXIT

# The server writes the program's settings for it (its own address and those of its stand-ins
# for the map, place-search and call-log providers) before the line that says it listens.
READY=""
for _ in $(seq 1 100); do
    READY="$(grep -m 1 '^devserver listening on ' "$LOG" || true)"
    [ -n "$READY" ] && break
    if ! kill -0 "$SERVER_PID" 2>/dev/null; then break; fi
    sleep 0.1
done
if [ -z "$READY" ]; then
    echo "The demo server did not start:" >&2
    cat "$LOG" >&2
    exit 1
fi

{
    echo "# Written by scripts/demo.sh: the program against the demo server."
    # The settings lines come before the line that says the server listens.
    sed -n '/^devserver listening on /q; /^[A-Z_0-9]*=/p' "$LOG"
} > "$ENV_FILE"

cat <<INFO
Demo accounts (phone number / password):
  office administrator   010-1111-1111 / admin1234     (Ctrl+Alt+Shift+H shows the administrator menu)
  office worker          010-2222-2222 / 0000          (initial password: leads to the password change)
  customer company user  010-3333-3333 / customer1234
The SMS code of a password change is printed here and in $LOG.
Closing the program stops this demo server: its data starts afresh at the next run (a changed
password, the orders and notices of this run are gone).
Order entry ("운행접수"): the lookup panel lists demo members, drivers and recent calls; the
address search knows a few places, e.g. 서울역, 강남, 인천공항, 판교역, 수원역, 김포공항, 부산역.
Dispatch desk ("운행정보"): "검색" shows today's orders in every status; choose a refresh
interval (e.g. "5초") to watch them move on as the demo server's drivers take and drive them.
Customer side: "운행접수" and "새창접수" register orders; "카드결제" pays the company's card orders
on a stand-in checkout page, whose "결제하기" marks them paid.
INFO

cd "$ROOT"
status=0
RECEPTION_CONFIG_FILE="$ENV_FILE" "$BUILD/reception" "$@" || status=$?
exit "$status"

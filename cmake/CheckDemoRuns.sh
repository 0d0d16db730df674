#!/usr/bin/env bash
# Two demos side by side, as scripts/demo.sh starts them (the build steps and the program stood in
# for): a second run leaves the settings and the log of a running one alone, and each run's folder
# goes when its program ends.
# Usage: CheckDemoRuns.sh SOURCE_DIR DEVSERVER WORK_DIR
set -euo pipefail
SOURCE="$1"
DEVSERVER="$2"
WORK="$3"

rm -rf "$WORK"
mkdir -p "$WORK/root/scripts" "$WORK/bin" "$WORK/build/tools/devserver"
cp "$SOURCE/scripts/demo.sh" "$WORK/root/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/root/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$WORK/bin/cmake"
chmod +x "$WORK/bin/cmake"
ln -s "$DEVSERVER" "$WORK/build/tools/devserver/devserver"
# The program: tells which settings it was given, and runs until it is told to end.
cat > "$WORK/build/reception" <<'PROGRAM'
#!/bin/sh
echo "$RECEPTION_CONFIG_FILE" > "$STUB_SAYS.tmp"
mv "$STUB_SAYS.tmp" "$STUB_SAYS"
while [ ! -e "$STUB_ENDS" ]; do sleep 0.05; done
PROGRAM
chmod +x "$WORK/build/reception"

demo() { # name: starts a demo whose program ends once $WORK/<name>.end exists
    STUB_SAYS="$WORK/$1.says" STUB_ENDS="$WORK/$1.end" PATH="$WORK/bin:$PATH" \
        BUILD_DIR="$WORK/build" bash "$WORK/root/scripts/demo.sh" > "$WORK/$1.out" 2>&1
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
waitFor() { # file: waits until it exists, for at most 30 s
    for _ in $(seq 1 600); do
        [ -e "$1" ] && return 0
        sleep 0.05
    done
    fail "$1 never came"
}

demo first &
FIRST=$!
# Whatever happens, the demos end with the check.
trap 'touch "$WORK/first.end" "$WORK/second.end"; wait' EXIT
waitFor "$WORK/first.says"
FIRST_ENV="$(cat "$WORK/first.says")"
FIRST_LOG="$(dirname "$FIRST_ENV")/devserver.log"
[ -s "$FIRST_ENV" ] || fail "the first demo has no settings"
cp "$FIRST_ENV" "$WORK/first.env.before"

touch "$WORK/second.end"
demo second || fail "the second demo failed: $(cat "$WORK/second.out")"
SECOND_ENV="$(cat "$WORK/second.says")"

[ "$SECOND_ENV" != "$FIRST_ENV" ] || fail "both demos were given $FIRST_ENV"
cmp -s "$FIRST_ENV" "$WORK/first.env.before" || fail "the second demo rewrote $FIRST_ENV"
grep -q '^devserver listening on ' "$FIRST_LOG" || fail "the second demo emptied $FIRST_LOG"
[ ! -e "$(dirname "$SECOND_ENV")" ] || fail "the second demo left its folder behind"

touch "$WORK/first.end"
wait "$FIRST" || fail "the first demo failed: $(cat "$WORK/first.out")"
[ ! -e "$(dirname "$FIRST_ENV")" ] || fail "the first demo left its folder behind"
trap - EXIT
rm -rf "$WORK"
echo "PASS"

#!/bin/sh
# The program reads no arguments: started with Qt's own options and a file name, it opens as
# without them, and closes with its settings written.
# Usage: arguments.sh <typoscope executable>
set -eu

program=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ ! -f "$work/log" ] || { echo "--- program output" >&2; cat "$work/log" >&2; }
    exit 1
}

# The program writes its settings beside itself.
cp "$program" "$work/typoscope"
export QT_QPA_PLATFORM=offscreen TYPOSCOPE_REPORT_FIRST_PAINT=1
# Were these read, Qt would stop at the unknown platform plugin or style.
"$work/typoscope" -platform no-such-platform -style no-such-style -reverse "$work/no-such-font.ttf" \
    >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 200); do
    grep -q '^first_paint_epoch_us=' "$work/log" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its first paint"
    sleep 0.1
done
grep -q '^first_paint_epoch_us=' "$work/log" || fail "no first paint within 20 s"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
grep -q '^\[Window\]' "$work/typoscope.ini" 2>/dev/null || fail "no settings written"
if grep -q -i 'style' "$work/log"; then fail "the -style option was read"; fi
echo "PASS"

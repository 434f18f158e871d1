#!/bin/sh
# Runs a command as a client of a Wayland compositor that has a keyboard and a pointer: weston in a
# window of a private X server, whose input (xdotool, or a test's own events once its window is
# active) reaches the client through weston's seat. The tests' headless weston has no seat at all,
# so its windows are never activated and get no keys.
# Usage: wayland-seat.sh COMMAND [ARGUMENT...]; the command runs with WAYLAND_DISPLAY and
# QT_QPA_PLATFORM=wayland set, and DISPLAY naming the X server. Skipped (77) without weston.
set -eu

command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is missing"; exit 77; }

# Weston's runtime folder, which only its user may enter (as mktemp -d makes it), holds its socket.
work=$(mktemp -d)
servers=
cleanup() {
    [ -z "$servers" ] || kill $servers 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
servers=$xvfb
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
XDG_RUNTIME_DIR="$work" weston --backend=x11-backend.so --socket=seat --width=1024 --height=768 \
    --idle-time=0 --use-pixman >"$work/weston.log" 2>&1 &
weston=$!
servers="$servers $weston"
# Weston opens its X window before it listens on its socket.
for _ in $(seq 100); do [ -S "$work/seat" ] && break; kill -0 $weston 2>/dev/null || break; sleep 0.1; done
[ -S "$work/seat" ] || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY="$work/seat"
export QT_QPA_PLATFORM=wayland
# Without a window manager the X keyboard goes to the window under the pointer: weston's. The
# pointer rests on weston's panel at the top, which no window covers, so it enters no test's window.
xdotool mousemove 1 1

# Runs the command once, its output in $work/output, its status in $status.
# Qt 6.4's Wayland client can hang in its exit, its event thread waiting in wl_display_read_events
# for a read the main thread, tearing down the connection, never makes. A test program whose rows
# have all been run and counted is ended once it has hung there for a while: its own count decides.
run_once() {
    "$@" >"$work/output" 2>&1 &
    command=$!
    waited=0
    while kill -0 $command 2>/dev/null; do
        if grep -q '^\*\*\*\*\*\*\*\*\* Finished testing of' "$work/output"; then
            waited=$((waited + 1))
            if [ $waited -ge 300 ]; then
                kill -9 $command 2>/dev/null || true
                echo "NOTE: the test program hung in Qt's Wayland teardown after its last row; ended it" >>"$work/output"
                break
            fi
        fi
        sleep 0.1
    done
    status=0
    wait $command || status=$?
    if [ $waited -ge 300 ]; then
        status=1
        grep -q '^Totals: [0-9]* passed, 0 failed' "$work/output" && status=0
    fi
}

run_once "$@"
# Qt 6.4's Wayland client can also abort inside libwayland-client, a protocol object released
# twice when a window goes while the compositor's answer for it is being handled (seen under the
# sanitizers' slower timing). That abort, and only that, earns the command one more run.
if [ $status -ne 0 ] && grep -q 'wayland-client.c:[0-9]*: wl_proxy_unref: Assertion' "$work/output"; then
    cat "$work/output"
    echo "NOTE: the test program aborted inside libwayland-client (above); running it once more"
    run_once "$@"
fi
cat "$work/output"
# A server that died under the command fails the run as what it is, not as the command's failure.
if ! kill -0 $weston 2>/dev/null; then
    echo "FAIL: weston died during the run (the command's own status was $status):" >&2
    cat "$work/weston.log" >&2
    exit 1
fi
if ! kill -0 $xvfb 2>/dev/null; then
    echo "FAIL: weston's X server died during the run (the command's own status was $status)" >&2
    exit 1
fi
exit $status

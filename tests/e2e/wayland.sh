#!/bin/sh
# The real program on Wayland. On the tests' headless compositor ("session"): it starts, paints,
# and, ended as the session ends it (SIGTERM), writes its settings. Wayland tells a window nothing
# of its place, so the stored Left and Top stay as they were while the stored size is applied and
# written back, restart after restart. With real keys ("keys", run through tests/wayland-seat.sh,
# whose compositor has a keyboard): the program is changed and closed by keys alone.
# Usage: wayland.sh session|keys <typoscope executable>. The session part is skipped (77) without
# the tests' compositor.
set -eu

part=$1
program=$2
if [ "$part" = session ]; then
    [ -n "${TYPOSCOPE_TEST_WAYLAND_DISPLAY:-}" ] || {
        echo "SKIP: no Wayland compositor for the tests (TYPOSCOPE_TEST_WAYLAND_DISPLAY; scripts/test.sh starts weston)"
        exit 77
    }
    export WAYLAND_DISPLAY="$TYPOSCOPE_TEST_WAYLAND_DISPLAY"
    unset DISPLAY
fi
export QT_QPA_PLATFORM=wayland
export TYPOSCOPE_REPORT_FIRST_PAINT=1

. "$(dirname "$0")/settingsfile.sh"

# Starts the program and waits for its first paint; sets $pid.
start() {
    "$work/typoscope" >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        grep -q '^first_paint_epoch_us=' "$work/log" && return
        kill -0 "$pid" 2>/dev/null || fail "the program ended before it painted: $(cat "$work/log")"
        sleep 0.1
    done
    fail "no first paint: $(cat "$work/log")"
}

# Ends the program as the session does, which saves the settings. Qt 6.4's Wayland client can
# abort in its own teardown, after the save, releasing a protocol object twice as the window goes
# (seen under the sanitizers' timing): that abort is said and the settings are still checked; any
# other end but 0 fails.
terminate() {
    kill -s TERM "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    if [ "$status" -ne 0 ] && grep -q 'wayland-client.c:[0-9]*: wl_proxy_unref: Assertion' "$work/log"; then
        echo "NOTE: the program aborted in Qt's Wayland teardown after its close: $(cat "$work/log")"
        return
    fi
    [ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/log")"
}

if [ "$part" = session ]; then
    # Positions a window could have on X11 and one it could not: each is written back as it was read.
    for bounds in "123 45 640 480" "-300 2000 500 400" "2147483647 -2147483648 700 520"; do
        set -- $bounds
        printf '[SampleT]\r\nSize=21\r\n[Window]\r\nLeft=%s\r\nTop=%s\r\nWidth=%s\r\nHeight=%s\r\n' "$@" >"$ini"
        for run in 1 2; do
            start
            terminate
            expect Window Left "$1"
            expect Window Top "$2"
            expect Window Width "$3"
            expect Window Height "$4"
            expect SampleT Size 21
        done
    done
    # On scaled screens the title bar Qt draws is a fraction of a logical pixel: the stored size
    # still comes back as it was, restart after restart.
    for scale in 1.25 2; do
        export QT_SCALE_FACTOR=$scale
        printf '[Window]\r\nLeft=10\r\nTop=20\r\nWidth=600\r\nHeight=450\r\n' >"$ini"
        for run in 1 2 3; do
            start
            terminate
            expect Window Width 600
            expect Window Height 450
        done
    done
    unset QT_SCALE_FACTOR
    echo "PASS"
    exit 0
fi

# Ctrl+B, a window shortcut, turns bold on; Tab takes the focus into the page control, whose
# Ctrl+Tab cycles the pages into Exit, which closes the window.
printf '[SampleT]\r\nBold=0\r\n[Window]\r\nLeft=-300\r\nTop=2000\r\nWidth=500\r\nHeight=400\r\n' >"$ini"
start
# The compositor gives the new window the keyboard once it is mapped, with its first frame.
sleep 2
xdotool key ctrl+b Tab
for _ in $(seq 6); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key ctrl+Tab
    sleep 0.3
done
! kill -0 "$pid" 2>/dev/null || fail "Ctrl+Tab did not reach the Exit page"
waitForExit
expect SampleT Bold 1
expect Window Left -300
expect Window Top 2000
expect Window Width 500
expect Window Height 400
echo "PASS"

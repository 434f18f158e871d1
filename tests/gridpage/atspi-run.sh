#!/bin/sh
# Runs a test program on the tests' X server with a live accessibility bus (at-spi2-core), so that
# what the window announces reaches the bus. Without the server or the bus it is skipped (77),
# naming what is missing.
skip() {
    echo "SKIP: $*"
    exit 77
}
[ -n "$TYPOSCOPE_TEST_DISPLAY" ] || skip "no X server for the tests (TYPOSCOPE_TEST_DISPLAY; scripts/test.sh starts Xvfb)"
command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session is missing (dbus-bin, dbus-daemon)"
exec dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 || { echo "SKIP: no accessibility bus on the session bus (at-spi2-core)"; exit 77; }
    DISPLAY=$TYPOSCOPE_TEST_DISPLAY QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$0"' "$1"

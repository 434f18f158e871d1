#!/bin/sh
# Ended by a signal: Ctrl+C in a terminal (SIGINT), the session or a service manager (SIGTERM,
# SIGHUP) save the settings as a close does, and the program ends with code 0. A signal that its
# starter ignored stays ignored. Headless (offscreen).
# Usage: signals.sh <typoscope executable>
set -eu

program=$1
. "$(dirname "$0")/settingsfile.sh"
export QT_QPA_PLATFORM=offscreen TYPOSCOPE_REPORT_FIRST_PAINT=1

# Starts the program with the given env(1) options and waits for its first paint; sets $pid.
start() {
    env "$@" "$work/typoscope" >"$work/log" 2>&1 &
    pid=$!
    waitForFirstPaint
}

# A shell without job control starts its background commands with SIGINT ignored: each run here
# gets the default handling back, as a command typed in a terminal has it.
for sig in INT TERM HUP; do
    printf '[Window]\r\nTop=100\r\nLeft=200\r\nWidth=600\r\nHeight=450\r\nAllCharPHeight=150\r\n' >"$ini"
    start --default-signal
    kill -s $sig "$pid"
    waitForExit
    # The key missing before the start is written, with the pane's default width.
    expect Window FontPWidth 160
    [ "$(grep -c '=' "$ini")" -eq 15 ] || fail "SIG$sig: not fifteen keys"
done

# Started with SIGINT ignored (a script's background command): Ctrl+C is the script's, not ours.
rm "$ini"
start --default-signal --ignore-signal=INT
kill -s INT "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGINT ended the program"
[ ! -e "$ini" ] || fail "an ignored SIGINT saved the settings"
kill -s TERM "$pid"
waitForExit
[ -f "$ini" ] || fail "no settings written after SIGTERM"

# A signal while the start-up's error box is open (settings too large to read) saves, to the
# user's own file, and ends the program: no window opens after the box. The 300 MB of zeros are
# let go before a failure would print the file.
boxFail() {
    rm -f "$ini"
    fail "$@"
}
for sig in INT TERM HUP; do
    rm -rf "$ini" "$work/config"
    printf '[SampleT]\r\nSize=17\r\n' >"$ini"
    truncate -s 300M "$ini"
    env --default-signal XDG_CONFIG_HOME="$work/config" "$work/typoscope" >"$work/log" 2>&1 &
    pid=$!
    sleep 1.5
    kill -0 "$pid" 2>/dev/null || boxFail "SIG$sig: the program ended before the signal: $(cat "$work/log")"
    kill -s $sig "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && boxFail "SIG$sig during the start-up box: still running 10 s later"
    waitForExit
    ! grep -q '^first_paint_epoch_us=' "$work/log" || boxFail "SIG$sig: the window opened after the box"
    [ -f "$work/config/typoscope/typoscope.ini" ] || boxFail "SIG$sig: no settings saved"
    [ "$(stat -c %s "$ini")" -eq $((300 << 20)) ] || boxFail "SIG$sig: the unreadable file was written"
done
echo "PASS"

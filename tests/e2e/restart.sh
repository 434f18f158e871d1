#!/bin/sh
# The real program on an X server, driven with real input: settings changed by typing, a shortcut
# and a splitter drag, the window closed through its Exit page, started again from what it wrote.
# Usage: restart.sh <typoscope executable>. Skipped (77), naming what is missing, without the tests'
# X server, xdotool, setpriv or openbox.
set -eu

program=$1
skip() {
    echo "SKIP: $*"
    exit 77
}
[ -n "${TYPOSCOPE_TEST_DISPLAY:-}" ] || skip "no X server for the tests (TYPOSCOPE_TEST_DISPLAY; scripts/test.sh starts Xvfb)"
command -v xdotool >/dev/null 2>&1 || skip "xdotool is missing"
command -v openbox >/dev/null 2>&1 || skip "openbox is missing"
command -v setpriv >/dev/null 2>&1 || skip "setpriv is missing (util-linux)"
[ "$(id -u)" -eq 0 ] || skip "the read-only install is tried as the user nobody, which needs root"
export DISPLAY="$TYPOSCOPE_TEST_DISPLAY"
export QT_QPA_PLATFORM=xcb
# The Western code page, whatever the machine's locale.
unset LC_ALL LC_CTYPE
export LANG=C.UTF-8

. "$(dirname "$0")/settingsfile.sh"
# The program started by start(), and what it is run through (another user, another home).
exe="$work/typoscope"
as_user=

# Starts the program and waits for its window to be mapped; sets $pid and $win.
start() {
    $as_user "$exe" >"$work/log" 2>&1 &
    pid=$!
    win=
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --pid "$pid" --name '^Typoscope $' 2>/dev/null | head -n 1) || true
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || fail "the window did not appear"
    xdotool windowfocus --sync "$win"
    sleep 0.3
}

# The window's outer rectangle as "left,top widthxheight" (no window manager: no frame).
bounds() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x "," y " " w "x" h}'
}

# Clicks at a point of the window, given in its own coordinates.
clickAt() {
    xdotool mousemove --window "$win" "$1" "$2" click 1
    sleep 0.2
}

# Empties the box under the point and types a value into it.
typeInto() {
    clickAt "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 40 "$3"
    sleep 0.2
}

# Clicks the Exit page's tab, the last one along the tab row, and waits for the program to end.
closeByExitPage() {
    x=$(($(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, s, "x"); print s[1]}') - 10))
    while kill -0 "$pid" 2>/dev/null && [ "$x" -gt 0 ]; do
        xdotool mousemove --window "$win" "$x" 13 click 1 2>/dev/null || true
        sleep 0.2
        x=$((x - 15))
    done
    ! kill -0 "$pid" 2>/dev/null || fail "the window stayed open: $(cat "$work/log")"
    waitForExit
}

# First start: no settings file, the window where the loader puts it.
start
[ "$(bounds)" = "200,100 600x450" ] || fail "first start at $(bounds)"

# The sample's size box (font pane 160 wide, splitter 7, page margin 4; box 36 px into its tool bar).
typeInto 225 43 20
xdotool key ctrl+b
# The sample text: typed over, then Ctrl+I, which must type nothing.
clickAt 300 150
xdotool key ctrl+a
xdotool type --delay 30 'Hello e2e'
xdotool key ctrl+i
# The character list's size box, in the header of the 150 px pane.
typeInto 220 290 14
# The font pane's splitter, dragged 40 px to the right.
xdotool mousemove --window "$win" 163 200 mousedown 1
xdotool mousemove --window "$win" 183 200 mousemove --window "$win" 203 200 mouseup 1
sleep 0.3
closeByExitPage

[ -f "$ini" ] || fail "no settings file after the first close"
expect SampleT Text 48656C6C6F20653265
expect SampleT Size 20
expect SampleT Bold 1
expect SampleT Italic 1
expect SampleT Underline 0
expect AllChars Size 14
expect Grid Size 13
expect Grid AutoFeet 1
expect Window Left 200
expect Window Top 100
expect Window Width 600
expect Window Height 450
expect Window AllCharPHeight 150
expect Window FontPWidth 200
[ "$(grep -c '=' "$ini")" -eq 15 ] || fail "not fifteen keys"

# Second start from an edited file: the window opens where the file says, with every value restored.
sed -i 's/^Left=200/Left=50/; s/^Top=100/Top=40/; s/^Width=600/Width=700/; s/^Height=450/Height=500/' "$ini"
cp "$ini" "$work/expected.ini"
start
[ "$(bounds)" = "50,40 700x500" ] || fail "second start at $(bounds)"
# Bold was restored on: Ctrl+B now turns it off.
clickAt 300 150
xdotool key ctrl+b
sleep 0.2
closeByExitPage
sed -i 's/^Bold=1/Bold=0/' "$work/expected.ini"
cmp -s "$ini" "$work/expected.ini" || fail "the second close wrote $(diff "$work/expected.ini" "$ini" | tr '\n' ' ')"

# Positions beyond X11's 16 bits neither wrap on the display nor change in the file: the window
# stops at the display's limit and the file keeps what it held.
cp "$ini" "$work/saved.ini"
for position in "40000 -40000" "2147483647 -2147483648"; do
    set -- $position
    sed -i "s/^Left=.*/Left=$1/; s/^Top=.*/Top=$2/" "$ini"
    start
    [ "$(bounds | cut -d' ' -f1)" = "32767,-32768" ] || fail "a window at $1,$2 shows at $(bounds)"
    kill -s TERM "$pid"
    wait "$pid" || fail "the program ended with $?"
    pid=
    expect Window Left "$1"
    expect Window Top "$2"
done
mv "$work/saved.ini" "$ini"

# Ended by the session or a service manager: SIGTERM and SIGHUP save the settings as a close does
# and end the program; where nothing can be written, the program still ends and says why on stderr.
for sig in TERM HUP; do
    sed -i '/^FontPWidth=/d' "$ini"
    start
    kill -s $sig "$pid"
    wait "$pid" || fail "SIG$sig: the program ended with $?"
    pid=
    # The key removed before the start is written again, with the pane's default width.
    expect Window FontPWidth 160
done
cp "$ini" "$work/saved.ini"
rm "$ini"
mkdir "$ini" "$work/home"
as_user="env HOME=$work/home XDG_CONFIG_HOME=$work/home"
mkdir -p "$work/home/typoscope/typoscope.ini"
start
kill -s TERM "$pid"
wait "$pid" || fail "SIGTERM without a writable file: the program ended with $?"
pid=
grep -q "^Typoscope: Unable to write to $work/home/typoscope/typoscope.ini.$" "$work/log" \
    || fail "no message on stderr: $(cat "$work/log")"
rmdir "$ini" "$work/home/typoscope/typoscope.ini"
as_user=
mv "$work/saved.ini" "$ini"

# Installed into a folder its user may not write: the settings go to the user's own folder, a
# read-only file beside the program gives the starting values, and later starts read the user's file.
ro="$work/readonly"
mkdir -p "$ro/bin" "$ro/home"
cp "$program" "$ro/bin/typoscope"
printf '[SampleT]\r\nSize=21\r\n' >"$ro/bin/typoscope.ini"
chmod 0755 "$work"
chmod 0444 "$ro/bin/typoscope.ini"
chmod 0555 "$ro/bin"
chown nobody "$ro/home"
exe="$ro/bin/typoscope"
as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$ro/home XDG_CONFIG_HOME="
# A sanitizer build reads its suppressions as that user too: from a copy the user may read.
case "${LSAN_OPTIONS:-}" in
*suppressions=*)
    cp "$(printf '%s' "$LSAN_OPTIONS" | tr ':' '\n' | sed -n 's/^suppressions=//p')" "$work/lsan.supp"
    chmod 0644 "$work/lsan.supp"
    as_user="$as_user LSAN_OPTIONS=suppressions=$work/lsan.supp:print_suppressions=0"
    ;;
esac
ini="$ro/home/.config/typoscope/typoscope.ini"
start
closeByExitPage
[ -f "$ini" ] || fail "no settings in the user's own folder"
expect SampleT Size 21
expect AllChars Size 10
[ "$(cat "$ro/bin/typoscope.ini")" = "$(printf '[SampleT]\r\nSize=21\r\n')" ] || fail "the installed file changed"
sed -i 's/^Size=21/Size=23/' "$ini"
start
closeByExitPage
expect SampleT Size 23
exe="$work/typoscope"
as_user=
ini="$work/typoscope.ini"

# Under a window manager the frame comes only after the window is shown: restarts must still keep
# the outer bounds, not grow by the frame each time. Under openbox, on a private X server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
trap 'cleanup; kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
printf '[Window]\r\nTop=80\r\nLeft=100\r\nWidth=640\r\nHeight=480\r\n' >"$ini"
for run in 1 2; do
    start
    closeByExitPage
    for key in Top:80 Left:100 Width:640 Height:480; do
        expect Window "${key%%:*}" "${key#*:}"
    done
done
# Any stored size, narrow ones too, is where the window opens and what it writes back, restart
# after restart. Ended by SIGTERM, which saves as a close does: a narrow window hides its tabs.
for size in 100 200 332; do
    printf '[Window]\r\nTop=100\r\nLeft=200\r\nWidth=%s\r\nHeight=%s\r\n' "$size" "$size" >"$ini"
    for run in 1 2 3; do
        start
        kill -s TERM "$pid"
        wait "$pid" || fail "the program ended with $?"
        pid=
        for key in Top:100 Left:200 Width:$size Height:$size; do
            expect Window "${key%%:*}" "${key#*:}"
        done
    done
done
# A stored side that cannot be shown does not keep the other from being the outer one.
for bounds in "Width=500 Height=-5 Width" "Width=-5 Height=400 Height"; do
    set -- $bounds
    printf '[Window]\r\nTop=100\r\nLeft=200\r\n%s\r\n%s\r\n' "$1" "$2" >"$ini"
    kept=$( [ "$3" = Width ] && echo "$1" || echo "$2")
    start
    kill -s TERM "$pid"
    wait "$pid" || fail "the program ended with $?"
    pid=
    expect Window "$3" "${kept#*=}"
done
echo "PASS"

# What the end-to-end tests share: sourced with $program naming the program. The program writes its
# settings beside itself, so a test runs a copy in a folder of its own ($work, its settings file
# $ini), ended ($pid) and removed however the test ends.
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/typoscope"
ini="$work/typoscope.ini"

fail() {
    echo "FAIL: $*" >&2
    [ ! -f "$ini" ] || { echo "--- $ini" >&2; cat "$ini" >&2; }
    exit 1
}

# Waits for the first paint of the program $pid, started with TYPOSCOPE_REPORT_FIRST_PAINT set and
# its output in $work/log.
waitForFirstPaint() {
    for _ in $(seq 200); do
        grep -q '^first_paint_epoch_us=' "$work/log" && return
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its first paint: $(cat "$work/log")"
        sleep 0.1
    done
    fail "no first paint within 20 s"
}

# Waits for the program $pid, which must end with code 0.
waitForExit() {
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/log")"
}

# The value of a key in a section, as the file holds it.
value() {
    awk -v want="$1/$2" '{sub(/\r$/, "")} /^\[/ {section=substr($0, 2, length($0) - 2); next}
        {i=index($0, "="); if (i && section "/" substr($0, 1, i - 1) == want) {print substr($0, i + 1); exit}}' "$ini"
}

expect() {
    got=$(value "$1" "$2")
    [ "$got" = "$3" ] || fail "$1/$2 is '$got', expected '$3'"
}

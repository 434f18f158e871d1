# The end-to-end tests' reading of the settings file: sourced, with $ini naming the file and a
# fail function that ends the test.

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

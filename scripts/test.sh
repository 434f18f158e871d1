#!/usr/bin/env bash
# Installs what is missing, builds Typoscope with its tests and runs every test: the window tests
# headless (offscreen), the keyboard-routing ones once more on a private X server (Xvfb), and the
# program and the tests that Wayland can run under a private headless compositor (weston).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${TYPOSCOPE_BUILD_DIR:-build-tests}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug ${TYPOSCOPE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"

# A private X server for the tests that must see real X11 key handling. It takes a display number
# no other server holds and writes it once it accepts clients.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export TYPOSCOPE_TEST_DISPLAY=":$(cat "$display_file")"

# A private headless Wayland compositor. Its socket lies in a runtime folder of its own, which only
# its user may enter (mktemp -d makes it so): CI runs as root, who has no XDG_RUNTIME_DIR. The tests
# get the socket's full path, which Wayland clients take in place of a name.
wayland_runtime=$(mktemp -d)
wayland_socket=typoscope-tests
XDG_RUNTIME_DIR=$wayland_runtime weston --backend=headless-backend.so --socket="$wayland_socket" \
    --width=1280 --height=1024 --idle-time=0 --use-pixman >"$wayland_runtime/weston.log" 2>&1 &
weston=$!
trap 'kill $xvfb $weston 2>/dev/null || true; wait $weston 2>/dev/null || true; rm -rf "$wayland_runtime" "$display_file"' EXIT
for _ in $(seq 50); do [ -S "$wayland_runtime/$wayland_socket" ] && break; kill -0 $weston 2>/dev/null || break; sleep 0.1; done
[ -S "$wayland_runtime/$wayland_socket" ] || { cat "$wayland_runtime/weston.log"; exit 1; }
export TYPOSCOPE_TEST_WAYLAND_DISPLAY=$wayland_runtime/$wayland_socket

# Every C++ file as clang-format writes it with the repository's .clang-format (a test table may
# keep its columns between "// clang-format off" and "// clang-format on"). Reported after the tests.
format_status=0
if ! command -v clang-format >/dev/null; then
    format_skip="the format check: clang-format is missing (scripts/install-deps.sh installs it)"
else
    format_skip=
    # The files git tracks; in a copy without git (or where git is not installed), the tree's own
    # C++ files, build folders and hidden ones aside.
    sources=$(git ls-files '*.cpp' '*.h' 2>/dev/null) \
        || sources=$(find . \( -name 'build*' -o -name '.?*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
    unformatted=$(for f in $sources; do clang-format "$f" | cmp -s - "$f" || echo "$f"; done)
    [ -z "$unformatted" ] || format_status=1
fi

output=$build/ctest-output.txt
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | tee "$output" || status=$?
# A server that died under the tests is named as such, not left to read as failing tests.
if ! kill -0 $xvfb 2>/dev/null; then
    echo "FAIL: the tests' X server (Xvfb) died during the run"
    status=1
fi
if ! kill -0 $weston 2>/dev/null; then
    echo "FAIL: the tests' headless weston died during the run:"
    cat "$wayland_runtime/weston.log"
    status=1
fi
[ $status -eq 0 ] || exit $status

# A skip inside a test program does not show in CTest's summary: name every skip here, with its
# reason. On CI nothing may be skipped, so that a package missing from install-deps.sh fails.
skips=$( { grep -E '\*\*\*Skipped' "$output"; grep -h -E '^SKIP *:' "$build/Testing/Temporary/LastTest.log"; } || true)
[ -z "$format_skip" ] || skips=$(printf '%s\n%s' "$skips" "$format_skip" | sed '/^$/d')
if [ -n "$skips" ]; then
    echo "Skipped:"
    echo "$skips"
    if [ -n "${CI:-}" ]; then
        echo "Every test must run on CI: install what the skips above name (scripts/install-deps.sh)."
        exit 1
    fi
fi

if [ "$format_status" -ne 0 ]; then
    echo "Not as clang-format writes them (clang-format -i FILE, with the repository's .clang-format):"
    echo "$unformatted"
    exit 1
fi

#!/usr/bin/env bash
# Installs what is missing, builds Typoscope with its tests and runs every test: the window tests
# headless (offscreen), the keyboard-routing ones once more on a private X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${TYPOSCOPE_BUILD_DIR:-build-tests}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug ${TYPOSCOPE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"

# A private X server for the tests that must see real X11 key handling.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export TYPOSCOPE_TEST_DISPLAY=$display

output=$build/ctest-output.txt
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | tee "$output"

# A skip inside a test program does not show in CTest's summary: name every skip here, with its
# reason. On CI nothing may be skipped, so that a package missing from install-deps.sh fails.
skips=$( { grep -E '\*\*\*Skipped' "$output"; grep -h -E '^SKIP *:' "$build/Testing/Temporary/LastTest.log"; } || true)
if [ -n "$skips" ]; then
    echo "Skipped:"
    echo "$skips"
    if [ -n "${CI:-}" ]; then
        echo "Every test must run on CI: install what the skips above name (scripts/install-deps.sh)."
        exit 1
    fi
fi

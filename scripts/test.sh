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

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

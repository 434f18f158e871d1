#!/usr/bin/env bash
# Builds Typoscope's benchmark program (Release) and runs it headless.
#
#   bench/run.sh                          every benchmark, each the median of 5 runs
#   bench/run.sh familySwitch gridPaint   only these (any Qt Test option works too)
#   bench/run.sh -callgrind familySwitch  instruction counts instead of time (needs valgrind)
#
# The build folder is build-bench, or TYPOSCOPE_BENCH_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${TYPOSCOPE_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTYPOSCOPE_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target typoscope_bench typoscope -j "$(nproc)"

# Times are medians of 5 runs unless the caller asks otherwise.
args=("$@")
[[ " ${args[*]} " == *" -median "* || " ${args[*]} " == *" -callgrind "* ]] || args=(-median 5 "${args[@]}")
# The offscreen platform warns at every window it sizes; that says nothing about speed.
QT_QPA_PLATFORM=offscreen "$build/bench/typoscope_bench" "${args[@]}" 2>&1 | grep -v 'propagateSizeHints'

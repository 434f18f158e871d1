#!/usr/bin/env bash
# Installs what is missing, builds Typoscope (release) and makes its Debian package in build-release.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release
(cd build-release && cpack -G DEB >/dev/null)
ls build-release/typoscope_*.deb

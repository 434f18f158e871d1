#!/usr/bin/env bash
# Installs what is missing and makes Typoscope's Debian package (dpkg-buildpackage) in build-release,
# or in the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
packaging/build-deb.sh "${1:-build-release}"

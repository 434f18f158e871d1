#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Typoscope need, if missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libfontconfig-dev libfreetype-dev libicu-dev
    # The tests' fonts: DejaVu's condensed and oblique faces and DejaVu Math TeX Gyre (whose Windows
    # metrics differ from its typographic ones) come with fonts-dejavu-extra;
    # Liberation brings a second metric family with italic faces; URW's base 35 the byte-encoded
    # symbol fonts "Standard Symbols PS" and "D050000L" and the text font "C059".
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-urw-base35
    xvfb xauth xdotool x11-utils python3 python3-fonttools desktop-file-utils
    at-spi2-core dbus-daemon dbus-bin openbox
    # The Debian package: dpkg-buildpackage with debhelper, and the validators of its test;
    # librsvg's renderer draws the SVG icon as the desktop does.
    build-essential debhelper dpkg-dev file lintian appstream librsvg2-bin
    # Wayland: Qt's platform plugin and a compositor that runs headless for the tests.
    qt6-wayland weston
    # The test script's format check.
    clang-format
)
run_only=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland libfontconfig-dev libfreetype-dev libicu-dev fonts-dejavu-core)
case "${1:-}" in
--run-only) packages=("${run_only[@]}") ;;
# dpkg-buildpackage checks the build dependencies that debian/control names (build-essential
# among them) and debhelper runs the build.
--package) packages=("${run_only[@]}" build-essential debhelper dpkg-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/bin/sh
# The Debian package as a user gets it: built by dpkg-buildpackage (packaging/build-deb.sh) from a
# clean copy of the source tree, checked by the validators, installed with dpkg, started as an
# ordinary user on an X server and (as the superuser) on the tests' Wayland compositor, closed, and
# purged without a trace.
# Usage: package.sh <source dir> <build dir>
# Skipped (77), naming what is missing, when not root or without the tools it needs.
set -eu

source_dir=$1
build_dir=$2
shift 2
skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || skip "installing and removing a package needs root"
for tool in dpkg-buildpackage dh file readelf lintian appstreamcli desktop-file-validate Xvfb xdotool xprop setpriv; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (scripts/install-deps.sh)"
done
package=typoscope
# One run at a time on a machine: two runs would install and purge the same package under each
# other. dpkg's own folder serves as the lock (flock, which dpkg's lock does not use).
exec 9</var/lib/dpkg
flock 9
installed_status() {
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true
}
case "$(installed_status)" in
'' | not-installed) ;;
*) skip "the package $package is on this machine already; this test would replace and purge it" ;;
esac

work=$(mktemp -d)
chmod 0755 "$work"
pid=
xvfb=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    case "$(installed_status)" in
    '' | not-installed) ;;
    *) dpkg_run --purge "$package" >/dev/null 2>&1 || echo "could not purge $package" >&2 ;;
    esac
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# dpkg, waiting while another package manager holds its lock.
dpkg_run() {
    for _ in $(seq 120); do
        if dpkg "$@" >"$work/dpkg.log" 2>&1; then return 0; fi
        grep -q 'lock' "$work/dpkg.log" || { cat "$work/dpkg.log" >&2; return 1; }
        sleep 5
    done
    cat "$work/dpkg.log" >&2
    return 1
}

# The package, built in the build folder and nothing written outside it: not into the source tree
# (no debhelper state, no obj-* build folder) and not beside the build folder.
sh "$source_dir/packaging/build-deb.sh" "$build_dir" >"$work/build.out" 2>&1 || { cat "$work/build.out"; fail "the package build failed"; }
set -- "$build_dir"/typoscope_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "dpkg-buildpackage made no single .deb: $*"
deb=$1
echo "package: $deb"
beside=$(dirname "$build_dir")
for path in "$source_dir/debian/.debhelper" "$source_dir/debian/typoscope" "$source_dir"/obj-* \
    "$beside"/typoscope*.deb "$beside"/typoscope*.changes "$beside"/typoscope*.buildinfo; do
    [ ! -e "$path" ] || fail "the package build wrote outside its folder: $path"
done
# The package's version (debian/changelog) is the program's, and so is the newest release its
# AppStream metadata names.
version=$(sed -n 's/^project(Typoscope VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version $(dpkg-deb -f "$deb" Version) is not the program's $version"
grep -m 1 '<release ' "$source_dir/resources/org.example.typoscope.metainfo.xml" | grep -q "version=\"$version\"" ||
    fail "the AppStream metadata's newest release is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependencies from dpkg-shlibdeps: $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "the package does not recommend qt6-wayland: $(dpkg-deb -f "$deb" Recommends)"
dpkg-deb -x "$deb" "$work/tree"
program="$work/tree/usr/bin/typoscope"
file "$program" | grep -q ', stripped' || fail "the program is not stripped"
! readelf -d "$program" | grep -E 'RUNPATH|RPATH' || fail "the program carries a library search path of its own"

# The validators: the package (no error, no warning, no hardening tag at any level), its AppStream
# metadata and its desktop entry, which is named after the AppStream id and is its launchable.
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian reports errors or warnings"; }
cat "$work/lintian"
! grep -q hardening "$work/lintian" || fail "lintian finds the program not fully hardened"
metainfo=$(find "$work/tree/usr/share/metainfo" -name '*.metainfo.xml')
appstreamcli validate --pedantic --no-net "$metainfo" || fail "the AppStream metadata does not validate"
app_id=$(sed -n 's:^ *<id>\(.*\)</id>$:\1:p' "$metainfo")
[ "$metainfo" = "$work/tree/usr/share/metainfo/$app_id.metainfo.xml" ] || fail "the metainfo file is not named after its id $app_id"
desktop_entry="$work/tree/usr/share/applications/$app_id.desktop"
[ -f "$desktop_entry" ] || fail "no desktop entry named after the AppStream id: $(ls "$work/tree/usr/share/applications")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $app_id.desktop"
desktop-file-validate "$desktop_entry" || fail "the desktop entry does not validate"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")

dpkg_run --install "$deb" || fail "dpkg could not install the package"
dpkg -L "$package" | sort >"$work/files"
for path in /usr/bin/typoscope /usr/share/man/man1/typoscope.1.gz /usr/share/doc/typoscope/copyright \
    /usr/share/icons/hicolor/scalable/apps/typoscope.svg /usr/share/icons/hicolor/256x256/apps/typoscope.png; do
    [ -f "$path" ] || fail "$path is not installed"
done
grep -q "^License: MIT$" /usr/share/doc/typoscope/copyright || fail "the package's copyright names no MIT licence"
# The icon theme's cache, where the desktop keeps one, takes the icons in (hicolor's trigger).
if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f /usr/share/icons/hicolor/icon-theme.cache ]; then
    grep -q typoscope /usr/share/icons/hicolor/icon-theme.cache || fail "the icon theme's cache lacks typoscope"
fi

# Started as an ordinary user with a home of its own, on a private X server; ended as a session
# ends it (SIGTERM runs the close query, which saves).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 9<&- >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
mkdir "$work/home"
chown nobody "$work/home"
ini="$work/home/config/typoscope/typoscope.ini"
(cd "$work/home" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" QT_QPA_PLATFORM=xcb /usr/bin/typoscope) \
    >"$work/log" 2>&1 9<&- &
pid=$!
win=
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Typoscope $' 2>/dev/null | head -n 1) || true
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$win" ] || fail "the window did not appear: $(cat "$work/log")"
# The desktop ties the window to its entry by the window's class.
xprop -id "$win" WM_CLASS | grep -q ", \"$wm_class\"\$" || fail "the window's class is not the entry's $wm_class: $(xprop -id "$win" WM_CLASS)"
kill -s TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/log")"
[ -f "$ini" ] || fail "no settings file in the user's own folder: $(cat "$work/log")"
grep -q '^\[Window\]' "$ini" || fail "the settings file has no window section"
[ "$(stat -c %U "$ini")" = nobody ] || fail "the settings file does not belong to the user"
[ ! -e /usr/bin/typoscope.ini ] || fail "the program wrote beside itself in /usr/bin"

# On Wayland the window names its desktop entry as its application id. The tests' compositor is
# the superuser's, so the superuser runs the program there (it keeps its settings in its own home
# too); Wayland's protocol log shows the id the window gives.
if [ -n "${TYPOSCOPE_TEST_WAYLAND_DISPLAY:-}" ]; then
    mkdir "$work/root-home"
    (cd "$work/root-home" && exec env -u DISPLAY HOME="$work/root-home" XDG_CONFIG_HOME="$work/root-home/config" \
        WAYLAND_DISPLAY="$TYPOSCOPE_TEST_WAYLAND_DISPLAY" WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland \
        /usr/bin/typoscope) >"$work/wayland.log" 2>&1 9<&- &
    pid=$!
    for _ in $(seq 100); do
        grep -q 'set_app_id' "$work/wayland.log" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$work/wayland.log" ||
        fail "the window's Wayland application id is not $app_id: $(grep -m 5 -e set_app_id -e 'failed' "$work/wayland.log")"
    kill -s TERM "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with $status on Wayland: $(tail -n 20 "$work/wayland.log")"
else
    echo "SKIP: the Wayland application id: no compositor for the tests (TYPOSCOPE_TEST_WAYLAND_DISPLAY; scripts/test.sh starts weston)"
fi

# Purged, nothing of the package is left: no file it listed, no folder only it owned, nothing in
# the caches that Debian's triggers rebuild (man-db's trigger adds to its index and leaves removing
# stale entries to its daily job, so the manual's index is not one of them).
dpkg_run --purge "$package" || fail "dpkg could not purge the package"
[ "$(installed_status)" = not-installed ] || [ -z "$(installed_status)" ] || fail "dpkg still knows the package: $(installed_status)"
left=
while read -r path; do
    [ "$path" != /. ] || continue # the root, which dpkg lists first
    [ -e "$path" ] || continue
    [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
    left="$left $path"
done <"$work/files"
[ -z "$left" ] || fail "left behind:$left"
for cache in /usr/share/icons/hicolor/icon-theme.cache /usr/share/applications/mimeinfo.cache; do
    [ ! -f "$cache" ] || ! grep -q typoscope "$cache" || fail "$cache still names typoscope"
done
echo "PASS"

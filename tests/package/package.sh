#!/bin/sh
# The Debian package as a user gets it: built by cpack from a Release configuration, checked by the
# validators, installed with dpkg, started as an ordinary user on an X server, closed, and purged
# without a trace.
# Usage: package.sh <source dir> <build dir> [cmake option...]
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
for tool in cpack dpkg-shlibdeps file lintian appstreamcli desktop-file-validate Xvfb xdotool setpriv; do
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

# The package.
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the Release build failed"; }
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
set -- "$build_dir"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
deb=$1
echo "package: $deb"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependencies from dpkg-shlibdeps: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$work/tree"
file "$work/tree/usr/bin/typoscope" | grep -q ', stripped' || fail "the program is not stripped"

# The validators: the package, its AppStream metadata and its desktop entry.
lintian --fail-on error "$deb" || fail "lintian reports errors"
metainfo=$(find "$work/tree/usr/share/metainfo" -name '*.metainfo.xml')
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata does not validate"
desktop-file-validate "$work/tree/usr/share/applications/typoscope.desktop" || fail "the desktop entry does not validate"

dpkg_run --install "$deb" || fail "dpkg could not install the package"
dpkg -L "$package" | sort >"$work/files"
for path in /usr/bin/typoscope /usr/share/man/man1/typoscope.1.gz /usr/share/doc/typoscope/copyright \
    /usr/share/icons/hicolor/scalable/apps/typoscope.svg /usr/share/icons/hicolor/256x256/apps/typoscope.png; do
    [ -f "$path" ] || fail "$path is not installed"
done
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
kill -s TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/log")"
[ -f "$ini" ] || fail "no settings file in the user's own folder: $(cat "$work/log")"
grep -q '^\[Window\]' "$ini" || fail "the settings file has no window section"
[ "$(stat -c %U "$ini")" = nobody ] || fail "the settings file does not belong to the user"
[ ! -e /usr/bin/typoscope.ini ] || fail "the program wrote beside itself in /usr/bin"

# Purged, nothing of the package is left: no file it listed, no folder only it owned, nothing in
# the caches that Debian's triggers rebuild (man-db's trigger adds to its index and leaves removing
# stale entries to its daily job, so the manual's index is not one of them).
dpkg_run --purge "$package" || fail "dpkg could not purge the package"
[ "$(installed_status)" = not-installed ] || [ -z "$(installed_status)" ] || fail "dpkg still knows the package: $(installed_status)"
left=
while read -r path; do
    [ -e "$path" ] || continue
    [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
    left="$left $path"
done <"$work/files"
[ -z "$left" ] || fail "left behind:$left"
for cache in /usr/share/icons/hicolor/icon-theme.cache /usr/share/applications/mimeinfo.cache; do
    [ ! -f "$cache" ] || ! grep -q typoscope "$cache" || fail "$cache still names typoscope"
done
echo "PASS"

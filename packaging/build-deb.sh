#!/bin/sh
# Makes the Debian package with dpkg-buildpackage from a clean copy of the source tree inside
# OUT_DIR, where dpkg-buildpackage also leaves the .deb (it writes beside the tree it builds), so
# that nothing lands outside OUT_DIR and the source tree stays as it was.
# Usage: build-deb.sh OUT_DIR; prints the path of the .deb. DEB_BUILD_OPTIONS is honoured; without
# parallel= in it, the build uses every processor.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out_dir=$(cd "$1" && pwd)
tree=$out_dir/typoscope

rm -rf "$tree" "$out_dir"/typoscope_* "$out_dir"/typoscope-dbgsym_*
mkdir "$tree"
# The files git knows of, and new ones it does not ignore (so never a build folder); a tree that is
# no git work tree is copied whole, less its build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        tar -C "$source_dir" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null
else
    tar -C "$source_dir" --exclude=./.git --exclude='./build*' -cf - .
fi | tar -C "$tree" -xf -

case " ${DEB_BUILD_OPTIONS:-} " in
*" parallel="*) ;;
*) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$(nproc)" ;;
esac
export DEB_BUILD_OPTIONS
(cd "$tree" && dpkg-buildpackage -us -uc -b) >"$out_dir/build.log" 2>&1 || {
    tail -n 30 "$out_dir/build.log" >&2
    echo "dpkg-buildpackage failed; its whole output is in $out_dir/build.log" >&2
    exit 1
}
ls "$out_dir"/typoscope_*.deb

#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each for a bounded time.
#   FUZZ_SECONDS    seconds per target (default 60)
#   FUZZ_BUILD_DIR  where binaries and corpora go (default <repo>/build-fuzz)
#   CXX             the clang++ to use (default clang++)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
cxx=${CXX:-clang++}

# The profile target writes a file per input; a memory-backed folder keeps that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

# A smaller quarantine than ASan's default keeps freed pages warm; use-after-free of recent
# frees is still caught.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"
mkdir -p "$out"
# What system libraries keep to the exit is not ours (one library a line there).
cat "$root/tests/lsan.supp" "$here/lsan.supp" >"$out/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$out/lsan.supp:print_suppressions=0}"
flags="-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
qt=$(pkg-config --cflags --libs Qt6Core)
platform_sources="$root/platform/iniprofile.cpp $root/platform/integertext.cpp $root/platform/codepage.cpp"

targets="iniprofile values"
for target in $targets; do
    echo "== building fuzz_$target"
    # shellcheck disable=SC2086
    "$cxx" $flags -I"$root" "$here/fuzz_$target.cpp" $platform_sources $qt -o "$out/fuzz_$target"
done
# The font paths: the program's own reading of font files, with Qt, fontconfig and FreeType.
font_libraries=$(pkg-config --cflags --libs Qt6Widgets fontconfig freetype2)
font_sources="$root/platform/fontobject.cpp $root/platform/glyphnames.cpp $root/platform/codepage.cpp $root/platform/muldiv.cpp"
echo "== building fuzz_fontfile"
# shellcheck disable=SC2086
"$cxx" $flags -I"$root" "$here/fuzz_fontfile.cpp" $font_sources $font_libraries -o "$out/fuzz_fontfile"
targets="$targets fontfile"

# Seeds: a typical settings file, and values of the integer and hex rules.
seed() {
    mkdir -p "$out/corpus/$1"
    printf '%b' "$3" >"$out/corpus/$1/$2"
}
seed iniprofile settings '\001\002[SampleT]\r\nText=410D0A42\r\nSize=12\r\n; note\r\n[Grid]\nAutoFeet=1\n[A]\r\nx=" 1 "\r\n12'
seed iniprofile empty '\000\000'
# shellcheck disable=SC2016 # a literal dollar sign
seed values hex '$FFFFFFFF'
seed values zerox '-0x10'
seed values text '41g2'
# Fonts: the tests' own, from DejaVu Sans (a text font, a symbol font, a byte-encoded one, one
# without metrics), and Type 1 fonts where the machine has them.
mkdir -p "$out/corpus/fontfile"
python=/usr/bin/python3 # python3-fonttools sits in the system's python3
[ -x "$python" ] || python=python3
for kind in latin1 symbol bytes nometrics; do
    "$python" "$root/tools/make_test_font.py" "$kind" "$out/corpus/fontfile/$kind.ttf" 2>/dev/null || true
done
for type1 in /usr/share/fonts/opentype/urw-base35/D050000L.otf /usr/share/fonts/type1/urw-base35/D050000L.t1; do
    [ ! -f "$type1" ] || cp "$type1" "$out/corpus/fontfile/"
done

failed=""
for target in $targets; do
    echo "== running fuzz_$target for ${seconds}s"
    dict=""
    if [ -f "$here/$target.dict" ]; then
        dict="-dict=$here/$target.dict"
    fi
    # shellcheck disable=SC2086
    if ! "$out/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/fuzz_$target-" $dict "$out/corpus/$target"; then
        failed="$failed $target"
    fi
done

if [ -n "$failed" ]; then
    echo "== fuzzing found problems in:$failed (inputs saved as $out/fuzz_<target>-*)"
    exit 1
fi
echo "== no problems found"

#!/usr/bin/env bash
# Typoscope side by side with the floor of its toolkit and with the character viewers installed
# here, on a private Xvfb, taking turns (A B C A B C ...) so that a noisy machine slows all alike.
#
#   bench/peers.sh              7 rounds of start-up and memory, then 3 of switching
#   bench/peers.sh -n 3 -s 1    fewer rounds
#   bench/peers.sh -i 0         no wait for the memory given back after the switches
#   bench/peers.sh -f 12000     the system's fonts and 12,000 generated faces, as on a type
#                               designer's machine (made once into the build folder)
#
# The floor: an empty window, a window with one label, and the label with the application font
# naming the family installed for the general font (Qt finds its own alias for it, "Sans Serif",
# by a search that grows with the square of the faces installed).
# Start-up (per program, medians of the rounds): map_ms (exec to the first window mapped),
# paint_ms (to the first paint, for programs that report it), cpu_ms (CPU until idle), rss_mb and
# anon_mb (VmRSS and RssAnon, the program's own memory, 2 s after idle).
# Switching (Typoscope and the installed peers): the window gets the input focus, a click gives its
# font chooser the keyboard and the chooser is set to DejaVu Sans, then 50 Down
# (families new to the process) and 50 Up (the same families again), 100 ms apart; CPU per
# switch for each pass, then VmHWM and RssAnon at the end, and VmRSS before the switches and again
# after 30 s (-i) of quiet following them: what the program gives back of what the families took.
#
# Needs: xvfb x11-utils xdotool, python3-fonttools for -f; gucharmap and kcharselect are used when
# installed, with a private session bus (dbus-daemon) for gucharmap's settings. It takes a few
# minutes and is no part of the test suite. Quote only ratios from one run: the machine is shared.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=7 switch_rounds=3 idle_s=30 faces=0
while getopts n:s:i:f: opt; do
    case $opt in
    n) rounds=$OPTARG ;;
    s) switch_rounds=$OPTARG ;;
    i) idle_s=$OPTARG ;;
    f) faces=$OPTARG ;;
    *) exit 2 ;;
    esac
done

build=${TYPOSCOPE_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTYPOSCOPE_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target typoscope typoscope_floor_empty typoscope_floor_label typoscope_floor_label_named \
    -j "$(nproc)" >/dev/null
if ((faces > 0)); then
    bench/make_faces.py "$faces" "$build/faces-$faces"
    export FONTCONFIG_FILE=$PWD/$build/faces-$faces/fonts.conf
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Typoscope writes its settings beside itself: a copy in a folder of its own.
mkdir -p "$work/ts" "$work/home"
cp "$build/typoscope" "$work/ts/"

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
display=:$(cat "$work/display")
export DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share

# A session bus of the run's own, where gucharmap keeps its settings. Without one, an address that
# leads nowhere: none at all would have GLib start a bus through dbus-launch, outliving the run.
if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [[ -s $work/bus ]] && break; sleep 0.1; done
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
else
    DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
fi
export DBUS_SESSION_BUS_ADDRESS

# Map stamps: one line of nanoseconds per top-level window mapped on the display.
stdbuf -oL xev -root -event substructure 2>/dev/null | while read -r line; do
    [[ $line == MapNotify* ]] && date +%s%N
done >"$work/maps" &
pids+=($!)

names=(empty label label_named typoscope)
declare -A command=(
    [empty]="$build/bench/typoscope_floor_empty"
    [label]="$build/bench/typoscope_floor_label"
    [label_named]="$build/bench/typoscope_floor_label_named"
    [typoscope]="env TYPOSCOPE_REPORT_FIRST_PAINT=1 $work/ts/typoscope"
)
# Where a click gives each program's font chooser the keyboard, relative to its window, and how
# the chooser is set to the start family: typed into it, or (gucharmap) stored before it starts.
start_family="DejaVu Sans"
declare -A chooser=([typoscope]=80,200) typed=([typoscope]=$start_family) before_start=()
if command -v gucharmap >/dev/null; then
    names+=(gucharmap) command[gucharmap]=gucharmap chooser[gucharmap]=60,49
    before_start[gucharmap]="gsettings set org.gnome.Charmap font \"'$start_family 20'\""
fi
if command -v kcharselect >/dev/null; then
    names+=(kcharselect) command[kcharselect]=kcharselect chooser[kcharselect]=750,86
    typed[kcharselect]=$start_family
fi

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
status_mb() { awk -v key="$2:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
ms_per_tick=$((1000 / $(getconf CLK_TCK)))

# Waits until the program's CPU time has not grown for 300 ms.
settle() {
    local pid=$1 last=-1 quiet=0 now
    while ((quiet < 15)); do
        now=$(cpu_ticks "$pid")
        if [[ $now == "$last" ]]; then quiet=$((quiet + 1)); else quiet=0 last=$now; fi
        sleep 0.02
    done
}

# Starts a program and waits for its first window; prints "pid map_ms".
start() {
    local name=$1 before start_ns map_ns
    before=$(wc -l <"$work/maps")
    start_ns=$(date +%s%N)
    ${command[$name]} 2>"$work/stderr" >/dev/null &
    local pid=$!
    for _ in $(seq 1500); do
        (($(wc -l <"$work/maps") > before)) && break
        sleep 0.02
    done
    map_ns=$(sed -n "$((before + 1))p" "$work/maps")
    echo "$pid $(((map_ns - start_ns) / 1000)) $start_ns"
}

stop() {
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
    kill -KILL "$1" 2>/dev/null || true
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for round in $(seq 0 "$rounds"); do # round 0 warms the caches and is not counted
    for name in "${names[@]}"; do
        read -r pid map_us start_ns < <(start "$name")
        settle "$pid"
        cpu=$(($(cpu_ticks "$pid") * ms_per_tick))
        sleep 2
        rss=$(status_mb "$pid" VmRSS) anon=$(status_mb "$pid" RssAnon)
        paint=$(sed -n 's/.*first_paint_epoch_us=\([0-9]*\).*/\1/p' "$work/stderr" | head -1)
        [[ -n $paint ]] && paint=$(awk -v p="$paint" -v s="$start_ns" 'BEGIN { printf "%.1f", p / 1000 - s / 1e6 }')
        stop "$pid"
        ((round == 0)) && continue
        printf '%s\t%.1f\t%s\t%s\t%s\t%s\n' "$name" "$(awk -v u="$map_us" 'BEGIN { print u / 1000 }')" \
            "${paint:--}" "$cpu" "$rss" "$anon" >>"$work/startup"
    done
done

echo "start-up, medians of $rounds rounds, $(fc-list : file | wc -l) faces installed (x label: ratio to the one-label window)"
printf '%-12s %8s %8s %8s %8s %8s %8s\n' program map_ms x paint_ms cpu_ms rss_mb anon_mb
label_map=$(awk '$1 == "label" { print $2 }' "$work/startup" | median)
for name in "${names[@]}"; do
    col() { awk -v n="$name" -v c="$1" '$1 == n && $c != "-" { print $c }' "$work/startup" | median; }
    map=$(col 2)
    printf '%-12s %8s %8s %8s %8s %8s %8s\n' "$name" "$map" "$(awk -v a="$map" -v b="$label_map" 'BEGIN { printf "%.2f", a / b }')" \
        "$(col 3)" "$(col 4)" "$(col 5)" "$(col 6)"
done

# Switching: 50 Down, then 50 Up, 100 ms apart, after a click into the font chooser.
for round in $(seq 1 "$switch_rounds"); do
    for name in "${names[@]}"; do
        [[ -n ${chooser[$name]:-} ]] || continue
        [[ -n ${before_start[$name]:-} ]] && bash -c "${before_start[$name]}" >/dev/null 2>&1
        read -r pid _ _ < <(start "$name")
        settle "$pid"
        window=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -1)
        # The keys go to the focused window: without a window manager no click gives it the focus.
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool mousemove --window "$window" "${chooser[$name]%,*}" "${chooser[$name]#*,}" click 1
        if [[ -n ${typed[$name]:-} ]]; then
            xdotool key ctrl+a
            xdotool type --delay 20 "${typed[$name]}"
            xdotool key Return
        fi
        settle "$pid"
        echo "$name rss_start $(status_mb "$pid" VmRSS)" >>"$work/switch"
        for key in Down Up; do
            before=$(cpu_ticks "$pid")
            xdotool key --delay 100 $(printf "$key %.0s" $(seq 50))
            settle "$pid"
            echo "$name $key $(awk -v t="$(($(cpu_ticks "$pid") - before))" -v m="$ms_per_tick" 'BEGIN { printf "%.1f", t * m / 50 }')" >>"$work/switch"
        done
        echo "$name hwm $(status_mb "$pid" VmHWM)" >>"$work/switch"
        echo "$name anon $(status_mb "$pid" RssAnon)" >>"$work/switch"
        if ((idle_s > 0)); then
            sleep "$idle_s"
            echo "$name rss_idle $(status_mb "$pid" VmRSS)" >>"$work/switch"
        fi
        stop "$pid"
    done
done

echo
echo "switching, medians of $switch_rounds rounds"
printf '%-12s %14s %14s %12s %12s %14s %14s\n' program new_cpu_ms reused_cpu_ms hwm_end_mb anon_end_mb \
    rss_start_mb "rss_${idle_s}s_mb"
for name in "${names[@]}"; do
    [[ -n ${chooser[$name]:-} ]] || continue
    col() { awk -v n="$name" -v k="$1" '$1 == n && $2 == k { print $3 }' "$work/switch" | median; }
    printf '%-12s %14s %14s %12s %12s %14s %14s\n' "$name" "$(col Down)" "$(col Up)" "$(col hwm)" "$(col anon)" \
        "$(col rss_start)" "$(col rss_idle)"
done

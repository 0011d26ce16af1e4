#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Times the program's start on a virtual X display (Xvfb) in a home of its
# own, from the moment this script starts the process:
#   1. the first start, to the main window shown (the user files are made
#      behind the wait window first);
#   2. a session that makes a chart (Chart > New, the entry window's
#      defaults) and retains it (Chart > Retained Charts > Retain Chart/s),
#      sending keys with xdotool, then closes;
#   3. RUNS later starts, each to the main window shown, to the retained
#      chart's preview drawn in it, and to the splash closed.
# The times come from the milestones the program writes to the file named by
# ZN_STARTUP_TRACE. Prints every run and the medians, in seconds.
# With CALLGRIND=1, one more later start runs under valgrind's callgrind on
# the offscreen platform, is stopped (SIGTERM, the program's ordinary close)
# once its splash has closed, and the instructions of the whole process are
# printed (and the profile copied to CALLGRIND_OUT when that names a file).
#
# Usage: [CALLGRIND=1] scripts/measure-startup.sh [PROGRAM] [RUNS]
#   PROGRAM  the program to start (default build/zenthra)
#   RUNS     later starts to time (default 5)
# Needs Xvfb and xdotool (Debian packages xvfb and xdotool), and valgrind
# for CALLGRIND=1.
set -euo pipefail

program=$(realpath "${1:-build/zenthra}")
runs=${2:-5}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
home=$work/home
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
pid=
xvfb=
cleanup() {
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

now() { date +%s.%N; }
extra=()
runner=()

# Starts the program for run $1; sets pid, started and trace.
start() {
    trace=$work/trace.$1
    : >"$trace"
    started=$(now)
    env "${extra[@]}" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/run" ZN_STARTUP_TRACE="$trace" \
        "${runner[@]}" "$program" >"$work/log.$1" 2>&1 &
    pid=$!
}

# Waits for milestone $1 of the running start (at most $2 seconds) and
# prints its time after the process start.
milestone() {
    local deadline=$((SECONDS + ${2:-30})) line
    while [ $SECONDS -lt $deadline ]; do
        line=$(grep -m1 " $1\$" "$trace" || true)
        if [ -n "$line" ]; then
            awk -v t="${line%% *}" -v s="$started" 'BEGIN { printf "%.3f\n", t - s }'
            return 0
        fi
        sleep 0.02
    done
    echo "no '$1' within ${2:-30} s" >&2
    return 1
}

# The visible window whose name matches $1 (waits at most 10 s).
window() {
    local w
    for _ in $(seq 200); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    echo "no window '$1'" >&2
    return 1
}

# Answers No to the first run's questions, which the main window asks when it
# is first activated (there is no window manager to activate it).
answer_questions() {
    local w name asked=
    xdotool windowfocus --sync "$(window '^Zenthra v')"
    for _ in $(seq 20); do
        sleep 0.5
        w=$(xdotool search --onlyvisible --name '.' 2>/dev/null |
            while read -r id; do
                name=$(xdotool getwindowname "$id" 2>/dev/null || true)
                case "$name" in "Zenthra v"*) ;; *) echo "$id" ;; esac
            done | head -n1)
        if [ -z "$w" ]; then
            [ -n "$asked" ] && return 0
            continue
        fi
        asked=1
        xdotool windowfocus --sync "$w" key alt+n
    done
}

stop() {
    kill -TERM "$pid"
    wait "$pid" || true
    pid=
}

start first
first=$(milestone "main window shown" 120)
echo "first start: splash shown at $(milestone "splash shown") s, main window shown at $first s"
answer_questions

# A chart of the entry window's defaults, listed and current, then retained.
xdotool windowfocus --sync "$(window '^Zenthra v')" key F2
xdotool windowfocus --sync "$(window '^New Chart Data Entry')"
xdotool type --delay 20 "Start-up timing"
xdotool key Return
sleep 1
xdotool windowfocus --sync "$(window '^Zenthra v')" key alt+c
# Retained Charts is the sixteenth command of the Chart menu.
for _ in $(seq 15); do xdotool key Down; done
xdotool key Right Return
xdotool windowfocus --sync "$(window '^Charts Retained')" key Return
stop
retained=$(find "$home" -name retain7.cha | head -n1)
[ -n "$retained" ] || { echo "the chart was not retained" >&2; exit 1; }

shown=() drawn=() closed=()
for run in $(seq "$runs"); do
    start "$run"
    shown+=("$(milestone "main window shown")")
    drawn+=("$(milestone "chart preview drawn")")
    closed+=("$(milestone "splash closed")")
    echo "later start $run: main window shown ${shown[-1]} s," \
        "chart preview drawn ${drawn[-1]} s, splash closed ${closed[-1]} s"
    stop
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median of $runs later starts: main window shown $(median "${shown[@]}") s," \
    "chart preview drawn $(median "${drawn[@]}") s, splash closed $(median "${closed[@]}") s"

if [ "${CALLGRIND:-}" = 1 ]; then
    extra=(QT_QPA_PLATFORM=offscreen)
    runner=(valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out")
    start callgrind
    milestone "splash closed" 600 >/dev/null
    stop
    echo "instructions of a whole later start (callgrind, offscreen):" \
        "$(sed -n 's/^summary: //p' "$work/callgrind.out")"
    if [ -n "${CALLGRIND_OUT:-}" ]; then
        cp "$work/callgrind.out" "$CALLGRIND_OUT"
    fi
fi

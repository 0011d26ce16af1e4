#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# A new user's first session, driven through a real X server (Xvfb) with
# synthetic keys: a fresh home, the first-run question answered, a chart
# entered and shown in its window, Chart > Exit with that window open. The
# exit lists the unsaved chart; "Discard All" must end the process, the next
# start must not offer the discarded chart, and a stop signal must end the
# program too.
#
# Given a folder of damaged downloaded files (named as the program names
# them: kvznlink.ini, kvznupdt.ini), another start runs with them in the
# Settings folder: it must show the main window and end by SIGTERM, as every
# start reads them. Given a chart file as well, a further start loads it from
# the command line and is ended by SIGTERM. Run with a sanitizer build of the
# program, any report of the sanitizers in its output fails the test.
#
# Usage: first_use.sh <zenthra program> [chart file] [downloads folder]; an
# empty chart argument gives none. Needs xvfb-run and
# xdotool (Debian packages xvfb and xdotool); exits 77 (skipped) without them.
set -euo pipefail

program=$(realpath "$1")
chart=${2:+$(realpath "$2")}
downloads=${3:+$(realpath "$3")}
for tool in xvfb-run xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

if [ -z "${ZN_E2E_INSIDE:-}" ]; then
    export ZN_E2E_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$chart" "$downloads"
fi

work=$(mktemp -d)
trap 'kill -9 ${pid:-0} 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER

fail() {
    echo "FAIL: $*"
    if [ -s "$work/program.log" ]; then
        echo "program output (last 40 lines):"
        tail -n 40 "$work/program.log"
    fi
    echo "visible windows:"
    xdotool search --onlyvisible --name "" 2>/dev/null | while read -r w; do
        echo "  $w [$(xdotool getwindowname "$w" 2>/dev/null)]"
    done
    exit 1
}

# The first visible window whose title matches the pattern, waiting up to
# 40 seconds (a loaded machine starts slowly); empty when none came.
wait_window() {
    local pattern=$1 kind=${2:-}
    for _ in $(seq 1 200); do
        for w in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
            if [ -z "$kind" ] || xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "$kind"; then
                echo "$w"
                return
            fi
        done
        sleep 0.2
    done
}

wait_gone() {
    for _ in $(seq 1 150); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}

# Keys go to the window that has the focus; without a window manager the
# focus is given by hand, as a click would.
# A window that is still being mapped refuses the focus for a moment: the
# focus is tried again, and a window that never takes it fails the step.
keys_to() {
    local w=$1
    shift
    for _ in $(seq 1 25); do
        if xdotool windowfocus --sync "$w" 2>/dev/null; then
            sleep 0.3
            xdotool key --delay 80 "$@"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

start() {
    "$program" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
}

# A sanitizer that stopped the program left its report in the log.
sanitizer_report() {
    grep -m1 -E "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$work/program.log"
}

ended_within() {
    for _ in $(seq 1 $(($1 * 5))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}

# Boxes titled "Zenthra" (the first start's ephemeris notice, the question
# about charts of the previous session) are dialogs; the splash, titled the
# same, is not.
main_window() {
    wait_window "^Zenthra v"
}

# ---- First session ---------------------------------------------------------
start
main=""
for _ in $(seq 1 40); do
    # An information box of the first start is acknowledged.
    notice=$(xdotool search --onlyvisible --name "^Zenthra$" 2>/dev/null | while read -r w; do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$w"
    done | head -1 || true)
    if [ -n "$notice" ]; then
        keys_to "$notice" Return || true
    fi
    main=$(xdotool search --onlyvisible --name "^Zenthra v" 2>/dev/null | head -1 || true)
    [ -n "$main" ] && [ -z "$notice" ] && break
    sleep 0.5
done
[ -n "$main" ] || fail "the main window did not show"

# Activating the main window the first time asks the first-run question.
keys_to "$main" shift || fail "the main window took no focus"
question=$(wait_window "^Lumora$")
[ -n "$question" ] || fail "no first-run question"
keys_to "$question" alt+n || fail "a window took no focus"
wait_gone "^Lumora$" || fail "the first-run question stayed"

keys_to "$main" F2 || fail "a window took no focus"
entry=$(wait_window "^New Chart Data Entry$")
[ -n "$entry" ] || fail "F2 opened no chart entry window"
# The proposed name is selected: typing replaces it.
keys_to "$entry" shift || fail "the chart entry window took no focus"
sleep 0.5
xdotool type --delay 60 "Jean"
xdotool key Return
wait_gone "^New Chart Data Entry$" || fail "the chart entry window stayed"

keys_to "$main" ctrl+c || fail "a window took no focus"
view=$(wait_window "^Single Wheel: Jean$")
[ -n "$view" ] || fail "View > Current Chart showed no window for the chart named Jean"

keys_to "$main" alt+c x || fail "a window took no focus"
# The chart was never saved: the exit lists it, and "Discard All" leaves
# without it.
unsaved=$(wait_window "^Unsaved Charts$")
[ -n "$unsaved" ] || fail "Chart > Exit did not list the unsaved chart"
keys_to "$unsaved" alt+d || fail "the unsaved charts window took no focus"
ended_within 20 || fail "Chart > Exit with the chart window open left the process running"
echo "first session ended"

# ---- Second start: the discarded chart is gone, SIGTERM ends the program ---
start
main=$(main_window)
[ -n "$main" ] || fail "the main window did not show on the second start"
sleep 1
[ -z "$(xdotool search --onlyvisible --name "^Zenthra$" 2>/dev/null | while read -r w; do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$w"
done)" ] || fail "the second start offered the chart discarded at the first exit"
kill -TERM "$pid"
ended_within 20 || fail "SIGTERM did not end the program"
echo "second session ended by SIGTERM"
sanitizer_report && fail "a sanitizer stopped the program"

# Questions and notices of a start are answered with their default, for the
# given number of seconds, while the program must keep running.
answer_dialogs() {
    for _ in $(seq 1 $(($1 * 2))); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended during its start ($2)"
        for w in $(xdotool search --onlyvisible --name "^Zenthra$" 2>/dev/null || true); do
            if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; then
                keys_to "$w" Return || true
            fi
        done
        sleep 0.5
    done
}

# ---- A start with damaged downloaded files in place -----------------------
if [ -n "$downloads" ]; then
    settings=$(dirname "$(find "$HOME" -name Zenthra9.ini -print -quit)")
    [ -d "$settings" ] || fail "no Settings folder after the first session"
    cp "$downloads"/* "$settings"/
    start
    answer_dialogs 6 "damaged downloads from $downloads"
    [ -n "$(main_window)" ] || fail "the main window did not show with the damaged downloads"
    kill -TERM "$pid"
    ended_within 20 || fail "SIGTERM did not end the program started with damaged downloads"
    sanitizer_report && fail "a sanitizer stopped the program"
    echo "session with damaged downloads ended by SIGTERM"
fi

[ -n "$chart" ] || exit 0

# ---- Third start: a chart file from the command line ----------------------
start LOAD "$chart"
answer_dialogs 15 "loading $chart"
[ -n "$(main_window)" ] || fail "the main window did not show with LOAD $chart"
kill -TERM "$pid"
ended_within 20 || fail "SIGTERM did not end the program that loaded a chart file"
sanitizer_report && fail "a sanitizer stopped the program"
echo "third session with LOAD ended by SIGTERM"

#!/usr/bin/env bash
# The real game frame: starts the game under a private Xvfb (640×480) on a shipped level, lets
# it run 10 s idle and 10 s with arrow keys, and prints from /proc what the process cost.
#   usage: bench/live_game.sh [BUILD_DIR [GAME_PROGRAM [SCREENSHOT.png]]]
# BUILD_DIR (default: build) holds bin/live_probe; GAME_PROGRAM defaults to BUILD_DIR's game;
# SCREENSHOT, when given, gets the screen as it was at the end.
# The intro is skipped and level 1 started from the menu by keys (Space, then Enter and 1
# until play has begun; play ignores both).
# The game runs from a scratch copy of its folder, so nothing in the build changes.
# Environment:
#   LIVE_MUSIC=1   the game plays its music on SDL's disk audio driver into /dev/null (a device
#                  that paces like a sound card); without it there is no sound device and the
#                  game plays silent
#   LIVE_CACHE=DIR the per-user cache the game keeps its rendered music in (default: a fresh
#                  empty one, so nothing is cached); give the same DIR twice to measure a
#                  second run with both pieces cached
#   LIVE_PLAY=1    start with --play level1.trk instead of going through the intro and menu
# Prints: time to the window, CPU %, wake-ups/s (sleeps of all threads), threads, VmHWM, and
#   RATIO live_frame_vs_memcpy = game CPU per presented frame / one 640×480×4 memcpy,
# with one frame presented per 100 ms motion tick while a level plays. Each phase's CPU is
# the median of its five 2 s windows: on a shared or virtual machine a stall of the host
# now and then makes the same system calls cost several times as much for a moment, and
# one such window would otherwise be the whole figure. Ends the game before its Xvfb, each
# by PID.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
game=${2:-$build/bin/DEEP_VEIN}
probe=$build/bin/live_probe
for f in "$game" "$probe"; do
  [ -x "$f" ] || { echo "live_game: $f is missing (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$game_pid" ]; then wait_gone "$game_pid"; kill -9 "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
wait_gone() {
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.02; done
}
trap cleanup EXIT

cp "$game" "$work/DEEP_VEIN"
# The folder as shipped: without its music the game would stop at the media failure.
cp "$here/levels/level1.trk" "$here/music/music.mid" "$here/music/menu.mid" "$work/"
export XDG_CACHE_HOME=${LIVE_CACHE:-$work/cache}
if [ "${LIVE_MUSIC:-0}" = 1 ]; then
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
else
  export SDL_AUDIODRIVER=none  # no such driver: no device opens
fi
args=()
if [ "${LIVE_PLAY:-0}" = 1 ]; then args=(--play "$work/level1.trk"); fi

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.02; done
[ -s "$work/display" ] || { echo "live_game: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$probe" start "$work/DEEP_VEIN" "${args[@]}" >"$work/probe" 2>"$work/game.log" &
probe_pid=$!
for _ in $(seq 200); do grep -q '^pid ' "$work/probe" 2>/dev/null && break; sleep 0.01; done
game_pid=$(awk '/^pid /{print $2}' "$work/probe")
wait "$probe_pid" || { echo "live_game: no game window within 10 s" >&2; cat "$work/game.log" >&2; exit 1; }
mapped_ms=$(awk '/^mapped_ms /{print $2}' "$work/probe")

# CPU nanoseconds of all threads, and their sleeps (voluntary context switches).
cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
sleeps() {
  cat /proc/"$game_pid"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ {s += $2} END {print s + 0}'
}
status() { awk -v k="$1:" '$1 == k {print $2}' /proc/"$game_pid"/status; }
alive() { kill -0 "$game_pid" 2>/dev/null || { echo "live_game: the game ended early" >&2; cat "$work/game.log" >&2; exit 1; }; }

# Past the intro and the menu's entrance, then level 1.
# The level's top-left cell is stone; the intro and the menu are black there.
on_level() {
  local c
  c=$(xwd -root | convert xwd:- -crop 1x1+5+5 -format '%[fx:int(255*(r+g+b))]' info:)
  [ "${c:-0}" -gt 30 ]
}
sleep 0.5
[ "${LIVE_PLAY:-0}" = 1 ] || xdotool key space
for _ in $(seq 60); do
  on_level && break
  xdotool key Return
  xdotool key 1
  sleep 0.3
done
on_level || { echo "live_game: level 1 did not start" >&2; exit 1; }
sleep 1  # the level plays
alive
# CPU use of one phase: the median over its windows (one line of "cpu_ns time_ns" each
# window boundary in $1).
median_use() {
  awk 'NR > 1 { printf "%.9f\n", ($1 - c) / ($2 - t) } { c = $1; t = $2 }' "$1" | sort -g |
    awk '{ u[NR] = $1 } END { print (NR % 2) ? u[(NR + 1) / 2] : (u[NR / 2] + u[NR / 2 + 1]) / 2 }'
}
mark() { echo "$(cpu_ns) $(date +%s%N)" >>"$1"; }
window_ns=2000000000
w0=$(sleeps) t0=$(date +%s%N)
mark "$work/idle"
for _ in 1 2 3 4 5; do
  sleep 2
  mark "$work/idle"
done
alive
w1=$(sleeps) t1=$(date +%s%N)
tail -n 1 "$work/idle" >"$work/keys"  # the idle phase's last mark opens the first window of keys
keys=(Left Up Right Down Right Left)
next=$((t1 + window_ns))
i=0
while [ "$(wc -l <"$work/keys")" -le 5 ]; do
  xdotool key "${keys[i % ${#keys[@]}]}"
  i=$((i + 1))
  sleep 0.15
  if [ "$(date +%s%N)" -ge "$next" ]; then
    mark "$work/keys"
    next=$((next + window_ns))
  fi
done
alive
hwm=$(status VmHWM)
threads=$(status Threads)
memcpy_ns=$("$probe" memcpy | awk '{print $2}')
if [ -n "${3:-}" ]; then xwd -root | convert xwd:- "$3"; fi

idle_use=$(median_use "$work/idle")
keys_use=$(median_use "$work/keys")
awk -v idle="$idle_use" -v play="$keys_use" -v t0="$t0" -v t1="$t1" \
  -v w0="$w0" -v w1="$w1" -v hwm="$hwm" -v th="$threads" -v ms="$mapped_ms" -v mc="$memcpy_ns" \
  -v keys="$i" 'BEGIN {
  idle_s = (t1 - t0) / 1e9
  printf "window on screen after exec: %d ms\n", ms
  printf "CPU idle on a level:         %.2f %% of a core\n", 100 * idle
  printf "CPU with arrow keys:         %.2f %% of a core (%d keys)\n", 100 * play, keys
  printf "wake-ups idle:               %.1f /s\n", (w1 - w0) / idle_s
  printf "threads:                     %d\n", th
  printf "VmHWM:                       %.1f MB\n", hwm / 1024
  # Ten frames a second: CPU nanoseconds per second of each phase over ten.
  per_frame = (idle + play) / 2 * 1e9 / 10
  printf "CPU per presented frame:     %.0f us (memcpy %.0f us)\n", per_frame / 1000, mc / 1000
  printf "RATIO live_frame_vs_memcpy %.2f\n", per_frame / mc
}'

#!/usr/bin/env bash
# Runs COMMAND... on a private Wayland compositor with a seat: weston nested in a private
# Xvfb, whose keyboard and pointer are the seat. COMMAND gets WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR for the compositor, QT_QPA_PLATFORM=wayland, no DISPLAY, and
# DV_SEAT_DISPLAY: the X display to type into the seat with xdotool and to see the
# compositor's output on. Exits with COMMAND's status, or 77 (skipped) when weston cannot
# run here.
set -u
if ! command -v weston >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "on_weston: weston or Xvfb is not installed"
  exit 77
fi
runtime=$(mktemp -d)
chmod 700 "$runtime"
xpid="" wpid=""
cleanup() {
  if [ -n "$wpid" ]; then kill "$wpid" 2>/dev/null; wait "$wpid" 2>/dev/null; fi
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; fi
  rm -rf "$runtime"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xpid=$!
# Up to a minute for each to come up: the machine may be busy with other work.
for _ in $(seq 600); do
  [ -s "$runtime/display" ] && break
  sleep 0.1
done
number=$(tr -dc 0-9 <"$runtime/display")
if [ -z "$number" ]; then
  echo "on_weston: Xvfb did not start"
  exit 77
fi

# The desktop without its panel: a full-screen window is then all there is to see.
printf '[shell]\npanel-position=none\n' >"$runtime/weston.ini"
DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so \
  --socket=dv-weston --width=1280 --height=720 --idle-time=0 --use-pixman \
  --config="$runtime/weston.ini" >"$runtime/weston.log" 2>&1 &
wpid=$!
for _ in $(seq 600); do
  [ -S "$runtime/dv-weston" ] && break
  if ! kill -0 "$wpid" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ ! -S "$runtime/dv-weston" ]; then
  echo "on_weston: weston cannot run here:"
  cat "$runtime/weston.log"
  exit 77
fi

env -u DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER WAYLAND_DISPLAY=dv-weston \
  XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=wayland DV_SEAT_DISPLAY=":$number" "$@"

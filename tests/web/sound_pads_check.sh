#!/usr/bin/env bash
# The browser build's sound and hands, in headless Chromium: the menu starts its music once the
# page has had a gesture; a level plays its music and an effect on an event (the shipped
# recording of level 1 collects something); effects before the first gesture are dropped; a
# fake gamepad (navigator.getGamepads replaced before the game starts) takes the game from the
# intro through the menu into a level; the on-screen keys send the keyboard's keys.
# Usage: tests/web/sound_pads_check.sh SITE_DIR [port]
# SITE_DIR holds the built page (index.html, deep-vein.*, touch_keys.js) and the music
# (scripts/web_music.sh SITE_DIR). Prints one line per check and "N passed, M failed".
set -euo pipefail
site=$(cd "$1" && pwd)
port=${2:-8082}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=""
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The page with a script of the check's own run before the game's.
page() {
  local name=$1 script=$2
  sed "s#<script src=\"touch_keys.js\"></script>#<script src=\"$script\"></script>\n&#" \
    "$site/index.html" >"$site/$name"
}
cp "$here/check_hooks.js" "$site/check_hooks.js"
page check.html check_hooks.js

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 100); do
  curl -fs "http://127.0.0.1:$port/check.html" >/dev/null 2>&1 && break
  sleep 0.1
done

# The page's DOM once its virtual time has run out (the clock runs as fast as the page lets it).
dom() {
  chromium --headless --no-sandbox --disable-gpu --autoplay-policy=no-user-gesture-required \
    --user-data-dir="$work/profile-$RANDOM" --virtual-time-budget="$2" --dump-dom \
    "http://127.0.0.1:$port/$1" 2>"$work/chromium.log"
}
# The value of the data attribute `name` of <html> in a dumped DOM.
attribute() {
  python3 -c '
import html, re, sys
m = re.search(r"<html[^>]*\sdata-" + sys.argv[1] + r"=\"([^\"]*)\"", sys.stdin.read())
print(html.unescape(m.group(1)) if m else "")' "$1"
}

passed=0
failed=0
check() {  # check NAME CONDITION-TEXT: CONDITION is evaluated by bash
  local name=$1
  shift
  if "$@"; then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failed=$((failed + 1))
  fi
}
# has LOG TEXT: one of the log's notes (separated by |) starts with TEXT.
has() { [[ "|$1|" == *"|$2"* ]]; }
lacks() { ! has "$1" "$2"; }

# 1. The menu: its music is asked for at once and starts at the first gesture.
out=$(dom "check.html?gesture=1" 40000)
sound=$(attribute sound <<<"$out")
echo "menu: $sound"
check "the menu loads and plays its piece" has "$sound" "music play menu.mid"
check "the menu's piece starts after the gesture" has "$sound" "music start menu.mid"

# 2. Level 1 played by its recording: the level's piece and an effect on an event. At the
#    game's own pace: with fast=1 the level may be over before the unlock has resolved.
out=$(dom "check.html?gesture=1&play=level1.trk&replay=level1.win" 60000)
sound=$(attribute sound <<<"$out")
echo "level: $sound"
check "the recording completes the level" [ "$(attribute result <<<"$out")" = complete ]
# (the fast clock ends the level before the piece has come over the network)
check "the level asks for its piece" has "$sound" "music play music.mid"
check "an effect plays on a level event" grep -qE '(^|\|)effect [0-9]+' <<<"$sound"
check "no effect is dropped after the gesture" lacks "$sound" "effect dropped"

# 3. The same without a gesture: nothing sounds; effects are dropped, music waits.
out=$(dom "check.html?play=level1.trk&replay=level1.win&fast=1" 60000)
sound=$(attribute sound <<<"$out")
check "before a gesture effects are dropped" has "$sound" "effect dropped"
check "before a gesture no music starts" lacks "$sound" "music start"

# 4. A fake gamepad walks from the intro through the menu into level 1.
out=$(dom "check.html?gesture=1&pad=confirm" 30000)
sound=$(attribute sound <<<"$out")
echo "pad: $sound | $(attribute pad <<<"$out")"
check "the gamepad's A takes the game into a level" has "$sound" "music load music.mid"
check "the level's piece starts" has "$sound" "music start music.mid"

# 5. A fake gamepad plays level 1: the recording's steps as D-pad presses.
rec=$(tr -d ' \r\n' <"$here/../../levels/level1.win")
out=$(dom "check.html?pad=recording&play=level1.trk&rec=$rec" 120000)
echo "pad level: $(attribute pad <<<"$out") result $(attribute result <<<"$out")"
check "the gamepad's D-pad walks level 1 to its end" [ "$(attribute result <<<"$out")" = complete ]

# 6. The on-screen keys: pressed with a coarse pointer, they send the keyboard's keys.
out=$(dom "check.html?touch=1" 8000)
echo "touch: $(attribute touch <<<"$out")"
check "each on-screen key sends its key down and up" \
  [ "$(attribute touch <<<"$out")" = "ArrowUp ArrowLeft ArrowRight ArrowDown Enter Escape KeyP KeyR" ]

rm -f "$site/check.html" "$site/check_hooks.js"
echo "$passed passed, $failed failed"
((failed == 0))

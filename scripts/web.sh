#!/usr/bin/env bash
# The game in a web browser: installs what the browser build needs (when missing), builds the
# site into build-web/site/ and serves it on http://127.0.0.1:8080/ with a plain static server.
# Usage: scripts/web.sh [--build] [--port N]
#   --build   only build the site (and print its size)
#   --port N  serve on port N instead of 8080
# The site is static: index.html, deep-vein.js, deep-vein.wasm, deep-vein.data and the music
# (menu.mp3, music.mp3, music.json); any static host serves it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
port=8080
while (($#)); do
  case $1 in
    --build) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

# The desktop build's packages (its picture generator draws the pictures of each language),
# then the browser build's: Debian's emscripten (its optimiser finds node-acorn through
# NODE_PATH), binaryen, stb's headers and chromium for the tests.
bash scripts/setup.sh --packages
packages=(emscripten binaryen node-acorn nodejs libstb-dev chromium python3)
bash scripts/setup.sh --install "${packages[@]}"
export NODE_PATH=/usr/share/nodejs

# DV_WEB_HOST_BUILD: a desktop build folder already configured (the test command's own),
# used as it is instead of a build of the desktop side for the page alone.
host=${DV_WEB_HOST_BUILD:-build-web/host}
wasm=build-web/wasm
site=build-web/site
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# The desktop side: the pictures drawn for each language.
if [ -z "${DV_WEB_HOST_BUILD:-}" ]; then
  cmake -S . -B "$host" -G Ninja -DDV_BUILD_EDITOR=OFF -DDV_BUILD_BENCH=OFF -DDV_PCH=OFF \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$host" --target dv_language_pictures dv_catalogues

# The page's program.
emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DDV_HOST_BUILD="$(cd "$host" && pwd)" "${launcher[@]}" >/dev/null
cmake --build "$wasm" --target deep_vein_web

rm -rf "$site"
mkdir -p "$site"
cp "$wasm"/bin/index.html "$wasm"/bin/deep-vein.js "$wasm"/bin/deep-vein.wasm \
  "$wasm"/bin/deep-vein.data "$wasm"/bin/touch_keys.js "$site"/
# The music, rendered by the desktop's own renderer and shipped as MP3 (no synthesizer in
# the page); the effects travel in the data package.
bash scripts/web_music.sh "$site" "$host"
total=0
for f in "$site"/*; do
  size=$(gzip -9 -c "$f" | wc -c)
  total=$((total + size))
  printf 'web: %-20s %9d bytes, %9d gzip-compressed\n' "$(basename "$f")" "$(stat -c %s "$f")" "$size"
done
printf 'web: the site, gzip-compressed: %d bytes (%s)\n' "$total" "$site"

if ((serve)); then
  echo "web: serving the game on http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi

#!/usr/bin/env bash
# The two pieces of music for the browser build: each rendered natively by the desktop game's
# own renderer (tools/dv_render_music), then compressed to MP3, which every current browser's
# Web Audio decodes (Ogg Opus and Vorbis are not decoded by older Safari). Writes OUTDIR/menu.mp3,
# OUTDIR/music.mp3 and OUTDIR/music.json (each piece's file, length and the period at which the
# game's music loop starts it again) and prints the sizes.
# Usage: scripts/web_music.sh OUTDIR [native-build-dir]   (default build dir: build)
# The native build dir is configured by scripts/setup.sh; dv_render_music is built in it here.
set -euo pipefail
cd "$(dirname "$0")/.."

# What this step needs beyond the desktop build's packages (scripts/setup.sh).
web_music_packages=(lame fluid-soundfont-gm)
# The MP3 bit rate: stereo; the two pieces come to about 1.2 MB, under half the site's budget.
bitrate=96

if (($# < 1)); then
  echo "usage: scripts/web_music.sh OUTDIR [native-build-dir]" >&2
  exit 2
fi
out=$1
build=${2:-build}

bash scripts/setup.sh --install "${web_music_packages[@]}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "web_music: no native build in $build (run scripts/setup.sh $build first)" >&2
  exit 1
fi
cmake --build "$build" --target dv_render_music >/dev/null
render=$(find "$build" -name dv_render_music -type f -perm -u+x | head -n 1)

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
manifest="{"
sep=""
for piece in menu music; do
  read -r length loop_ms < <("$render" "music/$piece.mid" "$work/$piece.wav")
  # No ID3 tag: nothing but the audio; the LAME header keeps the encoder's delay known.
  lame --silent --cbr -b "$bitrate" "$work/$piece.wav" "$work/$piece.mp3"
  mv "$work/$piece.mp3" "$out/$piece.mp3"
  manifest+="$sep\"$piece.mid\": {\"file\": \"$piece.mp3\", \"length\": $length, \"loop_ms\": $loop_ms}"
  sep=", "
  printf 'web_music: %s.mp3 %d bytes (%s s, again every %d ms; WAV %d bytes)\n' "$piece" \
    "$(stat -c %s "$out/$piece.mp3")" "$length" "$loop_ms" "$(stat -c %s "$work/$piece.wav")"
done
printf '%s}\n' "$manifest" >"$out/music.json.tmp"
mv "$out/music.json.tmp" "$out/music.json"

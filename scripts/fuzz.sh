#!/usr/bin/env bash
# Fuzzes the game's and the editor's track readers briefly with libFuzzer (clang 14).
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
build=build-fuzz

CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DDV_FUZZ=ON \
  -DDV_BUILD_GAME=OFF -DDV_BUILD_EDITOR=OFF -DDV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_track_reader fuzz_editor_reader

# Seed both with every track we ship and every test fixture.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
find levels tests -name '*.trk' -type f -exec cp {} "$corpus"/ \; 2>/dev/null || true

for t in fuzz_track_reader fuzz_editor_reader; do
  echo "fuzz: $t for ${secs}s"
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  log="$work.log"
  if ! "$build/bin/$t" -max_total_time="$secs" -max_len=4096 "$work" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz: $t found a failure" >&2
    exit 1
  fi
  tail -n 2 "$log"
  rm -rf "$work" "$log"
done

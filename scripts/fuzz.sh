#!/usr/bin/env bash
# Fuzzes the track readers (game and editor), packverify's reader, dv_replay's recording
# parser and the catalogue reader briefly with libFuzzer (clang 14). An input that makes a harness fail is left in
# build-fuzz/artifacts/; keep it as tests/fuzz/regressions/<harness>/<name> once fixed.
# Usage: scripts/fuzz.sh [seconds per target, default 20] [harness ...]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_track_reader fuzz_editor_reader fuzz_progress_reader fuzz_replay_input
    fuzz_catalogue)
fi
build=build-fuzz

CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DDV_FUZZ=ON \
  -DDV_BUILD_GAME=OFF -DDV_BUILD_EDITOR=OFF -DDV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$build/artifacts"

# Seeds: every kept regression of the harness, and the files it reads in real use.
seed() {
  local t=$1 dir=$2
  cp tests/fuzz/regressions/"$t"/* "$dir"/ 2>/dev/null || true
  case $t in
    fuzz_track_reader | fuzz_editor_reader)
      find levels tests -name '*.trk' -type f -exec cp {} "$dir"/ \; 2>/dev/null || true ;;
    fuzz_progress_reader)
      printf ' 1 \r\n' >"$dir/menu"; printf ' 12 \r\n' >"$dir/game"; printf -- '-3\n' >"$dir/neg" ;;
    fuzz_replay_input)
      cp tests/replay/*.win "$dir"/ 2>/dev/null || true ;;
    fuzz_catalogue)
      for po in po/*.po; do msgfmt -o "$dir/$(basename "$po" .po).mo" "$po"; done
      sed -n 's/^"Plural-Forms: \(.*\)\\n"$/\1/p' po/*.po >"$dir/plural_forms" ;;
  esac
}

# One harness: its lines (kept until the end, so harnesses side by side do not mix them);
# fails when the harness found a failure.
fuzz_one() {
  local t=$1 work log
  work=$(mktemp -d)
  log="$work.log"
  seed "$t" "$work"
  echo "fuzz: $t for ${secs}s"
  # The catalogue reader gets inputs long enough for deep and long rules, and their tokens.
  local options=(-max_len=4096)
  if [ "$t" = fuzz_catalogue ]; then
    options=(-max_len=262144 -dict=tests/fuzz/fuzz_catalogue.dict)
  fi
  if ! "$build/bin/$t" -max_total_time="$secs" "${options[@]}" \
      -artifact_prefix="$build/artifacts/$t-" "$work" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz: $t found a failure (input in $build/artifacts/)"
    rm -rf "$work" "$log"
    return 1
  fi
  tail -n 2 "$log"
  rm -rf "$work" "$log"
}

# The harnesses run side by side, one a core: each still has its whole time.
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 0.2; done
  fuzz_one "$t" >"$build/$t.out" 2>&1 &
  pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for t in "${targets[@]}"; do
  cat "$build/$t.out"
  rm -f "$build/$t.out"
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: a harness found a failure (input in $build/artifacts/)" >&2
  exit 1
fi

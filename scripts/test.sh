#!/usr/bin/env bash
# Sets everything up and runs the whole test suite, one stage after another:
#   set-up         the Debian packages (when missing) and the configured build folder
#   layout         scripts/check_layout.sh: the layer table and clang-format
#   build          everything, with warnings as errors
#   tests          every test
#   install test   the Debian package unpacked and run from a scratch root
#   asan build     the same programs and tests under the address and undefined-behaviour
#   asan tests     sanitizers, and every test run there once more
#   tsan           the audio library and its tests under the thread sanitizer
#   fuzz           a short fuzzing run of the track, progress and recording readers
#   benchmarks     the benchmark programs and the live game frame
# Each stage prints its wall time when it ends; the last lines list them all (also when a
# stage fails). A new stage is one function below and one line in the list at the end.
#
# scripts/test.sh --busy runs the same stages on a machine kept busy: stress-ng keeps two
# CPU-bound processes per core running beside every test run (the tests, the install test,
# the asan tests and the tsan tests; marked "busy" in the stage times), so that a test which
# passes only on an idle machine fails there. The builds run without that load (what they
# do does not depend on time, and they would take twice as long), the fuzzing run too (it
# runs for a fixed time and would only try fewer inputs), and the benchmarks are left out
# (figures measured under a load mean nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

busy=0
case "${1:-}" in
  "") ;;
  --busy) busy=1 ;;
  *)
    echo "usage: scripts/test.sh [--busy]" >&2
    exit 2
    ;;
esac

# The test builds keep line tables only (-g1): sanitizer reports still name file and line,
# and compiling and linking take less time. The address sanitizer build, the slowest, is
# optimised at -O1, the level that sanitizer is made for: about a quarter less build time
# for a few seconds more in its tests.
flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
asan_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

# The normal build compiles every header in every source: it catches a missing include and
# keeps every warning (cmake/precompiled_headers.cmake). The address sanitizer build, the
# slowest, precompiles the GoogleTest and Qt headers; the thread sanitizer's two programs
# would gain nothing from them.
stage_setup() {
  bash scripts/setup.sh --packages
  cmake -S . -B build -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DDV_PCH=OFF "${flags[@]}"
}

stage_layout() {
  bash scripts/check_layout.sh
}

stage_build() {
  cmake --build build
}

stage_tests() {
  loaded ctest --test-dir build --output-on-failure -j"$jobs"
}

stage_install_test() {
  loaded bash tests/install/installed_package_test.sh build
}

stage_asan_build() {
  cmake -S . -B build-asan -G Ninja -DDV_SANITIZE=ON -DDV_BUILD_BENCH=OFF -DDV_PCH=ON \
    "${asan_flags[@]}"
  cmake --build build-asan
}

stage_asan_tests() {
  # libdbus keeps its memory for the life of the process (see the suppressions file).
  LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0 \
    loaded ctest --test-dir build-asan --output-on-failure -j"$jobs"
}

stage_tsan() {
  # The audio library, whose engines share state with SDL's audio thread: only its library
  # and its two test programs are built.
  cmake -S . -B build-tsan -G Ninja -DDV_TSAN=ON -DDV_BUILD_EDITOR=OFF -DDV_BUILD_BENCH=OFF \
    -DDV_PCH=OFF "${flags[@]}"
  cmake --build build-tsan --target audio_tests audio_device_tests
  TSAN_OPTIONS="halt_on_error=1" loaded ctest --test-dir build-tsan -L audio --output-on-failure \
    -j"$jobs"
}

stage_fuzz() {
  bash scripts/fuzz.sh
}

# The site built for the browser and played in headless Chromium (tests/web/browser_test.py).
stage_browser() {
  DV_WEB_HOST_BUILD=build bash scripts/web.sh --build
  loaded python3 tests/web/browser_test.py build-web/site levels
  loaded bash tests/web/sound_pads_check.sh build-web/site
}

stage_benchmarks() {
  for b in build/bin/bench_*; do
    if [ -x "$b" ]; then "$b" --benchmark_min_time=0.05; fi
  done
  # The real game frame under a private Xvfb (about 25 s).
  bash bench/live_game.sh build
}

# The load of --busy: stress-ng, two CPU-bound workers per core, ended by its PID (it ends its
# workers with it). Its own time limit ends it should this script be killed outright.
load_pid=""
loaded_stage=""
load_off() {
  if [ -n "$load_pid" ]; then
    kill "$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
    load_pid=""
  fi
}
# Runs a command, under the load when --busy was given.
loaded() {
  if ((!busy)); then
    "$@"
    return
  fi
  stress-ng --cpu $((2 * jobs)) --timeout 3h --quiet &
  load_pid=$!
  loaded_stage=" (busy)"
  local status=0
  "$@" || status=$?
  load_off
  return "$status"
}

# The stages run so far and their wall times, printed when the command ends.
times=()
current=""
begin=$SECONDS
started=$SECONDS
took() {
  local t=$((SECONDS - $1))
  printf '%d:%02d' $((t / 60)) $((t % 60))
}
report() {
  local status=$?
  load_off
  if [ -n "$current" ]; then times+=("$(printf '%-20s %6s  FAILED' "$current" "$(took "$begin")")"); fi
  echo
  echo "Stage times (wall clock):"
  for line in "${times[@]}"; do echo "  $line"; done
  printf '  %-20s %6s\n' "total" "$(took "$started")"
  if [ "$status" -eq 0 ]; then
    if ((busy)); then echo "All tests passed on a busy machine."; else echo "All tests passed."; fi
  fi
}
trap report EXIT

# Runs one stage; a failing command inside it ends the whole command (set -e).
stage() {
  current=$1
  begin=$SECONDS
  loaded_stage=""
  echo "== $current"
  "$2"
  current+=$loaded_stage
  times+=("$(printf '%-20s %6s' "$current" "$(took "$begin")")")
  echo "== $current: $(took "$begin")"
  current=""
}

stage "set-up" stage_setup
stage "layout" stage_layout
stage "build" stage_build
stage "tests" stage_tests
stage "install test" stage_install_test
stage "asan build" stage_asan_build
stage "asan tests" stage_asan_tests
stage "tsan" stage_tsan
stage "fuzz" stage_fuzz
stage "browser" stage_browser
if ((!busy)); then stage "benchmarks" stage_benchmarks; fi

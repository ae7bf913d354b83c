#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the layout check (layers, formatting),
# a normal build with warnings as errors and all tests and
# benchmarks, the Debian package unpacked and run from a scratch root, then the same tests
# once more under the address and undefined-behaviour sanitizers, the audio tests under the
# thread sanitizer, then a short fuzzing run
# of the track, progress and recording readers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
bash scripts/check_layout.sh
ctest --test-dir build --output-on-failure -j"$jobs"
bash tests/install/installed_package_test.sh build

bash scripts/setup.sh build-asan -DDV_SANITIZE=ON -DDV_BUILD_BENCH=OFF
# libdbus keeps its memory for the life of the process (see the suppressions file).
LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The audio library, whose engines share state with SDL's audio thread, under the thread
# sanitizer: only its library and its two test programs are built (a few minutes).
cmake -S . -B build-tsan -G Ninja -DDV_TSAN=ON -DDV_BUILD_EDITOR=OFF -DDV_BUILD_BENCH=OFF
cmake --build build-tsan --target audio_tests audio_device_tests
TSAN_OPTIONS="halt_on_error=1" ctest --test-dir build-tsan -L audio --output-on-failure -j"$jobs"

if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi

if [ -d build/bench ]; then
  for b in build/bin/bench_*; do
    [ -x "$b" ] && "$b" --benchmark_min_time=0.05
  done
fi
# The real game frame under a private Xvfb (about 25 s).
if [ -x build/bin/live_probe ]; then
  bash bench/live_game.sh build
fi
echo "All tests passed."

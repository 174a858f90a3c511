#!/usr/bin/env bash
# Sets up, builds and runs every test, then gives every fuzz target a few seconds. `scripts/test.sh
# --asan` runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=debug
if [ "${1:-}" = "--asan" ]; then preset=asan; fi

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen

if [ "$preset" = asan ]; then
  # Mesa's software GL keeps driver allocations until the process ends, out of our reach, so the
  # tests that open a GL context run without the leak check; every other test keeps it.
  gl_tests='OffscreenFrame|OffscreenRun'
  ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j "$(nproc)" -E "$gl_tests"
  ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -j "$(nproc)" -R "$gl_tests"
else
  ctest --preset "$preset" -j "$(nproc)"
fi

bash fuzz/run.sh 5

#!/usr/bin/env bash
# Sets up, builds and runs every test, then gives every fuzz target a few seconds. `scripts/test.sh
# --asan` runs the tests under AddressSanitizer and UndefinedBehaviorSanitizer, then lets the bot
# play 100 stages under them with the leak check on.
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
  soak_dir="$(mktemp -d)"
  ASAN_OPTIONS=detect_leaks=1 build/asan/app/smile-studio --headless --autoplay 100 --seed 3 \
    --data-dir "$soak_dir" >"$soak_dir/soak.log"
  echo "soak: $(grep -c ': success' "$soak_dir/soak.log") of 100 stages won under the sanitizers"
  rm -rf "$soak_dir"
else
  ctest --preset "$preset" -j "$(nproc)"
fi

bash fuzz/run.sh 5

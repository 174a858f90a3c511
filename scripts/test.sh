#!/usr/bin/env bash
# Sets up, builds and runs every test. `scripts/test.sh --asan` does the same under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=debug
if [ "${1:-}" = "--asan" ]; then preset=asan; fi

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen
ctest --preset "$preset" -j "$(nproc)"

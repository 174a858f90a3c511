#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see `--help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target smile-studio
exec ./build/release/app/smile-studio "$@"

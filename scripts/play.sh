#!/usr/bin/env bash
# Builds Longstride and starts the game; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target longstride
exec ./build/release/app/longstride "$@"

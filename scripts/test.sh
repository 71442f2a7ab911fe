#!/usr/bin/env bash
# Builds Longstride and runs every test. Usage: scripts/test.sh [preset]   (default: ci; also
# debug, release, asan-ubsan). Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2

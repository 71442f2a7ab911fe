#!/usr/bin/env bash
# Builds Longstride and runs every test. Usage: scripts/test.sh [preset]   (default: ci; also
# debug, release, asan-ubsan). Installs missing Debian packages first. The default run also builds
# the browser build and plays it in headless Chromium (scripts/web_test.sh; LONGSTRIDE_WEB_TEST=0
# leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
if [ "$preset" = ci ] && [ "${LONGSTRIDE_WEB_TEST:-1}" != 0 ]; then
  LONGSTRIDE_JOBS="${LONGSTRIDE_JOBS:-$(nproc)}" ./scripts/web_test.sh
fi

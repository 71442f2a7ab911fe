#!/usr/bin/env bash
# The phone browser build: builds it into build/web/ (page, wasm, packed content under build/web/app/)
# and serves it on http://127.0.0.1:${PORT:-8080}/longstride.html. --build-only stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup_web.sh
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JS optimiser loads Debian's acorn
bullet="$(scripts/web_bullet.sh | tail -n 1)"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DLONGSTRIDE_TESTS=OFF \
  -DLONGSTRIDE_BENCH=OFF -DLONGSTRIDE_WEB_BULLET="$bullet" >/dev/null
cmake --build build/web -j "${LONGSTRIDE_JOBS:-2}" --target longstride
echo "web: built build/web/app/longstride.html"
[ "${1:-}" = "--build-only" ] && exit 0
port="${PORT:-8080}"
echo "web: serving on http://127.0.0.1:$port/longstride.html (Ctrl-C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/app

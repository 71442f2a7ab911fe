#!/usr/bin/env bash
# Draws every level of the build from above into docs/maps/level_N.png (the pictures in
# content/README.md). Arguments: the game executable (default: the release build, built if needed).
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-}"
if [ -z "$game" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target longstride >/dev/null
  game=./build/release/app/longstride
fi
count=$(( $(python3 -c 'import json; print(len(json.load(open("content/build.json"))["scenes"]))') - 1 ))
mkdir -p docs/maps
for level in $(seq 1 "$count"); do
  "$game" map "$level" --content content --out "docs/maps/level_$level.png"
done

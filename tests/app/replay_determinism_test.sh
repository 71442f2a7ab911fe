#!/usr/bin/env bash
# A hand-written input file replayed headless twice from the same fresh data folder gives the same
# final state, byte for byte; recording the replay writes the same input back.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/input.json" <<'JSON'
// A first tap, a drag to the right and a release.
{"frames": [
  {"frame": 30, "events": [{"type": "PointerDown", "position": [270, 480]}]},
  {"frame": 31, "events": [{"type": "PointerMove", "position": [320, 470]}]},
  {"frame": 45, "events": [{"type": "PointerUp", "position": [320, 470]}]}
]}
JSON

for run in 1 2; do
  "$game" --headless --seconds 3 --data-dir "$work/data$run" --replay "$work/input.json" \
    --record "$work/recorded$run.json" --dump-state "$work/state$run.json" >/dev/null 2>&1
done
cmp "$work/state1.json" "$work/state2.json" || { echo "the two replays ended in different states"; exit 1; }
cmp "$work/recorded1.json" "$work/recorded2.json" || { echo "the recordings differ"; exit 1; }
grep -q '"PointerDown"' "$work/recorded1.json" || { echo "the replayed input was not recorded"; exit 1; }
grep -q '"timeScale": 1' "$work/state1.json" || { echo "no time scale in the dump"; exit 1; }
echo ok

#!/usr/bin/env bash
# The bot plays level 1 to its win and presses continue; its recorded input, replayed from the same
# fresh data folder, ends in the same state byte for byte, and a second bot run is the same run. On a
# level walled off at the start it falls and presses the lose screen's restart.
set -euo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for run in bot replay again; do mkdir -p "$work/$run"; done
"$game" --headless --bot --seconds 50 --data-dir "$work/bot" --record "$work/bot.json" \
  --dump-state "$work/bot.state.json" >/dev/null 2>&1
"$game" --headless --seconds 50 --data-dir "$work/replay" --replay "$work/bot.json" \
  --dump-state "$work/replay.state.json" >/dev/null 2>&1
"$game" --headless --bot --seconds 50 --data-dir "$work/again" --dump-state "$work/again.state.json" >/dev/null 2>&1

grep -q '"status":"complete","progression01":"Game","progression02":"Level_1"' "$work/bot/analytics.jsonl" ||
  { echo "the bot did not win level 1"; cat "$work/bot/analytics.jsonl"; exit 1; }
grep -q '"status":"start","progression01":"Game","progression02":"Level_2"' "$work/bot/analytics.jsonl" ||
  { echo "the bot did not press continue on the win screen"; exit 1; }
# The bot speaks only through the pointer, as a finger does.
if grep -o '"type": "[A-Za-z]*"' "$work/bot.json" | grep -qv 'Pointer'; then
  echo "the recording holds input other than the pointer's"; exit 1
fi
cmp "$work/bot.state.json" "$work/replay.state.json" || { echo "the replay of the bot's run ended elsewhere"; exit 1; }
cmp "$work/bot.state.json" "$work/again.state.json" || { echo "two bot runs ended in different states"; exit 1; }
mkdir -p "$work/blocked"
cp -r "$content" "$work/content"
sed -i 's#"name": "Course"[^[]*"children": \[#&{"prefab": "prefabs/track/brick_wall.json", "name": "Block L", "position": [-1.5, 0, 5]}, {"prefab": "prefabs/track/brick_wall.json", "name": "Block R", "position": [1.5, 0, 5]},#' \
  "$work/content/levels/level_1.json"
"$game" --headless --bot --seconds 8 --content "$work/content" --data-dir "$work/blocked" >/dev/null 2>&1
starts="$(grep -c '"status":"start"' "$work/blocked/analytics.jsonl" || true)"
fails="$(grep -c '"status":"fail"' "$work/blocked/analytics.jsonl" || true)"
[ "$fails" -ge 1 ] && [ "$starts" -ge 2 ] ||
  { echo "no fall and restart on a walled-off level: $starts starts, $fails falls"; exit 1; }
echo ok

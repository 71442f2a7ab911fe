#!/usr/bin/env bash
# The bot plays level 1 to its win and presses continue; its recorded input, replayed from the same
# fresh data folder, ends in the same state byte for byte, and a second bot run is the same run.
set -euo pipefail
game="$1"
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
echo ok

#!/usr/bin/env bash
# A won level leads on to the next: from a save at level 0 with 37 coins, the replay (beside this
# script) starts the run, wins with W, waits out the reward count-up and presses continue. The first
# run stops just before that press and tells what the counter reached and that the button was up; the
# second run presses it, and the save on disk must then hold level 1 and those coins, and level 2 must
# be the one that started.
set -euo pipefail
game="$1"
replay="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "$*"; exit 1; }

seed_save() {
  mkdir -p "$1"
  cat > "$1/prefs.json" <<'JSON'
{"Data": "{\"Game\":{\"Level\":{\"Value\":0},\"Coins\":{\"Value\":37},\"TutorialShown\":{\"Value\":false}},\"Settings\":{\"SoundEnabled\":{\"Value\":true},\"VibrationEnabled\":{\"Value\":true}},\"TutorialData\":{\"Passed\":{\"Value\":[]}}}"}
JSON
}

# A member of the dump's save data: the number under "Value" of the named stored value.
dump_value() { grep -A1 "\"$2\": {" "$1" | sed -n 's/.*"Value": \(-\{0,1\}[0-9]\{1,\}\).*/\1/p' | head -n 1; }
# Whether the dump lists the object at that path as active in the hierarchy.
dump_active() { grep -F "\"path\": \"$2\"," "$1" | grep -qF '"activeInHierarchy": true'; }

# Run 1: up to the frame before the press.
seed_save "$work/before"
"$game" --headless --seconds 4.98 --data-dir "$work/before" --replay "$replay" \
  --dump-state "$work/before.json" >"$work/before.log" 2>&1 || { cat "$work/before.log"; fail "the first run failed"; }
dump_active "$work/before.json" "Canvas/Win Screen" || fail "no win screen after W"
dump_active "$work/before.json" "Canvas/Win Screen/Continue" ||
  fail "the continue button is not up by the frame before the press: the reward count-up had not finished"
[ "$(dump_value "$work/before.json" Level)" = 0 ] || fail "the tap during the reveal left the level"
reached="$(dump_value "$work/before.json" Coins)"
[ -n "$reached" ] || fail "no coins in the save data of the first run"
[ "$reached" -ge 37 ] || fail "the counter reached $reached coins, fewer than the 37 the save started with"

# Run 2: the same input on the same save, with the press, and on into the next level.
seed_save "$work/data"
"$game" --headless --seconds 7 --log-level debug --data-dir "$work/data" --replay "$replay" \
  --dump-state "$work/after.json" >"$work/after.log" 2>&1 || { cat "$work/after.log"; fail "the second run failed"; }

prefs="$work/data/prefs.json"
grep -qF '\"Level\":{\"Value\":1}' "$prefs" || { cat "$prefs"; fail "the save on disk does not hold level 1"; }
grep -qF "\\\"Coins\\\":{\\\"Value\\\":$reached}" "$prefs" ||
  { cat "$prefs"; fail "the save on disk does not hold the $reached coins the counter reached"; }

analytics="$work/data/analytics.jsonl"
events="$(sed -n 's/.*"status":"\([a-z]*\)","progression01":"Game","progression02":"\(Level_[0-9]*\)".*/\1 \2/p' "$analytics" | tr '\n' ',')"
[ "$events" = "start Level_1,complete Level_1,start Level_2," ] ||
  { cat "$analytics"; fail "analytics did not report the start, the win and the next start in turn: $events"; }
grep -qx '\[Analytics\] StartLevel: Level_2' "$work/after.log" || fail "no StartLevel line for the next level"
grep -qF '"scene": "level_2"' "$work/after.json" || fail "the second level's scene is not loaded"
if grep -qF '"scene": "level_1"' "$work/after.json"; then fail "the first level's scene is still loaded"; fi
if dump_active "$work/after.json" "Canvas/Win Screen"; then fail "the win screen is still up in the next level"; fi
echo ok

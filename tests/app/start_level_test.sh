#!/usr/bin/env bash
# --level N plays level N whatever the save says and leaves the save's level alone; winning on from
# it stores the level after it. Refusals say the range of levels this build has.
set -euo pipefail
game="$1"
replay="$2"    # wins the first level played and presses continue
content="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

seed_save() {
  mkdir -p "$1"
  cat > "$1/prefs.json" <<'JSON'
{"Data": "{\"Game\":{\"Level\":{\"Value\":0},\"Coins\":{\"Value\":37},\"TutorialShown\":{\"Value\":true}}}"}
JSON
}
stored_level() { grep -o '\\"Level\\":{\\"Value\\":-\{0,1\}[0-9]*' "$1" | grep -o -- '-\{0,1\}[0-9]*$'; }
# The levels of the build as it ships: every scene of build.json but the main one.
count=$(( $(grep -o '"[^"]*\.json"' "$content/build.json" | wc -l) - 1 ))
# The scene of the last one, named after its file.
last_scene=$(grep -o '"[^"]*\.json"' "$content/build.json" | tail -n 1 | sed 's#^"\(.*/\)\{0,1\}\([^/]*\)\.json"$#\2#')
[ "$count" -ge 2 ] || fail "this test needs a build of two levels or more (got $count)"

# The last level from a save at the first: that level's scene plays, the save still says level 1.
seed_save "$work/last"
"$game" --headless --seconds 2 --level "$count" --data-dir "$work/last" --dump-state "$work/last.json" \
  >"$work/last.log" 2>&1 || { cat "$work/last.log"; fail "--level $count failed"; }
grep -qF "\"scene\": \"$last_scene\"" "$work/last.json" || fail "level $count ($last_scene) is not the scene that plays"
if grep -qF '"scene": "level_1"' "$work/last.json"; then fail "the stored level 1 was loaded too"; fi
[ "$(stored_level "$work/last/prefs.json")" = 0 ] || { cat "$work/last/prefs.json"; fail "--level changed the save"; }

# Winning on from level 2 stores level 3 (zero-based 2) and plays it, not the save's level 2.
seed_save "$work/win"
"$game" --headless --seconds 7 --level 2 --data-dir "$work/win" --replay "$replay" --dump-state "$work/win.json" \
  >"$work/win.log" 2>&1 || { cat "$work/win.log"; fail "the winning run failed"; }
[ "$(stored_level "$work/win/prefs.json")" = 2 ] ||
  { cat "$work/win/prefs.json"; fail "winning on from --level 2 did not store the level after it"; }
if [ "$count" -ge 3 ]; then
  grep -qF '"scene": "level_3"' "$work/win.json" || fail "the level after level 2 did not start"
fi

for bad in 0 -1 "$((count + 1))" two; do
  if out="$("$game" --headless --seconds 1 --level "$bad" --data-dir "$work/last" 2>&1)"; then
    fail "--level $bad was accepted"
  fi
  grep -qF "this build has levels 1 to $count" <<<"$out" || fail "--level $bad: no range in: $out"
done
echo ok

#!/usr/bin/env bash
# A main scene without its save system (or with it on an inactive object), which the game looks up
# to start the stored level: `check` names the object, the component and what it needs, and a
# headless run refuses the scene and ends with that message and a failing exit code, never at an
# assertion. Then a content folder with a
# broken value ends the same way. The shipped content itself is sound.
set -euo pipefail
game="$1"
content="$2"
copy="$(mktemp -d)"
data="$(mktemp -d)"
trap 'rm -rf "$copy" "$data"' EXIT

"$game" check --content "$content" >/dev/null

cp -r "$content"/. "$copy"
entry='    {"name": "SaveLoadSystem", "components": {"SaveLoadSystem": {"saveDelay": 1}}},'
grep -qxF "$entry" "$copy/main.json" || { echo "main.json has no SaveLoadSystem line to take out"; exit 1; }
grep -vxF "$entry" "$content/main.json" >"$copy/main.json"

expected='main.json: object "GameC", component GameC: expected a SaveLoadSystem component on an active object of this scene or of the main scene (GameC reads and advances the stored level through it), found none'
if output="$("$game" check --content "$copy" 2>&1)"; then
  echo "check passed a main scene without its SaveLoadSystem:"; echo "$output"; exit 1
fi
grep -qxF "$expected" <<<"$output" || { echo "expected the line: $expected"; echo "got:"; echo "$output"; exit 1; }

set +e
output="$("$game" --headless --seconds 2 --content "$copy" --data-dir "$data" 2>&1)"
code=$?
set -e
[ "$code" -eq 1 ] || { echo "a headless run of that scene ended with $code (1 expected):"; echo "$output"; exit 1; }
grep -qF "$expected" <<<"$output" || { echo "the run did not name what the scene lacks:"; echo "$output"; exit 1; }
grep -qi 'assert' <<<"$output" && { echo "the run stopped at an assertion:"; echo "$output"; exit 1; }

# Kept but on an inactive object, it never registers: the same fault.
sed "s/$(sed 's/[][\/.*^$]/\\&/g' <<<"$entry")/    {\"name\": \"SaveLoadSystem\", \"active\": false, \"components\": {\"SaveLoadSystem\": {}}},/" \
  "$content/main.json" >"$copy/main.json"
grep -qF '"active": false, "components": {"SaveLoadSystem"' "$copy/main.json" || { echo "could not switch it off"; exit 1; }
if output="$("$game" check --content "$copy" 2>&1)"; then
  echo "check passed a main scene whose SaveLoadSystem is inactive:"; echo "$output"; exit 1
fi
grep -qxF "$expected" <<<"$output" || { echo "expected the line: $expected"; echo "got:"; echo "$output"; exit 1; }
set +e
output="$("$game" --headless --seconds 2 --content "$copy" --data-dir "$data" 2>&1)"
code=$?
set -e
[ "$code" -eq 1 ] && grep -qF "$expected" <<<"$output" ||
  { echo "a run with an inactive SaveLoadSystem ended with $code:"; echo "$output"; exit 1; }

# A fault of the main scene file ends the run alike.
cp "$content/main.json" "$copy/main.json"
sed -i '0,/"saveDelay": 1/s//"saveDelay": "Infinity"/' "$copy/main.json"
set +e
output="$("$game" --headless --seconds 2 --content "$copy" --data-dir "$data" 2>&1)"
code=$?
set -e
[ "$code" -eq 1 ] || { echo "a main scene with an infinite delay ran on ($code):"; echo "$output"; exit 1; }
grep -qF 'main.json: object "SaveLoadSystem", component SaveLoadSystem, field "saveDelay": expected a finite number' \
  <<<"$output" || { echo "the run did not name the infinite delay:"; echo "$output"; exit 1; }
echo ok

#!/usr/bin/env bash
# `longstride check` on a copy of the shipped content in which one level leaves a required reference
# unset (a boost gate without the model it hides when passed): the check names the file, the object,
# the component and the field, and fails. The shipped content itself is sound.
set -euo pipefail
game="$1"
content="$2"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT

"$game" check --content "$content" >/dev/null

cp -r "$content"/. "$copy"
level="$copy/levels/level_1.json"
placement='"name": "Gate 1", "position": [0, 0, 12], "components": {"BoostLegsObj": {'
grep -qF "$placement" "$level" || { echo "level_1.json has no placement of Gate 1 to break"; exit 1; }
sed -i "s/$(sed 's/[][\/.*^$]/\\&/g' <<<"$placement")/&\"boostModelObject\": null, /" "$level"

if output="$("$game" check --content "$copy" 2>&1)"; then
  echo "check passed although Gate 1 has no boostModelObject:"; echo "$output"; exit 1
fi
expected='levels/level_1.json: Course/Gate 1: BoostLegsObj.boostModelObject is not set'
grep -qxF "$expected" <<<"$output" || { echo "expected the line: $expected"; echo "got:"; echo "$output"; exit 1; }
[ "$(grep -c 'is not set' <<<"$output")" -eq 1 ] || { echo "more than the one reference named:"; echo "$output"; exit 1; }
echo ok

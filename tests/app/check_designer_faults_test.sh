#!/usr/bin/env bash
# What a designer gets wrong and only `longstride check` tells before a run: on copies of the shipped
# content, a sky name that names no sky (in a level and in the looks prefab), a bonus tile row changed
# since its last bake, and a broken skies file. Each fails the check with a line that names the file
# and says what to do; a gap without a size is caught too; the shipped content itself is sound.
set -euo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

"$game" check --content "$content" >/dev/null

fresh_copy() { rm -rf "$work/c"; cp -r "$content"/. "$work/c"; }
# Replaces the first occurrence of a literal text in a file, failing when it is not there.
replace() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
path, old, new = sys.argv[1:]
text = open(path).read()
if old not in text:
    sys.exit(f"{path} has no {old!r} to replace")
open(path, "w").write(text.replace(old, new, 1))
PY
}
expect_fault() {  # a line the check must print, fixed text
  if output="$("$game" check --content "$work/c" 2>&1)"; then fail "check passed although $2:"$'\n'"$output"; fi
  grep -qF -- "$1" <<<"$output" || fail "$2: expected a line with: $1"$'\n'"got:"$'\n'"$output"
}

# The fault lists every sky of the skies file, by name in order.
skies="the skies are $(python3 - "$content/skies.json" <<'PY'
import json, re, sys
text = re.sub(r"^\s*//.*$", "", open(sys.argv[1]).read(), flags=re.M)
print(", ".join(sorted("Sky." + sky["name"] for sky in json.loads(text)["skies"])))
PY
)"
fresh_copy
replace "$work/c/levels/level_2.json" '"sky": "Sky.Sunset"' '"sky": "Sky.Sunrise"'
expect_fault "SceneEnvironment.skybox: no sky named \"Sky.Sunrise\"; $skies" "level 2 names the sky Sky.Sunrise"

fresh_copy
replace "$work/c/prefabs/environment.json" '"skyBoxMaterial": "=sky"' '"skyBoxMaterial": "Dusk"'
expect_fault "prefabs/environment.json: " "the looks name the sky Dusk"
expect_fault "EnvironmentItem.skyBoxMaterial: no sky named \"Dusk\"; $skies" "the looks name the sky Dusk"

# A sky added to the skies file is one a level may name.
fresh_copy
replace "$work/c/skies.json" '{"skies": [' '{"skies": [{"name": "Sunrise", "top": [0.3, 0.4, 0.9]},'
replace "$work/c/levels/level_2.json" '"sky": "Sky.Sunset"' '"sky": "Sky.Sunrise"'
"$game" check --content "$work/c" >/dev/null || fail "a sky added to skies.json was not one a level may name"

fresh_copy
replace "$work/c/skies.json" '"name": "Dusk"' '"name": "Day"'
expect_fault 'skies.json: skies[2].name: "Day" is the name of an earlier sky too' "two skies are named Day"
fresh_copy
replace "$work/c/skies.json" '"sunSize": 3.5' '"sunSise": 3.5'
expect_fault 'skies.json: skies[0]' "a sky has a misspelt member"

# A gap placed with no width and a length below zero: the check names both settings and the sizes
# the level falls back to.
fresh_copy
replace "$work/c/levels/level_1.json" '"CourseCulling": {}}, "children": [' \
  '"CourseCulling": {}}, "children": [{"prefab": "prefabs/track/gap.json", "name": "Flat Gap", "position": [0, 0, 30], "components": {"TrackGap": {"width": 0, "length": -2}}},'
expect_fault 'levels/level_1.json: Course/Flat Gap: TrackGap.width must be a positive number (got 0), using 3' "a gap has no width"
expect_fault 'levels/level_1.json: Course/Flat Gap: TrackGap.length must be a positive number (got -2), using 6' "a gap's length is negative"

# A row whose controller changed after the bake: its tiles hold the old multipliers and texts. The
# levels share the frame's row, so the fault names the frame's file.
fresh_copy
replace "$work/c/prefabs/frame/bonus_row.json" '"incrementStep": 0.5' '"incrementStep": 0.25'
expect_fault 'prefabs/frame/bonus_row.json: the bonus tile row "Bonus" is not baked' "the shared row is not baked"
expect_fault 'run `longstride bake-tiles prefabs/frame/bonus_row.json`' "the shared row is not baked"
# Baking it as the message says makes the check pass.
"$game" bake-tiles prefabs/frame/bonus_row.json --content "$work/c" >/dev/null
"$game" check --content "$work/c" >/dev/null || fail "the check still fails after the bake it asked for"
echo ok

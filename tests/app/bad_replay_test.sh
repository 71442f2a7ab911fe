#!/usr/bin/env bash
# Input files the reader must refuse before the run starts: each ends the game with a failing exit
# code and one message that names the file and the place in it, and nothing is played or saved.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

check_refused() {
  local name="$1" text="$2" place="$3"
  printf '%s\n' "$text" >"$work/$name.json"
  set +e
  output="$("$game" --headless --seconds 1 --data-dir "$work/data" --replay "$work/$name.json" 2>&1)"
  code=$?
  set -e
  [ "$code" -eq 1 ] || { echo "$name: the run ended with $code (1 expected):"; echo "$output"; exit 1; }
  grep -qF "$work/$name.json: $place" <<<"$output" ||
    { echo "$name: expected the file and \"$place\" named:"; echo "$output"; exit 1; }
  if [ -e "$work/data/prefs.json" ]; then echo "$name: the refused run wrote a save"; exit 1; fi
}

check_refused frame_past_int64 '{"frames": [{"frame": 9223372036854775808}]}' 'frames[0].frame: expected an integer'
check_refused frame_past_uint64 '{"frames": [{"frame": 18446744073709551616}]}' 'frames[0].frame: expected an integer'
check_refused huge_position '{"frames": [{"frame": 2, "events": [{"type": "PointerDown", "position": [1e39, 5]}]}]}' \
  'frames[0].events[0].position[0]: expected a number within the range of a float (pixels), found 1e+39 (line 1, column 74)'
check_refused overflowing_number '{"frames": [{"frame": 1e400}]}' 'not JSON: parse error at line 1, column 23'
echo ok

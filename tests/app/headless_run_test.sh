#!/usr/bin/env bash
# A fresh install run headless for two seconds: level 0 starts (reported as "Level_1" to the log
# window and to the analytics file), nothing is saved, and check passes on the shipped content. The
# terminal shows only warnings unless asked for more; the log file keeps every line. Without a display
# a plain run says so in one line and fails.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

quiet="$("$game" --headless --seconds 2 --data-dir "$data" 2>&1)"
if grep -q 'StartLevel' <<<"$quiet"; then echo "info lines on the terminal by default:"; echo "$quiet"; exit 1; fi
grep -qx '\[Analytics\] StartLevel: Level_1' "$data/longstride.log" || { echo "no StartLevel line in the log file"; exit 1; }
rm -f "$data/analytics.jsonl"
output="$("$game" --headless --seconds 2 --log-level debug --data-dir "$data" 2>&1)"
grep -qx '\[Analytics\] StartLevel: Level_1' <<<"$output" || { echo "no StartLevel line:"; echo "$output"; exit 1; }
grep -q '"status":"start","progression01":"Game","progression02":"Level_1"' "$data/analytics.jsonl" ||
  { echo "no start event in analytics.jsonl"; exit 1; }
[ "$(grep -c '"status":"start"' "$data/analytics.jsonl")" -eq 1 ] || { echo "more than one start"; exit 1; }
if [ -f "$data/prefs.json" ] && grep -q '"Data"' "$data/prefs.json"; then
  echo "a save text was written although nothing changed"; exit 1
fi

"$game" check >/dev/null
# A screenshot needs no display: an offscreen context draws the frame at the asked game time. (Under
# LeakSanitizer the GL driver's own process-long allocations show once it is unloaded, with no names
# left to suppress them by; the render tests check our side of GL for leaks.)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$game" --screenshot "$data/shot.png" --at 0.5 --data-dir "$data" >/dev/null 2>&1
[ "$(head -c 8 "$data/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  { echo "the screenshot is not a PNG"; exit 1; }
"$game" --levels 0 2>/dev/null && { echo "--levels 0 was accepted"; exit 1; }
"$game" --content "$data" --headless --seconds 1 2>/dev/null && { echo "a folder without build.json was accepted"; exit 1; }
if [ -z "${SDL_VIDEODRIVER:-}" ]; then
  if nodisplay="$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" --data-dir "$data" 2>&1)"; then
    echo "a run without a display succeeded: $nodisplay"; exit 1
  fi
  [ "$(wc -l <<<"$nodisplay")" -eq 1 ] && grep -q 'no display found.*--screenshot FILE --at S.*--headless --seconds S' <<<"$nodisplay" ||
    { echo "expected one line about the missing display, got:"; echo "$nodisplay"; exit 1; }
fi
echo ok

#!/usr/bin/env python3
"""`longstride playtest` on every level of the build: the bot wins each one, and a straight runner
that only taps to start falls before the boss on every level from 2 on (otherwise the level teaches
nothing). The table has a row per level and player, and a range outside the build is refused.

Usage: playtest_test.py GAME CONTENT_DIR
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile


def main() -> int:
    game, content = sys.argv[1], pathlib.Path(sys.argv[2])
    levels = len(json.loads((content / "build.json").read_text())["scenes"]) - 1
    faults = []
    with tempfile.TemporaryDirectory() as work:
        report = pathlib.Path(work) / "report.json"
        run = subprocess.run([game, "playtest", "--content", str(content), "--report", str(report)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            return 1
        runs = json.loads(report.read_text())["runs"]
        seen = {(r["level"], r["player"]) for r in runs}
        expected = {(level, player) for level in range(1, levels + 1) for player in ("bot", "straight")}
        if seen != expected:
            faults.append(f"the report covers {sorted(seen)}, not every level with both players")
        for r in runs:
            if r["player"] == "bot" and r["result"] != "won":
                faults.append(f"level {r['level']}: the bot {r['result']} ({r})")
            if r["player"] == "bot" and (r["hits"] < 1 or r["multiplier"] < 1):
                faults.append(f"level {r['level']}: a won fight without hits or a multiplier ({r})")
            if r["player"] == "straight" and r["level"] >= 2 and r["result"] != "died":
                faults.append(f"level {r['level']}: a straight runner {r['result']}, the level asks nothing ({r})")
        rows = [line for line in run.stdout.splitlines() if line.split()[:1] and line.split()[0].isdigit()]
        if len(rows) != 2 * levels:
            faults.append(f"the table has {len(rows)} rows for {levels} levels:\n{run.stdout}")

        # A level no one can get through: two walls across the track right after the start. The bot's
        # loss there shows in the report, so the wins above are the game's own.
        blocked = pathlib.Path(work) / "content"
        shutil.copytree(content, blocked)
        level_1 = blocked / "levels" / "level_1.json"
        text = level_1.read_text()
        # The course's first children, whatever components the course has.
        course = re.compile(r'("name": "Course"[^\[]*"children": \[)')
        walls = ('{"prefab": "prefabs/track/brick_wall.json", "name": "Block L", "position": [-1.5, 0, 5]},'
                 '{"prefab": "prefabs/track/brick_wall.json", "name": "Block R", "position": [1.5, 0, 5]},')
        if not course.search(text):
            faults.append("level 1 has no Course to block")
        level_1.write_text(course.sub(lambda m: m.group(1) + walls, text, count=1))
        blocked_report = pathlib.Path(work) / "blocked.json"
        subprocess.run([game, "playtest", "--content", str(blocked), "--levels", "1", "--report", str(blocked_report)],
                       capture_output=True, text=True)
        blocked_runs = json.loads(blocked_report.read_text())["runs"]
        if [r["result"] for r in blocked_runs] != ["died", "died"]:
            faults.append(f"a level walled off at the start was not lost by both players: {blocked_runs}")

        bad = subprocess.run([game, "playtest", "--content", str(content), "--levels", f"1-{levels + 1}"],
                             capture_output=True, text=True)
        if bad.returncode == 0 or f"the build has {levels} level" not in bad.stderr:
            faults.append(f"a range past the last level was not refused clearly: {bad.stderr!r}")
    for fault in faults:
        print(fault)
    if not faults:
        print(run.stdout, end="")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

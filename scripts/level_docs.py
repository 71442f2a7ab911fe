#!/usr/bin/env python3
"""Regenerates what content/README.md shows of the shipped levels: the playtest table (every level
played by the bot and by a straight runner) and the top-down maps (docs/maps/level_N.png, shown in a
table of two groups of five, as the stage row groups them).

    scripts/level_docs.py                 # builds the release game if needed, then rewrites both
    scripts/level_docs.py --game GAME     # with a game already built
    scripts/level_docs.py --game GAME --check
                                          # rewrites nothing; fails if the README's table or maps
                                          # table is not what the levels give today

The README holds each generated block between an opening marker and "<!-- /level-docs -->"; the
text around them is left as it is.
"""
import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
END_MARKER = "<!-- /level-docs -->"
PLAYTEST_MARKER = "<!-- level-docs: playtest -->"
MAPS_MARKER = "<!-- level-docs: maps -->"
GROUP = 5


def build_release_game() -> pathlib.Path:
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "longstride"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    return ROOT / "build" / "release" / "app" / "longstride"


def level_count(content: pathlib.Path) -> int:
    return len(json.loads((content / "build.json").read_text())["scenes"]) - 1


def play_every_level(game: pathlib.Path, content: pathlib.Path) -> list:
    with tempfile.TemporaryDirectory() as work:
        report = pathlib.Path(work) / "report.json"
        run = subprocess.run([str(game), "playtest", "--content", str(content), "--report", str(report)],
                             capture_output=True, text=True)
        if run.returncode != 0 or not report.exists():
            sys.exit(f"level_docs: the playtest failed ({run.returncode}):\n{run.stdout}{run.stderr}")
        return json.loads(report.read_text())["runs"]


def playtest_table(runs: list) -> str:
    by_level = {}
    for r in runs:
        by_level.setdefault(r["level"], {})[r["player"]] = r
    lines = ["| level | bot | seconds | legs | coins | multiplier | hits | straight runner | seconds |",
             "|---|---|---|---|---|---|---|---|---|"]
    for level in sorted(by_level):
        bot, straight = by_level[level].get("bot"), by_level[level].get("straight")
        if bot is None or straight is None:
            sys.exit(f"level_docs: the playtest report lacks a player for level {level}")
        multiplier = f"x{bot['multiplier']:g}" if bot["multiplier"] > 0 else "-"
        lines.append(f"| {level} | {bot['result']} | {bot['seconds']:.1f} | {bot['legs']:.2f} | {bot['coins']} "
                     f"| {multiplier} | {bot['hits']} | {straight['result']} | {straight['seconds']:.1f} |")
    return "\n".join(lines)


def maps_table(count: int) -> str:
    lines = []
    for first in range(1, count + 1, GROUP):
        levels = list(range(first, min(first + GROUP, count + 1)))
        lines.append("| " + " | ".join(f"level {n}" for n in levels) + " |")
        lines.append("|" + "---|" * len(levels))
        lines.append("| " + " | ".join(f"![level {n}](../docs/maps/level_{n}.png)" for n in levels) + " |")
        lines.append("")
    return "\n".join(lines).rstrip("\n")


def draw_maps(game: pathlib.Path, content: pathlib.Path, maps: pathlib.Path, count: int) -> None:
    maps.mkdir(parents=True, exist_ok=True)
    on_terminal = sys.stderr.isatty()
    for level in range(1, count + 1):
        print(f"{chr(13) if on_terminal else ''}level_docs: drawing level {level} of {count}",
              end="" if on_terminal else "\n", file=sys.stderr, flush=True)
        subprocess.run([str(game), "map", str(level), "--content", str(content),
                        "--out", str(maps / f"level_{level}.png")], check=True, stdout=subprocess.DEVNULL)
    if on_terminal:
        print(file=sys.stderr)
    for stale in maps.glob("level_*.png"):
        number = stale.stem.removeprefix("level_")
        if not number.isdigit() or not 1 <= int(number) <= count:
            stale.unlink()


def replace_block(text: str, marker: str, body: str, readme: pathlib.Path) -> str:
    start = text.find(marker)
    end = text.find(END_MARKER, start + len(marker)) if start >= 0 else -1
    if start < 0 or end < 0:
        sys.exit(f"level_docs: {readme} has no block \"{marker}\" ... \"{END_MARKER}\" to fill")
    return text[:start + len(marker)] + "\n" + body + "\n" + text[end:]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", type=pathlib.Path)
    parser.add_argument("--content", type=pathlib.Path, default=ROOT / "content")
    parser.add_argument("--readme", type=pathlib.Path)
    parser.add_argument("--maps", type=pathlib.Path, default=ROOT / "docs" / "maps")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    readme = args.readme or args.content / "README.md"
    game = args.game or build_release_game()
    count = level_count(args.content)

    print(f"level_docs: playing {count} levels", file=sys.stderr)
    text = readme.read_text()
    fresh = replace_block(text, PLAYTEST_MARKER, playtest_table(play_every_level(game, args.content)), readme)
    fresh = replace_block(fresh, MAPS_MARKER, maps_table(count), readme)
    if args.check:
        missing = [n for n in range(1, count + 1) if not (args.maps / f"level_{n}.png").exists()]
        if fresh != text or missing:
            print(f"{readme} does not show the levels as they play today"
                  + (f" (no map picture of level(s) {missing})" if missing else "")
                  + ": run scripts/level_docs.py and commit what it changes")
            return 1
        print(f"{readme}: the playtest table and the maps of {count} levels are up to date")
        return 0
    draw_maps(game, args.content, args.maps, count)
    readme.write_text(fresh)
    print(f"level_docs: {readme} and {args.maps}/ rewritten for {count} levels", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The bot plays many levels in one process, from a fresh data folder, and the resident memory at
the end must stay within a margin of what it was after the first level: memory that creeps level by
level is a leak that a phone meets after an hour of play. Meant for the sanitizer build, whose report
is shown when it stops the run.

In a sanitizer build the resident set includes the sanitizer's own records, which creep by
themselves; there the live heap decides, and the resident curve is printed for the eye.

The baseline is the level end after which every level of the build has been played once (level 1
by default when the build has one level): until then each new level brings its looks, meshes and
caches, which stay for the next time, and the biggest level sets the heap's high-water mark.

Usage: bot_soak.py [GAME] [--levels N] [--margin PERCENT] [--baseline LEVEL_END] [--keep DIR]
GAME defaults to build/asan-ubsan/app/longstride of this tree.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MEMORY_LINE = re.compile(r"memory: (\d+) KB resident(?:, (\d+) KB live heap)? after level end (\d+)")
SANITIZER_REPORT = re.compile(r"^(==\d+==ERROR|SUMMARY: (Address|Undefined|Leak)Sanitizer|.*runtime error:)")


def levels_in_build(content):
    """The number of levels the build list names (its first scene is the main scene), or 1."""
    try:
        with open(os.path.join(content, "build.json")) as f:
            return max(1, len(json.load(f)["scenes"]) - 1)
    except (OSError, ValueError, KeyError, TypeError):
        return 1


def with_small_quarantine(options):
    """ASan's options with a small quarantine, unless they name one. The default quarantine holds
    256 MB of freed blocks back and fills over the first dozen levels: a climb of the sanitizer's,
    not the game's, that would hide the game's own."""
    if "quarantine_size_mb" in options:
        return options
    return (options + ":" if options else "") + "quarantine_size_mb=16"


def is_sanitizer_build(game):
    """True for a build with AddressSanitizer, whose resident set also holds the sanitizer's own
    records (allocation stacks, shadow pages), which keep growing slowly while the game's heap is flat:
    there the live heap is the figure to judge."""
    try:
        with open(game, "rb") as f:
            return b"__asan_init" in f.read()
    except OSError:
        return False


def heap_baseline(baseline, levels):
    """The level end at or after the baseline that ends the same level of the round as the last one."""
    return baseline + (levels - baseline) % baseline if levels >= baseline else levels


def memory_curves(log_lines):
    """({level end: resident KB}, {level end: live heap KB}) from the game's memory lines."""
    resident, heap = {}, {}
    for line in log_lines:
        found = MEMORY_LINE.search(line)
        if found:
            level = int(found.group(3))
            resident[level] = int(found.group(1))
            if found.group(2):
                heap[level] = int(found.group(2))
    return resident, heap


def sanitizer_report(log_lines):
    """The sanitizer's report, from its first line on, or an empty list."""
    for at, line in enumerate(log_lines):
        if SANITIZER_REPORT.match(line):
            return log_lines[at:]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game", nargs="?", default=os.path.join(ROOT, "build", "asan-ubsan", "app", "longstride"))
    parser.add_argument("--levels", type=int, default=100)
    parser.add_argument("--margin", type=float, default=5.0, help="allowed growth over the first level, in percent")
    parser.add_argument("--baseline", type=int, default=None,
                        help="the level end whose memory the last is held to (default: every level played once)")
    parser.add_argument("--keep", help="play in this data folder (made fresh) and keep it")
    args = parser.parse_args()
    baseline = args.baseline or min(args.levels, levels_in_build(os.path.join(ROOT, "content")))

    if not os.access(args.game, os.X_OK):
        sys.exit(f"bot_soak: no game at {args.game}; build it first (cmake --build --preset asan-ubsan)")
    if args.keep:
        shutil.rmtree(args.keep, ignore_errors=True)
        os.makedirs(args.keep)
        data = args.keep
    else:
        data = tempfile.mkdtemp(prefix="longstride_soak_")
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = with_small_quarantine(env.get("ASAN_OPTIONS", "detect_leaks=1"))
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    # Mesa keeps its allocations until the process ends; they are not the game's.
    env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(ROOT, "tests", "lsan_gl_driver.supp"))
    command = [args.game, "--headless", "--bot", "--levels", str(args.levels), "--seed", "0",
               "--log-level", "info", "--data-dir", data]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    lines = done.stdout.splitlines()
    if not args.keep:
        shutil.rmtree(data, ignore_errors=True)

    faults = []
    report = sanitizer_report(lines)
    if report:
        faults.append("the sanitizer reported:\n" + "\n".join(report[:200]))
    if done.returncode != 0:
        faults.append(f"the game exited with {done.returncode}")
        if not report:
            faults.append("its last lines:\n" + "\n".join(lines[-40:]))
    curve, heap = memory_curves(lines)
    sanitized = is_sanitizer_build(args.game)
    if baseline not in curve or args.levels not in curve:
        faults.append(f"the run logged resident memory for {len(curve)} level end(s) of {args.levels} "
                      "(a build without /proc, or the run ended early)")
    else:
        first, last = curve[baseline], curve[args.levels]
        print(f"bot_soak: resident memory over {args.levels} levels (KB, against level end {baseline}):")
        for level in sorted(curve):
            if level in (1, baseline, args.levels) or level % 10 == 0:
                live = f"   live heap {heap[level]:8d}" if level in heap else ""
                print(f"  level {level:4d}: {curve[level]:8d}  ({100.0 * (curve[level] - first) / first:+.1f} %){live}")
        growth = 100.0 * (last - first) / first
        if growth > args.margin and not sanitized:
            faults.append(f"resident memory grew {growth:.1f} % from level end {baseline} ({first} KB) to "
                          f"level end {args.levels} ({last} KB), more than {args.margin} %")
        # The live heap follows the level being played, so it is held to the same level of the round.
        same = heap_baseline(baseline, args.levels)
        if same in heap and args.levels in heap:
            before, after = heap[same], heap[args.levels]
            heap_growth = 100.0 * (after - before) / before
            print(f"bot_soak: live heap {before} KB at level end {same}, {after} KB at level end {args.levels} "
                  f"({heap_growth:+.1f} %)")
            if heap_growth > args.margin:
                faults.append(f"the live heap grew {heap_growth:.1f} % from level end {same} to level end "
                              f"{args.levels}, more than {args.margin} %")
        elif sanitized:
            faults.append("a sanitizer build without the live heap in its memory lines: nothing to judge")
    if faults:
        for fault in faults:
            print("bot_soak: " + fault, file=sys.stderr)
        sys.exit(1)
    print(f"bot_soak: {args.levels} levels, memory within {args.margin} % of level end {baseline}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Compares two --dump-state files by object path and values rather than by bytes.

compare_state_dumps.py A B [--moved OLD=NEW ...]

Objects are matched by scene and path (an object moved in the tree is matched by giving its old and
new path with --moved); everything else in the dump (frame, time, save data, audio) must be equal.
Prints each difference, with values to the last digit, and exits 1 if there is one.
"""
import argparse
import json
import sys


def objects_by_path(dump, moved):
    found = {}
    for entry in dump["objects"]:
        key = (entry["scene"], moved.get(entry["path"], entry["path"]))
        values = {k: v for k, v in entry.items() if k not in ("scene", "path")}
        found.setdefault(key, []).append(values)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--moved", action="append", default=[], metavar="OLD=NEW")
    args = parser.parse_args()
    moved = dict(m.split("=", 1) for m in args.moved)
    with open(args.before) as f:
        before = json.load(f)
    with open(args.after) as f:
        after = json.load(f)
    differences = []
    for key in sorted(set(before) | set(after)):
        if key != "objects" and before.get(key) != after.get(key):
            differences.append(f"{key}: {before.get(key)!r} != {after.get(key)!r}")
    old = objects_by_path(before, moved)
    new = objects_by_path(after, {})
    for key in sorted(set(old) | set(new)):
        if old.get(key) != new.get(key):
            differences.append(f"{key[0]}:{key[1]}: {old.get(key)!r} != {new.get(key)!r}")
    for line in differences:
        print(line)
    matched = sum(len(v) for v in new.values())
    print(f"{args.after}: {matched} objects compared, {len(differences)} differences", file=sys.stderr)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())

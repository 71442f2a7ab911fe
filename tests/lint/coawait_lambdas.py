#!/usr/bin/env python3
"""Finds lambdas written inside a co_await expression whose captures own something.

g++ 12 destroys such a lambda temporary twice (a use-after-free at run time), so it must be named
before the co_await. Lambdas capturing only `this` or references are safe. Prints each offending line
and exits non-zero when there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
introducer = re.compile(r"(?<![\w\]\)])\[([^\[\]]*)\]\s*(?:\(|\{|mutable|->)")


def owning(captures: str) -> bool:
    for capture in (c.strip() for c in captures.split(",")):
        if capture in ("", "this") or capture.startswith("&"):
            continue
        return True
    return False


faults = []
for folder in ("engine", "game", "app"):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            if "co_await" not in line:
                continue
            for match in introducer.finditer(line[line.index("co_await"):]):
                if owning(match.group(1)):
                    faults.append(f"{path.relative_to(root)}:{number}: lambda with owning captures inside "
                                  f"co_await; name the awaiter first (see engine/core/routine.h): {line.strip()}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)

#!/usr/bin/env python3
"""Checks that every #include keeps to the layers of the tree.

- engine-knows-no-game: nothing under engine/ includes game/ (the art in game/art included), art/ or
  app/ headers; the engine knows nothing of the game.
- game-sees-only-the-engine: nothing under game/ includes app/ or a third-party library (SDL, GL,
  GLES, EGL, Bullet, nlohmann, glm, stb); glm reaches the game through engine/core/math.h, so that the
  engine can change a backend without touching the game.
- private-detail: a header under a detail/ folder is included only from the folder that holds that
  detail/ folder and from that folder's tests (engine/content/detail/... from engine/content/ and
  tests/engine/content/).
- library-home: a third-party library is included only in the engine folders that wrap it (and their
  tests): Bullet in engine/physics, SDL in engine/platform, GL and EGL in engine/render and
  engine/platform, stb in engine/render, nlohmann in engine/json.

Usage: include_layers.py [ROOT]. Prints file:line, the rule and the include for each violation and
exits non-zero when there is one.
"""
import pathlib
import re
import sys

SCANNED = ("engine", "game", "app", "tests", "bench", "fuzz")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')

# Third-party libraries by the include paths they use.
LIBRARIES = {
    "Bullet": re.compile(r"^(bt\w+\.h$|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|Bullet3\w*/|bullet/)"),
    "SDL": re.compile(r"^(SDL2?/|SDL\w*\.h$)"),
    "GL": re.compile(r"^(GL|GLES\d?|EGL|KHR)/"),
    "nlohmann": re.compile(r"^nlohmann/"),
    "glm": re.compile(r"^glm/"),
    "stb": re.compile(r"^(stb/|stb_\w+\.h$)"),
}
# The engine folders that wrap a library; their tests (tests/<folder>) may include it too.
LIBRARY_HOMES = {
    "Bullet": ("engine/physics",),
    "SDL": ("engine/platform",),
    "GL": ("engine/render", "engine/platform"),
    "stb": ("engine/render",),
    "nlohmann": ("engine/json",),
}


def library_of(header: str):
    for name, pattern in LIBRARIES.items():
        if pattern.search(header):
            return name
    return None


def within(path: str, folder: str) -> bool:
    return path == folder or path.startswith(folder + "/")


def within_or_tests(path: str, folder: str) -> bool:
    return within(path, folder) or within(path, "tests/" + folder)


def check(source: str, header: str):
    """The violated rule and why, or None, for `source` (relative to the root) including `header`."""
    library = library_of(header)
    if within(source, "engine") and header.split("/")[0] in ("game", "art", "app"):
        return "engine-knows-no-game", "the engine includes no game, art or app header"
    if within(source, "game"):
        if header.split("/")[0] == "app":
            return "game-sees-only-the-engine", "the game includes no app header"
        if library:
            return ("game-sees-only-the-engine",
                    f"the game includes no {library} header (glm comes through engine/core/math.h)")
    if "/detail/" in header:
        owner = header[: header.index("/detail/")]
        if not within_or_tests(source, owner):
            return "private-detail", f"{header} is private to {owner}/"
    homes = LIBRARY_HOMES.get(library)
    if homes and not any(within_or_tests(source, home) for home in homes):
        return "library-home", f"{library} is included only in {', '.join(homes)}"
    return None


def violations(root: pathlib.Path):
    for folder in SCANNED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc", ".inl") or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                found = check(source, match.group(1))
                if found:
                    rule, why = found
                    yield f"{source}:{number}: [{rule}] {why}: {line.strip()}"


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = list(violations(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

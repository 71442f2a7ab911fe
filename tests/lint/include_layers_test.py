#!/usr/bin/env python3
"""Runs include_layers.py on small made-up trees: each planted include either breaks the named rule
(the lint names the file, the line and the rule, and fails) or is allowed (the lint passes)."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

LINT = pathlib.Path(__file__).with_name("include_layers.py")

# (file, include, the rule it breaks or None when it is allowed)
CASES = [
    ("engine/render/render_components.cpp", '"game/art/gate_model.h"', "engine-knows-no-game"),
    ("engine/core/runtime.h", '"game/game_components.h"', "engine-knows-no-game"),
    ("engine/core/runtime.cpp", '"app/options.h"', "engine-knows-no-game"),
    ("engine/anim/animator.cpp", '"art/humanoid.h"', "engine-knows-no-game"),
    ("engine/render/mesh.cpp", '"engine/core/math.h"', None),
    ("game/art/gate.cpp", "<GLES3/gl3.h>", "game-sees-only-the-engine"),
    ("game/player/input_system.cpp", "<SDL2/SDL.h>", "game-sees-only-the-engine"),
    ("game/track/coin_move.cpp", "<btBulletDynamicsCommon.h>", "game-sees-only-the-engine"),
    ("game/track/coin_move.cpp", "<LinearMath/btVector3.h>", "game-sees-only-the-engine"),
    ("game/core/save_load_system.cpp", "<nlohmann/json.hpp>", "game-sees-only-the-engine"),
    ("game/feel/camera_parallax.h", "<glm/glm.hpp>", "game-sees-only-the-engine"),
    ("game/core/game_c.cpp", '"app/game_app.h"', "game-sees-only-the-engine"),
    ("game/core/game_c.cpp", '"engine/core/math.h"', None),
    ("game/core/game_c.cpp", "<vector>", None),
    ("engine/physics/rigid_body.cpp", '"engine/content/detail/field_codec.h"', "private-detail"),
    ("game/track/coin_move.cpp", '"engine/physics/detail/bullet_world.h"', "private-detail"),
    ("tests/engine/render/mesh_test.cpp", '"engine/physics/detail/shape_overlap.h"', "private-detail"),
    ("engine/content/json_fields.h", '"engine/content/detail/field_codec.h"', None),
    ("engine/physics/detail/bullet_world.cpp", '"engine/physics/detail/shape_overlap.h"', None),
    ("tests/engine/physics/shape_overlap_test.cpp", '"engine/physics/detail/shape_overlap.h"', None),
    ("engine/render/mesh.cpp", "<btBulletCollisionCommon.h>", "library-home"),
    ("engine/core/input.cpp", "<SDL2/SDL.h>", "library-home"),
    ("engine/ui/canvas.cpp", "<GLES3/gl3.h>", "library-home"),
    ("app/game_app.cpp", "<EGL/egl.h>", "library-home"),
    ("bench/render.cpp", "<SDL.h>", "library-home"),
    ("engine/physics/detail/bullet_world.h", "<btBulletCollisionCommon.h>", None),
    ("tests/engine/physics/bullet_test.cpp", "<btBulletDynamicsCommon.h>", None),
    ("engine/platform/egl_context.cpp", "<EGL/egl.h>", None),
    ("engine/render/gles_device.cpp", "<GLES3/gl3.h>", None),
    ("engine/json/json_document.cpp", "<nlohmann/json.hpp>", None),
    ("tests/engine/json/json_writer_test.cpp", "<nlohmann/json.hpp>", None),
    ("engine/core/state_dump.cpp", "<nlohmann/json.hpp>", "library-home"),
    ("engine/device/preference_store.h", "<nlohmann/json.hpp>", "library-home"),
]


def run_lint(root: pathlib.Path) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, str(LINT), str(root)], capture_output=True, text=True, check=False)


def plant(root: pathlib.Path, file: str, include: str, line: int = 3) -> None:
    path = root / file
    path.parent.mkdir(parents=True, exist_ok=True)
    lines = ["// planted", "#pragma once"][: line - 1] + [f"#include {include}"]
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


class IncludeLayersTest(unittest.TestCase):
    def test_each_planted_include_breaks_its_rule_or_is_allowed(self):
        for file, include, rule in CASES:
            with self.subTest(file=file, include=include), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                plant(root, file, include)
                result = run_lint(root)
                if rule is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                    self.assertEqual(result.stdout, "")
                else:
                    self.assertEqual(result.returncode, 1, "the lint passed a broken include")
                    self.assertIn(f"{file}:3: [{rule}]", result.stdout)
                    self.assertIn(include, result.stdout)

    def test_every_violation_of_a_tree_is_listed_and_clean_files_are_not(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            plant(root, "engine/core/a.cpp", '"game/b.h"')
            plant(root, "game/c.cpp", "<glm/glm.hpp>", line=2)
            plant(root, "game/d.cpp", '"engine/core/math.h"')
            result = run_lint(root)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout.splitlines(), [
                'engine/core/a.cpp:3: [engine-knows-no-game] the engine includes no game, art or app header: '
                '#include "game/b.h"',
                "game/c.cpp:2: [game-sees-only-the-engine] the game includes no glm header (glm comes through "
                "engine/core/math.h): #include <glm/glm.hpp>",
            ])

    def test_includes_in_comments_and_other_files_are_ignored(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "engine").mkdir()
            (root / "engine" / "a.cpp").write_text('// #include "game/b.h"\nint x;  // see "game/b.h"\n')
            (root / "engine" / "notes.txt").write_text('#include "game/b.h"\n')
            self.assertEqual(run_lint(root).returncode, 0)


if __name__ == "__main__":
    unittest.main()

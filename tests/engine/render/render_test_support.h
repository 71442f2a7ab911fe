// Small scene builders shared by the render tests, and a headless platform with an offscreen context
// for the tests that look at pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/fresh_process.h"

namespace render_test {

/// A headless platform drawing w x h frames, or nullptr with the reason in `why`.
std::unique_ptr<engine::Platform> MakeHeadless(int width, int height, std::string& why, int samples = 0);

/// Keeps every library loaded now in memory for the rest of the run (see sanitizer_setup.cpp).
void KeepLoadedLibraries();

/// A camera at `position` looking at `target`, tagged "MainCamera".
engine::Camera& AddCamera(engine::Runtime& runtime, const engine::Vector3& position,
                          const engine::Vector3& target = {0, 0, 0});

/// A renderer of `mesh` (the built-in cube when null) with `material` at `position`.
engine::MeshRenderer& AddRenderer(engine::Runtime& runtime, const std::string& name, const engine::Vector3& position,
                                  std::shared_ptr<engine::Material> material,
                                  std::shared_ptr<engine::Mesh> mesh = nullptr);

/// True when the colours differ by no more than `tolerance` in each of r, g, b.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.04f);

}  // namespace render_test

/// Skips the test, with the reason, when no GL context could be made.
#define REQUIRE_PLATFORM(platform, why) \
  if (!(platform)) GTEST_SKIP() << "no offscreen GL context: " << (why)

/*
 * Lays a wall brick by brick under one parent object, with mesh and materials held in statics so
 * that every wall shares them. Each brick is the unit mesh scaled to size, and its place follows
 * from its row and column alone. A single shadow on the parent serves the whole wall.
 */
#include "game/art/brick_wall.h"

#include <algorithm>

#include "engine/render/blob_shadow.h"
#include "engine/render/build_helpers.h"
#include "engine/render/meshes.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {

std::shared_ptr<Mesh> BrickMesh() {
  static const std::shared_ptr<Mesh> mesh = Meshes::RoundedBox({1, 1, 1}, 0.08f, 1);
  return mesh;
}

std::shared_ptr<Material> BrickMaterial(bool light) {
  static const std::shared_ptr<Material> dark = Material::Create("Brick", Shading::Lit, palette::kBrick);
  static const std::shared_ptr<Material> lighter = Material::Create("Brick.Light", Shading::Lit, palette::kBrickLight);
  return light ? lighter : dark;
}

SceneObject& BuildBrickWall(Runtime& runtime, const BrickWallLook& look, Transform* parent) {
  const std::shared_ptr<Mesh> mesh = BrickMesh();
  const std::shared_ptr<Material> dark = BrickMaterial(false), light = BrickMaterial(true);
  Runtime::CreationBatch batch(runtime);
  SceneObject& wall = engine::CreateChild(runtime, "BrickWall", parent);
  const Vector3 step = look.brick + Vector3(look.mortar);
  const float width = step.x * static_cast<float>(look.columns);
  for (int row = 0; row < look.rows; ++row) {
    const float shift = row % 2 == 0 ? 0 : step.x * 0.5f;
    for (int column = 0; column < look.columns; ++column) {
      // The quarter step taken back shares the odd rows' half-step shift between both sides. With
      // the default look the step is 0.73 and the width 4.38, so even rows have centres from
      // -2.0075 to 1.6425 and odd rows from -1.6425 to 2.0075.
      const Vector3 at(-width * 0.5f + step.x * (static_cast<float>(column) + 0.5f) + shift - step.x * 0.25f,
                       step.y * (static_cast<float>(row) + 0.5f), 0);
      SceneObject& brick = engine::CreateChild(runtime, "Brick " + std::to_string(row) + "." + std::to_string(column),
                                               &wall.GetTransform(), at);
      brick.GetTransform().SetLocalScale(look.brick);
      // A fixed scatter of the two shades, the same wall every time.
      const bool lighter = ((row * 7 + column * 3) % 5) < 2;
      // In row 0 the columns give 0, 3, 1, 4, 2, 0, so bricks 0, 2 and 5 are light.
      engine::AddDrawing(brick, mesh, lighter ? light : dark);
    }
  }
  // One long flat shadow along the foot of the wall; a brick knocked flying takes none of it along.
  BlobShadow& shadow = wall.AddComponent<BlobShadow>();
  shadow.radius = width * 0.6f;
  // The lower bound on the radius avoids dividing by zero for a wall without columns. By default
  // this is 0.86 / 2.628, about 0.33.
  shadow.depthRatio = std::max(look.brick.z + 0.5f, 0.1f) / std::max(shadow.radius, 0.1f);
  shadow.restWhereStarted = true;
  return wall;
}

}  // namespace art

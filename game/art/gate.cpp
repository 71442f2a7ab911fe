/*
 * Assembles a gate from three meshes shared by all gates and stretched to size by each child's
 * scale. The first use of Assets makes the meshes and materials together, and BuildGate then lays
 * out the children from the look's width and height. The look's sign picks the panel material and
 * the label's outline colour together.
 */
#include "game/art/gate.h"

#include "engine/render/blob_shadow.h"
#include "engine/render/build_helpers.h"
#include "engine/render/meshes.h"
#include "engine/render/world_text.h"
#include "game/art/palette.h"

using namespace engine;

namespace art {
namespace {

struct GateAssets {
  std::shared_ptr<Mesh> post, bar, panel;
  std::shared_ptr<Material> frame, good, bad;
};

const GateAssets& Assets() {
  static const GateAssets assets = [] {
    GateAssets a;
    // One unit tall but with its real thickness of 0.24, so scaling y alone sets the height. The
    // bar does the same along x.
    a.post = Meshes::RoundedBox({0.24f, 1, 0.24f}, 0.06f, 1);
    a.bar = Meshes::RoundedBox({1, 0.24f, 0.24f}, 0.06f, 1);
    a.panel = Meshes::Quad({1, 1});
    a.frame = Material::Create("Gate.Frame", Shading::Lit, palette::kWhite);
    a.good = Material::Create("Gate.Positive", Shading::Unlit, {0.20f, 0.62f, 1.00f, 0.55f});
    a.good->blend = BlendMode::Transparent;
    a.good->doubleSided = true;
    a.bad = Material::Create("Gate.Negative", Shading::Unlit, {1.00f, 0.22f, 0.26f, 0.55f});
    a.bad->blend = BlendMode::Transparent;
    a.bad->doubleSided = true;
    return a;
  }();
  return assets;
}

}  // namespace

std::shared_ptr<Material> GateFrameMaterial() { return Assets().frame; }
std::shared_ptr<Material> GatePanelMaterial(bool positive) { return positive ? Assets().good : Assets().bad; }

SceneObject& BuildGate(Runtime& runtime, const GateLook& look, Transform* parent) {
  const GateAssets& a = Assets();
  Runtime::CreationBatch batch(runtime);
  SceneObject& gate = engine::CreateChild(runtime, "Gate", parent);
  Transform& t = gate.GetTransform();
  // Posts are centred on the edges: at width 2.6 they stand at x = -1.3 and 1.3.
  const float half = look.width * 0.5f;
  for (int side : {-1, 1}) {
    SceneObject& post = engine::CreateChild(runtime, side < 0 ? "PostL" : "PostR", &t,
                                            {static_cast<float>(side) * half, look.height * 0.5f, 0});
    post.GetTransform().SetLocalScale({1, look.height, 1});
    engine::AddDrawing(post, a.post, a.frame);
    BlobShadow& shadow = post.AddComponent<BlobShadow>();
    shadow.radius = 0.3f;
    shadow.restWhereStarted = true;
  }
  SceneObject& bar = engine::CreateChild(runtime, "Bar", &t, {0, look.height, 0});
  // The extra 0.24 is two half posts, which carries the bar to their outer faces.
  bar.GetTransform().SetLocalScale({look.width + 0.24f, 1, 1});
  engine::AddDrawing(bar, a.bar, a.frame);
  SceneObject& panel = engine::CreateChild(runtime, "Panel", &t, {0, look.height * 0.5f, 0});
  // Fills the gap between the posts: 2.6 - 0.24 = 2.36 wide. At height 2.4 it spans y 0.06 to
  // 2.34, tucking its top into the bar, whose underside is at 2.28.
  panel.GetTransform().SetLocalScale({look.width - 0.24f, look.height - 0.12f, 1});
  engine::AddDrawing(panel, a.panel, look.positive ? a.good : a.bad);

  // A little towards -z, the runner's side, so the text stands in front of the glass.
  SceneObject& label = engine::CreateChild(runtime, "Label", &t, {0, look.height * 0.55f, -0.05f});
  WorldText& text = label.AddComponent<WorldText>();
  text.text = look.label;
  text.characterSize = look.height * 0.42f;
  text.color = palette::kWhite;
  text.outlineColor = look.positive ? Color(0.05f, 0.2f, 0.5f, 1) : Color(0.5f, 0.05f, 0.08f, 1);
  text.outlineWidth = 0.08f;
  return gate;
}

}  // namespace art

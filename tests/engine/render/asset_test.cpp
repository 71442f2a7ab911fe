// Render assets by name: how scene settings and copies name meshes and materials, and how shared and
// per-renderer materials behave.
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/asset_library.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_components.h"
#include "engine/render/scene_environment.h"
#include "tests/support/fresh_process.h"

using namespace engine;

namespace {

// The first material keeps its name when a second one takes the same name, so the second can be
// reached only by its key, "#" followed by its serial number.
TEST(RenderAssetTest, AssetsAreFoundByNameOrByTheirKeyWhileTheyLive) {
  auto first = Material::Create("Asset.Dup");
  auto second = Material::Create("Asset.Dup");
  EXPECT_EQ(Material::Find("Asset.Dup"), first) << "the name belongs to the first live one";
  const std::string key = AssetLibrary<Material>::KeyOf(second.get());
  EXPECT_EQ(key, "#" + std::to_string(second->Serial()));
  EXPECT_EQ(Material::Find(key), second);
  // This was the one lasting reference, so the material dies here, which shows that the library
  // itself keeps no asset alive. The name does not pass on either: the second material is still
  // alive under "Asset.Dup", yet the lookup below returns null.
  first.reset();
  EXPECT_EQ(Material::Find("Asset.Dup"), nullptr) << "dropped assets are not found";
  // A text that starts like a key but has no number after the "#" must give null like an unknown
  // name, not a parse failure.
  EXPECT_EQ(Material::Find("#x1"), nullptr);
  EXPECT_EQ(Mesh::Find("Cube")->Name(), "Cube") << "built-in primitives by their scene name";
  EXPECT_EQ(Mesh::Find("Cube"), Mesh::Find("Cube"));
}

TEST(RenderAssetTest, MaterialPropertiesByNameAndHandleAreTheSame) {
  auto material = Material::Create("Asset.Props");
  const int id = Material::PropertyToId("_Mutation");
  EXPECT_EQ(Material::PropertyToId("_Mutation"), id);
  EXPECT_EQ(Material::PropertyName(id), "_Mutation");
  // Asking for a property's id makes the name known but sets nothing on a material, so the getter
  // below hands back its fallback, 7.
  EXPECT_FALSE(material->HasFloat(id));
  EXPECT_EQ(material->GetFloat(id, 7), 7);
  material->SetFloat("_Mutation", 0.65f);
  EXPECT_EQ(material->GetFloat(id), 0.65f);
  material->SetFloat(id, 1.3f);
  EXPECT_EQ(material->GetFloat("_Mutation"), 1.3f);
  // The write by name (0.65) and the write by id (1.3) landed in one entry; two entries would mean
  // that the two ways of access had drifted apart.
  EXPECT_EQ(material->Floats().size(), 1u);
  auto copy = material->Clone("Asset.Props.Copy");
  copy->SetFloat(id, 0);
  EXPECT_EQ(material->GetFloat(id), 1.3f) << "a clone has its own properties";
}

// The base is built before the runtime member and destroyed after it, so each test's Runtime lives
// wholly within the FreshProcessState.
class RenderAssetSceneTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  Runtime runtime;
};

TEST_F(RenderAssetSceneTest, SceneSettingsNameTheMeshAndTheMaterial) {
  auto material = Material::Create("Asset.Track");
  MeshRenderer& renderer = runtime.CreateObject("Track").AddComponent<MeshRenderer>();
  const ReadReport report = ReadJsonText(R"({"mesh": "Cube", "material": "Asset.Track"})", renderer);
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(renderer.mesh, Mesh::Find("Cube"));
  EXPECT_EQ(renderer.sharedMaterial, material);
  EXPECT_EQ(ToJsonText(renderer), R"({"mesh":"Cube","material":"Asset.Track"})");

  // Capturing starts after the successful read, so the single entry expected below can only come
  // from the unknown name.
  LogCapture log;
  ReadJsonText(R"({"material": "Asset.Nowhere"})", renderer);
  // An unknown name clears the field; the Asset.Track material read before does not stay in place.
  EXPECT_EQ(renderer.sharedMaterial, nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("no material named 'Asset.Nowhere'"), std::string::npos);
  EXPECT_EQ(log.Entries()[0].context, "Track");
}

// A list of materials named in a scene setting (a bonus row's floor colours, say).
struct Palette : Component {
  std::vector<std::shared_ptr<Material>> materials;
  template <class F>
  void DeclareFields(F& f) {
    // The same declaration serves ReadJsonText and ToJsonText. The callback runs for a name that
    // finds no material and passes the owner along, so that the log entry can be traced to its
    // scene object.
    DeclareAssetListField(f, "materials", materials, [this](const std::string& key) {
      Log::Warning("no material named '" + key + "'", &Owner());
    });
  }
};

// Five names go in and three materials come out: the unknown and the empty one are dropped, while
// the order and the repeated red are kept.
TEST_F(RenderAssetSceneTest, AListSettingNamesMaterialsAndLeavesOutTheUnknownOnesWithAWarning) {
  auto red = Material::Create("Asset.ListRed");
  auto blue = Material::Create("Asset.ListBlue");
  Palette& palette = runtime.CreateObject("Row").AddComponent<Palette>();
  LogCapture log;
  EXPECT_TRUE(
      ReadJsonText(R"({"materials": ["Asset.ListRed", "Asset.Nowhere", "", "Asset.ListBlue", "Asset.ListRed"]})",
                   palette)
          .Ok());
  const std::vector<std::shared_ptr<Material>> expected = {red, blue, red};
  EXPECT_EQ(palette.materials, expected) << "no holes: a hole would draw as the missing-material pink";
  ASSERT_EQ(log.Entries().size(), 1u) << "an empty name is no mistake, an unknown one is";
  EXPECT_NE(log.Entries()[0].text.find("'Asset.Nowhere'"), std::string::npos);
  // Writing gives the list as it now stands, so a name dropped while reading is lost once the
  // component is saved again.
  EXPECT_EQ(ToJsonText(palette), R"({"materials":["Asset.ListRed","Asset.ListBlue","Asset.ListRed"]})");
}

TEST_F(RenderAssetSceneTest, RenderComponentsAreRegisteredForSceneFilesUnderTheirNames) {
  RegisterRenderComponents();
  RegisterRenderComponents();  // twice is harmless
  for (const char* name :
       {"Camera", "Light", "MeshRenderer", "SkinnedMesh", "ParticleSystem", "WorldText", "SceneEnvironment"}) {
    const ComponentBinding* binding = ComponentRegistry::Global().Find(name);
    ASSERT_NE(binding, nullptr) << name;
    // The component is made from the binding's runtime type, without naming a C++ class, so the
    // name check below catches a binding registered under the wrong name.
    Component& made = runtime.CreateObject(name).AddComponent(*binding->type);
    EXPECT_EQ(made.Type().name, name);
  }
}

TEST_F(RenderAssetSceneTest, EnumsAndRectsReadFromSceneSettings) {
  Camera& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
  EXPECT_TRUE(
      ReadJsonText(R"({"clearFlags": "SolidColor", "rect": [0, 0.5, 1, 0.5], "fieldOfView": 40})", camera).Ok());
  EXPECT_EQ(camera.clearFlags, CameraClear::SolidColor);
  // The four numbers of the JSON array fill the Rect in the order its constructor takes them.
  EXPECT_EQ(camera.rect, Rect(0, 0.5f, 1, 0.5f));
  ParticleSystem& sparks = runtime.CreateObject("Sparks").AddComponent<ParticleSystem>();
  EXPECT_TRUE(ReadJsonText(R"({"shape": "Star", "bursts": [{"time": 0.2, "count": 12}]})", sparks).Ok());
  EXPECT_EQ(sparks.shape, ParticleShape::Star);
  ASSERT_EQ(sparks.bursts.size(), 1u);
  EXPECT_EQ(sparks.bursts[0].count, 12);
}

TEST_F(RenderAssetSceneTest, CopiesShareTheOriginalsMeshAndMaterial) {
  // A material whose name another one holds is still found by its key, so the copy keeps it.
  auto holder = Material::Create("Asset.Taken");
  auto material = Material::Create("Asset.Taken");
  SceneObject& original = runtime.CreateObject("Gem");
  MeshRenderer& renderer = original.AddComponent<MeshRenderer>();
  renderer.mesh = Mesh::Find("Sphere");
  renderer.sharedMaterial = material;
  SceneObject& copy = runtime.Instantiate(original);
  MeshRenderer* copied = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->mesh, renderer.mesh);
  // A copy that looked its material up by the plain name would end up with holder, the first live
  // "Asset.Taken".
  EXPECT_EQ(copied->sharedMaterial, material);
}

TEST_F(RenderAssetSceneTest, MaterialInstanceIsThisRenderersOwn) {
  auto shared = Material::Create("Asset.Shared");
  MeshRenderer& a = runtime.CreateObject("A").AddComponent<MeshRenderer>();
  MeshRenderer& b = runtime.CreateObject("B").AddComponent<MeshRenderer>();
  a.sharedMaterial = b.sharedMaterial = shared;
  // The renderer's own material is made on the first call and handed back by later ones, so a
  // caller may ask for it repeatedly without losing its edits.
  const std::shared_ptr<Material> own = a.MaterialInstance();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a.MaterialInstance(), own) << "made once";
  own->color = {1, 0, 0};
  // Only the instance turned red; the shared material that b still uses keeps its white.
  EXPECT_EQ(b.sharedMaterial->color, Color::White());
  // After this assignment MaterialInstance must again hand out something other than the shared
  // material, or an edit through a would recolour b.
  a.sharedMaterial = shared;
  EXPECT_NE(a.MaterialInstance(), shared) << "a new shared material gets its own instance again";
}

TEST_F(RenderAssetSceneTest, SceneEnvironmentAppliesItsLookWhenEnabled) {
  auto sky = Material::Create("Asset.Sky", Shading::Sky);
  SceneObject& object = runtime.CreateObject("Environment");
  // The object is inactive before the component is added, so the settings can be read first and
  // applied together on activation. The fog check below shows that reading alone changes no global
  // setting.
  object.SetActive(false);
  SceneEnvironment& environment = object.AddComponent<SceneEnvironment>();
  EXPECT_TRUE(ReadJsonText(R"({"skybox": "Asset.Sky", "fog": true, "fogColor": [1, 0, 0], "fogMode": "Exponential"})",
                           environment)
                  .Ok());
  EXPECT_FALSE(RenderSettings::fog);
  object.SetActive(true);
  EXPECT_EQ(RenderSettings::skybox, sky);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color(1, 0, 0));
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);

  // A sky name that names none is left unset with a warning that lists the skies there are (sky
  // materials only: a lit material is no sky).
  auto dusk = Material::Create("Asset.Dusk", Shading::Sky);
  // Held in a variable so that it is alive when the warning is written: its absence from the list
  // is then due to its shading, not to its having been dropped.
  auto lit = Material::Create("Asset.NotASky");
  LogCapture log;
  ReadJsonText(R"({"skybox": "Asset.Nite"})", environment);
  EXPECT_EQ(environment.skybox, nullptr);
  ASSERT_EQ(log.Entries().size(), 1u);
  const std::string& text = log.Entries()[0].text;
  EXPECT_NE(text.find("SceneEnvironment.skybox: no sky named \"Asset.Nite\"; the skies are "), std::string::npos)
      << text;
  // Asset.Sky was created first but is listed second, so the list does not follow the order of
  // creation.
  EXPECT_NE(text.find("Asset.Dusk, Asset.Sky"), std::string::npos) << text;
  EXPECT_EQ(text.find("Asset.NotASky"), std::string::npos) << text;
  EXPECT_EQ(log.Entries()[0].context, "Environment");
}

}  // namespace

/*
 * Bakes bonus tile rows into the text of a level file. A level is loaded into a throwaway runtime,
 * each BonusesController found there sets up its tiles, and the resulting values are spliced into
 * the original text at offsets taken from a second parse of that same text. The spliced text is
 * then loaded again as a check before it is handed back. BakeTilesText does this in memory;
 * UnbakedRowFaults compares its result with what the files hold, and BakeTilesFile puts it on the
 * disk. Scene objects and JSON nodes are matched by position, so the order of children in both
 * must agree.
 */
#include "app/bake_tiles.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/json/json_document.h"
#include "engine/json/json_writer.h"
#include "engine/render/asset_library.h"
#include "engine/render/material.h"
#include "engine/render/world_text.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"

namespace {

using engine::Result;

// ---- the baked settings ------------------------------------------------------------------------

using engine::JsonKind;
using engine::JsonNode;

std::string Quoted(std::string_view value) { return engine::JsonString(value); }

std::string FloatText(float value) {
  engine::JsonWriter writer;
  writer.Float(value);
  return writer.Text();
}

/// A member's name as written, quotes included.
std::string_view NameText(std::string_view text, JsonNode value) {
  // Cut from the source, not rebuilt from the parsed name, so the file's own spelling is kept.
  return text.substr(value.NameBegin(), value.NameEnd() - value.NameBegin());
}
// The node's offsets count from the start of the text it was parsed from, so `text` must be that
// same text.
std::string_view ValueText(std::string_view text, JsonNode value) {
  return text.substr(value.Begin(), value.End() - value.Begin());
}

/// Settings written over one component entry of a tile: (setting name, JSON text of its value).
using Settings = std::vector<std::pair<std::string, std::string>>;

/// An object's members again, with `replace` over the named ones: members the bake does not own keep
/// their text; the baked ones follow, in the order given, so that a second bake writes the same text.
std::string MergeObject(std::string_view text, JsonNode object, const Settings& replace) {
  // Values in `replace` must already be JSON text, while their names are plain and get quoted
  // here. For example, {"b": 2, "a": 1} with b replaced by 3 becomes {"a": 1, "b": 3}: the baked
  // member moves to the end.
  std::string out = "{";
  bool first = true;
  auto add = [&](std::string_view key, std::string_view value) {
    out += first ? "" : ", ";
    first = false;
    out += key;
    out += ": ";
    out += value;
  };
  // The kind test lets a default JsonNode stand for "no members yet", which BakeElement relies on
  // for a component the element does not write.
  for (size_t i = 0; i < object.Size() && object.Kind() == JsonKind::Object; ++i) {
    const std::string_view name = object.MemberName(i);
    // Each member with a baked name is skipped here and written once by the loop below, so old and
    // new values cannot stand side by side.
    const bool baked = std::any_of(replace.begin(), replace.end(), [&](const auto& r) { return r.first == name; });
    if (baked) continue;
    const JsonNode value = object.MemberValue(i);
    add(NameText(text, value), ValueText(text, value));
  }
  for (const auto& [key, value] : replace) add(Quoted(key), value);
  return out + "}";
}

/// The baked text of one tile element: its members as written, the components object merged with
/// the baked settings of each component entry named in `baked`.
std::string BakeElement(std::string_view text, JsonNode element,
                        const std::vector<std::pair<std::string, Settings>>& baked) {
  // Builds the new components object first, entry by entry, and then hands it to MergeObject as if
  // it were one more baked setting of the element.
  const JsonNode components = element.Member("components");
  std::string merged = "{";
  bool first = true;
  auto addComponent = [&](std::string_view key, const std::string& value) {
    merged += first ? "" : ", ";
    first = false;
    merged += key;
    merged += ": ";
    merged += value;
  };
  // Members of anything but an object (a broken entry the loader has reported) read as none.
  for (size_t i = 0; i < components.Size() && components.Kind() == JsonKind::Object; ++i) {
    const std::string_view name = components.MemberName(i);
    const JsonNode value = components.MemberValue(i);
    // Names must match exactly, so "WorldText" and "WorldText#2" are separate entries.
    auto own = std::find_if(baked.begin(), baked.end(), [&](const auto& b) { return b.first == name; });
    if (own == baked.end()) {
      addComponent(NameText(text, value), std::string(ValueText(text, value)));
    } else {
      // An entry that is not an object has no members to keep, so it is replaced by the baked
      // settings alone.
      addComponent(NameText(text, value),
                   MergeObject(text, value.Kind() == JsonKind::Object ? value : JsonNode(), own->second));
    }
  }
  // A tile's element need not write the component itself. Its baked settings then become a new
  // entry after the written ones.
  for (const auto& [name, settings] : baked)
    if (components.Member(name).IsMissing()) addComponent(Quoted(name), MergeObject(text, JsonNode(), settings));
  merged += "}";
  // This also adds "components" to an element that had none. Where it was written before other
  // members, it moves behind them.
  return MergeObject(text, element, {{"components", merged}});
}

// ---- the level -----------------------------------------------------------------------------------

class LevelBake {
 public:
  // Keeps views of both strings, so the caller's strings must outlive this object.
  LevelBake(std::string_view file, std::string_view text) : file_(file), text_(text) {}

  // Works in a fixed order: load, collect one cut per controller, destroy the objects, splice the
  // text, load the result again. Any failure on the way gives up the whole file, so a level with
  // several rows is not returned half baked.
  Result<BakedLevel> Run(const engine::ContentFolder& folder, const engine::ComponentRegistry& registry) {
    using R = Result<BakedLevel>;
    // Private to this run, so the level's objects do not mix with those of another runtime.
    engine::Runtime runtime;
    BakedLevel level;
    // The loader has read the same text: this reading only finds the places to cut.
    const engine::JsonDocument document = engine::JsonDocument::Parse(text_, /*allowComments=*/true);
    // Pairs of a node to replace and its new text. It stands outside the block below, as does the
    // document its nodes come from, because both are still read after the scene's objects are
    // gone.
    std::vector<std::pair<JsonNode, std::string>> cuts;
    {
      // Never closed while the objects live: the level is built and read, but no component wakes.
      engine::Runtime::CreationBatch batch(runtime);
      engine::Scene& scene = runtime.Scenes().CreateScene("bake");
      const std::vector<std::string> faults = Load(scene, folder, text_, registry);
      // Failures are stored here instead of being returned at once, so that every path reaches the
      // loop that destroys the objects while the batch is still open.
      std::optional<std::string> failure;
      if (!faults.empty()) {
        // All faults of the load are reported together, one per line.
        std::string message;
        for (const std::string& fault : faults) message += (message.empty() ? "" : "\n") + fault;
        failure = message;
      }
      const JsonNode top = document.Root();
      if (!failure && top.IsMissing())
        failure = std::string(file_) + ": cannot find the places of the objects in the text";
      std::vector<BonusesController*> controllers;
      if (!failure) {
        // Controllers are gathered from every root before the first one bakes, so a file may hold
        // several rows.
        for (const engine::SceneObject* root : scene.RootObjects()) {
          for (BonusesController* controller : root->GetComponentsInChildren<BonusesController>(true))
            controllers.push_back(controller);
        }
        if (controllers.empty())
          failure = std::string(file_) +
                    ": expected an object with a BonusesController whose child \"Tiles\" holds the tiles, found "
                    "none; nothing to bake";
      }
      for (BonusesController* controller : controllers) {
        // The first failing row ends the work; the cuts collected before it are dropped with the
        // result.
        if (failure) break;
        auto row = BakeRow(*controller, top, cuts);
        if (!row) {
          failure = row.Error();
        } else {
          level.rows.push_back(std::move(row.Value()));
        }
      }
      // Has to run before the batch goes out of scope at the end of this block.
      for (const auto& object : runtime.Objects()) runtime.Destroy(*object);
      if (failure) return R::Fail(*failure);
    }
    // Cut from the end, so that the places still to cut keep their offsets.
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first.Begin() > b.first.Begin(); });
    // The edits go into a copy, because the offsets in `cuts` refer to the unchanged text.
    std::string out(text_);
    // With cuts at offsets 500 and 100, the one at 500 goes first. Were the one at 100 replaced
    // first and grew by 40 bytes, the other array would start at 540 and its stored offset would
    // be wrong.
    for (const auto& [node, replacement] : cuts) out.replace(node.Begin(), node.End() - node.Begin(), replacement);
    level.text = std::move(out);

    // The baked text must load as the designer's did; a fault here is ours, and the file stays.
    engine::Runtime check;
    // A second runtime and an open batch again, so the check starts from nothing and wakes no
    // component either.
    engine::Runtime::CreationBatch batch(check);
    engine::Scene& scene = check.Scenes().CreateScene("check");
    const std::vector<std::string> faults = Load(scene, folder, level.text, registry);
    // As above, the objects go before the batch closes, and before the return for a fault.
    for (const auto& object : check.Objects()) check.Destroy(*object);
    if (!faults.empty()) return R::Fail(std::string(file_) + ": the baked text does not load: " + faults.front());
    return R::Ok(std::move(level));
  }

 private:
  // A file with parameters is a group that levels place (the frame's bonus row is one): it is read
  // on its own, with 0 for what only a placement gives.
  std::vector<std::string> Load(engine::Scene& scene, const engine::ContentFolder& folder, std::string_view text,
                                const engine::ComponentRegistry& registry) const {
    // Parsed here just to choose the loader. Text that does not parse takes the scene path.
    const engine::JsonDocument document = engine::JsonDocument::Parse(text, /*allowComments=*/true);
    if (document.Ok() && !document.Root().Member("parameters").IsMissing())
      return engine::LoadGroupText(scene, folder, file_, text, registry);
    return engine::LoadSceneText(scene, folder, file_, text, registry);
  }

  std::string Where(const engine::SceneObject& object) const {
    return std::string(file_) + ": object \"" + object.Path() + "\"";
  }

  /// The text of `object`, found through its place among its parents' children; every object on the
  /// way must be written in this file (a prefab's children are not in the text).
  Result<JsonNode> TextOf(const engine::SceneObject& object, JsonNode top) const {
    using R = Result<JsonNode>;
    // Collected from the object up to its root and then reversed, so chain[0] is the root and the
    // last entry is `object` itself. For Frame/Bonus/Tiles that is three entries.
    std::vector<const engine::SceneObject*> chain;
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.push_back(&t->Owner());
    std::reverse(chain.begin(), chain.end());
    const JsonNode objects = top.Member("objects");
    const std::vector<engine::SceneObject*> roots = object.GetScene().RootObjects();
    const auto rootAt = std::find(roots.begin(), roots.end(), chain.front());
    const size_t rootIndex = static_cast<size_t>(rootAt - roots.begin());
    // Root number n stands for entry n of "objects" while each entry makes one root. If the second
    // of three entries is a group that makes two objects, there are four roots and root 2 no
    // longer belongs to entry 2, so differing counts are refused.
    if (objects.Kind() == JsonKind::Array && roots.size() != objects.Size())
      return R::Fail(Where(object) +
                     ": expected the bonus row written in this file, found it placed by a group of objects (a "
                     "\"prefab\" entry whose file holds \"objects\"; the shipped levels' row is "
                     "prefabs/frame/end.json): bake the file that writes it");
    // A root that was not found has an index equal to the number of roots, which this bound
    // refuses as well.
    if (objects.Kind() != JsonKind::Array || rootIndex >= objects.Size())
      return R::Fail(Where(object) + ": expected the object in the file's \"objects\"");
    JsonNode node = objects.At(rootIndex);
    // Goes down one level per step, in the scene and in the text together. The prefab test looks
    // at the parent before its children are read; the node finally returned is not tested, which
    // is left to the caller.
    for (size_t i = 1; i < chain.size(); ++i) {
      if (!node.Member("prefab").IsMissing())
        return R::Fail(Where(object) +
                       ": expected the bonus row written in the level file itself, found it inside the prefab "
                       "placed at \"" +
                       chain[i - 1]->Path() + "\"");
      const auto& siblings = chain[i - 1]->GetTransform().Children();
      // A child that is not found yields the number of siblings as its index.
      const size_t index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), &chain[i]->GetTransform()) -
                                               siblings.begin());
      const JsonNode children = node.Member("children");
      if (children.Kind() != JsonKind::Array || index >= children.Size())
        return R::Fail(Where(object) + ": expected the object in its parent's \"children\" in the file");
      node = children.At(index);
    }
    return R::Ok(node);
  }

  /// The path that names `object` in this scene, or a failure when a sibling of the same name comes
  /// first (a reference would find that one).
  Result<std::string> PathOf(const engine::SceneObject& object) const {
    const std::string path = object.Path();
    const engine::Transform* parent = object.GetTransform().Parent();
    std::vector<engine::SceneObject*> roots;
    // Objects without a parent have the scene's other roots as their siblings, so those are
    // compared instead.
    if (!parent) roots = object.GetScene().RootObjects();
    auto firstNamed = [&]() -> const engine::SceneObject* {
      if (parent) {
        for (const engine::Transform* child : parent->Children())
          if (child->Owner().Name() == object.Name()) return &child->Owner();
      } else {
        for (const engine::SceneObject* root : roots)
          if (root->Name() == object.Name()) return root;
      }
      return nullptr;
    };
    // The same test climbs to the root, because a path is ambiguous if any name along it is. With
    // two siblings named "Bonus", the first one passes, while the second and everything below it
    // fail.
    if (firstNamed() != &object || (parent && !PathOf(parent->Owner())))
      return Result<std::string>::Fail(Where(object) +
                                       ": expected a name that no sibling before it has, so that references find it");
    return Result<std::string>::Ok(path);
  }

  // Everything that can be refused is checked before the controller bakes and before a cut is
  // recorded, so a failed row leaves `cuts` untouched.
  Result<BakedRow> BakeRow(BonusesController& controller, JsonNode top,
                           std::vector<std::pair<JsonNode, std::string>>& cuts) {
    using R = Result<BakedRow>;
    const engine::SceneObject& owner = controller.Owner();
    const std::string where = Where(owner) + ", component BonusesController";
    const engine::SceneObject* tiles = nullptr;
    // Looks at direct children and takes the first match; a "Tiles" deeper down is not considered.
    for (const engine::Transform* child : owner.GetTransform().Children())
      if (child->Owner().Name() == "Tiles") {
        tiles = &child->Owner();
        break;
      }
    if (!tiles)
      return R::Fail(where +
                     ": expected a child object named \"Tiles\" that holds the tiles the bake writes, found none");
    auto tilesText = TextOf(*tiles, top);
    if (!tilesText) return R::Fail(tilesText.Error());
    const JsonNode tilesNode = tilesText.Value();
    // TextOf tests the objects above this one, so the node itself has to be tested here.
    if (!tilesNode.Member("prefab").IsMissing())
      return R::Fail(Where(*tiles) +
                     ": expected a plain object whose \"children\" are the tiles, found a prefab placement");
    const JsonNode children = tilesNode.Member("children");
    if (children.Kind() != JsonKind::Array)
      return R::Fail(Where(*tiles) + ", field \"children\": expected the array of the row's tiles, found none");
    const auto& tileObjects = tiles->GetTransform().Children();
    // Entry i of "children" is taken to be child object i. There may be more objects than entries,
    // but an entry without an object would break that pairing.
    if (tileObjects.size() < children.Size())
      return R::Fail(Where(*tiles) + ": expected one object per entry of \"children\"");

    // This path is written into each tile as its reference to the controller, so it has to lead
    // back to this very object.
    auto controllerPath = PathOf(owner);
    if (!controllerPath) return R::Fail(controllerPath.Error());

    // Which listed tile each written child is; every listed tile must be one of them.
    std::vector<int> slotOfChild(children.Size(), -1);
    // Turns the controller's list, which may be in any order, into a lookup by written child. With
    // children A and B and the list [B, A], slotOfChild becomes {1, 0}; -1 stays for a child that
    // is not listed.
    for (size_t slot = 0; slot < controller.bonusesTilesList.size(); ++slot) {
      const BonusTileItem* tile = controller.bonusesTilesList[slot].Get();
      // Empty places in the list are passed over, so each slot recorded below has a tile behind
      // it.
      if (!tile) continue;
      const auto at = std::find(tileObjects.begin(), tileObjects.end(), &tile->Owner().GetTransform());
      const size_t index = static_cast<size_t>(at - tileObjects.begin());
      // One test covers two cases: a tile that is not under "Tiles", whose index is then the
      // number of child objects, and one that is there but has no entry in the text.
      if (index >= children.Size())
        return R::Fail(where + ", field \"bonusesTilesList\": expected tiles written under \"" + tiles->Path() +
                       "\", found \"" + tile->Owner().Path() + "\" at [" + std::to_string(slot) + "]");
      // A second slot for the same child would overwrite the first, and the text has room for one
      // set of values per tile.
      if (slotOfChild[index] >= 0)
        return R::Fail(where + ", field \"bonusesTilesList\": expected each tile once, found \"" +
                       tile->Owner().Path() + "\" at [" + std::to_string(slotOfChild[index]) + "] and [" +
                       std::to_string(slot) + "]");
      slotOfChild[index] = static_cast<int>(slot);
      // A tile without a label is accepted and gets no text entry. A label on another object is
      // refused, because its text would lie outside the element being rewritten.
      if (const engine::WorldText* label = tile->textTile.Get(); label && &label->Owner() != &tile->Owner())
        return R::Fail(Where(tile->Owner()) +
                       ", component BonusTileItem, field \"textTile\": expected the tile's own WorldText, where the "
                       "bake can write the text, found \"" +
                       label->Owner().Path() + "\"");
    }

    // Stands between the checks and the writing: the tile and label values read below are those
    // found after this call. The slots recorded above are used again afterwards, so the list must
    // still hold the same tiles at the same places.
    ContextBakeTiles(controller);

    BakedRow row;
    row.controller = controllerPath.Value();
    std::string array;
    // Takes the indentation of the line on which the array opens. If that line starts with four
    // spaces, the tiles are written with six and the closing bracket with four. An array on the
    // first line of the text has no newline before it, so its line starts at 0.
    size_t lineStart = text_.rfind('\n', children.Begin());
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const size_t indentEnd = text_.find_first_not_of(" \t", lineStart);
    const std::string indent(text_.substr(lineStart, std::min(indentEnd, children.Begin()) - lineStart));
    // Follows the order of the file, not of the controller's list, so baking does not reorder the
    // children.
    for (size_t i = 0; i < children.Size(); ++i) {
      const JsonNode element = children.At(i);
      std::string written;
      // A child the controller does not list keeps its own text unchanged and is not counted as a
      // tile.
      if (slotOfChild[i] < 0) {
        written = std::string(ValueText(text_, element));
      } else {
        const BonusTileItem& tile = *controller.bonusesTilesList[static_cast<size_t>(slotOfChild[i])].Get();
        std::vector<std::pair<std::string, Settings>> baked;
        // Settings are given as JSON text: strings go through Quoted, numbers are written bare.
        // Their order here is the order in the file, so changing it changes the text of every
        // baked row.
        baked.push_back({"BonusTileItem",
                         {{"currentBonusesController", Quoted(row.controller)},
                          {"bonusCoeffValue", FloatText(tile.bonusCoeffValue)},
                          {"indexTile", std::to_string(tile.indexTile)},
                          {"prefixString", Quoted(tile.prefixString)}}});
        // Written even when empty, so that a row whose material list was cleared loses the old ones.
        baked.back().second.push_back(
            {"materialTile", Quoted(engine::AssetLibrary<engine::Material>::KeyOf(tile.materialTile.get()))});
        if (const engine::WorldText* label = tile.textTile.Get()) {
          const auto labels = tile.Owner().GetComponents<engine::WorldText>();
          // Counted from 1 among the WorldText components of the tile. The first is addressed as
          // "WorldText", the second as "WorldText#2".
          const size_t ordinal =
              static_cast<size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin()) + 1;
          baked.push_back(
              {ordinal > 1 ? "WorldText#" + std::to_string(ordinal) : "WorldText", {{"text", Quoted(label->text)}}});
          row.texts.push_back(label->text);
        }
        written = BakeElement(text_, element, baked);
        ++row.tiles;
      }
      // One element per line with a comma after all but the last. Just the elements' own text is
      // carried over, so what stood between them in the old array gives way to this layout.
      array += "\n" + indent + "  " + written + (i + 1 < children.Size() ? "," : "");
    }
    // An array without entries stays on one line.
    array = children.Size() == 0 ? "[]" : "[" + array + "\n" + indent + "]";
    // The cut spans the whole array, brackets included, which is why the text built above has its
    // own.
    cuts.push_back({children, array});
    return R::Ok(std::move(row));
  }

  std::string_view file_;
  std::string_view text_;
};

}  // namespace

engine::Result<BakedLevel> BakeTilesText(const engine::ContentFolder& folder, std::string_view file,
                                         std::string_view text, const engine::ComponentRegistry& registry) {
  // The object lives for this call alone, so the views it keeps of the arguments stay valid.
  LevelBake bake(file, text);
  return bake.Run(folder, registry);
}

namespace {

// The same values, whatever the layout, the comments and the order of members (numbers by value).
bool SameJson(JsonNode a, JsonNode b) {
  // An integer and a number with a fraction part are different kinds, so they are compared before
  // the kinds are: 2 equals 2.0.
  const bool numbers = (a.Kind() == JsonKind::Integer || a.Kind() == JsonKind::Number) &&
                       (b.Kind() == JsonKind::Integer || b.Kind() == JsonKind::Number);
  if (numbers) return a.Double() == b.Double();
  if (a.Kind() != b.Kind()) return false;
  switch (a.Kind()) {
    case JsonKind::Array:
      if (a.Size() != b.Size()) return false;
      for (size_t i = 0; i < a.Size(); ++i)
        if (!SameJson(a.At(i), b.At(i))) return false;
      return true;
    case JsonKind::Object:
      // The loop walks the members of `a` and would not see one that just `b` has; the size test
      // catches that.
      if (a.Size() != b.Size()) return false;
      for (size_t i = 0; i < a.Size(); ++i)
        if (!SameJson(a.MemberValue(i), b.Member(a.MemberName(i)))) return false;
      return true;
    case JsonKind::String: return a.String() == b.String();
    case JsonKind::Boolean: return a.Bool() == b.Bool();
    // For the kinds left over, being of the same kind is enough.
    default: return true;
  }
}

}  // namespace

std::vector<std::string> UnbakedRowFaults(const engine::ContentFolder& folder, const std::vector<std::string>& files,
                                          const engine::ComponentRegistry& registry) {
  // Bakes each file in memory and writes nothing; a file is at fault when baking it would change a
  // value.
  std::vector<std::string> faults;
  for (const std::string& file : files) {
    auto text = folder.ReadText(file);
    // Files that cannot be read are passed over, as are those the bake refuses, which includes
    // every file without a BonusesController.
    if (!text) continue;
    auto baked = BakeTilesText(folder, file, text.Value(), registry);
    if (!baked || baked.Value().rows.empty()) continue;
    const engine::JsonDocument written = engine::JsonDocument::Parse(text.Value(), true);
    const engine::JsonDocument rebaked = engine::JsonDocument::Parse(baked.Value().text, true);
    // Compares parsed values, so a row laid out by hand passes if its values are right. A baked
    // member that is absent from the file does count, since the two objects then differ in size.
    if (written.Ok() && rebaked.Ok() && SameJson(written.Root(), rebaked.Root())) continue;
    std::string rows;
    for (const BakedRow& row : baked.Value().rows) rows += (rows.empty() ? "" : ", ") + Quoted(row.controller);
    faults.push_back(file + ": the bonus tile row " + rows +
                     " is not baked as its controller gives it (a tile, its multiplier or its text differs); run "
                     "`longstride bake-tiles " +
                     file + "`");
  }
  return faults;
}

engine::Result<BakedLevel> BakeTilesFile(const engine::ContentFolder& folder, std::string_view level,
                                         const engine::ComponentRegistry& registry) {
  using R = engine::Result<BakedLevel>;
  // The normalized content path is used from here on for reading and in messages; the resolved
  // path below is where the result goes on the disk.
  auto normal = folder.Normalize(level);
  if (!normal) return R::Fail(std::string(level) + ": " + normal.Error());
  auto path = folder.Resolve(normal.Value());
  if (!path) return R::Fail(normal.Value() + ": " + path.Error());
  auto text = folder.ReadText(normal.Value());
  if (!text) return R::Fail(normal.Value() + ": cannot read the scene file: " + text.Error());
  auto baked = BakeTilesText(folder, normal.Value(), text.Value(), registry);
  // Nothing has been written up to this point, so a refused bake needs no cleaning up.
  if (!baked) return baked;

  // Beside the file and then renamed over it: an interrupted bake leaves the old level or the new one.
  const std::filesystem::path target = path.Value();
  std::filesystem::path temporary = target;
  // Appended to the full name, as in level_1.json.baking, which keeps it in the folder of the
  // target: a rename can replace a file in one step within a file system, not across two.
  temporary += ".baking";
  {
    // Binary mode keeps the line ends as they are in the text, and truncation clears what an
    // interrupted bake may have left under this name.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << baked.Value().text;
    // Flushed before the stream is tested, so that an error which appears when the buffer is
    // written out, such as a full disk, is seen here. The enclosing block then closes the file
    // before it is renamed.
    out.flush();
    if (!out) {
      std::error_code ignored;
      // The removal gets an error code of its own, so if it fails too, it neither throws nor hides
      // the failure being reported.
      std::filesystem::remove(temporary, ignored);
      return R::Fail(normal.Value() + ": cannot write " + temporary.string());
    }
  }
  std::error_code error;
  // The overload with an error code does not throw, so a failed rename reaches the clean-up below
  // and the target keeps its old text.
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return R::Fail(normal.Value() + ": cannot replace the file: " + error.message());
  }
  return baked;
}

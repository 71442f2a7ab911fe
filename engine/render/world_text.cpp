/*
 * Keeps a label in the EnabledList of WorldText from enabling until disabling or destruction, and
 * chooses its font by `bold`.
 */
#include "engine/render/world_text.h"

#include "engine/render/enabled_list.h"

namespace engine {

WorldText::~WorldText() { EnabledList<WorldText>::Remove(this); }
void WorldText::OnEnable() { EnabledList<WorldText>::Add(this); }
void WorldText::OnDisable() { EnabledList<WorldText>::Remove(this); }

std::shared_ptr<Font> WorldText::GetFont() const { return bold ? Font::DefaultBold() : Font::Default(); }

}  // namespace engine

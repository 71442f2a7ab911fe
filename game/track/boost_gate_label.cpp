/*
 * Finds the gate's model through the watched BoostLegsObj and sets its label and panel from the
 * same percentage and text functions that the gate uses when it boosts.
 */
#include "game/track/boost_gate_label.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "game/art/gate.h"

void BoostGateLabel::Apply() {
  const BoostLegsObj* boost = gate.Get();
  engine::SceneObject* model = boost ? boost->boostModelObject.Get() : nullptr;
  if (!model) return;
  // The same sign rule as the popped-up number: zero counts as a gain.
  const bool positive = BoostLegsObj::ReturnPrefixText(boost->percentOfIncrement) == BoostLegsObj::positiveprefix;
  if (engine::WorldText* label = model->GetComponentInChildren<engine::WorldText>(true)) {
    label->text = BoostLegsObj::ReturnPrefixText(boost->percentOfIncrement) + boost->ValueToShow();
    label->outlineColor = positive ? engine::Color(0.05f, 0.2f, 0.5f, 1) : engine::Color(0.5f, 0.05f, 0.08f, 1);
  }
  // The path must match the child names in the built model; if it does not, the label is still
  // written and only the tint is skipped.
  if (engine::Transform* panel = model->GetTransform().Find("Gate/Panel"))
    if (auto* renderer = panel->Owner().GetComponent<engine::MeshRenderer>())
      renderer->sharedMaterial = art::GatePanelMaterial(positive);
}

/*
 * Changes a target coefficient on request and eases the present one towards it in a routine that
 * redraws the legs at each physics step. Init has to run first, since lift and scale are computed
 * from the rest placement it records. A request that comes earlier, or while the object is
 * inactive, only moves the target, and OnEnable shows it later.
 */
#include "game/player/legs_shape_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/art/humanoid_model.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/player/characters_player_controller.h"

int LegsShapeController::MutationIndex() {
  static const int index = engine::Material::PropertyToId("_Mutation");
  return index;
}

void LegsShapeController::Init() {
  // Runs before the lookups below, so that references left unset in the scene are filled in by
  // then.
  TakeArtFromHumanoidModel();
  if (engine::SceneObject* model = required.Get(modelCharacterLegs, *this, "modelCharacterLegs")) {
    savedLocalScale = model->GetTransform().LocalScale();
    defaultPosition = model->GetTransform().LocalPosition();
  }
  engine::Transform* p0 = required.Get(point0Shape, *this, "point0Shape");
  engine::Transform* p1 = required.Get(point1Shape, *this, "point1Shape");
  // The absolute value makes the order of the markers irrelevant. If either is missing the
  // distance stays 0 and the model is not lifted.
  if (p0 && p1) distanceBetweenPoints_ = std::fabs(p1->Position().y - p0->Position().y);
  initialised = true;
}

void LegsShapeController::TakeArtFromHumanoidModel() {
  const art::HumanoidModel* humanoid = GetComponent<art::HumanoidModel>();
  if (!humanoid) return;
  const art::Humanoid& parts = humanoid->Parts();
  // A list with even one mesh set in the scene is kept as it is; the references below are filled
  // one by one, each only if unset.
  if (legsSkinMeshList.empty()) {
    for (const engine::Ref<engine::SkinnedMesh>& leg : {parts.legMeshL, parts.legMeshR})
      if (leg) legsSkinMeshList.push_back(leg);
  }
  if (!point0Shape) point0Shape = parts.shapePoint0;
  if (!point1Shape) point1Shape = parts.shapePoint1;
  if (!mutationPlayerMaterial) mutationPlayerMaterial = parts.legsMaterial;
  if (!modelCharacterLegs) modelCharacterLegs = parts.model;
}

void LegsShapeController::WarnUnknownMaterial(const std::string& key) const {
  engine::Log::Warning("LegsShapeController: no material named \"" + key + "\"", &Owner());
}

void LegsShapeController::CallIncrementValueByPercent(float _percentIncrement, bool _isShowEffect) {
  // 10 percent becomes 10 / 100 = 0.1 on the target.
  IncrementValueOfLegs(_percentIncrement / multiToBlendShape, _isShowEffect);
}

void LegsShapeController::CallChangeDefaultValue(bool _isShowEffect) {
  // With effects only the target moves, so the present value still has a gap to ease across.
  // Without them the present value is set too, and the routine's first pass already shows it.
  targetCoeffOfLegs_ = UpgradeButtonPowerLegs::coeffPowerLegs + defaultInitValue;
  if (_isShowEffect) {
    IncrementValueOfLegs(0, true);
    return;
  }
  currentCoeffOfLegs_ = UpgradeButtonPowerLegs::coeffPowerLegs + defaultInitValue;
  IncrementValueOfLegs(0, false);
}

void LegsShapeController::IncrementValueOfLegs(float _value, bool _isShowEffect) {
  float target = targetCoeffOfLegs_ + _value;
  // Lower limit first, then upper: defined even for limits a designer set the wrong way round.
  if (target < minCoeffOfLegsValue) target = minCoeffOfLegsValue;
  // With the default limits, a target of 1.1 raised by 0.3 gives 1.4 and is cut to 1.2.
  if (target > maxCoeffOfLegsValue) target = maxCoeffOfLegsValue;
  targetCoeffOfLegs_ = target;
  // Two easings at once would both write currentCoeffOfLegs_, so the old one ends here and the new
  // one goes on from wherever it had got to.
  if (smoothChangeCoroutine) StopRoutine(smoothChangeCoroutine);
  smoothChangeCoroutine = {};
  // The holder sends every change to all its characters, the hidden ones too; a hidden one cannot
  // run the easing, so it catches up when it is shown (OnEnable).
  if (!Owner().ActiveInHierarchy() || !initialised) {
    missedChange = true;
    return;
  }
  smoothChangeCoroutine = StartRoutine(SmoothChangeBlendshape(_isShowEffect));
}

void LegsShapeController::OnEnable() {
  if (!missedChange || !initialised) return;
  // Cleared before the call, because IncrementValueOfLegs sets it again if the object still cannot
  // ease. Adding 0 keeps the target and just restarts the easing.
  missedChange = false;
  IncrementValueOfLegs(0, false);
}

engine::Routine LegsShapeController::SmoothChangeBlendshape(bool _isShowEffect) {
  // Single precision throughout: twenty steps of 0.05 sum to just above 1, so the shares 0.05 to
  // 0.95 are applied and the last step shows the target itself.
  float share = 0;
  // The share is 0 here, so the value stays and the next line shows it before any easing.
  currentCoeffOfLegs_ = currentCoeffOfLegs_ + (targetCoeffOfLegs_ - currentCoeffOfLegs_) * share;
  SetValueOfLegsAndBlendShape(coeffVisualBlendShape * currentCoeffOfLegs_, _isShowEffect);
  co_await engine::NextPhysicsStep();
  for (;;) {
    share += speedSmoothChangeValue;
    if (!(share <= 1)) break;
    // Each share applies to the gap that is left, not to the original one. From 0 to 1 the values
    // run 0.05, then 0.05 + 0.95 × 0.1 = 0.145, then about 0.273; at share 0.5 only some 3 percent
    // of the gap remains.
    currentCoeffOfLegs_ = currentCoeffOfLegs_ + (targetCoeffOfLegs_ - currentCoeffOfLegs_) * share;
    SetValueOfLegsAndBlendShape(coeffVisualBlendShape * currentCoeffOfLegs_, _isShowEffect);
    co_await engine::NextPhysicsStep();
  }
  co_await engine::NextPhysicsStep();
  SetValueOfLegsAndBlendShape(coeffVisualBlendShape * targetCoeffOfLegs_, _isShowEffect);
  smoothChangeCoroutine = {};
}

void LegsShapeController::SetValueOfLegsAndBlendShape(float _value, bool _isShowEffects) {
  if (engine::SceneObject* model = modelCharacterLegs.Get()) {
    engine::Transform& t = model->GetTransform();
    const engine::Vector3 present = t.LocalPosition();
    // Height is counted from the rest position, so repeated calls do not add up, while x and z
    // keep whatever they are now.
    t.SetLocalPosition({present.x, defaultPosition.y + distanceBetweenPoints_ * _value, present.z});
  }
  if (mutationPlayerMaterial) mutationPlayerMaterial->SetFloat(MutationIndex(), _value);
  SetScaleOfCharacter(_value);
  if (_isShowEffects) {
    for (const engine::Ref<engine::ParticleSystem>& fx : legsFxesList)
      if (engine::ParticleSystem* system = fx.Get()) system->Play();
  }
  // Unlike the scale, lift and weight are not clamped here: a coefficient of 1 is shown as 1.3,
  // which gives weight 130 with a blend coefficient of 1.
  const float weight = BlendCoefficientOfSelectedCharacter() * multiToBlendShape * _value;
  for (const engine::Ref<engine::SkinnedMesh>& mesh : legsSkinMeshList)
    if (engine::SkinnedMesh* leg = mesh.Get()) leg->SetBlendShapeWeight(0, weight);
}

void LegsShapeController::SetScaleOfCharacter(float _value) {
  const float v = _value < 0 ? 0.0f : _value > 1 ? 1.0f : _value;
  // A value of 0.5 gives 0.7 + 0.6 × 0.5 = 1, the model's saved size. Multiplying the saved scale
  // rather than the present one keeps repeated calls from compounding.
  currentScale_ = defaultMinScale + (maxScale - defaultMinScale) * v;
  if (engine::SceneObject* model = modelCharacterLegs.Get())
    model->GetTransform().SetLocalScale(savedLocalScale * currentScale_);
}

float LegsShapeController::BlendCoefficientOfSelectedCharacter() const {
  // The holder these legs belong to: the runner's own, above them in the hierarchy.
  const CharactersPlayerController* holder = Owner().GetComponentInParent<CharactersPlayerController>();
  const CharacterPlayer* selected = holder ? holder->currentCharacterPlayer.Get() : nullptr;
  return selected ? selected->GetCoeffOfCharacterBlendShape() : 1.0f;
}

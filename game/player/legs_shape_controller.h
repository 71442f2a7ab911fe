// LegsShapeController: a character's legs coefficient (1.0 is 100 percent) and the look it gives the
// model: blend shape 0 of the leg meshes, the lift that keeps the feet down, the model's scale and
// the "_Mutation" tint. Every change eases the present value towards its target over ~20 physics steps.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/render/asset_library.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh.h"

class LegsShapeController : public engine::Component {
 public:
  /// Added to the legs-power coefficient when the starting value is set.
  static constexpr float defaultInitValue = 0.0f;
  /// The model's scale at a shown value of 0 or less, and at 1 or more.
  static constexpr float defaultMinScale = 0.7f;
  static constexpr float maxScale = 1.3f;

  /// Effects played at every step of a change shown with effects.
  std::vector<engine::Ref<engine::ParticleSystem>> legsFxesList;
  /// Leg meshes; blend shape 0 of each carries the leg length. The art references left unset here
  /// and below are taken from a HumanoidModel on this object when the component is created.
  std::vector<engine::Ref<engine::SkinnedMesh>> legsSkinMeshList;
  /// Marker at the model's reference height with blend weight 0.
  engine::Ref<engine::Transform> point0Shape;
  /// Marker at the reference height with blend weight 100.
  engine::Ref<engine::Transform> point1Shape;
  /// Material whose float "_Mutation" follows the shown value (shared by every renderer using it).
  std::shared_ptr<engine::Material> mutationPlayerMaterial;
  /// The model lifted and scaled.
  engine::Ref<engine::SceneObject> modelCharacterLegs;
  /// Shown value = coeffVisualBlendShape × currentCoeffOfLegs.
  float coeffVisualBlendShape = 1.3f;
  /// Limits of the target coefficient.
  float minCoeffOfLegsValue = -0.5f;
  float maxCoeffOfLegsValue = 1.2f;

  /// The present coefficient; it lags behind the target while a change eases in. This is the value
  /// of the legs everyone else reads.
  float currentCoeffOfLegs() const { return currentCoeffOfLegs_; }
  /// The value being eased towards; within the limits after any change.
  float targetCoeffOfLegs() const { return targetCoeffOfLegs_; }
  /// The scale factor applied last.
  float currentScale() const { return currentScale_; }
  /// Vertical distance between the two markers, measured at creation.
  float distanceBetweenPoints() const { return distanceBetweenPoints_; }
  /// True while a change is easing in.
  bool IsChanging() const { return smoothChangeCoroutine.IsRunning(); }

  /// Handle of the "_Mutation" property, looked up once per run.
  static int MutationIndex();

  /// Changes the target by `_percentIncrement` percent (p / 100 of the coefficient).
  void CallIncrementValueByPercent(float _percentIncrement, bool _isShowEffect);
  /// Sets the starting value from the legs-power upgrade: eased in with effects, or shown at once.
  void CallChangeDefaultValue(bool _isShowEffect);
  /// Target = clamp(target + _value, limits); restarts the easing from the present value.
  void IncrementValueOfLegs(float _value, bool _isShowEffect);

  template <class F>
  void DeclareFields(F& f) {
    f("legsFxesList", legsFxesList);
    f("legsSkinMeshList", legsSkinMeshList);
    f("point0Shape", point0Shape);
    f("point1Shape", point1Shape);
    engine::DeclareAssetField(f, "mutationPlayerMaterial", mutationPlayerMaterial,
                              [this](const std::string& key) { WarnUnknownMaterial(key); });
    f("modelCharacterLegs", modelCharacterLegs);
    f("coeffVisualBlendShape", coeffVisualBlendShape);
    f("minCoeffOfLegsValue", minCoeffOfLegsValue);
    f("maxCoeffOfLegsValue", maxCoeffOfLegsValue);
  }

 protected:
  void OnCreate() override { Init(); }
  /// Catches up with a change made while the object was inactive, when no easing could run.
  void OnEnable() override;

  /// Records the model's rest placement and the markers' distance.
  void Init();
  /// Lift, tint, scale, effects and blend weight for the shown value _value.
  void SetValueOfLegsAndBlendShape(float _value, bool _isShowEffects);
  /// currentScale = lerp(0.7, 1.3, clamp(_value, 0, 1)) applied to the model's saved scale.
  void SetScaleOfCharacter(float _value);

 private:
  engine::Routine SmoothChangeBlendshape(bool _isShowEffect);
  /// The blend coefficient of the character the legs' holder has selected; 1 without one.
  float BlendCoefficientOfSelectedCharacter() const;
  void TakeArtFromHumanoidModel();
  void WarnUnknownMaterial(const std::string& key) const;

  engine::Vector3 defaultPosition{0, 0, 0};
  float distanceBetweenPoints_ = 0;
  float targetCoeffOfLegs_ = 0;
  /// Percent-to-coefficient divisor and coefficient-to-weight factor.
  float multiToBlendShape = 100;
  /// Growth of the easing share per physics step.
  float speedSmoothChangeValue = 0.05f;
  float currentScale_ = 0;
  engine::Vector3 savedLocalScale{1, 1, 1};
  float currentCoeffOfLegs_ = 0;
  engine::RoutineHandle smoothChangeCoroutine;
  bool initialised = false;
  // A change arrived while the object was inactive (or before its creation hook).
  bool missedChange = false;
  engine::RequiredReferences required;
};

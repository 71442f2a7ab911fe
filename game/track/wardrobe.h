// Wardrobe: a hiding place on the track. Touching it does nothing; at its first frame it works out,
// from its hiding spot, the world points that the hiding figures would take.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/transform.h"
#include "game/track/interact_obj.h"

class Wardrobe : public InteractObj {
 public:
  /// Spacing of the hiding grid.
  static constexpr float gridSpace = 2.0f;

  /// Where the figures hide; the hiding offsets are relative to it.
  engine::Ref<engine::Transform> placeOfHide;
  /// Where a figure is pulled to before it hides.
  engine::Ref<engine::Transform> pointOfMagnet;
  /// Hiding offsets from placeOfHide.
  std::vector<engine::Vector3> positionOfKinematic;
  /// The same points in world space, from the first frame on.
  std::vector<engine::Vector3> worldPositionOfKinematic;
  /// The world scale of placeOfHide, from the first frame on.
  engine::Vector3 lossyScales{1, 1, 1};
  /// The hiding grid's layout.
  engine::Vector3 stepCoeff{0, 0, 0};
  engine::Vector3 gridCount{0, 0, 0};
  engine::Vector3 offsetPositionScale{0, 0, 0};

  /// Contacts leave the wardrobe as it is, ready.
  void ToCommunicate(engine::Collider& _other) override;
  /// Records the world scale of placeOfHide into lossyScales.
  void InitialLossyScales();
  /// worldPositionOfKinematic = each hiding offset plus the world position of placeOfHide (a shift
  /// only: the spot's rotation and scale do not turn or stretch the offsets).
  void ConvertFromLocalToWorldPosition();

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("placeOfHide", placeOfHide);
    f("pointOfMagnet", pointOfMagnet);
    f("positionOfKinematic", positionOfKinematic);
    f("worldPositionOfKinematic", worldPositionOfKinematic);
    f("lossyScales", lossyScales);
    f("stepCoeff", stepCoeff);
    f("gridCount", gridCount);
    f("offsetPositionScale", offsetPositionScale);
  }

 protected:
  void OnFirstFrame() override;

 private:
  engine::RequiredReferences required;
};

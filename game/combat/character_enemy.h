// CharacterEnemy: an enemy figure on the track. It stands in its animated pose with its ragdoll ready,
// wears a skin drawn from the skin pool, patrols back and forth between two points (turning to face
// the way it walks and resting at each end) and, told to, plays its attack. It dies as every fighter
// does, thrown as a ragdoll; the track contact that decides between a kick and a punch is
// EnemyInteractObj.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/art/humanoid_model.h"
#include "game/combat/character.h"

class CharacterEnemy : public Character {
 public:
  /// The enemy's moving root: the patrol walks and turns it.
  engine::Ref<engine::Transform> currentTransform;
  /// The figure that a random skin dresses; may be unset (the figure keeps its look).
  engine::Ref<art::HumanoidModel> currentMeshRenderer;
  /// The two ends of the patrol; both are needed for a patrol.
  engine::Ref<engine::Transform> patrolLeftPoint;
  engine::Ref<engine::Transform> patrolRightPoint;
  /// Walks between the two ends from the first frame on.
  bool IsPatroling = true;
  /// Takes a skin (and a weapon) from the skin pool at the first frame.
  bool IsRandomSkin = true;
  /// World positions of the two ends, recorded at the first frame.
  engine::Vector3 leftVectorPosition{0, 0, 0};
  engine::Vector3 rightVectorPosition{0, 0, 0};
  /// Set when the enemy has been told to attack.
  bool isAttackTrigger = false;
  /// Least rest at an end of the patrol, scaled seconds; the rest is drawn up to 1.5 times this.
  float patrolDelaybetweenGoing = 3;
  /// The running patrol, if any.
  engine::RoutineHandle patrolProcedureProcedure;
  /// Which end comes next: 0 the left, 1 the right; drawn at the first frame.
  int lerpValue = 0;
  /// True while the enemy turns towards its next end.
  bool isRotating = false;

  /// Plays the attack ("IsAttack"), unless the level has ended or the enemy is dead.
  void CallAttackSomething(engine::SceneObject* _attackTarget);
  /// Starts the patrol (once) when patrolling is on and both ends are set; true when it runs.
  bool CallPatrolProcedue();

  template <class F>
  void DeclareFields(F& f) {
    Character::DeclareFields(f);
    f.Required("currentTransform", currentTransform);
    f("currentMeshRenderer", currentMeshRenderer);
    f("patrolLeftPoint", patrolLeftPoint);
    f("patrolRightPoint", patrolRightPoint);
    f("IsPatroling", IsPatroling);
    f("IsRandomSkin", IsRandomSkin);
    f("patrolDelaybetweenGoing", patrolDelaybetweenGoing).Finite();
  }

 protected:
  /// The fighter's set-up, the attack flag cleared, the first end drawn, the skin put on, the ends
  /// recorded and the patrol started.
  void OnFirstFrame() override;
  /// Starts the turn towards the point (isRotating until it faces it).
  void RotationCharacter(engine::Vector3 _positionToGoing) override;
  /// Puts the moving root at the point.
  void MovingCharacter(engine::Vector3 _positionToGoing) override;
  /// Dresses currentMeshRenderer in a skin from the pool, with a weapon when the pool has some.
  void SetRandomSkin();

 private:
  /// The next end, alternating from the one drawn at the first frame.
  engine::Vector3 GetNotRandomPosition();
  void SaveVectorPositions();
  engine::Routine ToPatrolProcedure();
  engine::Routine SmoothRotation(engine::Vector3 _positionToGoing);
  bool LevelHasEnded() const;

  engine::RoutineHandle rotationProcedure;
};

#include "game/combat/character_enemy.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/combat/skin_random_manager.h"
#include "game/core/game_manager.h"

using namespace engine;

namespace {

Vector3 StepTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDistance || distance == 0) return target;
  return current + toTarget / distance * maxDistance;
}

// The turn that faces a walker at `from` towards `to` on the ground (about the up axis alone), or
// `current` when the two points are one above the other.
Quaternion FacingOnTheGround(const Vector3& from, const Vector3& to, const Quaternion& current) {
  const Vector3 way{to.x - from.x, 0, to.z - from.z};
  if (glm::length(way) < 1e-5f) return current;
  return EulerDegrees({0, std::atan2(way.x, way.z) * kRadToDeg, 0});
}

// The enemies draw from the skin pool's stream when there is a pool, so that they leave the game's
// own sequence to everything else in the level.
int DrawInt(int minInclusive, int maxExclusive) {
  if (SkinRandomManager* pool = SkinRandomManager::Instance()) return pool->Draws().Range(minInclusive, maxExclusive);
  return Random::Range(minInclusive, maxExclusive);
}

float DrawFloat(float min, float max) {
  if (SkinRandomManager* pool = SkinRandomManager::Instance()) return pool->Draws().Range(min, max);
  return Random::Range(min, max);
}

}  // namespace

void CharacterEnemy::OnFirstFrame() {
  Init();
  isAttackTrigger = false;
  lerpValue = DrawInt(0, 2);
  if (IsRandomSkin) SetRandomSkin();
  if (IsPatroling) {
    if (!patrolLeftPoint || !patrolRightPoint) {
      Log::Warning("CharacterEnemy: IsPatroling without patrolLeftPoint and patrolRightPoint; it stands", &Owner());
      return;
    }
    SaveVectorPositions();
    CallPatrolProcedue();
  }
}

bool CharacterEnemy::LevelHasEnded() const {
  const GameManager* run = GameManager::Instance();
  return run && run->isEndGame();
}

void CharacterEnemy::CallAttackSomething(SceneObject* _attackTarget) {
  (void)_attackTarget;  // the attack plays where the enemy faces; the target only marks who asked
  if (LevelHasEnded() || !IsInAlive()) return;
  isAttackTrigger = true;
  BehaviourAttack();
}

bool CharacterEnemy::CallPatrolProcedue() {
  if (patrolProcedureProcedure.IsRunning()) return true;
  if (!IsPatroling || !patrolLeftPoint || !patrolRightPoint || !currentTransform) return false;
  patrolProcedureProcedure = StartRoutine(ToPatrolProcedure());
  return patrolProcedureProcedure.IsRunning();
}

void CharacterEnemy::SaveVectorPositions() {
  if (const Transform* left = patrolLeftPoint.Get()) leftVectorPosition = left->Position();
  if (const Transform* right = patrolRightPoint.Get()) rightVectorPosition = right->Position();
}

Vector3 CharacterEnemy::GetNotRandomPosition() {
  const Vector3 end = leftVectorPosition + (rightVectorPosition - leftVectorPosition) * static_cast<float>(lerpValue);
  lerpValue = (lerpValue + 1) % 2;
  return end;
}

void CharacterEnemy::RotationCharacter(Vector3 _positionToGoing) {
  isRotating = true;
  if (rotationProcedure.IsRunning()) StopRoutine(rotationProcedure);
  rotationProcedure = StartRoutine(SmoothRotation(_positionToGoing));
}

void CharacterEnemy::MovingCharacter(Vector3 _positionToGoing) {
  if (Transform* root = currentTransform.Get()) root->SetPosition(_positionToGoing);
}

Routine CharacterEnemy::SmoothRotation(Vector3 _positionToGoing) {
  for (;;) {
    Transform* root = currentTransform.Get();
    if (!root || !IsInAlive()) break;
    const Quaternion current = root->Rotation();
    Quaternion wanted = FacingOnTheGround(root->Position(), _positionToGoing, current);
    if (glm::dot(current, wanted) < 0) wanted = -wanted;  // the short way round
    const float left = glm::angle(wanted * glm::inverse(current)) * kRadToDeg;
    // speedRotation is degrees a second: the scene gives it (the fighters' default of 0.01 would take
    // hours for a half turn).
    const float step = speedRotation * Time::fixedDeltaTime;
    if (left <= step || left < 1e-3f) {
      root->SetRotation(wanted);
      break;
    }
    root->SetRotation(glm::slerp(current, wanted, step / left));
    co_await NextPhysicsStep();
  }
  isRotating = false;
}

Routine CharacterEnemy::ToPatrolProcedure() {
  co_await WaitSeconds(DrawFloat(1.0f, 4.0f));
  while (IsInAlive() && !LevelHasEnded()) {
    const Vector3 end = GetNotRandomPosition();
    RotationCharacter(end);
    co_await WaitWhile([this] { return isRotating; });
    for (;;) {
      // A thrown enemy stops at once: moving the root would drag its flying body along.
      const Transform* root = currentTransform.Get();
      if (!root || !IsInAlive() || LevelHasEnded()) {
        patrolProcedureProcedure = {};
        co_return;
      }
      if (root->Position() == end) break;
      IsMoving(true);
      MovingCharacter(StepTowards(root->Position(), end, moveSpeed));
      co_await NextPhysicsStep();
    }
    IsMoving(false);
    co_await WaitSeconds(DrawFloat(patrolDelaybetweenGoing, 1.5f * patrolDelaybetweenGoing));
  }
  patrolProcedureProcedure = {};
}

void CharacterEnemy::SetRandomSkin() {
  art::HumanoidModel* figure = currentMeshRenderer.Get();
  SkinRandomManager* pool = SkinRandomManager::Instance();
  if (!figure || !pool || pool->skinsMeshEnemy.empty()) return;
  figure->Dress(art::LookOfSkin(pool->GetRandomMesh()));
  if (!pool->skinsWeapons.empty())
    figure->Arm(pool->GetRandomWeaponMesh(DrawInt(0, static_cast<int>(pool->skinsWeapons.size()))));
}

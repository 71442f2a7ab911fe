// Obstacle: a decorative track object that only plays its effects when the runner passes. It keeps
// its own contact entry so that hazards built on it have one place to change how a contact starts.
#pragma once

#include "game/track/interact_obj.h"

class Obstacle : public InteractObj {
 public:
  void ToCommunicate(engine::Collider& _other) override { InteractObj::ToCommunicate(_other); }
};

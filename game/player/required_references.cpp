/*
 * Logs an unset reference as an error the first time its field is reported; repeats are dropped,
 * so checks made in each step cannot flood the log.
 */
#include "game/player/required_references.h"

#include <algorithm>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void RequiredReferences::Report(const engine::Component& owner, std::string_view field) {
  if (std::find(reported.begin(), reported.end(), field) != reported.end()) return;
  reported.push_back(field);
  std::string text = owner.Type().name;
  text.append(".").append(field).append(" is not set; skipped");
  engine::Log::Error(text, &owner.Owner());
}

/*
 * Logs a missing reference as an error once per field, searching the names already reported by
 * their text, so equal literals at different addresses count as one.
 */
#include "engine/core/required_references.h"

#include <algorithm>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/field_rules.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void RequiredReferences::Report(const Component& owner, std::string_view field) {
  if (std::find(reported.begin(), reported.end(), field) != reported.end()) return;
  reported.push_back(field);
  Log::Error(MissingReferenceText(owner.Type().name, field).append("; skipped"), &owner.Owner());
}

}  // namespace engine

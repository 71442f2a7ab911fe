/*
 * Each enabling asks the runtime's DelayedDestroyer to destroy the owner after sec.
 */
#include "game/qa/auto_destroy.h"

#include "engine/core/scene_object.h"
#include "game/qa/delayed_destroyer.h"

void AutoDestroy::OnEnable() { DelayedDestroyer::Of(Owner().GetRuntime()).DestroyLater(Owner(), sec); }

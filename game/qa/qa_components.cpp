/*
 * Enters the diagnostic component classes into the engine's registry. One compile-time switch,
 * LONGSTRIDE_QA_CONSOLE, governs both the console's include and its registration, so a build
 * without it never names the class.
 */
#include "game/qa/qa_components.h"

#include "engine/content/component_registry.h"
#include "game/qa/animation_tester_animator.h"
#include "game/qa/auto_destroy.h"
#include "game/qa/fps_counter.h"
#include "game/qa/fps_qa.h"
#include "game/qa/hider_objects.h"
#include "game/qa/mesh_hider.h"
#include "game/qa/smooth_change_image.h"
#include "game/qa/spliter.h"
#include "game/qa/vignette_controller.h"
#if LONGSTRIDE_QA_CONSOLE
#include "game/qa/console/qa_console.h"
#endif

void RegisterQaComponents() {
  ENGINE_REGISTER_COMPONENT(FPSCounter);
  ENGINE_REGISTER_COMPONENT(FPSqa);
  ENGINE_REGISTER_COMPONENT(HiderObjects);
  ENGINE_REGISTER_COMPONENT(MeshHider);
  ENGINE_REGISTER_COMPONENT(AutoDestroy);
  ENGINE_REGISTER_COMPONENT(AnimationTester_Animator);
  ENGINE_REGISTER_COMPONENT(Spliter);
  ENGINE_REGISTER_COMPONENT(SmoothChangeImage);
  ENGINE_REGISTER_COMPONENT(VignetteController);
#if LONGSTRIDE_QA_CONSOLE
  ENGINE_REGISTER_COMPONENT(QAConsole);
#else
  // The name has to be a string, since the class is not declared in this branch; it must match the
  // class name.
  engine::ComponentRegistry::Global().LeaveOut("QAConsole");
#endif
}

// CamerasController: makes one of the level's virtual cameras live (follow, jump-down, boss fight,
// win, death) by giving it the live priority and every other managed camera 0, and remembers which
// one it is.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/vcam/virtual_camera.h"
#include "game/core/singletons.h"

class CamerasController : public SingletonBehaviour<CamerasController> {
 public:
  /// Every camera the rig manages; each switch sets all of them to priority 0 first.
  std::vector<engine::Ref<engine::VirtualCamera>> camerasList;
  engine::Ref<engine::VirtualCamera> followCamera;
  engine::Ref<engine::VirtualCamera> bossfightCamera;
  engine::Ref<engine::VirtualCamera> winCamera;
  /// Shown for a moment when the runner takes off from a jump pad.
  engine::Ref<engine::VirtualCamera> jumpDownCamera;
  /// Watches the dead runner's fall before the lose screen; may be none (the live camera stays).
  engine::Ref<engine::VirtualCamera> deathCamera;
  /// Priority of the live camera.
  static constexpr int targetProirity = 10;

  /// The camera made live last, or nullptr (none chosen yet, an empty choice, or destroyed).
  engine::VirtualCamera* currentCamera() const { return current.Get(); }

  void TurnFollowCamera() { TurnSomeCamera(followCamera.Get()); }
  void TurnToBossfightCamera() { TurnSomeCamera(bossfightCamera.Get()); }
  void TurnToWinCamera() { TurnSomeCamera(winCamera.Get()); }
  /// Aims the death camera at `fallingBody` (the thrown runner) and makes it live; without a death
  /// camera nothing changes.
  void TurnToDeathCamera(engine::Transform* fallingBody);
  /// The jump-down camera now, the follow camera 0.6 scaled seconds later; earlier jumps keep their
  /// own return.
  void TurnJumpCameraAndResetFollow();
  /// Managed cameras to 0, then `_camera` (managed or not; nullptr leaves all at 0) to the live
  /// priority. The chosen camera also wins ties with unmanaged cameras of the same priority.
  void TurnSomeCamera(engine::VirtualCamera* _camera);

  template <class F>
  void DeclareFields(F& f) {
    f("camerasList", camerasList);
    f("followCamera", followCamera);
    f("bossfightCamera", bossfightCamera);
    f("winCamera", winCamera);
    f("jumpDownCamera", jumpDownCamera);
    f("deathCamera", deathCamera);
  }

 protected:
  /// Makes the follow camera live, cut to at once: a level starts with its camera at its start.
  void Init() override;

 private:
  engine::Routine ChangeWithDelay(engine::Ref<engine::VirtualCamera> _camera1,
                                  engine::Ref<engine::VirtualCamera> _camera2, float delaySec);

  engine::Ref<engine::VirtualCamera> current;
};

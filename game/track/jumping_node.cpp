#include "game/track/jumping_node.h"

#include "game/feel/cameras_controller.h"
#include "game/feel/cinema_screen_shaker.h"

void JumpingNode::CommunicateFunc() {
  InteractObj::CommunicateFunc();
  SetJumpingProcedure();
  if (IsShowJumpCamera)
    if (CamerasController* cameras = CamerasController::Instance()) cameras->TurnJumpCameraAndResetFollow();
  if (CinemaScreenShaker* shaker = CinemaScreenShaker::Instance()) shaker->ShakeIt(1);
}

void JumpingNode::SetJumpingProcedure() {
  PlayerController* runner = bufferPlayerControllerTriggered.Get();
  // A jump without an arc would hold the runner in the jumping state for a whole jump's time without
  // lifting it.
  JumpingWay* way = required.Get(currentJumpingWay, *this, "currentJumpingWay");
  if (runner && way) runner->CallSetJumpingProcedure(way);
}

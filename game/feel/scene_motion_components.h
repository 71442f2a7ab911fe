// Registration of the scripted camera moves and the decor motion for scene files.
#pragma once

/// The staged camera scenes, the level's opening glide and the turning decorations.
void RegisterSceneMotionComponents();

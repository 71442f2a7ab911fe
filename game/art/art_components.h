// Registers the art's model components for scene files: HumanoidModel, TrackStrip, GateModel,
// BrickWallModel, PickupModel, MagnetModel and HazardModel.
#pragma once

namespace art {

/// Registers the model component classes under their code names (once, before loading content).
void RegisterArtComponents();

}  // namespace art

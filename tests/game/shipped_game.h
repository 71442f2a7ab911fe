// Fixture for tests of the shipped game: the content folder's build list on a phone-sized screen
// (540×960), with every component registered and the UI and camera systems installed, as the
// executable starts it. Scene 0 is the main scene; loading it starts the first level.
#pragma once

#include <utility>

#include "engine/content/build_list.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/art/environments.h"
#include "game/core/game_manager.h"
#include "game/player/input_system.h"
#include "game/shipped_game.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

class ShippedGameTest : public GameTest {
 protected:
  ShippedGameTest() {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    RegisterShippedGame();
    const engine::Status skies = art::LoadSkies(engine::ContentFolder(testing_support::ShippedContentDir()));
    EXPECT_TRUE(skies) << skies.Error();
    InstallGameSystems(runtime);
    auto build = engine::MakeBuildEntries(engine::ContentFolder(testing_support::ShippedContentDir()));
    EXPECT_TRUE(build) << build.Error();
    if (build) runtime.Scenes().SetBuildList(std::move(build).Value());
  }

  /// A finger down and up again at `pixels` (from the bottom-left), a frame each.
  void Tap(engine::Vector2 pixels, int finger = 0) {
    engine::Input::Push({engine::InputEvent::Type::TouchDown, finger, pixels, engine::Key::None});
    runtime.Frame(testing_support::kFrame);
    engine::Input::Push({engine::InputEvent::Type::TouchUp, finger, pixels, engine::Key::None});
    runtime.Frame(testing_support::kFrame);
  }

  /// Runs frames, two seconds at most, until a run manager other than `previous` has prepared its
  /// run and waits for the first touch; that manager, or nullptr if none does.
  GameManager* WaitForLevel(engine::ObjectId previous = {}) {
    for (int frame = 0; frame < 120; ++frame) {
      runtime.Frame(testing_support::kFrame);
      GameManager* manager = GameManager::Instance();
      const InputSystem* input = InputSystem::Instance();
      if (manager && manager->Id() != previous && input && input->OnTouch.SubscriberCount() > 0) return manager;
    }
    return nullptr;
  }

  engine::Runtime runtime;
};

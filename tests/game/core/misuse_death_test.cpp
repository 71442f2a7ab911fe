// Game code that reaches the save data with no save system in the scene stops at an assertion naming
// the function, rather than writing a save that is never stored.
#include <gtest/gtest.h>

#include "game/core/save_load_system.h"
#include "tests/game/game_fixture.h"
#include "tests/support/misuse.h"

namespace {

const testing_support::Misuse kMisuses[] = {
    {"SaveDataWithoutASaveSystem", [] { (void)SLS::Data(); }, "SLS::Data\\(\\): no save system is registered"},
};

class GameMisuseDeathTest : public testing_support::MisuseDeathTest, FreshGameState {};

TEST_P(GameMisuseDeathTest, StopsWithAMessageNamingTheFunction) { EXPECT_DEATH(GetParam().call(), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(Game, GameMisuseDeathTest, ::testing::ValuesIn(kMisuses), testing_support::MisuseName);

}  // namespace

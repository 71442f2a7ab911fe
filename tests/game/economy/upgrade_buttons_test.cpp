// The upgrade buttons: stored levels and their keys, prices, strict affordability, the purchase and the
// coefficients it writes; then the shop of the shipped start screen with a real runner: the legs
// reshaped, the look switched, both kept by the next level, and presses that never start the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/core/runtime.h"
#include "engine/device/haptics.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "game/economy/upgrade_button_character.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/economy/upgrade_button_view.h"
#include "game/economy/upgrade_buttons_manager.h"
#include "game/feel/taptic.h"
#include "game/player/legs_shape_controller.h"
#include "game/ui/settings_ui.h"
#include "tests/game/game_fixture.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// The text the save system reads from the store's "Data" entry, with the coin total as its one
// value.
std::string SaveWithCoins(int coins) { return R"({"Game": {"Coins": {"Value": )" + std::to_string(coins) + "}}}"; }

/// value = 1000 × x: a level's curve value is ten times the level, and 0 only at x = 0.
Curve TenPerLevel() { return Curve({{0, 0, 1000, 1000}, {1, 1000, 1000, 1000}}); }

/// Buttons built in code: each with its labels, button and dimming group, under one manager.
class UpgradeButtonsTest : public GameTest {
 protected:
  // Switches logging only; the requests are still counted, which MediumPulses relies on.
  UpgradeButtonsTest() { Haptics::Main().SetLogging(false); }

  /// A fresh game (runtime, program-wide values, preference store) with `coins` saved.
  void Save(int coins) {
    // The old runtime goes first, so its objects are torn down before the program-wide values are
    // reset. References to earlier buttons are invalid from here on. The store is not emptied:
    // levels saved under their keys stay until a test deletes them.
    runtime.reset();
    ResetGameProcessState();
    // Makes the fixture's store the current one after the reset and before the save system is
    // created, so that the coins written below are the ones it loads.
    PreferenceStore::SetCurrent(store.get());
    Haptics::Main().SetLogging(false);
    runtime = std::make_unique<Runtime>();
    store->SetString("Data", SaveWithCoins(coins));
    runtime->CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
    runtime->CreateObject("Taptic").AddComponent<Taptic>();
    manager = &runtime->CreateObject("Upgrades").AddComponent<UpgradeButtonsManager>();
  }
  // Needs Save to have run, since runtime and manager are null before it. The name serves both the
  // scene objects and the stored key, so two buttons added under one name share a level.
  template <class Kind>
  Kind& AddButton(const std::string& name, Curve curve = TenPerLevel()) {
    SceneObject& object = runtime->CreateObject(name);
    UpgradeButtonView& view = object.AddComponent<UpgradeButtonView>();
    view.textLvl = Ref<Text>(&runtime->CreateObject(name + " Level").AddComponent<Text>());
    view.textPrice = Ref<Text>(&runtime->CreateObject(name + " Price").AddComponent<Text>());
    view.currentButton = Ref<Button>(&object.AddComponent<Button>());
    view.underCanvas = Ref<CanvasGroup>(&object.AddComponent<CanvasGroup>());
    Kind& button = object.AddComponent<Kind>();
    button.currentButtonView = Ref<UpgradeButtonView>(&view);
    button.curvePower = std::move(curve);
    SetKey(button, name);
    manager->upgradeButtonsList.push_back(Ref<UpgradeButtonModel>(&button));
    return button;
  }
  /// Sets the button's stored-name setting as a scene file would.
  static void SetKey(UpgradeButtonModel& button, const std::string& name) {
    // ASSERT_TRUE returns from the function it stands in, which must therefore return void; that
    // is why this is a helper and not part of AddButton.
    ASSERT_TRUE(ReadJsonText(R"({"keyNameOfButtonToSave": ")" + name + R"("})", button).Ok());
  }
  static UpgradeButtonView& View(UpgradeButtonModel& button) { return *button.currentButtonView; }
  // Raises the click event itself instead of tapping the screen, so a dimmed button gets the press
  // too. A refusal in these tests therefore comes from the purchase code and not from the button
  // being switched off.
  static void Press(UpgradeButtonModel& button) { View(button).currentButton->onClick.Raise(); }
  int Coins() { return SLS::Data().Game.Coins.Value(); }
  // Counts since the last ClearRequests, so a test that looks at a single press has to clear
  // first.
  int MediumPulses() { return Haptics::Main().Count(HapticRequest::MediumImpact); }
  void Start() { RunFrames(*runtime, 1); }

  std::unique_ptr<Runtime> runtime;
  UpgradeButtonsManager* manager = nullptr;
};

// The price is the default price plus one increment for each level above the first: level 3 with
// 50 and 30 costs 50 + 2 × 30 = 110. The curve is read at level / 100, so level 4 gives 1000 ×
// 0.04 = 40.
TEST_F(UpgradeButtonsTest, TheStoredLevelGivesThePriceTheLabelAndTheCurveValue) {
  struct Case {
    int stored;  // 0: no entry
    int defaultPrice, increment;
    int level, price;
  };
  const Case cases[] = {
      {0, 100, 100, 1, 100},  // a fresh install: level 1, and the curve read at 0.01, not at 0
      {1, 100, 100, 1, 100},
      {4, 100, 100, 4, 400},
      {3, 50, 30, 3, 110},
  };
  for (const Case& c : cases) {
    const std::string name = "Button " + std::to_string(&c - cases);
    SCOPED_TRACE(name);
    // Written before the button is set up, because LoadCoeffPower reads the level from the store.
    // Case 0 writes nothing and so covers the missing key.
    if (c.stored) store->SetInt("UpgradeButtonlvl" + name, c.stored);
    // One game serves all cases, as each button has a name and therefore a key of its own.
    if (!manager) Save(0);
    UpgradeButtonShield& button = AddButton<UpgradeButtonShield>(name);
    button.defaultPrice = c.defaultPrice;
    button.incrementAriphmetValue = c.increment;
    // Called directly, without a frame: this one call reads the level, fills both labels, sets the
    // coefficient and writes a missing key.
    button.LoadCoeffPower();
    EXPECT_EQ(button.SaveKey(), "UpgradeButtonlvl" + name);
    EXPECT_EQ(button.LvlCurrentValue(), c.level);
    EXPECT_EQ(button.PriceCurrentValue(), c.price);
    EXPECT_EQ(View(button).textLvl->text, "LVL " + std::to_string(c.level));
    EXPECT_EQ(View(button).textPrice->text, std::to_string(c.price));
    EXPECT_NEAR(button.coeffPowerValue, 10.0f * static_cast<float>(c.level), 1e-3f);
    EXPECT_EQ(store->GetInt(button.SaveKey(), 0), c.level) << "every button's key exists after its set-up";
  }
}

// Coins must exceed the price, so 100 coins do not buy at 100, while 101 do and leave 1. After a
// purchase the button is measured against its new price: 250 coins leave 150, too few for 200.
TEST_F(UpgradeButtonsTest, OnlyCoinsAboveThePriceBuyAndTheButtonShowsIt) {
  struct Case {
    int coins;
    bool affordable;
    int coinsAfter, levelAfter;
    bool affordableAfter;
  };
  const Case cases[] = {
      {99, false, 99, 1, false},  {100, false, 100, 1, false},  // exactly the price: dimmed, and a press buys nothing
      {101, true, 1, 2, false},   {250, true, 150, 2, false},   // 150 left, the next level costs 200
      {1000, true, 900, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Save keeps the stored levels, so without this the level bought with 101 coins would carry
    // over and the next case would meet a price of 200 instead of 100.
    store->DeleteAll();
    Save(c.coins);
    // The request counts belong to the program and not to the runtime; clearing them lets each
    // case count its own press alone.
    Haptics::Main().ClearRequests();
    UpgradeButtonPowerLegs& button = AddButton<UpgradeButtonPowerLegs>("PowerLegs");
    Start();
    EXPECT_EQ(View(button).currentButton->interactable, c.affordable);
    EXPECT_EQ(View(button).underCanvas->alpha, c.affordable ? 1.0f : 0.4f);

    Press(button);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(button.LvlCurrentValue(), c.levelAfter);
    EXPECT_EQ(store->GetInt("UpgradeButtonlvlPowerLegs", 0), c.levelAfter);
    EXPECT_EQ(MediumPulses(), c.affordable ? 1 : 0) << "a purchase pulses once, a refused press never";
    EXPECT_EQ(View(button).textLvl->text, "LVL " + std::to_string(c.levelAfter));
    EXPECT_EQ(View(button).textPrice->text, std::to_string(100 * c.levelAfter));
    EXPECT_EQ(View(button).currentButton->interactable, c.affordableAfter);
    EXPECT_EQ(View(button).underCanvas->alpha, c.affordableAfter ? 1.0f : 0.4f);
  }
}

// The shield costs 100 and leaves 250 of the 350 coins. The two other buttons are never pressed,
// so their new price, level and dimming can only come from the refresh that follows the purchase.
TEST_F(UpgradeButtonsTest, APurchaseRefreshesEveryButtonAgainstTheLoweredCoins) {
  Save(350);
  UpgradeButtonShield& shield = AddButton<UpgradeButtonShield>("Shield");
  UpgradeButtonPowerLegs& twin = AddButton<UpgradeButtonPowerLegs>("Shield");  // the same stored name
  UpgradeButtonCharacter& character = AddButton<UpgradeButtonCharacter>("Character");
  // Set before the first frame, which works out whether the button is affordable: 350 is above
  // 300, so it starts enabled.
  character.defaultPrice = 300;
  Start();
  ASSERT_TRUE(View(character).currentButton->interactable);

  Press(shield);
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(twin.LvlCurrentValue(), 2) << "two buttons with one name share one stored level";
  EXPECT_EQ(View(twin).textPrice->text, "200");
  EXPECT_FALSE(View(character).currentButton->interactable) << "300 is not below the 250 left";
}

// A curve with a single key has the same value everywhere, so the expected coefficient does not
// depend on the level. 1.7 and -0.5 show that nothing limits it to the range from 0 to 1.
TEST_F(UpgradeButtonsTest, TheShieldCoefficientIsTheCurveValueUnclampedAndOutlivesTheButtons) {
  for (float value : {1.0f, 1.7f, -0.5f, 0.25f}) {
    SCOPED_TRACE(value);
    if (!manager) Save(0);
    UpgradeButtonShield& shield = AddButton<UpgradeButtonShield>("Shield", Curve({{0, value, 0, 0}}));
    shield.LoadCoeffPower();
    EXPECT_EQ(UpgradeButtonShield::coeffShield, value);
    EXPECT_EQ(UpgradeButtonPowerLegs::coeffPowerLegs, 0) << "the shield writes only its own coefficient";
    Destroy(shield.Owner());
    // Gives the removal a frame to take effect before the static value is read again.
    RunFrames(*runtime, 1);
    EXPECT_EQ(UpgradeButtonShield::coeffShield, value) << "the value lives on without its button";
  }
}

/// The shipped main scene and its first level, with coins to spend.
class ShopOnTheStartScreenTest : public ShippedGameTest {
 protected:
  ShopOnTheStartScreenTest() { Haptics::Main().SetLogging(false); }

  // The coins are stored before the scene loads, so the scene's own save system finds them. The
  // result can be null, which callers check before they go on.
  GameManager* Start(int coins) {
    store->SetString("Data", SaveWithCoins(coins));
    runtime.Scenes().LoadScene(0);
    return WaitForLevel();
  }
  // The path must name an existing object that carries a T. The reference belongs to the loaded
  // scene, so fetch it again after a restart.
  template <class T>
  T& Get(const std::string& path) {
    SceneObject* object = runtime.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
  }
  /// A tap on the middle of a button of the shop.
  void TapButton(const std::string& name) { Tap(Get<RectTransform>("Canvas/Shop/" + name).WorldRect().Center()); }
  // The old manager's id is read before the restart, while that manager still exists, and lets
  // WaitForLevel tell the new level's manager from it.
  GameManager* RestartLevel() {
    const ObjectId previous = GameManager::Instance()->Id();
    GameC::Instance()->RestartLevel();
    return WaitForLevel(previous);
  }
  // Looks the controller up anew on each call, because a restart or a change of look puts another
  // one in its place.
  static LegsShapeController& Legs() { return *GameManager::Instance()->GetLegsShapeController(); }
  // A path that is not found counts as not shown, and so does an object whose parent is switched
  // off.
  bool Shown(const std::string& path) { return runtime.Find(path) && runtime.Find(path)->ActiveInHierarchy(); }
  // Reads the shipped curve, so the tests hold no numbers from the scene: level 2 is the curve at
  // 0.02.
  float CurveAtLevel(int level) {
    return Get<UpgradeButtonPowerLegs>("Canvas/Shop/Leg Power").curvePower.Evaluate(static_cast<float>(level) / 100);
  }
};

TEST_F(ShopOnTheStartScreenTest, TheShopShowsUntilTheFirstTouchAndItsPressesNeverStartTheRun) {
  GameManager* run = Start(1000);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(Shown("Canvas/Shop/Leg Power") && Shown("Canvas/Settings/Gear"));
  for (const char* button : {"Leg Power", "Shield", "Character"}) TapButton(button);
  // Three purchases at 100 each. The exact sum also proves that every tap reached its button,
  // without which the next check would say little.
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 1000 - 300);
  EXPECT_FALSE(run->isStartGame()) << "a press on the shop started the run";

  // A point away from the shop's buttons, so this touch is the one that starts the run.
  Tap({270, 480});
  EXPECT_TRUE(run->isStartGame());
  // The shop and the gear are checked only after one more frame, which gives them time to react to
  // the start.
  RunFrames(runtime, 1);
  EXPECT_FALSE(Shown("Canvas/Shop"));
  EXPECT_FALSE(Shown("Canvas/Settings/Gear"));
  EXPECT_TRUE(Shown("Canvas/Settings")) << "the panel's component lives on, hidden only in its gear";

  RestartLevel();
  EXPECT_TRUE(Shown("Canvas/Shop") && Shown("Canvas/Settings/Gear")) << "the next level's start shows them again";
}

TEST_F(ShopOnTheStartScreenTest, EveryIconTheShopAndThePanelNameIsDrawn) {
  ASSERT_NE(Start(0), nullptr);
  for (const char* path : {"Canvas/Shop/Leg Power/Icon Disc/Icon", "Canvas/Shop/Shield/Icon Disc/Icon",
                           "Canvas/Shop/Character/Icon Disc/Icon", "Canvas/Settings/Gear/Icon",
                           "Canvas/Settings/Panel/Sound Toggle/Icon", "Canvas/Settings/Panel/Vibration Toggle/Icon"})
    EXPECT_NE(Get<UiImage>(path).sprite.texture, nullptr) << path;
  // A toggle has one icon image and so draws one sprite of its pair at a time; the other can only
  // be checked on the component.
  const SettingsUI& panel = Get<SettingsUI>("Canvas/Settings");
  for (const Sprite* icon : {&panel.soundOn, &panel.soundOff, &panel.vibrationOn, &panel.vibrationOff})
    EXPECT_NE(icon->texture, nullptr);
}

// A purchase calls the legs twice, first with the effect and then at once. The playing effect
// proves the first call, and a current value already equal to the target proves the second.
TEST_F(ShopOnTheStartScreenTest, ALegPowerPurchaseEasesWithEffectThenShowsTheNewLegsAtOnce) {
  ASSERT_NE(Start(1000), nullptr);
  ASSERT_EQ(UpgradeButtonPowerLegs::coeffPowerLegs, 0) << "a fresh install starts with the legs of old";
  ParticleSystem& fx = Get<ParticleSystem>("Player/Characters/RunnerA/Legs Fx");
  // Silences the effect first, so that finding it playing later can only be due to the purchase.
  fx.Stop(true);
  TapButton("Leg Power");
  const float bought = CurveAtLevel(2);
  // The coefficient was 0 before the purchase, so a bought value of 0 would let the comparisons
  // below pass without any change.
  ASSERT_GT(bought, 0);
  EXPECT_EQ(UpgradeButtonPowerLegs::coeffPowerLegs, bought);
  EXPECT_TRUE(fx.IsPlaying()) << "the first call, with effect, did not come";
  EXPECT_EQ(Legs().currentCoeffOfLegs(), bought) << "the second call, at once, did not come after the new value";
  EXPECT_EQ(Legs().targetCoeffOfLegs(), bought);
}

TEST_F(ShopOnTheStartScreenTest, TheCoefficientsAndTheLookOutliveTheLevel) {
  ASSERT_NE(Start(1000), nullptr);
  EXPECT_TRUE(Shown("Player/Characters/RunnerA")) << "a fresh install keeps the first look";
  TapButton("Leg Power");
  TapButton("Leg Power");
  TapButton("Shield");
  TapButton("Character");
  EXPECT_TRUE(Shown("Player/Characters/RunnerB"));
  EXPECT_FALSE(Shown("Player/Characters/RunnerA"));
  // Copies taken before the restart; the static values themselves are compared with them
  // afterwards.
  const float legs = UpgradeButtonPowerLegs::coeffPowerLegs, shield = UpgradeButtonShield::coeffShield;
  ASSERT_GT(legs, 0);
  ASSERT_GT(shield, 0);

  ASSERT_NE(RestartLevel(), nullptr);
  EXPECT_EQ(UpgradeButtonPowerLegs::coeffPowerLegs, legs);
  EXPECT_EQ(UpgradeButtonShield::coeffShield, shield);
  EXPECT_EQ(Legs().currentCoeffOfLegs(), legs) << "the new level's runner starts on the bought legs";
  EXPECT_TRUE(Shown("Player/Characters/RunnerB")) << "the new level's runner wears the bought look";
  EXPECT_EQ(Legs().Owner().Name(), "RunnerB") << "the refresh reached the shown look's legs";

  TapButton("Character");
  EXPECT_TRUE(Shown("Player/Characters/RunnerA")) << "each purchase swaps the look again";
  EXPECT_EQ(Legs().currentCoeffOfLegs(), legs) << "the look taken on keeps the bought legs";
}

}  // namespace

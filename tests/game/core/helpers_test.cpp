// Easing curves, the pool and the small vector and colour helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/runtime.h"
#include "game/core/custom_utility.h"
#include "game/core/easings_helper.h"
#include "game/core/extensions.h"
#include "game/core/pool.h"

using namespace engine;

TEST(EasingsTest, ValuesAtTheKnownPoints) {
  struct Case {
    float x;
    EaseType ease;
    float expected;
  };
  // The value 42 matches no curve and must return x unchanged, as easeNone does. The elastic curve
  // ends 1/2048 above 1, which is far more than the few float steps EXPECT_FLOAT_EQ allows, so an
  // end value of exactly 1 would fail.
  const Case cases[] = {
      {0.5f, EaseType::easeInOutSine, 0.5f},         {0.3f, EaseType::easeNone, 0.3f},
      {0.7f, static_cast<EaseType>(42), 0.7f},       {0.0f, EaseType::easeOutBounce, 0.0f},
      {1.0f, EaseType::easeOutBounce, 1.0f},         {0.0f, EaseType::easeOutElastic, 0.0f},
      {1.0f, EaseType::easeOutElastic, 1.00048828f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(EasingsHelper::EaseValue(c.x, c.ease), c.expected)
        << "x=" << c.x << " ease=" << static_cast<int>(c.ease);
  }
  EXPECT_NE(EasingsHelper::easeOutElastic(1.0f), 1.0f) << "no special case at the end";
}

TEST(EasingsTest, BounceIsContinuousAcrossItsBranches) {
  // The edges are 4/11, 8/11 and 10/11, where the curve passes from one piece to the next.
  for (float edge : {0.36363637f, 0.72727275f, 0.90909094f}) {
    // The two inputs are neighbouring floats, so any visible difference between the results is a
    // jump between pieces and not the slope of the curve.
    const float below = EasingsHelper::easeOutBounce(std::nextafter(edge, 0.0f));
    const float at = EasingsHelper::easeOutBounce(edge);
    EXPECT_NEAR(below, at, 1e-4f) << "edge " << edge;
  }
}

TEST(PoolTest, LastStoredComesOutFirstAndCallbacksRunWhenTheySay) {
  int made = 0, initialised = 0, reset = 0;
  // The callbacks are, in order, creation, reset on storing and one-time set-up. The counters tell
  // them apart, and "new1" can only come from the creation function.
  Pool<std::string> pool(
      4, [&] { return "new" + std::to_string(++made); }, [&](std::string&) { ++reset; },
      [&](std::string&) { ++initialised; });
  pool.Store("A");
  pool.Store("B");
  EXPECT_EQ(reset, 2);
  EXPECT_EQ(pool.GetSize(), 2);
  EXPECT_EQ(pool.Create(), "B");
  EXPECT_EQ(pool.Create(), "A");
  EXPECT_EQ(initialised, 0) << "stored objects skip the one-time set-up";
  // Both stored strings are out by now, so this call has to make an object, and only such an
  // object goes through the set-up.
  EXPECT_EQ(pool.Create(), "new1");
  EXPECT_EQ(initialised, 1);
}

TEST(PoolTest, WithoutCreationFunctionAnEmptyPoolGivesNoneAfterInitialisingIt) {
  int initialisedNone = 0;
  // Adds one only when the pool hands over a null pointer, so the count shows both that the set-up
  // ran and what it received. A set-up callback must therefore cope with null when there is no
  // creation function.
  Pool<int*> pool(0, nullptr, nullptr, [&](int*& p) { initialisedNone += p == nullptr; });
  EXPECT_EQ(pool.Create(), nullptr);
  EXPECT_EQ(initialisedNone, 1);
}

TEST(ExtensionsTest, WithAlphaKeepsTheOtherChannelsBitForBit) {
  const Color c(0.1f, 0.2f, 0.30000001f, 1);
  const Color faded = Extensions::WithAlpha(c, 0.25f);
  // Compares the raw bytes of the first three floats, which relies on Color storing its red, green
  // and blue channels first and without gaps. A detour through 8-bit channels would show up here.
  EXPECT_EQ(std::memcmp(&c, &faded, 3 * sizeof(float)), 0);
  EXPECT_EQ(faded.a, 0.25f);
  EXPECT_EQ(Extensions::Abs(Vector3(-1, 2, -0.0f)), Vector3(1, 2, 0));
  // -0.0f equals 0 in a float comparison, so the check above cannot see a leftover minus sign; the
  // sign bit has to be read separately.
  EXPECT_FALSE(std::signbit(Extensions::Abs(Vector3(0, 0, -0.0f)).z));
}

TEST(ExtensionsTest, ShowAndHideAnObjectThroughItsComponent) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Item");
  CustomUtility& component = object.AddComponent<CustomUtility>();
  // Called with the component, yet it is the owning object that is switched off; the next call
  // takes the object itself.
  Extensions::SetInactive(component);
  EXPECT_FALSE(object.ActiveSelf());
  Extensions::SetActive(object);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(CustomUtility::MultiplyVectors(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
  // Going to two dimensions drops z, and coming back sets it to 0, so a round trip loses the
  // depth.
  EXPECT_EQ(CustomUtility::ConvertVectorSpaces(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(CustomUtility::ConvertVectorSpaces(Vector2(1, 2)), Vector3(1, 2, 0));
}

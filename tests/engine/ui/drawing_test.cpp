// What the UI draws into the screen canvas: order, rectangles, colours through groups and tints, fills,
// text at the canvas scale, immediate-mode labels, and all of it reaching the renderer at step 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using ui_testing::PointerLog;
using ui_testing::UiTest;

namespace {

// What the tests compare for one quad: its bounds in pixels, its colour after groups and tints,
// and its corner radius.
struct Drawn {
  Rect bounds;
  Color color;
  float radius;
};

// The quads of a canvas, one per run of vertices of one colour.
std::vector<Drawn> Quads(const ScreenCanvas& canvas) {
  std::vector<Drawn> quads;
  for (const QuadVertex& v : canvas.Vertices()) {
    // A change of colour is the sole sign of a new quad, so neighbouring elements in a test need
    // different colours or they merge into one entry.
    if (quads.empty() || !(quads.back().color == v.color)) {
      // Starts as an empty rectangle at the first vertex; the vertices that follow stretch it. The
      // radius is taken from this vertex alone.
      quads.push_back({Rect(v.position.x, v.position.y, 0, 0), v.color, v.params.y});
      continue;
    }
    Rect& r = quads.back().bounds;
    const float x0 = std::min(r.x, v.position.x), y0 = std::min(r.y, v.position.y);
    const float x1 = std::max(r.XMax(), v.position.x), y1 = std::max(r.YMax(), v.position.y);
    // Built from both extremes, so the order in which the corners arrive does not matter.
    r = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  return quads;
}

TEST_F(UiTest, ElementsDrawBackToFrontWithTheirGroupsAndTints) {
  UiImage& back = *Box("Back", 0, 0, 400, 400).GetComponent<UiImage>();
  back.color = {1, 0, 0, 1};
  back.cornerRadius = 20;
  SceneObject& panel = Box("Panel", 200, 200, 600, 600);
  // The group's alpha multiplies the colour's: 0.5 * 0.5 = 0.25.
  panel.GetComponent<UiImage>()->color = {0, 0, 1, 0.5f};
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  // Placed inside Panel, so its corner is at (200 + 100, 200 + 0) reference units, or (150, 100)
  // pixels at the canvas scale of one half.
  UiImage& front = *Box("Front", 100, 0, 200, 200, &panel).GetComponent<UiImage>();
  front.color = {0, 1, 0, 0.8f};
  // The tint multiplies the colour per channel, so green becomes 0.5. Alpha passes through both
  // groups: 0.8 * 0.5 * 0.5 = 0.2.
  front.tint = {0.5f, 0.5f, 0.5f, 1};
  front.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
  UiImage& bar = *Box("Bar", 0, 1000, 1000, 100).GetComponent<UiImage>();
  bar.fillAmount = 0.25f;
  // Fills from the right. The bar is 500 pixels wide and a quarter of it is 125, so the visible
  // part begins at x = 375.
  bar.fillOrigin = 1;
  // Covers the whole screen but is inactive; if it were drawn, the count of five below would fail.
  Box("Hidden", 0, 0, 1080, 1920).SetActive(false);
  SceneObject& overlay = runtime.CreateObject("Overlay");
  overlay.AddComponent<Canvas>().sortingOrder = -1;  // made last, drawn first
  Box("Under everything", 0, 0, 100, 100, &overlay).GetComponent<UiImage>()->color = {1, 1, 0, 1};

  ScreenCanvas drawn;
  ui->Draw(drawn);
  const std::vector<Drawn> quads = Quads(drawn);
  // Stops the test here on a wrong count, since the loop below uses the same index for the
  // expected array.
  ASSERT_EQ(quads.size(), 5u);
  const struct {
    Rect bounds;
    Color color;
    float radius;
  } expected[] = {
      {{0, 0, 50, 50}, {1, 1, 0, 1}, 0},
      {{0, 0, 200, 200}, {1, 0, 0, 1}, 10},  // a radius of 20 reference units is 10 pixels here
      {{100, 100, 300, 300}, {0, 0, 1, 0.25f}, 0},
      {{150, 100, 100, 100}, {0, 0.5f, 0, 0.2f}, 0},
      {{375, 500, 125, 50}, {1, 1, 1, 1}, 0},  // the right quarter of the bar
  };
  for (size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(quads[i].bounds.x, expected[i].bounds.x, 1e-3f);
    EXPECT_NEAR(quads[i].bounds.y, expected[i].bounds.y, 1e-3f);
    EXPECT_NEAR(quads[i].bounds.width, expected[i].bounds.width, 1e-3f);
    EXPECT_NEAR(quads[i].bounds.height, expected[i].bounds.height, 1e-3f);
    EXPECT_NEAR(quads[i].color.r, expected[i].color.r, 1e-6f);
    EXPECT_NEAR(quads[i].color.g, expected[i].color.g, 1e-6f);
    EXPECT_NEAR(quads[i].color.a, expected[i].color.a, 1e-6f);
    EXPECT_NEAR(quads[i].radius, expected[i].radius, 1e-6f);
  }
}

TEST_F(UiTest, TextDrawsAtTheCanvasScaleInItsRectangle) {
  SceneObject& label = Box("Label", 100, 1500, 800, 200);
  // Box adds an image; switched off, it leaves the glyphs as the label's sole vertices.
  label.GetComponent<UiImage>()->SetEnabled(false);
  Text& text = label.AddComponent<Text>();
  text.text = "Level 12";
  text.fontSize = 80;
  text.alignment = TextAlign::Center;
  text.verticalAlignment = TextVerticalAlign::Middle;
  text.color = {1, 1, 1, 0.5f};
  label.AddComponent<CanvasGroup>().alpha = 0.5f;

  // The same text is also drawn straight into a second canvas with the pixel values worked out by
  // hand, so the test needs no knowledge of glyph shapes. At a scale of one half, size 80 becomes
  // 40 and the rectangle (100, 1500, 800, 200) becomes (50, 750, 400, 100); alpha is 0.5 * 0.5 =
  // 0.25.
  ScreenCanvas drawn, direct;
  ui->Draw(drawn);
  TextStyle style;
  style.size = 40;
  style.align = TextAlign::Center;
  style.verticalAlign = TextVerticalAlign::Middle;
  style.color = {1, 1, 1, 0.25f};
  direct.DrawText("Level 12", Rect(50, 750, 400, 100), style);
  // Two empty canvases would match and the test would pass without comparing anything.
  ASSERT_FALSE(direct.IsEmpty()) << "no font installed";
  ASSERT_EQ(drawn.Vertices().size(), direct.Vertices().size());
  for (size_t i = 0; i < drawn.Vertices().size(); ++i) {
    EXPECT_EQ(drawn.Vertices()[i].position, direct.Vertices()[i].position) << i;
    EXPECT_EQ(drawn.Vertices()[i].color, direct.Vertices()[i].color) << i;
  }
}

TEST_F(UiTest, GuiLabelsMeasureFromTheTopLeft) {
  ScreenCanvas drawn, direct;
  GuiStyle style;
  style.fontSize = 50;
  Gui::Label(drawn, Rect(100, 100, 300, 50), "FPS = 60", style);
  TextStyle text;
  text.size = 50;
  // Label rectangles count y downwards from the top in pixels, while the canvas counts upwards. On
  // a screen 960 high, a top of 100 and a height of 50 put the lower edge at 960 - 150 = 810. The
  // canvas scale plays no part, so the font size stays 50.
  direct.DrawText("FPS = 60", Rect(100, 960 - 150, 300, 50), text);
  ASSERT_FALSE(direct.IsEmpty()) << "no font installed";
  ASSERT_EQ(drawn.Vertices().size(), direct.Vertices().size());
  for (size_t i = 0; i < drawn.Vertices().size(); ++i)
    EXPECT_EQ(drawn.Vertices()[i].position, direct.Vertices()[i].position) << i;
}

// Draws a label from its immediate-mode hook.
class FpsLabel : public Component {
 protected:
  void OnGui() override { Gui::Label(Rect(0, 0, 200, 40), "FPS", GuiStyle{}); }
};

TEST_F(UiTest, TheFrameDrawsCanvasesThenLabelsThroughTheRenderer) {
  Box("Curtain", 0, 0, 1080, 1920).GetComponent<UiImage>()->color = {0, 0, 0, 1};
  runtime.CreateObject("Fps").AddComponent<FpsLabel>();
  RecordingDevice device;
  RenderSystem renderer(device);
  // Attached before the frame, so the device records what that frame draws, and detached
  // afterwards so that the last frame runs without a renderer.
  renderer.Attach(runtime);
  Frame();
  renderer.Detach();
  // Screen quads are gathered in the order of the records, so position in this list stands for
  // drawing order.
  std::vector<QuadVertex> screen;
  for (const DrawRecord& record : device.Records())
    if (record.kind == DrawRecord::Kind::Quads && record.space == QuadSpace::Screen)
      screen.insert(screen.end(), record.vertices.begin(), record.vertices.end());
  ASSERT_FALSE(screen.empty());
  // The curtain first, covering the screen; the label's glyphs after it, in the top-left corner.
  EXPECT_EQ(screen.front().color, Color(0, 0, 0, 1));
  // The mode of a quad travels in params.x as a float, hence the casts on both sides.
  const auto firstGlyph = std::find_if(screen.begin(), screen.end(), [](const QuadVertex& v) {
    return static_cast<int>(v.params.x) == static_cast<int>(QuadMode::Text);
  });
  ASSERT_NE(firstGlyph, screen.end()) << "no font installed, or the label did not reach the renderer";
  // Six vertices are the two triangles of a quad, the least the curtain can take up ahead of the
  // text.
  EXPECT_GE(firstGlyph - screen.begin(), 6);
  for (auto it = firstGlyph; it != screen.end(); ++it) {
    // The label is 40 pixels high at the top of a 960-pixel screen, so its glyphs stay above y =
    // 920 and left of x = 200, with a little slack for rounding.
    EXPECT_GE(it->position.y, 920 - 1e-3f);
    EXPECT_LE(it->position.x, 200 + 1e-3f);
  }
  // Without a renderer the frame draws nothing and nothing fails.
  Frame();
}

}  // namespace

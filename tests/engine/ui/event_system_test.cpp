// The event system: pointer callbacks go to the topmost element under the pointer that takes
// pointers (or its nearest parent with a handler), drags carry their delta in pixels, ups and clicks
// follow the press.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using ::testing::ElementsAre;
using ui_testing::PointerLog;
using ui_testing::UiTest;

namespace {

TEST_F(UiTest, ThePressGoesToTheTopmostElementThatTakesPointers) {
  struct Case {
    const char* what;
    std::function<void(UiTest&)> build;  // a layout with elements that log, pressed at (100, 100) pixels
    const char* pressed;                 // whose handler got the down
  };
  // Boxes cover (100, 100) pixels = (200, 200) reference units unless said otherwise.
  const Case cases[] = {
      {"the later sibling",
       [](UiTest& t) {
         t.Log(t.Box("Back", 0, 0, 400, 400));
         t.Log(t.Box("Front", 100, 100, 400, 400));
       },
       "Front"},
      {"a child over its parent",
       [](UiTest& t) {
         SceneObject& parent = t.Box("Parent", 0, 0, 400, 400);
         t.Log(parent);
         t.Log(t.Box("Child", 150, 150, 100, 100, &parent));
         t.Log(t.Box("Elsewhere", 600, 600, 100, 100));
       },
       "Child"},
      {"the parent's handler for a child without one",
       [](UiTest& t) {
         t.Log(t.Box("Under", 0, 0, 400, 400));
         SceneObject& button = t.Box("Button", 100, 100, 300, 300);
         t.Log(button);
         t.Box("Icon", 50, 50, 100, 100, &button);
       },
       "Button"},
      {"through a graphic that lets pointers pass",
       [](UiTest& t) {
         t.Log(t.Box("Under", 0, 0, 400, 400));
         t.Log(t.Box("Glass", 0, 0, 400, 400)).GetComponent<Graphic>()->raycastTarget = false;
       },
       "Under"},
      {"through a group that does not block",
       [](UiTest& t) {
         t.Log(t.Box("Under", 0, 0, 400, 400));
         SceneObject& overlay = t.Box("Overlay", 0, 0, 1080, 1920);
         overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
         t.Log(t.Box("Flash", 0, 0, 400, 400, &overlay));
       },
       "Under"},
      {"a transparent group still blocks",
       [](UiTest& t) {
         t.Log(t.Box("Under", 0, 0, 400, 400));
         SceneObject& screen = t.Box("Screen", 0, 0, 400, 400);
         screen.AddComponent<CanvasGroup>().alpha = 0;
         t.Log(screen);
       },
       "Screen"},
      {"not an inactive or disabled one",
       [](UiTest& t) {
         t.Log(t.Box("Under", 0, 0, 400, 400));
         SceneObject& hidden = t.Box("Hidden", 0, 0, 400, 400);
         t.Log(hidden);
         hidden.SetActive(false);
         t.Log(t.Box("Switched off", 0, 0, 400, 400)).GetComponent<UiImage>()->SetEnabled(false);
       },
       "Under"},
      {"nothing: the element under it has no handler up its parents",
       [](UiTest& t) {
         t.Log(t.Box("Under", 0, 0, 400, 400));
         t.Box("Blocker", 0, 0, 400, 400);
       },
       ""},
      // Last, since its canvas outlives the case.
      {"the canvas that sorts last, whatever was made first",
       [](UiTest& t) {
         SceneObject& top = t.runtime.CreateObject("Top canvas");
         top.AddComponent<Canvas>().sortingOrder = 5;
         t.Log(t.Box("On top", 0, 0, 400, 400, &top));
         t.Log(t.Box("Below", 0, 0, 400, 400));
       },
       "On top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiTest& self = *this;
    SceneObject& root = runtime.CreateObject("Case");
    root.AddComponent<Canvas>().sortingOrder = 1;  // over the fixture's canvas, so earlier cases are hidden
    Canvas* fixtureCanvas = canvas;
    canvas = root.GetComponent<Canvas>();
    c.build(self);
    canvas = fixtureCanvas;
    log.clear();
    Frame({Down(100, 100)});
    Frame({Up(100, 100)});
    const std::string expected = c.pressed;
    if (expected.empty()) {
      EXPECT_TRUE(log.empty()) << log.front();
    } else {
      EXPECT_THAT(log, ElementsAre(expected + " down 100,100", expected + " up 100,100", expected + " click 100,100"));
    }
    runtime.Destroy(root);
    Frame();
  }
}

TEST_F(UiTest, HitsAndDrawingFollowCanvasesAsTheyComeGoAndMove) {
  Box("Under", 0, 0, 400, 400);
  auto top = [this] {
    const Graphic* hit = ui->Raycast({100, 100});
    return hit ? hit->Owner().Name() : std::string();
  };
  EXPECT_EQ(top(), "Under");
  SceneObject& overlay = runtime.CreateObject("Overlay");
  Canvas& overlayCanvas = overlay.AddComponent<Canvas>();
  overlayCanvas.sortingOrder = 2;
  Box("Over", 0, 0, 400, 400, &overlay);
  EXPECT_EQ(top(), "Over") << "a canvas made after the last hit";
  overlayCanvas.SetEnabled(false);
  EXPECT_EQ(top(), "Under");
  overlayCanvas.SetEnabled(true);
  EXPECT_EQ(top(), "Over");
  overlay.SetActive(false);
  EXPECT_EQ(top(), "Under");
  overlay.SetActive(true);
  overlayCanvas.sortingOrder = -1;
  EXPECT_EQ(top(), "Under") << "sorted again below the first";

  // Moved into the first canvas, it is one of its elements: drawn once, over the earlier sibling.
  const size_t elements = ui->Elements().size();
  overlay.GetTransform().SetParent(&canvas->Owner().GetTransform());
  EXPECT_EQ(ui->Elements().size(), elements);
  EXPECT_EQ(top(), "Over");
  overlay.GetTransform().SetParent(nullptr);
  EXPECT_EQ(top(), "Under");

  runtime.Destroy(overlay);
  Frame();
  EXPECT_EQ(top(), "Under");
  EXPECT_EQ(ui->Elements().size(), 1u);
}

TEST_F(UiTest, DragsReportTheirDeltaOnceAFrameAfterTheThreshold) {
  PointerLog& pad = Log(Box("Pad", 0, 0, 1080, 1920));
  ui->dragThreshold = 10;
  Frame({Down(100, 100)});
  Frame({Move(105, 100)});                  // within the threshold: no drag yet
  Frame({Move(112, 103), Move(120, 100)});  // one drag with the frame's movement, counted from the press
  Frame();                                  // no movement, no drag
  Frame({Move(150, 110)});
  Frame({Move(140, 90), Up(130, 95)});  // the last movement comes before the up
  EXPECT_THAT(log, ElementsAre("Pad down 100,100", "Pad drag 20,0", "Pad drag 30,10", "Pad drag -20,-15",
                               "Pad up 130,95", "Pad click 130,95"));
  ASSERT_EQ(pad.drags.size(), 3u);
  EXPECT_EQ(pad.drags[1].position, Vector2(150, 110));
  EXPECT_EQ(pad.drags[1].pressPosition, Vector2(100, 100));
  EXPECT_TRUE(pad.drags[1].dragging);
  EXPECT_FALSE(ui->IsPointerOnUi(-1));
}

TEST_F(UiTest, UpAndClickFollowThePressedElement) {
  Log(Box("A", 0, 0, 400, 400));
  Log(Box("B", 600, 0, 400, 400));
  Frame({Down(100, 100)});
  EXPECT_TRUE(ui->IsPointerOnUi(-1));
  Frame({Move(400, 100), Up(400, 100)});  // released over B: A's up, nobody's click
  Frame({Down(400, 100), Up(400, 100)});  // a tap within one frame
  Frame({Down(700, 700), Up(100, 100)});  // pressed on nothing: nothing
  EXPECT_THAT(log, ElementsAre("A down 100,100", "A drag 300,0", "A up 400,100", "B down 400,100", "B up 400,100",
                               "B click 400,100"));
}

TEST_F(UiTest, EachFingerIsItsOwnPointer) {
  PointerLog& left = Log(Box("Left", 0, 0, 540, 1920));
  PointerLog& right = Log(Box("Right", 540, 0, 540, 1920));
  Frame({Down(100, 100, 0), Down(400, 100, 3)});
  Frame({Move(150, 100, 0), Move(400, 200, 3)});
  Frame({Up(150, 100, 0)});
  Frame({Move(400, 260, 3)});
  Frame({Up(400, 260, 3)});
  EXPECT_THAT(log, ElementsAre("Left down 100,100", "Right down 400,100", "Left drag 50,0", "Right drag 0,100",
                               "Left up 150,100", "Left click 150,100", "Right drag 0,60", "Right up 400,260",
                               "Right click 400,260"));
  EXPECT_EQ(left.drags[0].pointerId, 0);
  EXPECT_EQ(right.drags[1].pointerId, 3);
  // The mouse's secondary button is not a pointer of the UI.
  log.clear();
  Frame({{InputEvent::Type::PointerDown, 1, {100, 100}, Key::None}});
  EXPECT_TRUE(log.empty());
}

// Destroys its object on the down; the up must not reach it.
class Vanisher : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  int ups = 0;
  void OnPointerDown(const PointerEventData&) override { Owner().SetActive(false); }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
};

TEST_F(UiTest, AHandlerThatGoesAwayGetsNoMoreCalls) {
  Vanisher& vanisher = Box("Popup", 0, 0, 400, 400).AddComponent<Vanisher>();
  Frame({Down(100, 100)});
  Frame({Up(100, 100)});
  EXPECT_EQ(vanisher.ups, 0);
  SceneObject& doomed = Box("Doomed", 0, 0, 400, 400);
  Log(doomed);
  Frame({Down(100, 100)});
  runtime.Destroy(doomed);
  Frame();
  Frame({Up(100, 100)});
  EXPECT_THAT(log, ElementsAre("Doomed down 100,100"));
}

}  // namespace

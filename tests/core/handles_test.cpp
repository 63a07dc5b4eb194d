#include "handles.h"

#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "scene_options.h"

namespace spiegel {
namespace {

constexpr ViewTransform kPlain{1, 0, 0, 515, 391};

const char* Name(Handle h) {
  switch (h) {
    case Handle::None:
      return "None";
    case Handle::Scheitel:
      return "Scheitel";
    case Handle::MirrorEnd:
      return "MirrorEnd";
    case Handle::Auge:
      return "Auge";
    case Handle::Punkt:
      return "Punkt";
  }
  return "?";
}

// Default scene: Scheitel (200, 200), far end of the second mirror (459.81, 50), Auge (400, 150),
// Punkt (300, 180).
TEST(Handles, PointerGrabsTheHandleWithinReach) {
  const struct {
    ViewTransform view;
    int px, py;
    Handle expected;
  } cases[] = {
      {kPlain, 400, 150, Handle::Auge},
      {kPlain, 409, 150, Handle::Auge},  // circle of 5 plus the grab margin
      {kPlain, 410, 150, Handle::None},
      {kPlain, 406, 156, Handle::Auge},
      {kPlain, 407, 157, Handle::None},
      {kPlain, 300, 180, Handle::Punkt},
      {kPlain, 200, 200, Handle::Scheitel},
      {kPlain, 204, 200, Handle::Scheitel},
      {kPlain, 205, 200, Handle::None},  // on the first mirror's body, away from the vertex
      {kPlain, 460, 50, Handle::MirrorEnd},
      {kPlain, 457, 52, Handle::MirrorEnd},
      {kPlain, 456, 52, Handle::None},
      {kPlain, 250, 150, Handle::None},
      // Panned: everything 50 pixels further right.
      {{1, 50, 0, 515, 391}, 450, 150, Handle::Auge},
      {{1, 50, 0, 515, 391}, 400, 150, Handle::None},
      // Zoomed 2: the eye at (543, 105), its circle 10 pixels wide.
      {{2, 0, 0, 515, 391}, 557, 105, Handle::Auge},
      {{2, 0, 0, 515, 391}, 558, 105, Handle::None},
      {{2, 0, 0, 515, 391}, 143, 205, Handle::Scheitel},
      // Zoomed out of the picture's coordinates: nothing within reach, and no fault either.
      {{1e12, 0, 0, 515, 391}, 257, 195, Handle::None},
  };
  const Scene scene = DefaultScene();
  for (const auto& c : cases) {
    EXPECT_STREQ(Name(HandleAt(scene, c.view, c.px, c.py)), Name(c.expected))
        << c.px << "," << c.py << " at scale " << c.view.scale << ", x0 " << c.view.x0;
  }
}

TEST(Handles, WhereHandlesOverlapTheOneDrawnLastWins) {
  const struct {
    double augeX, augeY, punktX, punktY;
    int px, py;
    Handle expected;
  } cases[] = {
      {300, 180, 300, 180, 300, 180, Handle::Punkt},  // point over eye
      {200, 200, 300, 180, 200, 200, Handle::Auge},   // eye over vertex
      {460, 50, 300, 180, 460, 50, Handle::Auge},     // eye over mirror end
      {300, 180, 303, 180, 297, 180, Handle::Punkt},  // both within reach: still the point
  };
  for (const auto& c : cases) {
    Scene scene = DefaultScene();
    scene.AugeX = c.augeX, scene.AugeY = c.augeY, scene.PunktX = c.punktX, scene.PunktY = c.punktY;
    ApplySceneValues(scene);
    EXPECT_STREQ(Name(HandleAt(scene, kPlain, c.px, c.py)), Name(c.expected))
        << c.px << "," << c.py;
  }
  // A mirror too short to separate its ends: the far end is drawn after the vertex.
  Scene scene = DefaultScene();
  scene.Laenge = 2;
  ApplySceneValues(scene);
  EXPECT_EQ(HandleAt(scene, kPlain, 200, 200), Handle::MirrorEnd);
}

const char* Name(Pointer p) {
  switch (p) {
    case Pointer::Mouse:
      return "mouse";
    case Pointer::Pen:
      return "pen";
    case Pointer::Finger:
      return "finger";
  }
  return "?";
}

TEST(Handles, EachPointerGrabsWithinItsReach) {
  constexpr Pointer kMouse = Pointer::Mouse, kPen = Pointer::Pen, kFinger = Pointer::Finger;
  const struct {
    Pointer pointer;
    double augeX, augeY;
    ViewTransform view;
    int px, py;
    Handle expected;
  } cases[] = {
      // Default eye at (400, 150): its circle's edge 5 pixels out, then 4, 10 or 20 more.
      {kMouse, 400, 150, kPlain, 409, 150, Handle::Auge},
      {kMouse, 400, 150, kPlain, 410, 150, Handle::None},
      {kPen, 400, 150, kPlain, 415, 150, Handle::Auge},
      {kPen, 400, 150, kPlain, 416, 150, Handle::None},
      {kFinger, 400, 150, kPlain, 425, 150, Handle::Auge},
      {kFinger, 400, 150, kPlain, 426, 150, Handle::None},
      // The vertex and the mirror end have no circle.
      {kPen, 400, 150, kPlain, 200, 210, Handle::Scheitel},
      {kPen, 400, 150, kPlain, 200, 211, Handle::None},
      {kFinger, 400, 150, kPlain, 200, 220, Handle::Scheitel},
      {kFinger, 400, 150, kPlain, 200, 221, Handle::None},
      {kPen, 400, 150, kPlain, 470, 50, Handle::MirrorEnd},
      {kPen, 400, 150, kPlain, 471, 50, Handle::None},
      {kFinger, 400, 150, kPlain, 480, 50, Handle::MirrorEnd},
      {kFinger, 400, 150, kPlain, 481, 50, Handle::None},
      // Eye 30 to the right of the point (300, 180): between them the nearer one wins, also
      // where the point is drawn on top but farther.
      {kFinger, 330, 180, kPlain, 314, 180, Handle::Punkt},
      {kFinger, 330, 180, kPlain, 316, 180, Handle::Auge},
      {kFinger, 330, 180, kPlain, 315, 180, Handle::Punkt},  // equally near: the one drawn last
      // Eye 16 to the right: both within the mouse's reach at 309, where the mouse takes the
      // one drawn last and a pen the nearer.
      {kMouse, 316, 180, kPlain, 309, 180, Handle::Punkt},
      {kPen, 316, 180, kPlain, 309, 180, Handle::Auge},
      {kPen, 316, 180, kPlain, 307, 180, Handle::Punkt},
      // Zoomed 2: the reach stays in screen pixels; the eye at (543, 105) is 10 wide.
      {kPen, 400, 150, {2, 0, 0, 515, 391}, 563, 105, Handle::Auge},
      {kPen, 400, 150, {2, 0, 0, 515, 391}, 564, 105, Handle::None},
      {kFinger, 400, 150, {2, 0, 0, 515, 391}, 573, 105, Handle::Auge},
      {kFinger, 400, 150, {2, 0, 0, 515, 391}, 574, 105, Handle::None},
      {kPen, 400, 150, {1e12, 0, 0, 515, 391}, 257, 195, Handle::None},
      {kFinger, 400, 150, {1e12, 0, 0, 515, 391}, 257, 195, Handle::None},
  };
  for (const auto& c : cases) {
    Scene scene = DefaultScene();
    scene.AugeX = c.augeX, scene.AugeY = c.augeY;
    ApplySceneValues(scene);
    EXPECT_STREQ(Name(HandleGrabbed(scene, c.view, c.px, c.py, c.pointer)), Name(c.expected))
        << Name(c.pointer) << " at " << c.px << "," << c.py << " at scale " << c.view.scale;
  }
}

TEST(Handles, PointHandlesMoveTheirOwnFields) {
  const struct {
    Handle handle;
    const char *x, *y;
  } cases[] = {{Handle::Scheitel, "eScheitelX", "eScheitelY"},
               {Handle::Auge, "eAugeX", "eAugeY"},
               {Handle::Punkt, "ePunktX", "ePunktY"}};
  for (const auto& c : cases) {
    const auto fields = FieldsOf(c.handle);
    ASSERT_TRUE(fields) << c.x;
    EXPECT_STREQ(kOptionFields[fields->x].name, c.x);
    EXPECT_STREQ(kOptionFields[fields->y].name, c.y);
  }
  EXPECT_FALSE(FieldsOf(Handle::MirrorEnd));
  EXPECT_FALSE(FieldsOf(Handle::None));
}

TEST(Handles, DraggedValuesAreWholeWorldUnits) {
  const struct {
    double start;
    int travel;
    double scale;
    std::int32_t expected;
  } cases[] = {
      {400, 50, 1, 450},    {400, -37, 1, 363},  {400, 50, 1.2, 442},  // 41.67 world units
      {0, 50, 1 / 1.2, 60},  // zoomed out: the pointer travels further in the world
      {400, 3, 2, 402},     {400, 1, 2, 400},  // halves to the even neighbour
      {300.5, 0, 1, 300},   {300.25, 1, 1, 301}, {-5, -10, 1, -15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DraggedValue(c.start, c.travel, c.scale), c.expected)
        << c.start << " + " << c.travel << " at scale " << c.scale;
  }
  EXPECT_THROW(DraggedValue(2147483647, 1, 1), ArithmeticError);
  EXPECT_THROW(DraggedValue(0, 1, 0), ArithmeticError);
}

TEST(Handles, AngleFollowsThePointerInDegreesOrTenths) {
  const struct {
    ViewTransform view;
    int px, py;
    bool tenths;
    double expected;
  } cases[] = {
      {kPlain, 200, 100, false, 90},
      {kPlain, 300, 100, false, 45},
      {kPlain, 300, 150, false, 27},  // 26.57
      {kPlain, 300, 150, true, 26.6},
      {kPlain, 100, 200, false, 180},
      {kPlain, 200, 300, false, -90},
      {kPlain, 100, 199, false, 179},  // 179.43
      {kPlain, 100, 201, false, -179},
      {kPlain, 100, 201, true, -179.4},
      {kPlain, -9800, 205, true, 180},  // -179.97 is the same direction as 180
      {kPlain, 400, 220, true, -5.7},
      // Zoomed 2 the vertex sits at picture pixel (143, 205); 50 world units are 100 pixels.
      {{2, 0, 0, 515, 391}, 143, 105, false, 90},
      {{1, -100, 50, 515, 391}, 200, 150, false, 45},  // world (300, 100)
  };
  const Scene scene = DefaultScene();
  for (const auto& c : cases) {
    const auto angle = AngleAt(scene, c.view, c.px, c.py, c.tenths);
    ASSERT_TRUE(angle) << c.px << "," << c.py;
    EXPECT_EQ(*angle, c.expected) << c.px << "," << c.py << (c.tenths ? " tenths" : "");
  }
  EXPECT_FALSE(AngleAt(scene, kPlain, 200, 200, false));  // on the vertex: no direction
}

TEST(Handles, DraggedValuesReadBackFromTheirTexts) {
  const struct {
    double value;
    const char* separator;
    const char* text;
  } cases[] = {{450, ".", "450"}, {-90, ".", "-90"}, {26.6, ",", "26,6"}, {-179.4, ".", "-179.4"}};
  for (const auto& c : cases) {
    const std::string text = DraggedValueText(c.value, {c.separator});
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(TextToFloat(text, c.separator), c.value) << text;
  }
}

}  // namespace
}  // namespace spiegel

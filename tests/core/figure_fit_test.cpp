#include "figure_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "errors.h"
#include "scene_file.h"
#include "scene_options.h"

namespace spiegel {
namespace {

// Every fixed point of the figure lies inside the picture, kFitMargin clear of its edges, and
// the figure touches the margin on one axis at least: it fills the picture.
TEST(FigureFit, TheWholeFigureFillsThePicture) {
  const struct {
    const char* what;
    double scheitelX, scheitelY, winkel;
    std::vector<Point> images;
    int width, height;
  } cases[] = {
      {"the start", 150, 200, 60, {}, 515, 391},
      {"a vertex dragged far away", 90000, -70000, 60, {}, 515, 391},
      {"virtual points beyond the mirrors", 150, 200, 45, {{-600, 900}, {800, -300}}, 515, 391},
      {"a maximised window", 150, 200, 60, {}, 1900, 1000},
      {"a phone", 150, 200, 30, {}, 390, 500},
  };
  for (const auto& c : cases) {
    Scene scene = DefaultScene();
    scene.ScheitelX = c.scheitelX, scene.ScheitelY = c.scheitelY, scene.Winkel = c.winkel;
    ApplySceneValues(scene);
    const ViewTransform view = FittedView(scene, c.images, c.width, c.height);
    EXPECT_EQ(view.width, c.width) << c.what;
    std::vector<Point> points = {scene.Scheitel, scene.A, SecondMirrorEnd(scene), scene.Auge,
                                 scene.Punkt};
    points.insert(points.end(), c.images.begin(), c.images.end());
    const int margin = kFitMargin;
    double left = c.width, right = 0, top = c.height, bottom = 0;
    for (const Point p : points) {
      const double x = view.ToScreenX(p.x), y = view.ToScreenY(p.y);
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_GE(left, margin - 1) << c.what;
    EXPECT_LE(right, c.width - margin + 1) << c.what;
    EXPECT_GE(top, margin - 1) << c.what;
    EXPECT_LE(bottom, c.height - margin + 1) << c.what;
    // Filled up to the mirrors' thickness and the markers' size.
    const double slack = (scene.Breite + 5) * view.scale + 2;
    EXPECT_TRUE((left - margin <= slack && c.width - margin - right <= slack) ||
                (top - margin <= slack && c.height - margin - bottom <= slack))
        << c.what << ": " << left << " " << right << " " << top << " " << bottom;
  }
}

// A figure a thousand million units wide: the smallest scale a scene file keeps, not smaller.
TEST(FigureFit, TheScaleStaysWhereASceneFileCanKeepIt) {
  Scene scene = DefaultScene();
  ApplySceneValues(scene);
  const std::vector<Point> images = {{-5e8, 0}, {5e8, 0}};
  EXPECT_EQ(FittedView(scene, images, 515, 391).scale, kMinSceneScale);
}

TEST(FigureFit, AFigureBeyondThePansRangeRaisesTheOverflow) {
  Scene scene = DefaultScene();
  scene.ScheitelX = 1e12;
  ApplySceneValues(scene);
  EXPECT_THROW(FittedView(scene, {}, 515, 391), ArithmeticError);
}

}  // namespace
}  // namespace spiegel

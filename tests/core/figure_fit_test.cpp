#include "figure_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "errors.h"
#include "scene_file.h"
#include "scene_options.h"

namespace spiegel {
namespace {

// The figure's corners from geometry of the test's own: mirror 1's body hangs below its line
// by the thickness, mirror 2's lies behind its line, turned with it; the eye, the point and the
// virtual points as thick markers, 8 units either way.
std::vector<Point> ModelCorners(const Scene& scene, const std::vector<Point>& images) {
  const double w = scene.Winkel * M_PI / 180, t = scene.Breite;
  const Point s{scene.ScheitelX, scene.ScheitelY};
  const Point a{s.x + scene.Laenge, s.y};
  const Point b{s.x + scene.Laenge * std::cos(w), s.y - scene.Laenge * std::sin(w)};
  const Point back{t * std::sin(w), t * std::cos(w)};
  std::vector<Point> corners = {s,
                                a,
                                {a.x, a.y + t},
                                {s.x, s.y + t},
                                b,
                                {b.x - back.x, b.y - back.y},
                                {s.x - back.x, s.y - back.y}};
  std::vector<Point> markers = images;
  markers.push_back({scene.AugeX, scene.AugeY});
  markers.push_back({scene.PunktX, scene.PunktY});
  for (const Point m : markers) {
    for (const double dx : {-8.0, 8.0}) {
      for (const double dy : {-8.0, 8.0}) corners.push_back({m.x + dx, m.y + dy});
    }
  }
  return corners;
}

// Every corner of the figure lies inside the picture, kFitMargin clear of its edges, and the
// figure touches the margin on one axis at least: it fills the picture.
TEST(FigureFit, TheWholeFigureFillsThePicture) {
  const struct {
    const char* what;
    double scheitelX, scheitelY, winkel;
    std::vector<Point> images;
    int width, height;
    double breite;
  } cases[] = {
      {"the start", 150, 200, 60, {}, 515, 391, 5},
      {"a vertex dragged far away", 90000, -70000, 60, {}, 515, 391, 5},
      {"virtual points beyond the mirrors", 150, 200, 45, {{-600, 900}, {800, -300}}, 515, 391, 5},
      {"a maximised window", 150, 200, 60, {}, 1900, 1000, 5},
      {"a phone", 150, 200, 30, {}, 390, 500, 5},
      {"thick mirrors", 150, 200, 60, {}, 515, 391, 40},
      {"thick mirrors, wide open", 150, 200, 150, {}, 515, 391, 40},
      {"thick mirrors on a phone", 150, 200, 100, {}, 390, 500, 40},
  };
  for (const auto& c : cases) {
    Scene scene = DefaultScene();
    scene.ScheitelX = c.scheitelX, scene.ScheitelY = c.scheitelY, scene.Winkel = c.winkel;
    scene.Breite = c.breite;
    ApplySceneValues(scene);
    const ViewTransform view = FittedView(scene, c.images, c.width, c.height);
    EXPECT_EQ(view.width, c.width) << c.what;
    const int margin = kFitMargin;
    double left = c.width, right = 0, top = c.height, bottom = 0;
    for (const Point p : ModelCorners(scene, c.images)) {
      const double x = view.ToScreenX(p.x), y = view.ToScreenY(p.y);
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_GE(left, margin - 1) << c.what;
    EXPECT_LE(right, c.width - margin + 1) << c.what;
    EXPECT_GE(top, margin - 1) << c.what;
    EXPECT_LE(bottom, c.height - margin + 1) << c.what;
    // Filled up to the rounding of the pan to whole units and what the fit allows around the
    // mirrors' ends beyond their bodies.
    const double slack = (scene.Breite + 1) * view.scale + 2;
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

// Whether a view cuts the figure: a linked scene's view opened in a smaller picture, a pan
// beyond the screen's range.
TEST(FigureFit, AViewThatCutsTheFigure) {
  Scene scene = DefaultScene();
  ApplySceneValues(scene);
  // The point's image in the first mirror, the vertex's horizontal.
  const std::vector<Point> image = {{scene.Punkt.x, 2 * scene.Scheitel.y - scene.Punkt.y}};
  const ViewTransform fitted = FittedView(scene, image, 360, 330);
  const auto moved = [](ViewTransform view, std::int32_t dx, std::int32_t dy, int width) {
    view.x0 += dx, view.y0 += dy, view.width = width;
    return view;
  };
  const struct {
    const char* what;
    ViewTransform view;
    bool inside;
  } cases[] = {
      {"fitted", fitted, true},
      {"fitted, in half the width", moved(fitted, 0, 0, 180), false},
      {"fitted, panned right", moved(fitted, 1000, 0, 360), false},
      {"fitted, panned up", moved(fitted, 0, -1000, 360), false},
      {"a wide screen's view", ViewTransform{1.0, 0, 0, 1900, 1000}, true},
      {"that view in a narrow frame", ViewTransform{1.0, 0, 0, 360, 330}, false},
      {"a pan beyond the screen's range", ViewTransform{1.0, 2147483000, 0, 1900, 1000}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FigureInView(scene, image, c.view), c.inside) << c.what;
  }
}

// Fitting it raises the overflow; in no view does it lie inside the picture.
TEST(FigureFit, AFigureBeyondThePansRange) {
  Scene scene = DefaultScene();
  scene.ScheitelX = 1e12;
  ApplySceneValues(scene);
  EXPECT_THROW(FittedView(scene, {}, 515, 391), ArithmeticError);
  EXPECT_FALSE(FigureInView(scene, {}, ViewTransform{1.0, 0, 0, 515, 391}));
}

}  // namespace
}  // namespace spiegel

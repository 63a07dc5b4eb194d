#include "image_chains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "scene_options.h"

namespace spiegel {
namespace {

// The law of reflection in polar angles about the vertex, apart from the code under test:
// reflecting in a mirror at angle m turns the angle phi into 2m - phi, the distance stays.
// Mirror 1 lies at 0 degrees, mirror 2 at alpha; y grows downwards on screen.
constexpr double kRadius = 150;
const Point kVertex{200, 200};

double Normalised(double degrees) {  // into (-180, 180]
  double d = std::fmod(degrees, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// Strictly on the mirror's reflecting side, the side of the wedge's opening.
bool InFront(double phi, double mirrorAngle, bool firstMirror) {
  const double side = Normalised(phi - mirrorAngle);
  constexpr double kOn = 1e-7;
  return firstMirror ? side > kOn && side < 180 - kOn : side < -kOn && side > -180 + kOn;
}

// The polar angles of the chain's images that form, at most n.
std::vector<double> LawChain(double alpha, double theta, int chain, int n) {
  std::vector<double> angles;
  double phi = theta;
  for (int k = 1; k <= n; ++k) {
    const bool first = (k % 2 == 1) == (chain == 1);
    const double mirror = first ? 0 : alpha;
    if (!InFront(phi, mirror, first)) break;
    phi = 2 * mirror - phi;
    angles.push_back(phi);
  }
  return angles;
}

Point OnCircle(double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  return {kVertex.x + kRadius * std::cos(r), kVertex.y - kRadius * std::sin(r)};
}

Scene WedgeScene(double alpha, double theta) {
  Scene scene = DefaultScene();
  scene.ScheitelX = kVertex.x, scene.ScheitelY = kVertex.y;
  scene.Laenge = 300;
  const Point p = OnCircle(theta);
  scene.PunktX = p.x, scene.PunktY = p.y;
  scene.Winkel = alpha;
  ApplySceneValues(scene);
  return scene;
}

int Distinct(const std::vector<double>& first, const std::vector<double>& second) {
  int count = static_cast<int>(first.size());
  for (double q : second) {
    bool twin = false;
    for (double p : first) twin = twin || std::abs(Normalised(p - q)) < 1e-7;
    count += !twin;
  }
  return count;
}

// The angle at kRadius whose point lies half a unit from mirror 1's line.
const double kHalfUnit = std::asin(0.5 / kRadius) * 180 / std::numbers::pi;

struct WedgeCase {
  double alpha;
  double theta;  // the point's angle from mirror 1
  int distinct;  // the number of images, counted by hand where the textbooks give it
};

// Angles that divide 360 and some that do not, each with the point on and off the bisector.
const WedgeCase kWedges[] = {
    {90, 45, 3},
    {90, 20, 3},
    {72, 36, 4},
    {72, 20, 5},
    {60, 30, 5},
    {60, 11, 5},
    {45, 22.5, 7},
    {45, 10, 7},
    {40, 20, 8},
    {40, 7, 9},
    {36, 18, 9},
    {36, 5, 9},
    {30, 15, 11},
    {30, 8, 11},
    {120, 60, 2},
    {120, 30, 3},
    {50, 25, 8},
    {50, 5, 7},
    {50, 20, 7},
    {70, 35, 6},
    {70, 10, 5},
    {100, 50, 4},
    {100, 15, 3},
    {25, 3, 15},
    // A straight and a reflex wedge: the opening is the side the angle turns to, not the
    // mirrors' plain bisector.
    {180, 90, 1},
    {180, 20, 1},
    {200, 100, 2},
    {200, 30, 3},
    {300, 150, 5},
    {300, 40, 1},
    // Half a unit off each mirror's line, far inside the rule's tolerance of lengths but
    // outside a tolerance of a hundredth.
    {60, kHalfUnit, 5},
    {60, 60 - kHalfUnit, 5},
};

void PrintTo(const WedgeCase& c, std::ostream* os) {
  *os << c.alpha << "° with the point at " << c.theta << "°, " << c.distinct << " images";
}

class ChainsOfAWedge : public testing::TestWithParam<WedgeCase> {};

TEST_P(ChainsOfAWedge, FollowTheLawOfReflection) {
  const WedgeCase c = GetParam();
  const Scene scene = WedgeScene(c.alpha, c.theta);
  std::vector<double> law[2];
  for (int chain = 1; chain <= 2; ++chain) {
    law[chain - 1] = LawChain(c.alpha, c.theta, chain, kMaxReflections);
    const std::vector<Point> images = ChainImages(scene, chain, kMaxReflections);
    ASSERT_EQ(images.size(), law[chain - 1].size()) << "chain " << chain;
    for (std::size_t k = 0; k < images.size(); ++k) {
      const Point expected = OnCircle(law[chain - 1][k]);
      EXPECT_NEAR(images[k].x, expected.x, 1e-9 * kRadius)
          << "chain " << chain << " image " << k + 1;
      EXPECT_NEAR(images[k].y, expected.y, 1e-9 * kRadius)
          << "chain " << chain << " image " << k + 1;
    }
  }
  EXPECT_EQ(Distinct(law[0], law[1]), c.distinct);

  int distinct = 0;
  const std::vector<Point> first = ChainImages(scene, 1, kMaxReflections);
  const std::vector<Point> second = ChainImages(scene, 2, kMaxReflections);
  distinct += static_cast<int>(first.size());
  for (Point q : second) {
    bool twin = false;
    for (Point p : first) twin = twin || SameImage(scene, p, q);
    distinct += !twin;
  }
  EXPECT_EQ(distinct, c.distinct);
}

INSTANTIATE_TEST_SUITE_P(Angles, ChainsOfAWedge, testing::ValuesIn(kWedges), [](const auto& info) {
  std::string name = std::to_string(static_cast<int>(info.param.alpha * 10)) + "_" +
                     std::to_string(static_cast<int>(info.param.theta * 10));
  return name;
});

TEST(ImageChains, APointOnAMirrorsLineHasNoImageInThatMirror) {
  const Scene onFirst = WedgeScene(60, 0);
  EXPECT_TRUE(ChainImages(onFirst, 1, kMaxReflections).empty());
  EXPECT_FALSE(ChainImages(onFirst, 2, kMaxReflections).empty());
  const Scene onSecond = WedgeScene(60, 60);
  EXPECT_FALSE(ChainImages(onSecond, 1, kMaxReflections).empty());
  EXPECT_TRUE(ChainImages(onSecond, 2, kMaxReflections).empty());
  // Behind both mirrors nothing reflects the point at all.
  const Scene behind = WedgeScene(60, 200);
  EXPECT_TRUE(ChainImages(behind, 1, kMaxReflections).empty());
  EXPECT_TRUE(ChainImages(behind, 2, kMaxReflections).empty());
}

TEST(ImageChains, TheCountLimitsAChain) {
  const Scene narrow = WedgeScene(10, 4);  // 35 images would form
  for (int n : {0, 1, 3, 10}) {
    EXPECT_EQ(ChainImages(narrow, 1, n).size(), static_cast<std::size_t>(n));
    EXPECT_EQ(ChainImages(narrow, 2, n).size(), static_cast<std::size_t>(n));
  }
}

TEST(ImageChains, FormationDoesNotDependOnTheMirrorsLength) {
  Scene shortMirrors = WedgeScene(72, 20);
  shortMirrors.Laenge = 5;
  ApplySceneValues(shortMirrors);
  EXPECT_EQ(ChainImages(shortMirrors, 1, kMaxReflections).size(), 3u);
  EXPECT_EQ(ChainImages(shortMirrors, 2, kMaxReflections).size(), 2u);
}

}  // namespace
}  // namespace spiegel

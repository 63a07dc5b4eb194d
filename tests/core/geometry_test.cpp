/*
 * Checks the two calculations on mirrors: reflecting a point in the line through two points, and
 * finding where the line from one point to another crosses a mirror. They treat bad input
 * differently, and the tests hold them to it: ReflectPoint raises an ArithmeticError, while
 * IntersectMirror returns false and leaves its out values alone.
 */
#include "geometry.h"

#include <gtest/gtest.h>

#include "errors.h"

namespace spiegel {
namespace {

TEST(ReflectPoint, MirrorsAcrossTheLine) {
  const Point image = ReflectPoint({300, 180}, {200, 200}, {500, 200});
  EXPECT_DOUBLE_EQ(image.x, 300);
  EXPECT_DOUBLE_EQ(image.y, 220);
}

TEST(ReflectPoint, PointOnTheLineIsItsOwnImage) {
  const Point p{350, 200};
  EXPECT_EQ(ReflectPoint(p, {200, 200}, {500, 200}), p);
}

// The mirror is tilted by 30 degrees, so its coordinates are not round and the way back is exact
// only up to rounding.
TEST(ReflectPoint, ReflectingTwiceGivesThePointBack) {
  const Point s{200, 200}, m{459.8076211353316, 50}, p{300, 180};
  const Point back = ReflectPoint(ReflectPoint(p, s, m), s, m);
  EXPECT_NEAR(back.x, p.x, 1e-12);
  EXPECT_NEAR(back.y, p.y, 1e-12);
}

TEST(ReflectPoint, DegenerateMirrorIsAnInvalidOperation) {
  // Caught by hand because EXPECT_THROW would not give access to the fault and the text.
  try {
    ReflectPoint({300, 180}, {200, 200}, {200, 200});
    FAIL() << "no fault raised";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.fault(), FpFault::InvalidOperation);
    EXPECT_STREQ(e.what(), "Ungültige Gleitkommaoperation");
  }
}

TEST(ReflectPoint, OverflowIsRaisedNotReturned) {
  // Each coordinate fits a double, but the mirror's span in x is 2e308, above the largest double
  // of about 1.8e308.
  EXPECT_THROW(ReflectPoint({1e308, 1e308}, {-1e308, 0}, {1e308, 1}), ArithmeticError);
}

struct CrossingCase {
  const char* name;
  Point s, m, q, v;
  // True whenever the two lines cross, even outside both stretches: "BehindTheViewer" has mu = −2
  // and still counts. Limiting the range is left to the caller.
  bool found;
  // Positions along s to m and q to v, 0 at the start and 1 at the end. In "OnTheMirror" y falls
  // from 150 to 200 after 50 of 70, so mu = 5/7; x is then 328.57, and lambda = 128.57 / 300 =
  // 3/7.
  double lambda, mu;
};

void PrintTo(const CrossingCase& c, std::ostream* os) {
  *os << c.name;
}

class IntersectMirrorTest : public testing::TestWithParam<CrossingCase> {};

TEST_P(IntersectMirrorTest, Crossing) {
  const CrossingCase& c = GetParam();
  // No case yields −7, so a value written on failure would show.
  Point r{-7, -7};
  double lambda = -7, mu = -7;
  EXPECT_EQ(IntersectMirror(c.s, c.m, c.q, c.v, r, lambda, mu), c.found);
  if (c.found) {
    EXPECT_NEAR(lambda, c.lambda, 1e-12);
    EXPECT_NEAR(mu, c.mu, 1e-12);
    EXPECT_NEAR(r.x, c.s.x + lambda * (c.m.x - c.s.x), 1e-9);
    EXPECT_NEAR(r.y, c.s.y + lambda * (c.m.y - c.s.y), 1e-9);
  } else {  // out values untouched
    EXPECT_EQ(r, (Point{-7, -7}));
    EXPECT_EQ(lambda, -7);
    EXPECT_EQ(mu, -7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectMirrorTest,
    testing::Values(
        CrossingCase{
            "OnTheMirror", {200, 200}, {500, 200}, {400, 150}, {300, 220}, true, 3.0 / 7, 5.0 / 7},
        CrossingCase{
            "BeyondTheFarEnd", {200, 200}, {500, 200}, {700, 100}, {700, 300}, true, 5.0 / 3, 0.5},
        CrossingCase{
            "BehindTheVertex", {200, 200}, {500, 200}, {100, 100}, {100, 300}, true, -1.0 / 3, 0.5},
        CrossingCase{
            "BehindTheViewer", {200, 200}, {500, 200}, {300, 100}, {300, 50}, true, 1.0 / 3, -2},
        CrossingCase{"Parallel", {200, 200}, {500, 200}, {400, 220}, {300, 220}, false, 0, 0},
        CrossingCase{"ViewerOnImage", {200, 200}, {500, 200}, {300, 220}, {300, 220}, false, 0, 0},
        CrossingCase{
            "DegenerateMirror", {200, 200}, {200, 200}, {400, 150}, {300, 220}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spiegel

#include "view_transform.h"

#include <gtest/gtest.h>

#include "errors.h"

namespace spiegel {
namespace {

struct Case {
  double scale;
  std::int32_t x0;
  double in;
  std::int32_t screen;  // ToScreenX(in)
  std::int32_t world;   // ToWorldX(in)
};

TEST(ViewTransform, Examples) {
  // -57/1.2 lies just below -47.5 at extended precision, so ToWorldX(200) at 1.2 is 209;
  // 257.5 and 256.5 go to the even neighbour.
  const Case cases[] = {
      {1, 0, 200, 200, 200},  {1.2, 0, 200, 189, 209}, {1, 50, 200, 250, 150},
      {1, 50, 250, 300, 200}, {1, 0, 257.5, 258, 258}, {1, 0, 256.5, 256, 256},
  };
  for (const Case& c : cases) {
    ViewTransform v{c.scale, c.x0, 0, 515, 391};
    EXPECT_EQ(v.ToScreenX(c.in), c.screen) << c.scale << " " << c.x0 << " " << c.in;
    EXPECT_EQ(v.ToWorldX(c.in), c.world) << c.scale << " " << c.x0 << " " << c.in;
  }
}

TEST(ViewTransform, VerticalUsesHeightAndY0) {
  ViewTransform v{1, 0, 50, 515, 391};
  EXPECT_EQ(v.ToScreenY(150), 200);
  EXPECT_EQ(v.ToWorldY(200), 150);
  v = {2, 0, 0, 515, 391};  // cy = 195
  EXPECT_EQ(v.ToScreenY(195), 195);
  EXPECT_EQ(v.ToScreenY(200), 205);
}

TEST(ViewTransform, ResultsBeyond32BitsAreAnOverflow) {
  ViewTransform v{1e300, 0, 0, 515, 391};
  EXPECT_THROW(v.ToScreenX(200), ArithmeticError);
  EXPECT_EQ(v.ToScreenX(257), 257);  // the centre stays put at any zoom
  v = {1, 2147483600, 0, 515, 391};
  EXPECT_THROW(v.ToScreenX(1e3), ArithmeticError);
  EXPECT_THROW(v.ToWorldX(-2147483000.0), ArithmeticError);
}

}  // namespace
}  // namespace spiegel

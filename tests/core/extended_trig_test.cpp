// The core's own sine and cosine: correctly rounded extended values on every platform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "extended.h"
#include "scene.h"

namespace spiegel {
namespace {

struct Bits {
  bool negative;
  std::uint16_t exponent;
  std::uint64_t significand;
};

SoftExtended Make(Bits b) {
  return SoftExtended::FromBits(b.negative, b.exponent, b.significand);
}

bool Same(SoftExtended a, SoftExtended b) {
  return a.negative() == b.negative() && a.exponent() == b.exponent() &&
         a.significand() == b.significand();
}

// Angles in degrees with their radians as the core forms them, and sine and cosine rounded
// from a 400-bit reference. At 30 degrees the nearest value to the sine lies one unit above
// one half; tiny angles keep the angle and a cosine of one; 1E300 degrees needs the reduction
// by a long stretch of 2/pi.
struct TrigCase {
  double degrees;
  Bits radians, sine, cosine;
};
constexpr TrigCase kCases[] = {
    {30,
     {0, 0x3FFE, 0x860A91C16B9B2C24},
     {0, 0x3FFE, 0x8000000000000001},
     {0, 0x3FFE, 0xDDB3D742C265539D}},
    {60,
     {0, 0x3FFF, 0x860A91C16B9B2C24},
     {0, 0x3FFE, 0xDDB3D742C265539E},
     {0, 0x3FFD, 0xFFFFFFFFFFFFFFFD}},
    {90,
     {0, 0x3FFF, 0xC90FDAA22168C235},
     {0, 0x3FFF, 0x8000000000000000},
     {1, 0x3FBD, 0xECE675D1FC8F8CBB}},
    {-30,
     {1, 0x3FFE, 0x860A91C16B9B2C24},
     {1, 0x3FFE, 0x8000000000000001},
     {0, 0x3FFE, 0xDDB3D742C265539D}},
    {180,
     {0, 0x4000, 0xC90FDAA22168C235},
     {1, 0x3FBE, 0xECE675D1FC8F8CBB},
     {1, 0x3FFF, 0x8000000000000000}},
    {8,
     {0, 0x3FFC, 0x8EFA351294E9C8AE},
     {0, 0x3FFC, 0x8E8364B46CF0C9CE},
     {0, 0x3FFE, 0xFD82354984A3CC9F}},
    {82,
     {0, 0x3FFF, 0xB73093FFCECB891F},
     {0, 0x3FFE, 0xFD82354984A3CC9F},
     {0, 0x3FFC, 0x8E8364B46CF0C9CE}},
    {1e300,
     {0, 0x43DD, 0xD57F36A898BDD7F0},
     {0, 0x3FFE, 0x9A9C40A8707FF733},
     {1, 0x3FFE, 0xCC09CF594082B044}},
    {-1e-20,
     {1, 0x3FB6, 0xD2FF52F637E8E566},
     {1, 0x3FB6, 0xD2FF52F637E8E566},
     {0, 0x3FFF, 0x8000000000000000}},
    {123456.789,
     {0, 0x400A, 0x86ABA3A4B2A1B726},
     {1, 0x3FFD, 0xC9C9E1D53BFB9573},
     {0, 0x3FFE, 0xEB477EF37C251905}},
};

TEST(ExtendedTrig, SineAndCosineAreTheNearestExtendedValues) {
  for (const TrigCase& c : kCases) {
    const SoftExtended w = Make(c.radians);
    EXPECT_TRUE(Same(Sin(w), Make(c.sine))) << c.degrees << " degrees";
    EXPECT_TRUE(Same(Cos(w), Make(c.cosine))) << c.degrees << " degrees";
#ifdef SPIEGEL_HARDWARE_EXTENDED
    EXPECT_TRUE(Same(ToSoft(DegToRad(c.degrees)), w)) << c.degrees << " degrees";
#endif
  }
}

TEST(ExtendedTrig, SpecialArgumentsGiveTheLibraryResults) {
  const SoftExtended inf = SoftExtended(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(Sin(inf).IsNan());
  EXPECT_TRUE(Cos(-inf).IsNan());
  EXPECT_TRUE(Sin(SoftExtended(std::numeric_limits<double>::quiet_NaN())).IsNan());
  EXPECT_TRUE(Same(Sin(SoftExtended(-0.0)), SoftExtended(-0.0)));
  EXPECT_TRUE(Same(Cos(SoftExtended(-0.0)), SoftExtended(1)));
}

#ifdef SPIEGEL_HARDWARE_EXTENDED
// Against the C library's routine, which is itself within one unit: a wrong quadrant, sign or
// reduction shows as a large difference. Angles as users type them and as wide as doubles go.
TEST(ExtendedTrig, StaysWithinOneUnitOfTheLibraryEverywhere) {
  std::mt19937_64 gen(4);
  std::uniform_real_distribution<double> typed(-1000, 1000), exponent(-30, 300);
  for (int i = 0; i < 100000; ++i) {
    const double degrees =
        i % 2 == 0 ? typed(gen) : std::copysign(std::pow(10.0, exponent(gen)), typed(gen));
    const long double w = DegToRad(degrees);
    for (const auto& [mine, library] : {std::pair{Sin(w), sinl(w)}, std::pair{Cos(w), cosl(w)}}) {
      const long double unit = std::fabs(library) * 0x1p-63L;
      ASSERT_LE(std::fabs(mine - library), unit) << std::hexfloat << degrees << " degrees";
    }
  }
}
#endif

}  // namespace
}  // namespace spiegel

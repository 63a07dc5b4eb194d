// World coordinates to picture pixels and back: zoom about the picture's centre, pan in whole
// world units.
#pragma once

#include <cstdint>

namespace spiegel {

struct ViewTransform {
  double scale = 1.0;
  std::int32_t x0 = 0;  // positive moves the figure right
  std::int32_t y0 = 0;  // positive moves the figure down
  int width = 0;        // the picture area's current size in pixels
  int height = 0;

  // Results outside the 32-bit range raise the overflow error.
  std::int32_t ToScreenX(double x) const;
  std::int32_t ToScreenY(double y) const;
  std::int32_t ToWorldX(double px) const;
  std::int32_t ToWorldY(double py) const;
};

}  // namespace spiegel

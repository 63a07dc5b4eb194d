#pragma once

#include <cstdint>

namespace spiegel {

// 24-bit colour in the platform layout: red in the lowest byte, blue in the highest.
using Color = std::uint32_t;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kSilver = 0xC0C0C0;
constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
constexpr Color kGreen = 0x008000;

constexpr int RedOf(Color c) {
  return c & 0xFF;
}
constexpr int GreenOf(Color c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Color c) {
  return (c >> 16) & 0xFF;
}
constexpr Color FromRgb(int r, int g, int b) {
  return Color(r & 0xFF) | Color(g & 0xFF) << 8 | Color(b & 0xFF) << 16;
}

}  // namespace spiegel

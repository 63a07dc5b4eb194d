// Texts several test programs compare with: the example scene file (each program that reads it
// defines SPIEGEL_EXAMPLE_SCENE) and the log of the program's default run.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace spiegel::known {

#ifdef SPIEGEL_EXAMPLE_SCENE
inline std::string ExampleText() {
  std::ifstream in(SPIEGEL_EXAMPLE_SCENE, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The example with its first `from` replaced by `to`.
inline std::string ExampleWith(std::string_view from, std::string_view to) {
  std::string text = ExampleText();
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}
#endif

// The first four lines of every run on the default scene: the mirrors and the eye.
inline const std::vector<std::string> kDefaultOpening = {"Scheitel:: 200 ; 200", "A: 500 ; 200",
                                                         "B: 459.81 ; 50", "Auge: 400 ; 150"};

// The whole log of a run on the default scene (30 degrees, one reflection), '.' as separator.
inline std::vector<std::string> DefaultRunLog() {
  std::vector<std::string> lines = kDefaultOpening;
  lines.insert(lines.end(), {"PPunkt^[1]: 300 ; 220", "Farbe: 0", "i: 1", "j: 1", "lambda: 0.43",
                             "mu: 0.71", "r: 328.57 ; 200", "Farbe: 8388608",
                             "AugeNeu: 328.57 ; 200", "PunktNeu: 300 ; 180", "Farbe: 8388608"});
  return lines;
}

}  // namespace spiegel::known

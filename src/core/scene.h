// The scene: the values a construction draws from, the mirror end points, the image storage
// and the path colours.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color.h"
#include "extended.h"
#include "geometry.h"
#include "number_text.h"
#include "ui_ports.h"

namespace spiegel {

constexpr int kMaxReflections = 10;

struct Scene {
  // Scalars in world units; Winkel in degrees.
  double ScheitelX = 0, ScheitelY = 0;
  double Laenge = 0, Breite = 0;
  double AugeX = 0, AugeY = 0;
  double PunktX = 0, PunktY = 0;
  double Winkel = 0;

  Point Scheitel, A, B, Auge, Punkt;

  // Entry 0 the object point, entry i its i-th virtual image; allocated by the main window.
  std::vector<Point> PPunkt;
  // "Alle Bilder": the same for the chain that starts at the second mirror.
  std::vector<Point> QPunkt;
};

// Room for the object point and its images (PPunkt, QPunkt), as the main window allocates it.
void AllocateImageStorage(Scene& scene);

// Degrees to radians with the extended pi: degrees times pi first, then divided by 180.
Extended DegToRad(Extended degrees);

// Far end of the second mirror for the current Winkel.
Point SecondMirrorEnd(const Scene& scene);

// Scheitel, Punkt, Auge, A and B from the scalars, in this order.
void ApplySceneValues(Scene& scene);

// 16 entries "ColorA=BBGGRR" .. "ColorP=BBGGRR"; entry k colours the path with k reflections.
using Palette = std::array<std::string, 16>;

Palette DefaultPalette();

// The colour number of a palette entry. Lower-case hex digits count like upper-case ones;
// anything else gives nothing (PaletteEntryColor) or raises an Error (HexColor).
std::optional<Color> PaletteEntryColor(std::string_view entry);
Color HexColor(std::string_view entry);

// "ColorA" .. "ColorP": the name of entry `index`.
std::string PaletteEntryName(int index);

// The entry text the colour dialog writes for custom colour `index`.
std::string PaletteEntry(int index, Color color);

// Whether `entry` is exactly what the colour dialog writes for entry `index`: its name, "=" and
// six upper-case hexadecimal digits.
bool IsPaletteEntry(std::string_view entry, int index);

// Reads a number field into `variable`. On failure shows "Eine Gleitkommazahl eingeben!",
// focuses the field, sets the variable to 0 and returns false.
bool ReadFloatField(TextField& field, double& variable, const NumberLocale& locale,
                    MessageSink& messages);

}  // namespace spiegel

/*
 * Derives the scene's points from its scalars, sizes the image storage, and reads and writes
 * palette entries and number fields. ApplySceneValues has to run again after a scalar changes,
 * because the points are stored copies. The palette functions build on PaletteEntryColor for
 * reading and PaletteEntry for writing.
 */
#include "scene.h"

#include <cmath>

#include "checked_math.h"
#include "errors.h"

namespace spiegel {

namespace {
// The extended value nearest to pi, 3.14159265358979323851...
Extended Pi() {
  static const Extended pi = ExtendedFromBits(false, 0x4000, 0xC90F'DAA2'2168'C235);
  return pi;
}
}  // namespace

void AllocateImageStorage(Scene& scene) {
  // One more than the maximum, since entry 0 is the object point and images use 1 to 10; assign
  // also resets values from before.
  scene.PPunkt.assign(kMaxReflections + 1, Point{});
  scene.QPunkt.assign(kMaxReflections + 1, Point{});
}

Extended DegToRad(Extended degrees) {
  return (degrees * Pi()) / 180;
}

Point SecondMirrorEnd(const Scene& scene) {
  const Extended w = DegToRad(scene.Winkel);
  // The sine is subtracted, so a positive angle leads to smaller y: from (300, 200) with length
  // 100 and 90 degrees the end is (300, 100).
  return {ToDouble(scene.ScheitelX + scene.Laenge * Cos(w)),
          ToDouble(scene.ScheitelY - scene.Laenge * Sin(w))};
}

void ApplySceneValues(Scene& scene) {
  scene.Scheitel = {scene.ScheitelX, scene.ScheitelY};
  scene.Punkt = {scene.PunktX, scene.PunktY};
  scene.Auge = {scene.AugeX, scene.AugeY};
  // The sum is formed in Extended and rounded to double once.
  scene.A = {ToDouble(Extended(scene.ScheitelX) + scene.Laenge), scene.ScheitelY};
  scene.B = SecondMirrorEnd(scene);
}

Palette DefaultPalette() {
  return {"ColorA=000000", "ColorB=800000", "ColorC=008000", "ColorD=808000",
          "ColorE=000080", "ColorF=800080", "ColorG=008080", "ColorH=C0C0C0",
          "ColorI=808081", "ColorJ=FF0000", "ColorK=00FF00", "ColorL=FFFF00",
          "ColorM=0000FF", "ColorN=FF00FF", "ColorO=00FFFF", "ColorP=FFFFFF"};
}

// The one reading of the entry format: the six digits after "ColorA=".
std::optional<Color> PaletteEntryColor(std::string_view entry) {
  constexpr std::size_t kFirst = 7;  // after "ColorA="
  // Guards the substr below. The prefix is not compared and text after the six digits is ignored;
  // IsPaletteEntry is the strict test.
  if (entry.size() < kFirst + 6) return std::nullopt;
  Color value = 0;
  for (char c : entry.substr(kFirst, 6)) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // Each digit shifts the earlier ones up by four bits: "80" gives 8, then 8 * 16 + 0 = 128.
    value = value * 16 + digit;
  }
  return value;
}

Color HexColor(std::string_view entry) {
  if (const auto color = PaletteEntryColor(entry)) return *color;
  throw Error("Ungültiger Farbeintrag: " + std::string(entry));
}

std::string PaletteEntryName(int index) {
  return "Color" + std::string(1, static_cast<char>('A' + index));
}

std::string PaletteEntry(int index, Color color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string entry = PaletteEntryName(index) + '=';
  // Starts at the top digit, bits 20 to 23, and ends at bits 0 to 3; leading zeros are written,
  // higher bits dropped.
  for (int shift = 20; shift >= 0; shift -= 4) entry += kHex[(color >> shift) & 0xF];
  return entry;
}

bool IsPaletteEntry(std::string_view entry, int index) {
  const auto color = PaletteEntryColor(entry);
  // Rebuilding the entry catches every deviation at once: "ColorA=ff0000" reads as a colour but
  // rebuilds as "ColorA=FF0000", so it fails, as do another letter or trailing text.
  return color && PaletteEntry(index, *color) == entry;
}

bool ReadFloatField(TextField& field, double& variable, const NumberLocale& locale,
                    MessageSink& messages) {
  if (const auto value = TextToFloat(field.Text(), locale.decimalSeparator)) {
    variable = *value;
    return true;
  }
  messages.ShowMessage("Eine Gleitkommazahl eingeben!");
  field.SetFocus();
  variable = 0;
  return false;
}

}  // namespace spiegel

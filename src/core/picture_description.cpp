/*
 * Builds the German sentences that describe a picture. DescribeSteps counts the drawn elements
 * among the construction steps, passes the counts to PictureDescription and appends ImageCountText
 * when image counts are given. Coordinates and the angle take the user's decimal separator; counts
 * are plain integers.
 */
#include "picture_description.h"

#include <string>

#include "number_text.h"

namespace spiegel {

namespace {

// Only exactly 1 takes the singular; 0 reads as plural, "0 virtuelle Punkte".
std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PictureDescription(const Scene& scene, int anz, const DrawnCounts& counts,
                               const NumberLocale& locale) {
  const auto number = [&](double v) { return UpToTwoDecimals(v, locale.decimalSeparator); };
  // A semicolon parts the coordinates because the decimal separator may be a comma: "(1,5; 2)".
  const auto point = [&](Point p) { return "(" + number(p.x) + "; " + number(p.y) + ")"; };
  return "Zwei Spiegel im Winkel von " + number(scene.Winkel) + " Grad, Auge bei " +
         point(scene.Auge) + ", Punkt bei " + point(scene.Punkt) + "; " +
         Counted(anz, "Spiegelung", "Spiegelungen") + ": " +
         Counted(counts.virtualPoints, "virtueller Punkt", "virtuelle Punkte") + ", " +
         Counted(counts.reflectedPaths, "Strahlengang", "Strahlengänge") + ".";
}

std::string DescribeSteps(const RunSettings& run, const std::vector<ConstructionStep>& steps,
                          const NumberLocale& locale, const std::optional<ImageCounts>& images) {
  // Returned before any counting, so a run without steps does not read as a picture with zero
  // paths.
  if (steps.empty()) return {};
  DrawnCounts counts;
  for (const ConstructionStep& step : steps) {
    // A virtual point is a step also when it is not drawn; every path by way of the mirrors
    // that reaches the point ends in its last leg.
    if (step.element.kind == ElementKind::VirtualPoint && run.controls.virtuellePunkte)
      ++counts.virtualPoints;
    if (step.element.kind == ElementKind::LastLeg) ++counts.reflectedPaths;
  }
  std::string text = PictureDescription(run.scene, run.controls.anzahl, counts, locale);
  if (images) text += " " + ImageCountText(*images) + ".";
  return text;
}

std::string ImageCountText(const ImageCounts& counts) {
  return Counted(counts.formed, "Bild", "Bilder") + ", das Auge sieht " +
         (counts.seen == 0 ? std::string("keins") : std::to_string(counts.seen));
}

std::string ClearedPictureDescription() {
  return "Leeres Bild, keine Konstruktion.";
}

}  // namespace spiegel

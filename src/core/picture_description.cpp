#include "picture_description.h"

#include <string>

#include "errors.h"
#include "number_text.h"

namespace spiegel {

namespace {

// Counts what the picture would show; draws and logs nothing.
class Counter : public ConstructionOutput {
 public:
  explicit Counter(PathChoice choice) : choice_(choice) {}
  void ClearPicture() override {}
  void DrawMirrors(Point, Point, double) override {}
  void DrawMarker(std::int32_t, std::int32_t, Color color) override {
    if (color == kGreen) ++counts.virtualPoints;
  }
  // Every path ends in a solid line to the point; with all paths the first is the direct one.
  void DrawSegment(Point, Point, Color, PenStyle style) override {
    if (style != PenStyle::Solid) return;
    if (choice_ == PathChoice::All && !directSeen_) {
      directSeen_ = true;
      return;
    }
    ++counts.reflectedPaths;
  }
  void DrawRay(Point, Point, Point, Color) override {}
  void LogPoint(std::string_view, Point) override {}
  void LogValue(std::string_view, double) override {}

  DrawnCounts counts;

 private:
  PathChoice choice_;
  bool directSeen_ = false;
};

struct Refusals : MessageSink {
  bool refused = false;
  void ShowMessage(std::string_view) override { refused = true; }
};

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PictureDescription(const Scene& scene, int anz, const DrawnCounts& counts,
                               const NumberLocale& locale) {
  const auto number = [&](double v) { return UpToTwoDecimals(v, locale.decimalSeparator); };
  const auto point = [&](Point p) { return "(" + number(p.x) + "; " + number(p.y) + ")"; };
  return "Zwei Spiegel im Winkel von " + number(scene.Winkel) + " Grad, Auge bei " +
         point(scene.Auge) + ", Punkt bei " + point(scene.Punkt) + "; " +
         Counted(anz, "Spiegelung", "Spiegelungen") + ": " +
         Counted(counts.virtualPoints, "virtueller Punkt", "virtuelle Punkte") + ", " +
         Counted(counts.reflectedPaths, "Strahlengang", "Strahlengänge") + ".";
}

std::string DescribeRun(RunSettings run, const NumberLocale& locale) {
  Counter counter(run.paths);
  Refusals refusals;
  try {
    RunConstruction(run, locale, refusals, counter);
  } catch (const Error&) {
    // The run stopped where the fault arose; the picture shows what was drawn before it.
  }
  if (refusals.refused) return {};
  return PictureDescription(run.scene, run.reflections, counter.counts, locale);
}

std::string ClearedPictureDescription() {
  return "Leeres Bild, keine Konstruktion.";
}

}  // namespace spiegel

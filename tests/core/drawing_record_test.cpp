#include "drawing_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_canvas.h"

namespace spiegel {
namespace {

using Lines = std::vector<std::string>;

// A picture's worth of operations: a clear, then a dash-dot line and a marker.
void DrawFigure(Canvas& c, Color lineColour) {
  c.SetBrush({kWhite, BrushStyle::Solid});
  c.FillRect(0, 0, 100, 80);
  c.SetPen({lineColour, PenStyle::DashDot});
  c.MoveTo(10, 10);
  c.LineTo(90, 40);
  c.SetBrush({0, BrushStyle::Clear});
  c.Ellipse(20, 20, 30, 30);
  const PixelPoint triangle[] = {{1, 1}, {5, 1}, {3, 4}};
  c.Polygon(triangle);
  c.Rectangle(2, 2, 8, 8);
}

Lines Replayed(const DrawingRecord& record) {
  Lines out;
  RecordingCanvas canvas(out);
  record.Replay(canvas);
  return out;
}

TEST(DrawingRecord, ReplaysWhatWasDrawnSinceThePictureWasLastCovered) {
  DrawingRecord record;
  record.SetArea(100, 80);
  DrawFigure(record, kRed);
  DrawFigure(record, kBlue);  // covers the first figure completely

  // The pen and brush in force at the covering fill, then the second figure from that fill on.
  Lines second;
  RecordingCanvas direct(second);
  DrawFigure(direct, kBlue);
  Lines expected = {"pen #ff0000 dashdot", "brush #ffffff solid"};
  expected.insert(expected.end(), second.begin() + 1, second.end());
  EXPECT_EQ(Replayed(record), expected);
}

TEST(DrawingRecord, APartialOrClearFillKeepsWhatIsBelow) {
  const struct {
    const char* what;
    Brush brush;
    int x2, y2;
  } cases[] = {{"narrower", {kWhite, BrushStyle::Solid}, 99, 80},
               {"lower", {kWhite, BrushStyle::Solid}, 100, 79},
               {"no brush", {kWhite, BrushStyle::Clear}, 100, 80}};
  for (const auto& c : cases) {
    DrawingRecord record;
    record.SetArea(100, 80);
    DrawFigure(record, kRed);
    const std::size_t before = record.ops().size();
    record.SetBrush(c.brush);
    record.FillRect(0, 0, c.x2, c.y2);
    EXPECT_EQ(record.ops().size(), before + 2) << c.what;
  }
}

}  // namespace
}  // namespace spiegel

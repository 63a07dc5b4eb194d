/*
 * Turns drawing calls into text lines appended to the caller's vector, in call order, so two
 * drawings can be compared line by line. Corner-based operations go through Shape and share one
 * layout, name then four numbers; nothing is rendered or checked.
 */
#include "recording_canvas.h"

#include <cstdio>

namespace spiegel {

std::string ColorText(Color color) {
  // Holds "#", six hex digits and the terminating zero, exactly eight bytes.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return buf;
}

void RecordingCanvas::SetPen(Pen pen) {
  // Kept besides the text line because pen() must report the current pen to callers.
  pen_ = pen;
  // The width is written only when it is not 1: "pen #ff0000 solid", but "pen #ff0000 solid 3".
  out_.push_back("pen " + ColorText(pen.color) +
                 (pen.style == PenStyle::Solid ? " solid" : " dashdot") +
                 (pen.width == 1 ? "" : " " + std::to_string(pen.width)));
}

void RecordingCanvas::SetBrush(Brush brush) {
  out_.push_back(brush.style == BrushStyle::Solid ? "brush " + ColorText(brush.color) + " solid"
                                                  : std::string("brush none"));
}

void RecordingCanvas::Shape(const char* name, int x1, int y1, int x2, int y2) {
  out_.push_back(std::string(name) + " " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                 std::to_string(x2) + " " + std::to_string(y2));
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Shape("fillrect", x1, y1, x2, y2);
}

void RecordingCanvas::MoveTo(int x, int y) {
  out_.push_back("moveto " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingCanvas::LineTo(int x, int y) {
  out_.push_back("lineto " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Shape("rectangle", x1, y1, x2, y2);
}

void RecordingCanvas::Polygon(std::span<const PixelPoint> points) {
  // Without points the line is just "polygon".
  std::string line = "polygon";
  for (const PixelPoint& p : points) line += " " + std::to_string(p.x) + " " + std::to_string(p.y);
  out_.push_back(line);
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Shape("ellipse", x1, y1, x2, y2);
}

}  // namespace spiegel

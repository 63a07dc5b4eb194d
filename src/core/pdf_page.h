// One A4 page as a PDF document, in vector form: the picture's drawing operations placed in a
// frame on the page, and lines of text in the PDF's own Helvetica (no fonts embedded, so the
// page is small and the same on every machine and in the browser).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace spiegel {

// A4 portrait in PDF points (1/72 inch).
inline constexpr double kA4Width = 595.276;
inline constexpr double kA4Height = 841.89;

// The text in the standard fonts' character set (Windows-1252), or nothing when a character
// is not in it.
std::optional<std::string> ToWinAnsi(std::string_view utf8);

// The width of `text` (Windows-1252) in Helvetica at 1 point; bold is wider.
double TextWidth(std::string_view winAnsi, bool bold);

// Lines of at most `width` points at 1 point size, broken at spaces (a word too long for a line
// gets a line of its own).
std::vector<std::string> WrapText(std::string_view winAnsi, double width, bool bold);

// Page coordinates are in points from the top left corner. The Canvas operations draw the
// picture in its pixels, placed by SetFigureFrame, with the same geometry as the SVG form:
// lines through the pixel centres, the last pixel left out, the screen's dash-dot pattern.
class PdfPage : public Canvas {
 public:
  PdfPage();

  // Picture pixel (0, 0) at (left, top), one pixel `scale` points; the figure is clipped to
  // width × height pixels.
  void BeginFigure(double left, double top, double scale, int width, int height);
  void EndFigure();

  // Text in Windows-1252 with its baseline at `baseline`.
  void Text(double x, double baseline, double size, bool bold, std::string_view winAnsi);
  // A thin line or frame on the page, in points.
  void Rule(double x1, double y1, double x2, double y2, double width, Color color);
  void Frame(double left, double top, double width, double height, double lineWidth, Color color);

  // The complete document; `title` (UTF-8) goes into its properties.
  std::string Document(std::string_view title) const;

  Pen pen() const override { return pen_; }
  void SetPen(Pen pen) override { pen_ = pen; }
  void SetBrush(Brush brush) override { brush_ = brush; }
  void FillRect(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;

 private:
  double X(double px) const { return left_ + px * scale_; }
  double Y(double px) const { return kA4Height - (top_ + px * scale_); }
  void StrokeState();
  void Rgb(Color color);  // the three numbers before "rg" or "RG"
  void FillColor(Color color);
  void StrokeColor(Color color);
  void Number(double v);
  void Op(std::string_view op);

  std::string content_;
  Pen pen_;
  Brush brush_;
  int x_ = 0, y_ = 0;
  double left_ = 0, top_ = 0, scale_ = 1;
};

}  // namespace spiegel

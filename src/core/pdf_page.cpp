/*
 * Turns drawing calls into PDF content operators, appended to one string, and wraps that string in
 * a one-page document with its cross-reference table. Picture operations map pixels through X and
 * Y, which apply the figure's offset and scale and flip the axis, since PDF's y grows upward;
 * page-level text and lines flip against kA4Height themselves. Pen and brush are only remembered
 * when set and written out with the next stroke or fill. BeginFigure and EndFigure belong in pairs
 * around the picture, as they save and restore the graphics state. Document reads the collected
 * content without changing it, so it comes after the drawing.
 */
#include "pdf_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace spiegel {
namespace {

// Helvetica's advance widths (thousandths of the size) for the printable ASCII characters.
constexpr std::array<short, 95> kAsciiWidths = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  //  !"#…/
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0…?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @A…O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P…_
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `a…o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p…~

// The characters of Windows-1252 beyond Latin-1's that German texts use.
struct Extra {
  char32_t code;
  unsigned char byte;
};
// These codes sit in 0x80 to 0x9F, where Windows-1252 departs from Latin-1, so the code point
// cannot serve as the byte: the euro sign U+20AC is byte 0x80.
constexpr std::array<Extra, 14> kExtras = {{{0x20AC, 0x80},
                                            {0x201A, 0x82},
                                            {0x201E, 0x84},
                                            {0x2026, 0x85},
                                            {0x2018, 0x91},
                                            {0x2019, 0x92},
                                            {0x201C, 0x93},
                                            {0x201D, 0x94},
                                            {0x2022, 0x95},
                                            {0x2013, 0x96},
                                            {0x2014, 0x97},
                                            {0x2122, 0x99},
                                            {0x2030, 0x89},
                                            {0x0152, 0x8C}}};

// Same unit as kAsciiWidths. Small umlauts fall to the default 556, the width of a, o and u in the
// table; an unlisted byte gets that estimate too rather than an error.
int CharWidth(unsigned char c) {
  if (c >= 32 && c <= 126) return kAsciiWidths[c - 32];
  switch (c) {
    case 0x84:
    case 0x91:
    case 0x92:
    case 0x93:
    case 0x94:
      return 333;  // quotes
    case 0x85:
    case 0x97:
      return 1000;  // … —
    case 0xB0:
      return 400;  // °
    case 0xC4:
    case 0xC1:
    case 0xC0:
      return 667;  // Ä
    case 0xD6:
      return 778;  // Ö
    case 0xDC:
      return 722;  // Ü
    case 0xDF:
      return 611;  // ß
    case 0xA0:
      return 278;
    default:
      return 556;
  }
}

// Three decimals at most, '.' whatever the locale (the desktop sets the user's).
std::string Formatted(double v) {
  // Rounding to whole thousandths first settles carry and sign together: 0.9996 becomes 1000 and
  // prints "1", -0.0004 becomes 0 and prints "0" without a minus.
  const long long thousandths = std::llround(v * 1000);
  const long long whole = std::llabs(thousandths) / 1000;
  long long part = std::llabs(thousandths) % 1000;
  std::string text = (thousandths < 0 ? "-" : "") + std::to_string(whole);
  if (part != 0) {
    // Counts the decimals left after the trailing zeros go, which tells how many leading zeros to
    // put back: 1.05 has part 50, cut to 5 with two digits left, so one '0' goes before the 5.
    int digits = 3;
    while (part % 10 == 0) part /= 10, --digits;
    const std::string decimals = std::to_string(part);
    text += '.' + std::string(static_cast<std::size_t>(digits) - decimals.size(), '0') + decimals;
  }
  return text;
}

// The code points of `utf8`; nothing when it is not well-formed.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length: 110 two bytes, 1110 three, 11110 four. 0
    // marks a continuation byte or no valid lead.
    const std::size_t length = lead < 0x80       ? 1
                               : lead >> 5 == 6  ? 2
                               : lead >> 4 == 14 ? 3
                               : lead >> 3 == 30 ? 4
                                                 : 0;
    // Checked before the inner loop, which reads the following bytes without a bound of its own.
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    // Drops the length bits from the lead byte; each further byte adds six bits. E2 82 AC gives 2,
    // then 0x82, then 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if (next >> 6 != 2) return std::nullopt;
      code = code << 6 | (next & 0x3F);
    }
    codes += code;
    i += length;
  }
  return codes;
}

}  // namespace

// One character outside the set fails the whole text, and so do control characters, line breaks
// included; there is no replacement character.
std::optional<std::string> ToWinAnsi(std::string_view utf8) {
  const auto codes = DecodeUtf8(utf8);
  if (!codes) return std::nullopt;
  std::string out;
  for (const char32_t code : *codes) {
    if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)) {
      out += static_cast<char>(code);
      continue;
    }
    const auto extra = std::find_if(kExtras.begin(), kExtras.end(),
                                    [code](const Extra& e) { return e.code == code; });
    if (extra == kExtras.end()) return std::nullopt;
    out += static_cast<char>(extra->byte);
  }
  return out;
}

// Multiply by the font size to get points. "Ab" is 667 + 556 = 1223 thousandths, so 1.223, or
// about 1.345 in bold.
double TextWidth(std::string_view winAnsi, bool bold) {
  double sum = 0;
  for (const char c : winAnsi) sum += CharWidth(static_cast<unsigned char>(c));
  // Helvetica-Bold's letters are about a tenth wider; a little too much is the safe side.
  return sum / 1000 * (bold ? 1.1 : 1.0);
}

// Greedy: a word joins the current line while the joined text still fits. `width` is for size 1,
// so a caller divides the real width by the font size.
std::vector<std::string> WrapText(std::string_view winAnsi, double width, bool bold) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < winAnsi.size()) {
    std::size_t end = winAnsi.find(' ', start);
    if (end == std::string_view::npos) end = winAnsi.size();
    const std::string_view word = winAnsi.substr(start, end - start);
    const std::string wider = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    // An empty line takes its word whatever the width; otherwise a word too long would push out
    // empty lines.
    if (!line.empty() && TextWidth(wider, bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = wider;
    }
    // Skips the space. After the last word this lies beyond the end and stops the loop.
    start = end + 1;
  }
  // Empty input still gives one empty line, so the result has at least one entry.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

PdfPage::PdfPage() {
  Op("1 J 1 j");  // round caps and joins: a thick line looks like the screen's
}

// The trailing space separates operands; PDF writes them before their operator, so calls to Number
// precede the Op that uses them.
void PdfPage::Number(double v) {
  content_ += Formatted(v);
  content_ += ' ';
}

void PdfPage::Op(std::string_view op) {
  content_ += op;
  content_ += '\n';
}

// PDF colour components run from 0 to 1: 128 is written as 0.502.
void PdfPage::Rgb(Color c) {
  Number(RedOf(c) / 255.0), Number(GreenOf(c) / 255.0), Number(BlueOf(c) / 255.0);
}

void PdfPage::FillColor(Color c) {
  Rgb(c);
  Op("rg");
}

void PdfPage::StrokeColor(Color c) {
  Rgb(c);
  Op("RG");
}

// A pen width of 0 still draws one pixel wide. The dash pattern is not set here; LineTo sets and
// clears it itself.
void PdfPage::StrokeState() {
  StrokeColor(pen_.color);
  Number(std::max(1, pen_.width) * scale_);
  Op("w");
}

// The mapping is stored first because X and Y use it. A PDF rectangle starts at its lower left
// corner, hence Y(height): top 100, scale 0.5 and height 400 give 841.89 - 300 = 541.89. "W n"
// makes the rectangle the clip without painting it.
void PdfPage::BeginFigure(double left, double top, double scale, int width, int height) {
  left_ = left, top_ = top, scale_ = scale;
  Op("q");
  Number(X(0)), Number(Y(height)), Number(width * scale), Number(height * scale);
  Op("re W n");
}

void PdfPage::EndFigure() {
  // Restores the state saved by "q", which is what lifts the clip.
  Op("Q");
  left_ = top_ = 0, scale_ = 1;
}

// Fills from pixel edge to pixel edge without an outline; the corners may come in either order.
void PdfPage::FillRect(int x1, int y1, int x2, int y2) {
  if (brush_.style != BrushStyle::Solid || x1 == x2 || y1 == y2) return;
  FillColor(brush_.color);
  Number(X(std::min(x1, x2))), Number(Y(std::max(y1, y2)));
  Number(std::abs(x2 - x1) * scale_), Number(std::abs(y2 - y1) * scale_);
  Op("re f");
}

void PdfPage::MoveTo(int x, int y) {
  x_ = x, y_ = y;
}

void PdfPage::LineTo(int x, int y) {
  const int dx = x - x_, dy = y - y_;
  // The number of pixel steps along the longer axis. From (10, 5) to (14, 5) it is 4, and the
  // stroke runs from x 10 to 14 at y 5.5, covering pixels 10 to 13.
  const int major = std::max(std::abs(dx), std::abs(dy));
  // A line of no length draws nothing and would divide by zero below.
  if (major > 0) {
    // From half a step before the first pixel's centre to half a step before the last point's.
    const double sx = x_ + 0.5 - double(dx) / major / 2, sy = y_ + 0.5 - double(dy) / major / 2;
    StrokeState();
    if (pen_.style == PenStyle::DashDot) {
      // The pattern counts steps along the longer axis, but on a slanted line each step is longer:
      // at 45 degrees about 1.414 pixels. The scale then turns pixels into points.
      const double k = std::hypot(dx, dy) / major * scale_;
      content_ += '[';
      for (const double d : kDashDot) Number(d * k);
      Op("] 0 d");
    }
    Number(X(sx)), Number(Y(sy));
    Op("m");
    Number(X(sx + dx)), Number(Y(sy + dy));
    Op("l S");
    // Back to solid, or the next outline drawn without setting a dash would inherit the pattern.
    if (pen_.style == PenStyle::DashDot) Op("[] 0 d");
  }
  x_ = x, y_ = y;
}

void PdfPage::Rectangle(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
  if (w == 0 || h == 0) return;
  if (brush_.style == BrushStyle::Solid) {
    FillColor(brush_.color);
    Number(X(left)), Number(Y(top + h)), Number(w * scale_), Number(h * scale_);
    Op("re f");
  }
  StrokeState();
  // The outline runs through the centres of the border pixels, so it is one pixel smaller than the
  // fill: x from 10 to 20 fills ten pixels and strokes from 10.5 to 19.5.
  Number(X(left + 0.5)), Number(Y(top + h - 0.5)), Number((w - 1) * scale_),
      Number((h - 1) * scale_);
  Op("re S");
}

void PdfPage::Polygon(std::span<const PixelPoint> points) {
  if (points.size() < 2) return;
  // Written once for the fill and once for the outline, because painting a path uses it up.
  auto path = [&] {
    bool first = true;
    for (const PixelPoint& p : points) {
      Number(X(p.x + 0.5)), Number(Y(p.y + 0.5));
      Op(first ? "m" : "l");
      first = false;
    }
  };
  if (brush_.style == BrushStyle::Solid) {
    FillColor(brush_.color);
    path();
    // "f*" fills by the even-odd rule, so where the outline crosses itself, areas enclosed twice
    // stay open.
    Op("h f*");
  }
  StrokeState();
  path();
  Op("h S");
}

void PdfPage::Ellipse(int x1, int y1, int x2, int y2) {
  const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
  if (w == 0 || h == 0) return;
  // The radii are half a pixel short of the box so that the outline meets the border pixels'
  // centres: a box from 0 to 11 has centre 5.5 and radius 5, reaching from 0.5 to 10.5.
  const double cx = std::min(x1, x2) + w / 2.0, cy = std::min(y1, y2) + h / 2.0;
  const double rx = std::max(0.0, (w - 1) / 2.0), ry = std::max(0.0, (h - 1) / 2.0);
  // Four cubic arcs, each a quarter of the ellipse.
  constexpr double kKappa = 0.5522847498;
  auto path = [&] {
    // Distance of the control points from the arc's ends along the tangents; with this factor a
    // cubic follows a quarter ellipse closely.
    const double ox = rx * kKappa, oy = ry * kKappa;
    auto point = [&](double x, double y) { Number(X(x)), Number(Y(y)); };
    point(cx + rx, cy);
    Op("m");
    point(cx + rx, cy + oy), point(cx + ox, cy + ry), point(cx, cy + ry);
    Op("c");
    point(cx - ox, cy + ry), point(cx - rx, cy + oy), point(cx - rx, cy);
    Op("c");
    point(cx - rx, cy - oy), point(cx - ox, cy - ry), point(cx, cy - ry);
    Op("c");
    point(cx + ox, cy - ry), point(cx + rx, cy - oy), point(cx + rx, cy);
    Op("c h");
  };
  if (brush_.style == BrushStyle::Solid) {
    FillColor(brush_.color);
    path();
    Op("f");
  }
  StrokeState();
  path();
  Op("S");
}

void PdfPage::Text(double x, double baseline, double size, bool bold, std::string_view winAnsi) {
  std::string literal;
  for (const char c : winAnsi) {
    const auto byte = static_cast<unsigned char>(c);
    // These three have a meaning inside a PDF string literal and would end or distort it
    // unescaped.
    if (c == '(' || c == ')' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte >= 0x80) {
      char octal[8];
      // Octal keeps the content stream ASCII: ä, byte 0xE4, becomes \344.
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      literal += octal;
    } else {
      literal += c;
    }
  }
  // Sets black explicitly, since text is painted in the fill colour the last operation left.
  Op("0 g BT");
  // These names must match the font resources that Document declares.
  content_ += bold ? "/F2 " : "/F1 ";
  Number(size);
  Op("Tf");
  Number(x), Number(kA4Height - baseline);
  Op("Td");
  Op("(" + literal + ") Tj ET");
}

void PdfPage::Rule(double x1, double y1, double x2, double y2, double width, Color color) {
  StrokeColor(color);
  Number(width);
  // The empty dash array makes the line solid whatever was set before.
  Op("w [] 0 d");
  Number(x1), Number(kA4Height - y1);
  Op("m");
  Number(x2), Number(kA4Height - y2);
  Op("l S");
}

void PdfPage::Frame(double left, double top, double width, double height, double lineWidth,
                    Color color) {
  StrokeColor(color);
  Number(lineWidth);
  Op("w [] 0 d");
  // The lower left corner again; the stroke is centred on the given edges, so half of lineWidth
  // lies outside them.
  Number(left), Number(kA4Height - top - height), Number(width), Number(height);
  Op("re S");
}

std::string PdfPage::Document(std::string_view title) const {
  // The title as UTF-16 for the document's properties, which may hold any character.
  std::string titleHex = "FEFF";
  for (char32_t code : DecodeUtf8(title).value_or(U"")) {
    char unit[16];
    if (code >= 0x10000) {
      // Beyond 16 bits a character takes a surrogate pair: U+1F600 leaves 0xF600, which gives D83D
      // and DE00.
      code -= 0x10000;
      std::snprintf(unit, sizeof unit, "%04X%04X", unsigned(0xD800 + (code >> 10)),
                    unsigned(0xDC00 + (code & 0x3FF)));
    } else {
      std::snprintf(unit, sizeof unit, "%04X", unsigned(code));
    }
    titleHex += unit;
  }
  // An object's number is its position here plus one, and the references such as "4 0 R" are
  // written by hand: inserting or reordering entries means renumbering them. The stream's Length
  // counts content_ alone, not the line break before endstream.
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Formatted(kA4Width) + " " +
          Formatted(kA4Height) +
          "] /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content_.size()) + " >>\nstream\n" + content_ + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
      "<< /Title <" + titleHex + "> /Producer (Spiegelung) >>",
  };
  // The bytes above 127 in the second line tell programs that the file is binary.
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    // Taken before appending, as the table needs the position of the object's first byte.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // One more entry than objects, because entry 0 is the head of the free list.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    // Each entry must be exactly 20 bytes, with the space before the line break counted; readers
    // find entries by multiplying.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace spiegel

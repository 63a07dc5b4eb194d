/*
 * Turns a run and the user's request into a one-page PDF in two stages. MakeWorksheet checks the
 * request, gathers the values, captions and figure into a Worksheet, and trims the captions to
 * what the page can hold; WorksheetPdf then draws that Worksheet. Both stages go through
 * LayOutHead, once without a page to measure and once with one to draw, so a change to the layout
 * there reaches both. Positions are in points, with y growing down the page.
 */
#include "worksheet.h"

#include <algorithm>

#include "errors.h"
#include "pdf_page.h"

namespace spiegel {
namespace {

// The page's measures in points: 15 mm margins.
constexpr double kMargin = 42.52;
constexpr double kContentWidth = kA4Width - 2 * kMargin;
constexpr double kMaxFigureHeight = 360;
constexpr double kMaxFigureHeightWithSteps = 270;  // room for a run's two dozen captions
constexpr double kCaptionSize = 9;
constexpr double kCaptionLeading = 11;
constexpr double kTextSize = 10;
constexpr double kLeading = 12.5;
constexpr double kHeadingSize = 11;
constexpr double kNoteSpacing = 24;
constexpr Color kRuleGrey = FromRgb(170, 170, 170);

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "°" with its two bytes is
// one character towards the title's limit.
std::size_t CodePoints(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The core's own texts are all in the page's character set; should one not be, it still prints.
std::string Printable(const std::string& utf8) {
  if (auto text = ToWinAnsi(utf8)) return *text;
  std::string out;
  for (const char c : utf8) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return out;
}

std::string Pair(const OptionTexts& texts, std::size_t x, std::size_t y) {
  return "(" + texts[x] + "; " + texts[y] + ")";
}

// Declared ahead because MakeWorksheet calls it, while its definition needs the layout code
// further down.
void FitCaptions(Worksheet& sheet);

}  // namespace

std::optional<std::string> WorksheetTitleProblem(const std::string& title) {
  if (CodePoints(title) > kMaxWorksheetTitle) {
    return "Der Titel ist zu lang: höchstens " + std::to_string(kMaxWorksheetTitle) + " Zeichen.";
  }
  const auto printable = ToWinAnsi(title);
  // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so testing single bytes finds
  // only real control characters.
  const bool control = std::any_of(title.begin(), title.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (!printable || control) {
    return "Der Titel enthält ein Zeichen, das das Arbeitsblatt nicht drucken kann.";
  }
  return std::nullopt;
}

Worksheet MakeWorksheet(const SceneFile& file, const RunRecord& run,
                        const WorksheetRequest& request) {
  if (const auto problem = WorksheetTitleProblem(request.title)) throw Error(*problem);
  const std::vector<ConstructionStep>& steps = run.steps();
  // Step 0 passes even for a run without steps; it stands for the whole run, so the list below
  // then takes every caption.
  if (request.step > steps.size()) {
    throw Error("Diesen Schritt gibt es nicht: Die Konstruktion hat " +
                std::to_string(steps.size()) + " Schritte.");
  }
  Worksheet sheet;
  sheet.title = request.title;
  const OptionTexts& o = file.optionen;
  sheet.values = {
      {"Winkel zwischen den Spiegeln", file.controls.winkel + "°"},
      {"Anzahl der Spiegelungen", std::to_string(file.controls.anzahl)},
      {"Scheitel", Pair(o, 0, 1)},
      {"Länge der Spiegel", o[2]},
      {"Punkt", Pair(o, 6, 7)},
      {"Auge", Pair(o, 4, 5)},
  };
  if (file.controls.alleBilder) sheet.values.push_back({"Alle Bilder", "ja"});
  if (request.step > 0) {
    sheet.values.push_back({"Gezeigt bis Schritt",
                            std::to_string(request.step) + " von " + std::to_string(steps.size())});
  }
  if (request.list == WorksheetList::Steps) {
    const std::size_t last = request.step > 0 ? request.step : steps.size();
    for (std::size_t k = 0; k < last; ++k) sheet.captions.push_back(steps[k].caption);
  }
  sheet.figure = run.PictureAt(request.step);
  sheet.width = run.drawing().width();
  sheet.height = run.drawing().height();
  // Must come last: the title, the values, the picture's size and the presence of captions all
  // change where the list begins.
  FitCaptions(sheet);
  return sheet;
}

namespace {

constexpr double kIndent = 22;  // the captions' numbers stand left of it
constexpr double kBottom = kA4Height - kMargin;

std::vector<std::string> CaptionLines(const std::string& caption) {
  // The width is divided by the font size because WrapText measures in units of it, as TextWidth
  // does. The lines come back already converted, so they are drawn without another Printable.
  return WrapText(Printable(caption), (kContentWidth - kIndent) / kCaptionSize, false);
}

// Lays out the title, the name line, the figure and the table, drawing them onto `page` if
// there is one; returns where the list below them begins.
double LayOutHead(const Worksheet& sheet, PdfPage* page) {
  double y = kMargin;
  // The title fills at most the width; a long one gets smaller.
  const std::string title = Printable(sheet.title);
  // The lower bound of 1 keeps an empty title from dividing by zero. A4 leaves about 510 points
  // between the margins, so a title 40 units wide is set at about 12.8 points instead of 18.
  const double titleSize = std::min(18.0, kContentWidth / std::max(1.0, TextWidth(title, true)));
  if (page) page->Text(kMargin, y + titleSize, titleSize, true, title);
  y += titleSize + 18;
  if (page) {
    page->Text(kMargin, y, kTextSize, false, Printable(kWorksheetName));
    page->Rule(kMargin + 32, y + 2, kMargin + 300, y + 2, 0.5, kRuleGrey);
    page->Text(kMargin + 320, y, kTextSize, false, Printable(kWorksheetDate));
    page->Rule(kMargin + 356, y + 2, kA4Width - kMargin, y + 2, 0.5, kRuleGrey);
  }
  y += 14;

  if (sheet.width > 0 && sheet.height > 0) {
    double scale = kContentWidth / sheet.width;
    const double most = sheet.captions.empty() ? kMaxFigureHeight : kMaxFigureHeightWithSteps;
    // An 800 by 600 picture would fill the width at a scale of about 0.64 and be 383 points high.
    // The cap of 360 lowers the scale to 0.6, and with captions the cap of 270 lowers it to 0.45;
    // the narrower figure is then centred.
    if (sheet.height * scale > most) scale = most / sheet.height;
    const double width = sheet.width * scale, height = sheet.height * scale;
    const double left = kMargin + (kContentWidth - width) / 2;
    if (page) {
      page->BeginFigure(left, y, scale, sheet.width, sheet.height);
      sheet.figure.Replay(*page);
      page->EndFigure();
      page->Frame(left, y, width, height, 0.5, kRuleGrey);
    }
    y += height + 24;
  }

  if (page) page->Text(kMargin, y, kHeadingSize, true, Printable(kWorksheetValues));
  y += 6;
  for (const WorksheetValue& value : sheet.values) {
    y += kLeading + 2;
    if (page) {
      page->Text(kMargin, y, kTextSize, false, Printable(value.label));
      page->Text(kMargin + 170, y, kTextSize, false, Printable(value.text));
      page->Rule(kMargin, y + 4, kMargin + 340, y + 4, 0.4, kRuleGrey);
    }
  }
  return y + 30;
}

// One page: the captions that do not fit are named in a last line, not cut off silently.
void FitCaptions(Worksheet& sheet) {
  // The 4 points are the same gap WorksheetPdf leaves under the list's heading; the two must
  // change together, or the fit is measured from the wrong place.
  double y = LayOutHead(sheet, nullptr) + 4;
  for (std::size_t k = 0; k < sheet.captions.size(); ++k) {
    const double lines = double(CaptionLines(sheet.captions[k]).size());
    // One line more than the caption needs is kept free for the line that names the rest: a
    // caption of two lines must find 33 points, 22 for itself and 11 for that line.
    if (y + kCaptionLeading * (lines + 1) > kBottom) {
      // Counted before the list is cut: with 24 captions and k = 20, captions 1 to 20 stay and the
      // line speaks of 4 more.
      sheet.rest = WorksheetRestLine(sheet.captions.size() - k);
      sheet.captions.resize(k);
      return;
    }
    y += kCaptionLeading * lines;
  }
}

}  // namespace

std::string WorksheetRestLine(std::size_t left) {
  return "… und " + std::to_string(left) +
         (left == 1 ? " weiterer Schritt im Programm." : " weitere Schritte im Programm.");
}

std::string WorksheetPdf(const Worksheet& sheet) {
  PdfPage page;
  double y = LayOutHead(sheet, &page);
  if (!sheet.captions.empty()) {
    page.Text(kMargin, y, kHeadingSize, true, Printable(kWorksheetSteps));
    y += 4;
    for (std::size_t k = 0; k < sheet.captions.size(); ++k) {
      y += kCaptionLeading;
      const std::string number = std::to_string(k + 1) + ".";
      // Right-aligned to end 4 points before the caption, so the full stops of "9." and "10."
      // stand under each other.
      page.Text(kMargin + kIndent - 4 - TextWidth(number, false) * kCaptionSize, y, kCaptionSize,
                false, number);
      const auto lines = CaptionLines(sheet.captions[k]);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // Advances only between a caption's lines, so y ends on its last line, where the next
        // caption or the rest line continues.
        if (i > 0) y += kCaptionLeading;
        page.Text(kMargin + kIndent, y, kCaptionSize, false, lines[i]);
      }
    }
    if (!sheet.rest.empty()) {
      page.Text(kMargin + kIndent, y + kCaptionLeading, kCaptionSize, false, Printable(sheet.rest));
    }
  } else {
    page.Text(kMargin, y, kHeadingSize, true, Printable(kWorksheetNotes));
    for (y += kNoteSpacing; y <= kBottom; y += kNoteSpacing) {
      page.Rule(kMargin, y, kA4Width - kMargin, y, 0.5, kRuleGrey);
    }
  }
  return page.Document(sheet.title);
}

}  // namespace spiegel

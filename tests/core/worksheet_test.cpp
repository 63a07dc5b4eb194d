// The worksheet: which titles go on the page, what the page holds for a run, and a PDF that a
// reader can open (its cross-references point at its objects).
#include "worksheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "pdf_page.h"
#include "recording_canvas.h"
#include "scene_file_run.h"

namespace spiegel {
namespace {

// A run that is meant to draw must not report anything, so a message fails the test with its text.
struct NoMessages : MessageSink {
  void ShowMessage(std::string_view text) override { FAIL() << text; }
};

// The scene and the record of one run, kept together because MakeWorksheet reads both and they
// must belong to the same run.
struct Ran {
  SceneFile file;
  RunRecord record;
};

// Draws a scene in a 515 by 391 view and returns what a worksheet is made from. The canvas and the
// log only satisfy Draw; the tests read the record.
Ran RunOf(const char* angle, int count, bool allImages) {
  RunSettings run;
  run.scene = DefaultScene();
  run.view = ViewTransform{1, 0, 0, 515, 391};
  run.controls.winkel = angle;
  run.controls.anzahl = count;
  run.controls.alleBilder = allImages;
  std::vector<std::string> ops;
  RecordingCanvas screen(ops);
  LineList log;
  NoMessages messages;
  Ran ran;
  ran.record.Draw(run, screen, log, {}, messages);
  ran.file = FileOfRun(run, DefaultOptionTexts());
  ran.file.controls.alleBilder = allImages;
  return ran;
}

TEST(WorksheetTitle, WhatGoesOnThePage) {
  // Eight characters before the 80 that are allowed, so 88 in all.
  const std::string tooLong = "Spiegel " + std::string(kMaxWorksheetTitle, 'x');
  struct Case {
    std::string title;
    bool accepted;
  };
  // The limit counts characters: 79 times 'x' and one 'ä' are 80 characters but 81 bytes, and
  // still fit.
  const Case cases[] = {
      {kDefaultWorksheetTitle, true},
      {"", true},  // a line for the teacher's pen
      {"Übung 3 – „Spiegel“ bei 60° für Klasse 7b: Größe?", true},
      {std::string(kMaxWorksheetTitle, 'x'), true},
      {std::string(kMaxWorksheetTitle - 1, 'x') + "ä", true},  // characters, not bytes
      {tooLong, false},
      {"Winkel α", false},  // not in the page's fonts
      {"Spiegel 🪞", false},
      {"Zeile\neins", false},
      {"kaputt \xC3", false},  // cut UTF-8
  };
  for (const Case& c : cases) {
    // WorksheetTitleProblem returns a message only for a title it refuses, so an empty result
    // means accepted.
    EXPECT_EQ(!WorksheetTitleProblem(c.title), c.accepted) << c.title;
  }
  EXPECT_EQ(*WorksheetTitleProblem(tooLong), "Der Titel ist zu lang: höchstens 80 Zeichen.");
}

TEST(WorksheetContent, ValuesCaptionsAndStep) {
  const Ran ran = RunOf("60", 3, true);
  const auto& steps = ran.record.steps();
  // An assertion, since the fourth step is read below and a shorter run would be indexed past its
  // end.
  ASSERT_GT(steps.size(), 5u);

  WorksheetRequest request;
  request.list = WorksheetList::Steps;
  Worksheet whole = MakeWorksheet(ran.file, ran.record, request);
  // Without a chosen step the list covers the whole run, and the captions that find no room are
  // counted in the rest line.
  ASSERT_LT(whole.captions.size(), steps.size()) << "26 captions do not fit under the figure";
  EXPECT_EQ(whole.rest, WorksheetRestLine(steps.size() - whole.captions.size()));
  EXPECT_EQ(whole.values[0].text, "60°");
  EXPECT_EQ(whole.values[1].text, "3");
  EXPECT_EQ(whole.values.back().label, "Alle Bilder");
  EXPECT_EQ(whole.figure.ops().size(), ran.record.drawing().ops().size());
  EXPECT_EQ(whole.width, 515);

  // The same request is changed from here on, so each check builds on the settings left by the one
  // before.
  request.step = 4;
  const Worksheet upTo4 = MakeWorksheet(ran.file, ran.record, request);
  ASSERT_EQ(upTo4.captions.size(), 4u);
  // Steps after the chosen one do not count as left out, so there is no rest line.
  EXPECT_EQ(upTo4.rest, "");
  EXPECT_EQ(upTo4.captions[3], steps[3].caption);
  EXPECT_EQ(upTo4.values.back().text, "4 von " + std::to_string(steps.size()));

  request.list = WorksheetList::Notes;
  EXPECT_TRUE(MakeWorksheet(ran.file, ran.record, request).captions.empty());

  // The first number past the end, where an off-by-one in the range check would show.
  request.step = steps.size() + 1;
  try {
    MakeWorksheet(ran.file, ran.record, request);
    ADD_FAILURE() << "a step beyond the run";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Diesen Schritt gibt es nicht: Die Konstruktion hat " +
                                         std::to_string(steps.size()) + " Schritte.");
  }
  // Back from the step that does not exist, so that the title is what the next call refuses.
  request.step = 0;
  request.title = "Winkel α";
  EXPECT_THROW(MakeWorksheet(ran.file, ran.record, request), Error);
}

TEST(WorksheetContent, TheListEndsWhereThePageEnds) {
  struct Case {
    const char* angle;
    int count;
    bool allImages;
    std::size_t leftOut;  // 0: every caption on the page
  };
  // A leftOut above 0 is a lower bound, not the exact count: changes in the layout may push out
  // more captions, but the rest line must name the number really missing.
  for (const Case& c : {Case{"45", 1, false, 0}, Case{"60", 3, true, 1}, Case{"15", 10, true, 2}}) {
    const Ran ran = RunOf(c.angle, c.count, c.allImages);
    WorksheetRequest request;
    request.list = WorksheetList::Steps;
    const Worksheet sheet = MakeWorksheet(ran.file, ran.record, request);
    const std::size_t all = ran.record.steps().size();
    if (c.leftOut == 0) {
      EXPECT_EQ(sheet.captions.size(), all) << c.angle;
      EXPECT_EQ(sheet.rest, "");
    } else {
      EXPECT_GE(all - sheet.captions.size(), c.leftOut) << c.angle;
      EXPECT_EQ(sheet.rest, WorksheetRestLine(all - sheet.captions.size()));
    }
  }
  EXPECT_EQ(WorksheetRestLine(1), "… und 1 weiterer Schritt im Programm.");
  EXPECT_EQ(WorksheetRestLine(7), "… und 7 weitere Schritte im Programm.");
}

// Every caption a run can write prints as it is, not with '?' for a character the page lacks.
TEST(WorksheetContent, EveryCaptionPrints) {
  // Angles that divide 360 evenly and one that does not (100), each with and without both chains,
  // to reach differing captions.
  for (const char* angle : {"90", "72", "60", "45", "40", "100"}) {
    for (const bool all : {false, true}) {
      const Ran ran = RunOf(angle, 10, all);
      for (const ConstructionStep& step : ran.record.steps()) {
        EXPECT_TRUE(ToWinAnsi(step.caption)) << step.caption;
      }
    }
  }
}

TEST(WorksheetPdf, OnePageWhoseReferencesPointAtItsObjects) {
  const Ran ran = RunOf("45", 4, false);
  WorksheetRequest request;
  request.title = "Übung (1) \\ Spiegel";
  request.list = WorksheetList::Steps;
  const std::string pdf = WorksheetPdf(MakeWorksheet(ran.file, ran.record, request));

  ASSERT_TRUE(pdf.starts_with("%PDF-1.4\n"));
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
  // 'Ü' is byte DC in Windows-1252, octal 334, and stands in the PDF as a backslash and three
  // digits.
  EXPECT_NE(pdf.find("(\\334bung \\(1\\) \\\\ Spiegel) Tj"), std::string::npos)
      << "the title in Windows-1252, its brackets and backslash escaped";

  const auto startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  // The 10 skips "startxref" and its line break; stoul stops at the end of the number.
  const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  // Past "xref", the subsection's line and the free entry, each entry "0000001234 00000 n "
  // points at its object's start.
  auto next = [&](std::size_t at) { return pdf.find('\n', at) + 1; };
  std::size_t object = 1;
  for (std::size_t line = next(next(next(xref))); pdf.compare(line, 8, "trailer\n") != 0;
       line = next(line), ++object) {
    // Ten digits of offset, these nine characters and a line break make the 20 bytes a reader
    // counts on when it jumps to an entry.
    ASSERT_EQ(pdf.compare(line + 10, 9, " 00000 n "), 0) << "entry " << object;
    const std::size_t offset = std::stoul(pdf.substr(line, 10));
    EXPECT_TRUE(pdf.substr(offset).starts_with(std::to_string(object) + " 0 obj\n"))
        << "object " << object;
  }
  // The counter has moved on once after the last entry, hence 8 for seven objects.
  EXPECT_EQ(object, 8u) << "seven objects";

  // The content stream's length is the one it declares.
  const std::size_t length = pdf.find("/Length ");
  ASSERT_NE(length, std::string::npos);
  // The 10 is the length of the searched text itself, so begin is the first byte of the content.
  const std::size_t begin = pdf.find(">>\nstream\n", length) + 10;
  EXPECT_EQ(pdf.compare(begin + std::stoul(pdf.substr(length + 8)), 10, "\nendstream"), 0);
}

TEST(PdfText, WindowsCodePageAndWrapping) {
  struct Case {
    const char* utf8;
    std::optional<std::string> winAnsi;
  };
  // Some literals are split because a hex escape swallows following hex digits: the 'e' after DF
  // and the 'A' after 84 would join the number. Broken UTF-8 gives no text at all, not a partial
  // one.
  const Case cases[] = {
      {"Größe °", std::string("Gr\xF6\xDF"
                              "e \xB0")},
      {"„Auge“ – 5 €", std::string("\x84"
                                   "Auge\x93 \x96 5 \x80")},
      {"α", std::nullopt},
      {"\xC3", std::nullopt},
      {"\xE2\x82", std::nullopt},
      {"\x80", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ToWinAnsi(c.utf8), c.winAnsi) << c.utf8;

  const std::string text = "Strahlengang 1, Abschnitt 2: von Spiegel 1 zum Punkt";
  const auto lines = WrapText(text, 10, false);
  std::string joined;
  for (const std::string& line : lines) {
    // A single word wider than the limit stands on its own line, so only lines with a space must
    // keep to the width.
    EXPECT_TRUE(TextWidth(line, false) <= 10 || line.find(' ') == std::string::npos) << line;
    // Joining with one space restores the text only if no word was lost, repeated or broken apart.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_GT(lines.size(), 1u);
  EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace spiegel

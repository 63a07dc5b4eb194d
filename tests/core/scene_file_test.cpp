/*
 * Checks how a scene is written as text, read back and refused. Writing and parsing have to undo
 * each other; a parsed file is then turned into a scene by reading its option texts as numbers,
 * and ReadSceneFile covers the whole way, including a trial of the run. Bad input at each of these
 * stages ends in a SceneFileError, whose German message is compared in part or in full. Many bad
 * files are the valid example with a small edit, so the edit accounts for the refusal.
 */
#include "scene_file.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../support/known_texts.h"
#include "scene_trial.h"

namespace spiegel {
namespace {

using known::ExampleText;
using known::ExampleWith;

// The values sit at the edges of what a file can hold. The option texts mix decimal comma, blanks,
// an exponent and "-0", which have to come back character for character instead of being tidied up
// as numbers.
SceneFile Unusual() {
  SceneFile file;
  file.optionen = {"100", "120,5", "250", "4", "380", " 170 ", "1e2", "-0"};
  file.controls.winkel = "27,5";
  file.controls.anzahl = 10;
  file.controls.virtuellePunkte = false;
  file.controls.hilfslinien = false;
  file.controls.strahlengaenge = PathChoice::Single;
  // The entries are lettered from ColorA at index 0, so index 3 has to carry ColorD.
  file.farben[3] = "ColorD=12AB0F";
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the smallest int has
  // no plain literal.
  file.x0 = -2147483647 - 1;
  file.y0 = 2147483647;
  // This quotient has no short decimal form, so the file needs enough digits to give back the very
  // same double.
  file.scale = 1.2 * 1.2 * 1.2 / 7;
  file.controls.dickeLinien = true;
  file.controls.alleBilder = true;
  file.schritt = 17;
  return file;
}

TEST(SceneFile, WhatIsWrittenReadsBackTheSame) {
  for (const SceneFile& file : {SceneFile{}, Unusual()}) {
    const std::string text = WriteSceneFile(file);
    // The comparison covers the whole struct, not only the fields that Unusual sets.
    EXPECT_EQ(ParseSceneFile(text), file) << text;
    EXPECT_EQ(text.back(), '\n');
  }
}

TEST(SceneFile, TheExampleFileReads) {
  const SceneFile file = ParseSceneFile(ExampleText());
  EXPECT_EQ(file.optionen[0], "150");
  EXPECT_EQ(file.optionen[7], "225");
  EXPECT_EQ(file.controls.winkel, "40");
  EXPECT_EQ(file.controls.anzahl, 3);
  EXPECT_TRUE(file.controls.virtuellePunkte);
  EXPECT_FALSE(file.controls.hilfslinien);
  EXPECT_EQ(file.controls.strahlengaenge, PathChoice::All);
  EXPECT_EQ(file.farben, DefaultPalette());
  EXPECT_EQ(file.x0, -20);
  EXPECT_EQ(file.y0, 10);
  // Exact equality is right here: the text 1.2 and the literal 1.2 round to the same double.
  EXPECT_EQ(file.scale, 1.2);
  EXPECT_FALSE(file.controls.dickeLinien);  // a file without the key has thin lines
  EXPECT_FALSE(file.controls.alleBilder);   // and one chain of images
  // The example is written the way the program writes it.
  EXPECT_EQ(WriteSceneFile(file), ExampleText());
}

TEST(SceneFile, HostileFilesAreRefusedWithTheirReason) {
  const struct {
    const char* what;
    // A std::string carries its length, so the cases with a NUL keep the bytes after it; a char
    // pointer would end there.
    std::string bytes;
    // Only a part of the message: it is searched for in the text of the error, so the wording
    // around it may vary.
    const char* reason;
  } cases[] = {
      {"empty", "", "kein gültiges JSON"},
      {"truncated", ExampleText().substr(0, 300), "kein gültiges JSON"},
      {"not JSON", "Spiegelung 2.0\n", "kein gültiges JSON"},
      {"NaN", ExampleWith("1.2", "NaN"), "kein gültiges JSON"},
      {"list", "[1, 2]", "keine Szene dieses Programms"},
      {"foreign", R"({"format": "andere", "version": 1})", "keine Szene dieses Programms"},
      {"version 2", ExampleWith("\"version\": 1", "\"version\": 2"),
       "Version 2; dieses Programm liest nur die Version 1"},
      {"version text", ExampleWith("\"version\": 1", "\"version\": \"1\""), "„version“ fehlt"},
      {"missing key", ExampleWith("\"anzahl\": 3,", ""), "Eintrag „anzahl“ fehlt"},
      {"missing option", ExampleWith("\"Breite\": \"6\",", ""), "„optionen.Breite“ fehlt"},
      {"unknown key", ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"extra\": 0,"),
       "„extra“ ist unbekannt"},
      {"repeated key", ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"anzahl\": 4,"),
       "„anzahl“ kommt doppelt vor"},
      {"count too high", ExampleWith("\"anzahl\": 3", "\"anzahl\": 11"),
       "„anzahl“ muss eine ganze Zahl von 0 bis 10 sein"},
      {"count negative", ExampleWith("\"anzahl\": 3", "\"anzahl\": -1"), "von 0 bis 10"},
      {"count fraction", ExampleWith("\"anzahl\": 3", "\"anzahl\": 2.5"), "von 0 bis 10"},
      {"count as text", ExampleWith("\"anzahl\": 3", "\"anzahl\": \"3\""), "von 0 bis 10"},
      {"thick lines as text",
       ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"dickeLinien\": \"ja\","),
       "„dickeLinien“ muss true oder false sein"},
      {"all images as number", ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"alleBilder\": 1,"),
       "„alleBilder“ muss true oder false sein"},
      {"step zero", ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"schritt\": 0,"),
       "„schritt“ muss eine ganze Zahl von 1 bis 100000 sein"},
      {"step as text", ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"schritt\": \"2\","),
       "„schritt“ muss eine ganze Zahl"},
      {"step huge",
       ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"schritt\": 18446744073709551615,"),
       "„schritt“ muss eine ganze Zahl"},
      {"option as number", ExampleWith("\"Laenge\": \"320\"", "\"Laenge\": 320"),
       "„optionen.Laenge“ muss ein Text sein"},
      {"angle as null", ExampleWith("\"winkel\": \"40\"", "\"winkel\": null"),
       "„winkel“ muss ein Text sein"},
      {"flag as text", ExampleWith("\"virtuellePunkte\": true", "\"virtuellePunkte\": \"ja\""),
       "„virtuellePunkte“ muss true oder false sein"},
      {"lines without images",
       ExampleWith("\"virtuellePunkte\": true,\n  \"hilfslinien\": false",
                   "\"virtuellePunkte\": false,\n  \"hilfslinien\": true"),
       "„hilfslinien“ kann nicht true sein"},
      {"path choice", ExampleWith("\"alle\"", "\"zwei\""), "\"alle\" oder \"einzeln\""},
      {"15 colours", ExampleWith(",\n    \"ColorP=FFFFFF\"", ""),
       "muss eine Liste von 16 Texten sein"},
      {"colour not a list", ExampleWith("\"farben\": [", "\"farben\": {\"a\": ["),
       "kein gültiges JSON"},
      {"colour letter", ExampleWith("ColorB=800000", "ColorA=800000"), "Farbe 2"},
      {"lower-case colour", ExampleWith("ColorP=FFFFFF", "ColorP=ffffff"), "Farbe 16"},
      {"short colour", ExampleWith("ColorC=008000", "ColorC=0080"), "Farbe 3"},
      {"zero scale", ExampleWith("\"scale\": 1.2", "\"scale\": 0"),
       "„ansicht.scale“ muss eine Zahl von 1E-6 bis 1E6 sein"},
      {"negative scale", ExampleWith("\"scale\": 1.2", "\"scale\": -1.2"), "1E-6 bis 1E6"},
      {"scale beyond the zoom", ExampleWith("\"scale\": 1.2", "\"scale\": 1e300"),
       "„ansicht.scale“ muss eine Zahl von 1E-6 bis 1E6 sein"},
      {"scale below the zoom", ExampleWith("\"scale\": 1.2", "\"scale\": 9e-7"), "„ansicht.scale“"},
      {"long unknown key",
       ExampleWith("\"anzahl\": 3,", "\"anzahl\": 3, \"" + std::string(60000, 'k') + "\": 0,"),
       "Der Eintrag „kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…“ ist unbekannt."},
      {"infinite scale", ExampleWith("\"scale\": 1.2", "\"scale\": 1e400"),
       "Zahl in der Datei ist zu groß"},
      {"pan beyond 32 bits", ExampleWith("\"x0\": -20", "\"x0\": 2147483648"),
       "„ansicht.x0“ muss eine ganze Zahl von -2147483648 bis 2147483647 sein"},
      {"pan beyond 64 bits", ExampleWith("\"y0\": 10", "\"y0\": -99999999999999999999"),
       "„ansicht.y0“"},
      {"view not an object",
       ExampleWith("\"ansicht\": {\n    \"x0\": -20,\n    \"y0\": 10,\n    \"scale\": 1.2\n  }",
                   "\"ansicht\": 7"),
       "„ansicht“ muss ein JSON-Objekt sein"},
      {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), "zu tief verschachtelt"},
      {"invalid UTF-8", ExampleWith("\"40\"", "\"4\xC3\x28\""), "kein UTF-8-Text"},
      {"overlong UTF-8", ExampleWith("\"40\"", "\"\xC0\xAF\""), "kein UTF-8-Text"},
      {"a lone UTF-16 surrogate", ExampleWith("\"40\"", "\"\xED\xA0\x80\""),
       "kein UTF-8-Text (Byte "},
      {"a surrogate escaped alone", ExampleWith("\"40\"", "\"\\ud800\""), "kein gültiges JSON"},
      {"a second scene", ExampleText() + ExampleText(),
       "nach dem Ende der Szene folgen weitere Zeichen."},
      {"a letter after the scene", ExampleText() + "x",
       "nach dem Ende der Szene folgen weitere Zeichen."},
      {"a NUL after the scene", ExampleText() + std::string(1, '\0'),
       "nach dem Ende der Szene folgen weitere Zeichen."},
      {"bytes after a NUL", ExampleText() + std::string("\0{\"a\": 1}", 10),
       "nach dem Ende der Szene folgen weitere Zeichen."},
      {"a NUL inside the scene", ExampleWith("\"40\"", std::string("\"4\0\"", 4)),
       "kein gültiges JSON"},
      {"10 MB", ExampleText() + std::string(10 << 20, ' '), "größer als 64 KB"},
  };
  for (const auto& c : cases) {
    try {
      ParseSceneFile(c.bytes);
      // Recorded without leaving the loop, so the remaining cases still run. An exception of
      // another type is not caught here and fails the test.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const SceneFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(SceneFile, TextsReadAsTheOptionsDialogReadsThem) {
  const Scene current = DefaultScene();
  SceneFile file = ParseSceneFile(ExampleText());
  const Scene scene = SceneFromFile(current, file, {});
  EXPECT_EQ(scene.Scheitel, (Point{150, 250}));
  // The mirror's end lies its length to the right of the vertex: 150 + 320 = 470, at the same
  // height.
  EXPECT_EQ(scene.A, (Point{470, 250}));
  EXPECT_EQ(scene.Breite, 6);
  EXPECT_EQ(scene.Auge, (Point{380, 190}));
  EXPECT_EQ(scene.Punkt, (Point{290, 225}));
  // The file holds no image points; the size of this list has to match the current scene's.
  EXPECT_EQ(scene.PPunkt.size(), current.PPunkt.size());

  // A comma and a trailing blank under the "," setting. The message below has to name Breite, so
  // this text is not the one refused.
  file.optionen[1] = "250,5 ";
  try {
    // The explicit length 3 keeps the NUL and the Tab; without it the literal would end after the
    // 6 and the NUL would never reach the reader.
    file.optionen[3] = std::string("6\0\t", 3) + std::string(60000, '7');
    SceneFromFile(current, file, {","});
    ADD_FAILURE() << "a text with a NUL read as a number";
  } catch (const SceneFileError& e) {
    // Whole and short: the NUL and the Tab visible, the long value cut.
    EXPECT_STREQ(e.what(),
                 "Der Wert „6\\0\\t7777777777777777777777777777777777777…“ für "
                 "„optionen.Breite“ ist keine Gleitkommazahl.");
  }
  file.optionen[3] = "6";
  file.controls.winkel = "vierzig";
  EXPECT_THROW(SceneFromFile(current, file, {}), SceneFileError);
}

// A run as the desktop starts it: the default scene in the 515 x 391 picture.
RunSettings Desktop() {
  RunSettings run;
  run.scene = DefaultScene();
  run.view = ViewTransform{1, 0, 0, 515, 391};
  return run;
}

// A file written under one setting opens under the other: either mark is the decimal one, and
// the fields then show it with the user's.
TEST(SceneFile, EitherDecimalSeparatorReadsUnderEitherSetting) {
  for (const char* written : {".", ","}) {
    // The four pairs cover a file written with the user's own mark as well as one written with the
    // other.
    for (const char* user : {".", ","}) {
      SceneFile file = ParseSceneFile(ExampleText());
      file.optionen[1] = std::string("250") + written + "5";
      file.controls.winkel = std::string("35") + written + "7";
      const OpenedScene opened = ReadSceneFile(WriteSceneFile(file), Desktop(), {user});
      // 250.5 is exact in binary, so the same double is expected from each spelling.
      EXPECT_EQ(opened.run.scene.ScheitelY, 250.5) << written << user;
      EXPECT_EQ(opened.file.optionen[1], std::string("250") + user + "5");
      EXPECT_EQ(opened.file.controls.winkel, std::string("35") + user + "7");
      // A text without a decimal mark passes through unchanged.
      EXPECT_EQ(opened.file.optionen[0], "150");
    }
  }
  // Only the mark is exchanged; sign and exponent stay as they are.
  EXPECT_EQ(WithDecimalSeparator("-1.5e3", ","), "-1,5e3");
  // U+066B takes two bytes in UTF-8, so the separator has to be a string and not a single char.
  EXPECT_EQ(WithDecimalSeparator("1,5", "\u066B"), "1\u066B5");
}

// Every check passes, yet the construction cannot be drawn: refused with the run's own message,
// before anything is applied.
TEST(SceneFile, AFileWhoseRunFailsIsRefused) {
  // A list of edits, because the last case needs two. The scale 1e6 is the upper end of the
  // permitted range; together with a vertex at 1E5 it gives about 1e11 pixels, far beyond the
  // 2147483647 of a 32-bit int. The mirror of length 0 fails differently, as an invalid operation
  // and not as an overflow.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;
    const char* reason;
  } cases[] = {
      {"eye far away",
       {{"\"AugeX\": \"380\"", "\"AugeX\": \"99999999999\""}},
       "Gleitkommaüberlauf beim Zeichnen."},
      {"mirror of length 0",
       {{"\"Laenge\": \"320\"", "\"Laenge\": \"0\""}},
       "Ungültige Gleitkommaoperation beim Zeichnen."},
      {"far vertex at the largest zoom",
       {{"\"scale\": 1.2", "\"scale\": 1e6"}, {"\"ScheitelX\": \"150\"", "\"ScheitelX\": \"1E5\""}},
       "Gleitkommaüberlauf beim Zeichnen."},
  };
  for (const auto& c : cases) {
    std::string text = ExampleText();
    // Each edit has to match the example's spelling exactly. If `from` is not found, replace
    // throws std::out_of_range outside the try, so a stale edit fails the test instead of leaving
    // the text unchanged.
    for (const auto& [from, to] : c.edits) text.replace(text.find(from), from.size(), to);
    try {
      ReadSceneFile(text, Desktop(), {});
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const SceneFileError& e) {
      // The whole message is compared, so nothing may be put before or after the run's own words.
      EXPECT_STREQ(e.what(), c.reason) << c.what;
    }
  }
  // The unedited example opens with the same run settings, which ties the refusals above to their
  // edits.
  EXPECT_NO_THROW(ReadSceneFile(ExampleText(), Desktop(), {}));
}

}  // namespace
}  // namespace spiegel

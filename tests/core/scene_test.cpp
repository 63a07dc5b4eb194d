/*
 * Checks how typed or stored texts become the values of a scene: palette entries into colours,
 * fields into numbers, and numbers into the points of the mirrors, the eye and the object. A field
 * that cannot be read sets its variable to zero and yields a message. The points are derived
 * values that change only when ApplySceneValues runs or a complete set of option fields is
 * accepted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "errors.h"
#include "scene.h"
#include "scene_options.h"

namespace spiegel {
namespace {

// The digits are read as one hexadecimal number, so 800000 gives 8 * 16^5 = 8388608. Small letters
// are accepted here, although the scene file reader refuses them.
TEST(HexColor, ReadsTheSixDigitsAfterTheLetter) {
  const struct {
    const char* entry;
    Color color;
  } cases[] = {{"ColorB=800000", 8388608},  {"ColorA=000000", 0},
               {"ColorP=FFFFFF", 16777215}, {"ColorI=808081", 0x808081},
               {"ColorM=0000ff", 0x0000FF}, {"ColorC=00aBcD", 0x00ABCD}};
  for (const auto& c : cases) EXPECT_EQ(HexColor(c.entry), c.color) << c.entry;
}

// A blank or a minus sign would pass many general number readers; here all six places must be
// hexadecimal digits.
TEST(HexColor, OtherCharactersAreAnError) {
  for (const char* entry : {"ColorA=00000G", "ColorA= 00000", "ColorA=-00000", "ColorA=0000"}) {
    EXPECT_THROW(HexColor(entry), Error) << entry;
  }
}

TEST(Palette, DefaultsRoundTripThroughTheEntryFormat) {
  const Palette palette = DefaultPalette();
  for (int k = 0; k < 16; ++k) {
    // Position 5 is the letter right after "Color", and it must match the index.
    EXPECT_EQ(palette[k][5], 'A' + k);
    EXPECT_EQ(PaletteEntry(k, HexColor(palette[k])), palette[k]);
  }
  EXPECT_EQ(palette[8], "ColorI=808081");
}

struct FakeField : TextField {
  std::string text;
  // A counter, so that a test can demand exactly one call.
  int focused = 0;
  std::string Text() const override { return text; }
  void SetFocus() override { ++focused; }
};

struct Messages : MessageSink {
  std::vector<std::string> shown;
  // Copies the text, since the view need not outlive the call.
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
};

TEST(ReadFloatField, StoresANumberSilently) {
  FakeField field;
  field.text = "30";
  Messages messages;
  // Differs from the expected 30, so a variable left alone would show.
  double variable = -1;
  EXPECT_TRUE(ReadFloatField(field, variable, {}, messages));
  EXPECT_EQ(variable, 30);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(field.focused, 0);
}

// "1,5" fails only because the locale given here has a point, and 1E400 because it exceeds a
// double. The starting value 17 shows that the variable is really zeroed.
TEST(ReadFloatField, FailureShowsTheMessageFocusesAndZeroes) {
  for (const char* text : {"abc", "1E400", "", "1,5"}) {
    FakeField field;
    field.text = text;
    Messages messages;
    double variable = 17;
    EXPECT_FALSE(ReadFloatField(field, variable, {"."}, messages)) << text;
    EXPECT_EQ(variable, 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Eine Gleitkommazahl eingeben!"});
    EXPECT_EQ(field.focused, 1);
  }
}

TEST(ApplySceneValues, DerivesThePointsFromTheDefaults) {
  const Scene scene = DefaultScene();
  EXPECT_EQ(scene.Scheitel, (Point{200, 200}));
  EXPECT_EQ(scene.A, (Point{500, 200}));
  // 200 + 300 * cos 30°; the height below is 200 - 300 * sin 30° = 50, as y grows downwards.
  EXPECT_NEAR(scene.B.x, 459.8076211353316, 1e-12);
  EXPECT_EQ(scene.B.y, 50);
  EXPECT_EQ(scene.Auge, (Point{400, 150}));
  EXPECT_EQ(scene.Punkt, (Point{300, 180}));
}

TEST(ApplySceneValues, RightAngleTurnsTheSecondMirrorUpwards) {
  Scene scene = DefaultScene();
  scene.Winkel = 90;
  // Needed after the change: setting Winkel alone leaves B where it was.
  ApplySceneValues(scene);
  // The cosine of a rounded 90° is not quite zero, hence the tolerance.
  EXPECT_NEAR(scene.B.x, 200, 1e-13);
  EXPECT_EQ(scene.B.y, -100);
}

TEST(AcceptOptionFields, StopsAtTheFirstBadFieldInReadingOrder) {
  Scene scene = DefaultScene();
  OptionTexts texts;
  texts.fill("1");
  texts[2] = "abc";  // eLaenge
  texts[6] = "x";    // ePunktX
  std::vector<std::string> shown;
  // Works on the same scene each time, so values from a stopped attempt remain for the next one.
  auto accept = [&] {
    const auto fault = AcceptOptionFields(scene, texts, {});
    if (fault) shown.push_back(fault->message);
    return fault;
  };
  auto fault = accept();
  ASSERT_TRUE(fault);
  EXPECT_EQ(scene.ScheitelX, 1);          // before the bad field: new values
  EXPECT_EQ(scene.Laenge, 0);             // the bad field: zero
  EXPECT_EQ(scene.Breite, 5);             // after it: untouched
  EXPECT_EQ(scene.A, (Point{500, 200}));  // the points are not touched
  EXPECT_EQ(fault->field, 2u);
  EXPECT_EQ(shown, std::vector<std::string>{"Eine Gleitkommazahl eingeben!"});

  texts[2] = "300";
  fault = accept();
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->field, 6u);
  EXPECT_EQ(shown.size(), 2u);

  texts[6] = "2";
  texts[0] = texts[1] = "100";
  EXPECT_FALSE(accept());
  // With all fields read the points follow: 100 + 300 = 400.
  EXPECT_EQ(scene.A, (Point{400, 100}));
}

}  // namespace
}  // namespace spiegel

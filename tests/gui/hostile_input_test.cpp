// Hostile texts in the angle field and in each option field, through the real widgets: each
// gives the number or the message with the focus on the field; nothing else happens.
#include <QLocale>
#include <optional>

#include "errors.h"
#include "gui_fixture.h"
#include "scene_options.h"

namespace spiegel {
namespace {

// One input text with its expected outcome. The name becomes part of a test name, so it keeps to
// letters, digits and underscores and must be unique in the table.
struct Hostile {
  std::string name;
  QString text;
  std::optional<double> value;  // under "."; nullopt: the message
};

// Both suites below draw from this table. A few entries read as numbers where a message might be
// expected: a lone "." gives 0, and "1E-400" and the long fraction are too small for a double and
// give 0 as well.
std::vector<Hostile> HostileTexts() {
  return {
      {"empty", "", std::nullopt},
      {"spaces", "   ", std::nullopt},
      {"tab", "\t", std::nullopt},
      {"plus", "+", std::nullopt},
      {"minus", "-", std::nullopt},
      {"dot", ".", 0.0},
      {"comma", ",", std::nullopt},
      {"exponent_without_digits", "1e", std::nullopt},
      {"exponent_sign_only", "1e+", std::nullopt},
      {"too_large", "1E400", std::nullopt},
      {"too_large_negative", "-1E400", std::nullopt},
      {"too_small", "1E-400", 0.0},
      {"nan", "nan", std::nullopt},
      {"inf", "inf", std::nullopt},
      {"hex", "0x10", std::nullopt},
      {"german_decimal_under_dot", "1,5", std::nullopt},
      {"hundred_thousand_digits", "1" + QString(99999, '0'), std::nullopt},
      {"long_fraction", "0." + QString(99999, '0') + "1", 0.0},
      {"ten_thousand_letters", QString(10000, 'x'), std::nullopt},
      {"arabic_indic_digits", QString::fromUtf8("\u0661\u0662"), std::nullopt},
      {"fullwidth_digits", QString::fromUtf8("\uFF11\uFF12"), std::nullopt},
      {"plain", " 12.5 ", 12.5},
  };
}

// googletest finds this by the argument's type. It prints the short name, since the text itself
// can be 100,000 characters long.
void PrintTo(const Hostile& h, std::ostream* os) {
  *os << h.name;
}

class HostileAngle : public GuiTest, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileAngle, NumberOrMessage) {
  const Hostile& h = GetParam();
  window().angleField()->setText(h.text);
  draw();
  if (h.value) {
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    // An exact comparison works because the expected values, 0 and 12.5, have exact binary forms.
    EXPECT_EQ(program->scene().Winkel, *h.value);
    EXPECT_EQ(logLines().size(), 15);
  } else {
    EXPECT_EQ(messages, QStringList{"Eine Gleitkommazahl eingeben!"});
    EXPECT_EQ(window().focusWidget(), window().angleField());
    // A rejected text does not leave the old angle in place: the scene started with 30 and now
    // holds 0.
    EXPECT_EQ(program->scene().Winkel, 0);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(pictureIsWhite());
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileAngle, testing::ValuesIn(HostileTexts()),
                         [](const auto& info) { return info.param.name; });

struct HostileOption {
  Hostile text;
  // Index into kOptionFields, from 0 to 7.
  int field;
};

// Pairs each of the 8 option fields with each of the 22 texts, which makes 176 tests.
std::vector<HostileOption> HostileOptions() {
  std::vector<HostileOption> all;
  for (int field = 0; field < 8; ++field) {
    for (const Hostile& h : HostileTexts()) all.push_back({h, field});
  }
  return all;
}

void PrintTo(const HostileOption& h, std::ostream* os) {
  *os << kOptionFields[h.field].name << " " << h.text.name;
}

class HostileOptionField : public GuiTest, public testing::WithParamInterface<HostileOption> {};

TEST_P(HostileOptionField, NumberOrMessage) {
  const Hostile& h = GetParam().text;
  const OptionField& field = kOptionFields[GetParam().field];
  OptionsDialog& dialog = program->optionsDialog();
  // Shown directly instead of through the menu, so the fixture's answerOptions plays no part and
  // the dialog can stay open after a rejected text.
  dialog.show();
  dialog.field(field.name)->setText(h.text);
  dialog.okButton()->click();
  const Scene& scene = program->scene();
  if (h.value) {
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    // The scalar is a pointer to member, so each field is checked against its own value in the
    // scene.
    EXPECT_EQ(scene.*field.scalar, *h.value);
  } else {
    EXPECT_EQ(messages, QStringList{"Eine Gleitkommazahl eingeben!"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.field(field.name));
    EXPECT_EQ(scene.*field.scalar, 0);
  }
  // The points change only together with a complete, valid set of values.
  if (h.value) {
    EXPECT_EQ(scene.A.x, scene.Scheitel.x + scene.Laenge);
  } else {
    // The rejected field's own value is already 0 here, yet A still has its start position.
    EXPECT_EQ(scene.A, (Point{500, 200}));
  }
  draw();  // the window stays usable: a run draws or stops with a message
  // One message can come from the OK button and one more from the run, for instance when "." has
  // set a length of 0.
  EXPECT_LE(messages.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileOptionField, testing::ValuesIn(HostileOptions()),
                         [](const auto& info) {
                           // Field and text name together keep the test names unique across all
                           // pairs.
                           return std::string(kOptionFields[info.param.field].name) + "_" +
                                  info.param.text.name;
                         });

// Uses no fixture, because the locale has to be set before the Desktop is built.
TEST(HostileGerman, SeparatorFollowsTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QStringList messages;
  SetModalRunner([&](QDialog& d) {
    // The cast is unchecked and holds only while message boxes are the only dialogs opened here.
    messages << static_cast<QMessageBox&>(d).text();
    return 0;
  });
  {
    // The inner block destroys the program before the runner and the locale are put back.
    Desktop program;
    program.Show();
    program.mainWindow().angleField()->setText("1.5");
    program.mainWindow().drawConstruction();
    EXPECT_EQ(messages.size(), 1);
    program.mainWindow().angleField()->setText("1,5");
    program.mainWindow().drawConstruction();
    // Still one message: "1,5" was accepted, and the one counted came from "1.5".
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(program.scene().Winkel, 1.5);
  }
  SetModalRunner({});
  // The default locale is shared by the whole process, so later tests need it restored.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace spiegel

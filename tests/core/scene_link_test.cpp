/*
 * Checks how a scene and its view settings travel in a link. SceneLinkValue turns a SceneFile into
 * a version number, a dot and a URL-safe payload, and SceneFromLinkValue must give an equal
 * SceneFile back or throw SceneFileError with a readable reason. The second half follows an
 * address fragment: ParseLinkFragment splits it into its keys, ReadLinkView makes a view from
 * them, and the controls, handles and messages are then read from that view. The tests share no
 * state.
 */
#include "scene_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace spiegel {
namespace {

SceneFile Everything() {
  SceneFile file;
  file.optionen = {"150,5", "-20", "1e3", "5", "400.25", "150", "300", "180"};
  file.controls.winkel = "72,5";
  file.controls.anzahl = 10;
  file.controls.virtuellePunkte = false;
  file.controls.hilfslinien = false;
  file.controls.strahlengaenge = PathChoice::Single;
  file.farben[3] = "ColorD=123456";
  // The smallest 32-bit value, written as a difference because 2147483648 alone does not fit an
  // int.
  file.x0 = -2147483647 - 1;
  file.y0 = 40;
  file.scale = 1.2 * 1.2;
  file.controls.dickeLinien = true;
  file.controls.alleBilder = true;
  file.schritt = 17;
  return file;
}

TEST(SceneLink, EveryKeyGoesThereAndBack) {
  SceneFile withStep;
  withStep.schritt = 3;
  SceneFile odd;
  odd.optionen[0] = "ä\"&#=?";  // texts as typed may hold anything the address must carry
  // Equality after the round trip shows a lost field only where its value differs from the
  // default, so a new field of SceneFile needs a value in Everything() as well.
  for (const SceneFile& file : {SceneFile{}, Everything(), withStep, odd}) {
    const std::string value = SceneLinkValue(file);
    EXPECT_TRUE(value.starts_with("1."));
    EXPECT_EQ(value.find_first_not_of(
                  "0123456789.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_"),
              std::string::npos)
        << "URL-safe: " << value;
    EXPECT_EQ(SceneFromLinkValue(value), file);
  }
  EXPECT_LT(SceneLinkValue(SceneFile{}).size(), 1000u) << "short enough to pass on";
  // The old fragment "#alt" is replaced; a second '#' after it would leave the scene unread.
  EXPECT_EQ(SceneLinkAddress("https://schule.example/spiegel/index.html#alt", SceneFile{}),
            "https://schule.example/spiegel/index.html#szene=" + SceneLinkValue(SceneFile{}));
}

// `good` with `c` put in where the rest still has a length an encoding gives: a reader that
// skipped the character would read the scene.
std::string WithStray(const std::string& good, char c) {
  // Starting at the middle keeps the stray character inside the payload, away from the version and
  // its dot.
  for (std::size_t at = good.size() / 2; at < good.size(); ++at) {
    std::string bad = good;
    bad.insert(at, 1, c);
    // The 2 takes off "1.". Four characters carry three bytes, so an unpadded payload never leaves
    // a remainder of 1. With 8 characters, one stray makes 9, remainder 1, and the last line adds
    // two instead: 10, remainder 2.
    if ((bad.size() - 2) % 4 != 1) return bad;
  }
  return good + c + c;
}

TEST(SceneLink, DamagedLinksGetTheFilesMessages) {
  const std::string good = SceneLinkValue(Everything());
  // Each reason is a part of the expected message. The huge case stays above 64 KB even when
  // decoded, as 200000 characters carry 150000 bytes.
  const struct {
    const char* what;
    std::string value;
    const char* reason;
  } cases[] = {
      {"cut", good.substr(0, good.size() - 40), "kein gültiges JSON"},
      {"cut to one character", good.substr(0, good.size() - 1 - (good.size() - 3) % 4),
       "kein gültiges JSON"},
      {"wrong version", "2" + good.substr(1), "Version 2; dieses Programm liest nur die Version 1"},
      {"no version", good.substr(2), "kein gültiges JSON"},
      {"wrong characters", "1.eyJm%%b3Jt", "kein gültiges JSON"},
      {"a space inside", WithStray(good, ' '), "kein gültiges JSON"},
      {"a character outside the alphabet", WithStray(good, '+'), "kein gültiges JSON"},
      {"a version with a byte outside UTF-8", "1\xCA." + good.substr(2),
       "„version“ fehlt oder ist keine ganze Zahl"},
      {"a version of letters", "v1." + good.substr(2), "„version“ fehlt oder ist keine ganze Zahl"},
      {"empty", "", "kein gültiges JSON"},
      {"huge", "1." + std::string(200000, 'A'), "größer als 64 KB"},
      {"not a scene", "1." + std::string("eyJhIjoxfQ"), "keine Szene dieses Programms"},
  };
  for (const auto& c : cases) {
    try {
      // Reaching the next line means that nothing was thrown; the failure is noted and the
      // remaining cases still run.
      SceneFromLinkValue(c.value);
      ADD_FAILURE() << c.what << " was taken";
    } catch (const SceneFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(SceneLink, ALongLinkIsToldToBeAFile) {
  // A link of exactly kLongLink characters still passes without a notice.
  EXPECT_EQ(LongLinkNotice(kLongLink), "");
  EXPECT_EQ(LongLinkNotice(2400),
            "Der Link ist 2400 Zeichen lang. Manche Programme kürzen so lange Links; sicherer ist "
            "es, die Szene als Datei weiterzugeben („Szene speichern unter…“).");
}

TEST(SceneLink, FragmentKeys) {
  const LinkFragment all = ParseLinkFragment("#szene=1.abc&ansicht=schlicht&sperre=winkel,anzahl");
  EXPECT_EQ(all.szene, "1.abc");
  EXPECT_EQ(all.ansicht, "schlicht");
  EXPECT_EQ(all.sperre, (std::vector<std::string>{"winkel", "anzahl"}));
  const LinkFragment none = ParseLinkFragment("");
  // An absent key is told apart from one with an empty value.
  EXPECT_FALSE(none.szene);
  EXPECT_FALSE(none.ansicht);
  EXPECT_TRUE(none.sperre.empty());
  // An unknown key, an empty part, a key without a value and empty names in the list must not stop
  // the reading.
  const LinkFragment odd = ParseLinkFragment("fremd=1&&szene&sperre=,punkt,&szene=2.x");
  EXPECT_EQ(odd.szene, "2.x") << "the later one wins";
  EXPECT_EQ(odd.sperre, std::vector<std::string>{"punkt"});
}

TEST(SceneLink, LocksAndThePlainView) {
  // The mirror's end is locked by the angle, not by the length: "laenge" blocks only its field.
  // Names are case-sensitive, and a repeated name is locked or reported once.
  const struct {
    const char* fragment;
    std::vector<std::string> controls;
    std::vector<Handle> lockedHandles;
    const char* announcement;
    const char* message;
  } cases[] = {
      {"", {}, {}, "", ""},
      {"ansicht=schlicht", {}, {}, "Schlichte Ansicht ohne Menü und Protokoll.", ""},
      {"ansicht=voll", {}, {}, "", ""},
      {"sperre=winkel,anzahl",
       {"eWinkel", "eAnz"},
       {Handle::MirrorEnd},
       "Gesperrt: Winkel, Anzahl.",
       ""},
      {"ansicht=schlicht&sperre=punkt,auge,scheitel,laenge",
       {"ePunktX", "ePunktY", "eAugeX", "eAugeY", "eScheitelX", "eScheitelY", "eLaenge"},
       {Handle::Punkt, Handle::Auge, Handle::Scheitel},
       "Schlichte Ansicht ohne Menü und Protokoll. Gesperrt: Punkt, Auge, Scheitel, Länge.",
       ""},
      {"sperre=punkt,punkt", {"ePunktX", "ePunktY"}, {Handle::Punkt}, "Gesperrt: Punkt.", ""},
      {"sperre=winkle,anzahl,Winkel,winkle",
       {"eAnz"},
       {},
       "Gesperrt: Anzahl.",
       "Diese Sperren im Link gibt es nicht: „winkle“, „Winkel“. Sperren lassen sich: winkel, "
       "anzahl, punkt, auge, scheitel, laenge."},
  };
  for (const auto& c : cases) {
    const LinkView view = ReadLinkView(ParseLinkFragment(c.fragment));
    EXPECT_EQ(LockedControls(view), c.controls) << c.fragment;
    // Going through the handles, not just the expected ones, also catches a lock too many;
    // Handle::None stays free in each case.
    for (const Handle h :
         {Handle::None, Handle::Scheitel, Handle::MirrorEnd, Handle::Auge, Handle::Punkt}) {
      const bool locked =
          std::find(c.lockedHandles.begin(), c.lockedHandles.end(), h) != c.lockedHandles.end();
      EXPECT_EQ(IsLocked(view, h), locked) << c.fragment << " handle " << static_cast<int>(h);
    }
    EXPECT_EQ(LinkViewAnnouncement(view), c.announcement) << c.fragment;
    EXPECT_EQ(UnknownLocksMessage(view), c.message) << c.fragment;
  }
  const LinkView huge = ReadLinkView(ParseLinkFragment("sperre=" + std::string(100000, 'x')));
  EXPECT_LT(UnknownLocksMessage(huge).size(), 200u) << "a damaged name is cut in the message";
}

}  // namespace
}  // namespace spiegel

/*
 * Packs a scene into the part of an address after '#' and reads such a part back, with the view
 * and the locks it asks for. Outwards, the scene file's text is compacted, encoded as base64url
 * and prefixed with the link version. Inwards, the steps run in reverse and end in ParseSceneFile,
 * even for values that do not decode, so that links and files share their checks and messages.
 * ParseLinkFragment only splits keys; ReadLinkView gives them meaning through kLocks, the table
 * the lock functions draw on.
 */
#include "scene_link.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace spiegel {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    // A last group of one byte gives 2 characters, one of two bytes gives 3. Example: "a" is 0x61,
    // the group 0x610000, its top two sextets 24 and 16, so the result is "YQ".
    const std::size_t chars = std::min<std::size_t>(4, bytes.size() - i + 1);
    for (std::size_t c = 0; c < chars; ++c) out += kAlphabet[group >> (18 - 6 * c) & 63];
  }
  return out;  // without padding: '=' would need escaping in a query
}

// Nothing for a character outside the alphabet or a length no encoding gives.
std::optional<std::string> FromBase64Url(std::string_view text) {
  // One character left over carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::array<int, 256> value;
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  std::string out;
  // `count` is the number of bits in `bits` not yet written out; older ones shift out at the top.
  // For "YQ" the second character makes 12 bits, 1552; shifted right by 4 that is 97, "a", and the
  // 4 bits left over are dropped.
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>(bits >> count & 0xFF);
    }
  }
  return out;
}

}  // namespace

std::string SceneLinkValue(const SceneFile& file) {
  // The file's own text, without its line breaks and indentation.
  const std::string compact = nlohmann::ordered_json::parse(WriteSceneFile(file)).dump();
  return std::to_string(kSceneLinkVersion) + "." + Base64Url(compact);
}

// The size limit comes to 65536 / 3 * 4 + 8 = 87388 characters. The largest file the reader takes
// needs 87382 in base64url and 2 more for "1.", so it still gets through.
SceneFile SceneFromLinkValue(std::string_view value) {
  // Larger than any file the reader takes, decoded or not: the file's size message.
  if (value.size() > kMaxSceneFileBytes / 3 * 4 + 8) return ParseSceneFile(value);
  const std::size_t dot = value.find('.');
  // Without a dot the version is empty, but then `text` is empty as well and the function returns
  // before the version is compared.
  const std::string_view version = value.substr(0, dot == std::string_view::npos ? 0 : dot);
  const std::optional<std::string> text =
      dot == std::string_view::npos ? std::nullopt : FromBase64Url(value.substr(dot + 1));
  // A cut or garbled link is no scene text: the file's reader says what it says of such bytes.
  if (!text) return ParseSceneFile(value);
  if (version != std::to_string(kSceneLinkVersion)) {
    // Another version of the link is another version of the scene.
    nlohmann::ordered_json foreign = {{"format", kSceneFileFormat},
                                      {"version", std::string(version)}};
    if (version.find_first_not_of("0123456789") == std::string_view::npos && !version.empty() &&
        version.size() < 9) {
      foreign["version"] = std::stoi(std::string(version));
    }
    // The version part is the address's bytes, not always UTF-8: the reader refuses the
    // replacement character like any other version.
    return ParseSceneFile(
        foreign.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  return ParseSceneFile(*text);
}

std::string LongLinkNotice(std::size_t length) {
  if (length <= kLongLink) return {};
  return "Der Link ist " + std::to_string(length) +
         " Zeichen lang. Manche Programme kürzen so lange Links; sicherer ist es, die Szene als "
         "Datei weiterzugeben („Szene speichern unter…“).";
}

std::string SceneLinkAddress(std::string_view address, const SceneFile& file) {
  // An address without '#' is kept whole, because substr takes npos as "to the end".
  return std::string(address.substr(0, address.find('#'))) + "#szene=" + SceneLinkValue(file);
}

LinkFragment ParseLinkFragment(std::string_view fragment) {
  if (fragment.starts_with('#')) fragment.remove_prefix(1);
  LinkFragment parts;
  while (!fragment.empty()) {
    const std::size_t amp = fragment.find('&');
    const std::string_view item = fragment.substr(0, amp);
    fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
    // Splits at the first '=', so further ones belong to the value. Unknown keys and the empty
    // items of "&&" match no branch below and are passed over; percent escapes are not decoded.
    const std::size_t eq = item.find('=');
    const std::string_view key = item.substr(0, eq);
    const std::string value(eq == std::string_view::npos ? std::string_view{}
                                                         : item.substr(eq + 1));
    if (key == "szene") {
      parts.szene = value;
    } else if (key == "ansicht") {
      parts.ansicht = value;
    } else if (key == "sperre") {
      // Cleared so that a later "sperre" replaces an earlier one instead of adding to it.
      parts.sperre.clear();
      for (std::size_t at = 0; at <= value.size();) {
        // The end of the value acts as a last comma, and setting `at` one past it ends the loop.
        // Empty names are skipped: "winkel,,auge" gives two.
        const std::size_t comma = std::min(value.find(',', at), value.size());
        if (comma > at) parts.sperre.push_back(value.substr(at, comma - at));
        at = comma + 1;
      }
    }
  }
  return parts;
}

namespace {

// What a lock covers. An empty string in `controls` marks an unused second field, which
// LockedControls leaves out; Handle::None stands for a value with no handle of its own.
struct LockEntry {
  LockedValue value;
  std::string_view name, word;
  Handle handle;
  std::array<std::string_view, 2> controls;
};

// Must stay in the order of LockedValue, because EntryOf uses the enum value as the index.
constexpr std::array<LockEntry, 6> kLocks{{
    {LockedValue::Winkel, "winkel", "Winkel", Handle::MirrorEnd, {"eWinkel", ""}},
    {LockedValue::Anzahl, "anzahl", "Anzahl", Handle::None, {"eAnz", ""}},
    {LockedValue::Punkt, "punkt", "Punkt", Handle::Punkt, {"ePunktX", "ePunktY"}},
    {LockedValue::Auge, "auge", "Auge", Handle::Auge, {"eAugeX", "eAugeY"}},
    {LockedValue::Scheitel, "scheitel", "Scheitel", Handle::Scheitel, {"eScheitelX", "eScheitelY"}},
    {LockedValue::Laenge, "laenge", "Länge", Handle::None, {"eLaenge", ""}},
}};

const LockEntry& EntryOf(LockedValue value) {
  return kLocks[static_cast<std::size_t>(value)];
}

}  // namespace

// Names are compared exactly, so "Winkel" with a capital is unknown. Both lists keep the order of
// first mention, which the announcement and the message then follow.
LinkView ReadLinkView(const LinkFragment& fragment) {
  LinkView view;
  view.schlicht = fragment.ansicht == "schlicht";
  for (const std::string& name : fragment.sperre) {
    const auto entry = std::find_if(kLocks.begin(), kLocks.end(),
                                    [&](const LockEntry& e) { return e.name == name; });
    if (entry == kLocks.end()) {
      if (std::find(view.unknownLocks.begin(), view.unknownLocks.end(), name) ==
          view.unknownLocks.end()) {
        view.unknownLocks.push_back(name);
      }
    } else if (std::find(view.locks.begin(), view.locks.end(), entry->value) == view.locks.end()) {
      view.locks.push_back(entry->value);
    }
  }
  return view;
}

std::string_view LockName(LockedValue value) {
  return EntryOf(value).name;
}

std::string_view LockWord(LockedValue value) {
  return EntryOf(value).word;
}

std::vector<std::string> LockedControls(const LinkView& view) {
  std::vector<std::string> controls;
  for (const LockedValue value : view.locks) {
    for (const std::string_view control : EntryOf(value).controls) {
      if (!control.empty()) controls.emplace_back(control);
    }
  }
  return controls;
}

bool IsLocked(const LinkView& view, Handle handle) {
  // None has to be excluded first: Anzahl and Laenge carry it in the table, so locking either
  // would otherwise make a press on no handle count as locked.
  return handle != Handle::None &&
         std::any_of(view.locks.begin(), view.locks.end(),
                     [&](LockedValue value) { return EntryOf(value).handle == handle; });
}

std::string LinkViewAnnouncement(const LinkView& view) {
  std::string text;
  if (view.schlicht) text = "Schlichte Ansicht ohne Menü und Protokoll.";
  if (!view.locks.empty()) {
    if (!text.empty()) text += ' ';
    text += "Gesperrt: ";
    for (std::size_t i = 0; i < view.locks.size(); ++i) {
      if (i > 0) text += ", ";
      text += LockWord(view.locks[i]);
    }
    text += '.';
  }
  return text;
}

std::string UnknownLocksMessage(const LinkView& view) {
  if (view.unknownLocks.empty()) return {};
  std::string text = view.unknownLocks.size() == 1 ? "Diese Sperre im Link gibt es nicht: "
                                                   : "Diese Sperren im Link gibt es nicht: ";
  for (std::size_t i = 0; i < view.unknownLocks.size(); ++i) {
    if (i > 0) text += ", ";
    // A name from a damaged link may be long; a part of it says enough.
    const std::string& name = view.unknownLocks[i];
    text += "„" + (name.size() > 40 ? name.substr(0, 40) + "…" : name) + "“";
  }
  text += ". Sperren lassen sich: ";
  // Lists the names a link uses, not the words for the user, straight from the table, so a new
  // entry shows up here without further change.
  for (std::size_t i = 0; i < kLocks.size(); ++i) {
    if (i > 0) text += ", ";
    text += kLocks[i].name;
  }
  return text + ".";
}

}  // namespace spiegel

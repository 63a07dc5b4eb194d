/*
 * Reads the JSON text of a scene into a SceneFile, writes it back, and turns a SceneFile into
 * scene values. ParseSceneFile checks from the outside in (size, UTF-8, JSON syntax, format and
 * version, then the entries through Fields), and each stage relies on the ones before it. A failed
 * check ends in Refuse, which throws SceneFileError with a German message. Optional entries that
 * WriteSceneFile leaves out come back as the defaults of SceneFile. Option texts stay as typed
 * until SceneFromFile converts them, because only there a locale is known.
 */
#include "scene_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "message_text.h"
#include "run_controls.h"

namespace spiegel {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& why) {
  throw SceneFileError(why);
}

// Keys and values may come from the file: shown cut and with control characters visible.
std::string Quoted(std::string_view key) {
  return QuotedValue(key);
}

// The option scalars' names without the field prefix: "ScheitelX" for eScheitelX.
std::string OptionKey(std::size_t i) {
  // Adding 1 to the pointer skips the prefix, so each name in kOptionFields needs a prefix of
  // exactly one character.
  return kOptionFields[i].name + 1;
}

// Offset of the first byte that is not part of well-formed UTF-8, or npos.
std::size_t BadUtf8At(std::string_view s) {
  // The lead byte gives the sequence length and `min`, the smallest code point that needs that
  // length. A fault is reported at the lead byte, even when a later byte of the sequence is the
  // bad one.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t min = 0, cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, min = 0x10000, cp = c & 0x07;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text; this has to come before the loop, which reads s[i
    // + k] without a bounds check.
    if (i + len > s.size()) return i;
    for (std::size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and surrogates. Example: E0 80 AF decodes to
    // 0x2F, below the 0x800 a three-byte form must reach; ED A0 80 decodes to 0xD800, a surrogate.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += len;
  }
  return std::string_view::npos;
}

std::string TrailingText(std::size_t byte) {
  return "Die Datei hört nicht mit der Szene auf (Byte " + std::to_string(byte) +
         "): nach dem Ende der Szene folgen weitere Zeichen.";
}

// Parses with every object's keys checked for repeats (the library would keep the last one
// silently) and the nesting kept shallow: the format never goes deeper than two levels.
Json ParseStrict(std::string_view bytes) {
  // A stack with one key set per open object, so the same key may occur in different objects but
  // not twice in one. Arrays push nothing, as they have no keys.
  std::vector<std::set<std::string>> keys;
  auto check = [&keys](int depth, Json::parse_event_t event, Json& parsed) {
    // The depth counts the objects and arrays already open, 0 at the outermost one: a colour text
    // inside "farben" arrives with depth 2.
    if (depth > 3) Refuse("Die Datei ist zu tief verschachtelt.");
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end) keys.pop_back();
    if (event == Json::parse_event_t::key &&
        !keys.back().insert(parsed.get<std::string>()).second) {
      Refuse("Der Eintrag " + Quoted(parsed.get<std::string>()) + " kommt doppelt vor.");
    }
    // Returning false would make the library drop the element from the result.
    return true;
  };
  // The library ends its input at a NUL and would ignore what follows it.
  const std::size_t nul = bytes.find('\0');
  try {
    // Without a NUL, `nul` is npos, the largest size_t, and min() picks the whole text.
    Json json = Json::parse(bytes.begin(), bytes.begin() + std::min(nul, bytes.size()), check);
    // Comes after the parse, so a fault before the NUL is reported first. `nul` counts from 0 and
    // the parser's bytes from 1, hence the + 1: "{}" followed by a NUL gives byte 3.
    if (nul != std::string_view::npos) Refuse(TrailingText(nul + 1));
    return json;
  } catch (const Json::parse_error& e) {
    // A whole value with more after it: its end is where the parser wanted the input's end.
    if (std::string_view(e.what()).find("; expected end of input") != std::string_view::npos) {
      // The case is recognised by the wording of the library's message; with any other wording the
      // file is still refused, as invalid JSON below.
      Refuse(TrailingText(e.byte));
    }
    Refuse("Die Datei ist kein gültiges JSON (Fehler bei Byte " + std::to_string(e.byte) + ").");
  } catch (const Json::out_of_range&) {
    // Raised for a number such as 1e999 that does not fit a double.
    Refuse("Eine Zahl in der Datei ist zu groß.");
  }
}

// One JSON object of the format, read key by key; every key must be known and present.
class Fields {
 public:
  // Keeps a reference to `object`, which must outlive this reader. Unknown keys are looked for
  // before missing ones, so a misspelt key is reported under the spelling found in the file.
  Fields(const Json& object, std::string path, std::initializer_list<std::string> known)
      : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Refuse(Name("") + " muss ein JSON-Objekt sein.");
    for (const auto& item : object_.items()) {
      bool isKnown = false;
      for (const std::string& k : known) isKnown = isKnown || k == item.key();
      if (!isKnown) Refuse("Der Eintrag " + Name(item.key()) + " ist unbekannt.");
    }
    for (const std::string& k : known) {
      if (!object_.contains(k)) Refuse("Der Eintrag " + Name(k) + " fehlt.");
    }
  }

  // Ask only for names passed as `known`. For another key the library throws its own exception,
  // which is not turned into a SceneFileError here.
  const Json& at(const std::string& key) const { return object_.at(key); }

  std::string Text(const std::string& key) const {
    const Json& v = at(key);
    if (!v.is_string()) Refuse(Name(key) + " muss ein Text sein.");
    return v.get<std::string>();
  }

  bool Flag(const std::string& key) const {
    const Json& v = at(key);
    if (!v.is_boolean()) Refuse(Name(key) + " muss true oder false sein.");
    return v.get<bool>();
  }

  // The parser stores non-negative integers as unsigned, so both kinds are compared in their own
  // type: 18446744073709551615 read as int64_t would become -1 and pass the range of "x0". The
  // unsigned branch does not test `min`, which therefore must be 0 or less. A number written as
  // 3.0 is a floating-point value and is refused.
  std::int64_t Whole(const std::string& key, std::int64_t min, std::int64_t max) const {
    const Json& v = at(key);
    const bool fits = (v.is_number_integer() && !v.is_number_unsigned())
                          ? v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max
                          : v.is_number_unsigned() && max >= 0 &&
                                v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    if (!fits) {
      Refuse(Name(key) + " muss eine ganze Zahl von " + std::to_string(min) + " bis " +
             std::to_string(max) + " sein.");
    }
    return v.get<std::int64_t>();
  }

  // Whole numbers are accepted too, so "scale": 1 reads as 1.0. `range` is only the wording for
  // the message and has to be kept in step with `min` and `max`.
  double Between(const std::string& key, double min, double max, const char* range) const {
    const Json& v = at(key);
    if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max)) {
      Refuse(Name(key) + " muss eine Zahl von " + range + " sein.");
    }
    return v.get<double>();
  }

  // The dotted path for messages: key "Laenge" under "optionen" gives "optionen.Laenge". An empty
  // key names the object itself, "Szene" at the top.
  std::string Name(const std::string& key) const {
    if (key.empty()) return Quoted(path_.empty() ? "Szene" : path_);
    return Quoted(path_.empty() ? key : path_ + "." + key);
  }

 private:
  const Json& object_;
  std::string path_;
};

}  // namespace

SceneFile ParseSceneFile(std::string_view bytes) {
  if (bytes.size() > kMaxSceneFileBytes) {
    Refuse("Die Datei ist größer als " + std::to_string(kMaxSceneFileBytes / 1024) + " KB.");
  }
  if (const std::size_t at = BadUtf8At(bytes); at != std::string_view::npos) {
    Refuse("Die Datei ist kein UTF-8-Text (Byte " + std::to_string(at) + ").");
  }
  const Json json = ParseStrict(bytes);
  // The order matters: on a const object operator[] requires the key to exist, so contains() has
  // to be asked first.
  if (!json.is_object() || !json.contains("format") || json["format"] != kSceneFileFormat) {
    Refuse("Die Datei ist keine Szene dieses Programms (\"format\" ist nicht \"" +
           std::string(kSceneFileFormat) + "\").");
  }
  if (!json.contains("version") || !json["version"].is_number_integer()) {
    Refuse("Der Eintrag " + Quoted("version") + " fehlt oder ist keine ganze Zahl.");
  }
  // Decided before the entries are checked, so a file of another version is refused for its
  // version and not for entries this one does not know.
  if (json["version"] != kSceneFileVersion) {
    Refuse("Die Szene hat die Version " + json["version"].dump() +
           "; dieses Programm liest nur die Version " + std::to_string(kSceneFileVersion) + ".");
  }
  // Optional: without "schritt" a file opens at the whole picture, without "dickeLinien" with
  // thin lines, without "alleBilder" with the one chain of images.
  Json required = json;
  // Fields demands every known key and refuses all others, so the optional ones are taken out of a
  // copy; `json` keeps them for the reads further down.
  required.erase("schritt");
  required.erase("dickeLinien");
  required.erase("alleBilder");
  const Fields top(required, "",
                   {"format", "version", "optionen", "winkel", "anzahl", "virtuellePunkte",
                    "hilfslinien", "strahlengaenge", "farben", "ansicht"});
  SceneFile file;

  const Fields options(top.at("optionen"), "optionen",
                       {OptionKey(0), OptionKey(1), OptionKey(2), OptionKey(3), OptionKey(4),
                        OptionKey(5), OptionKey(6), OptionKey(7)});
  for (std::size_t i = 0; i < file.optionen.size(); ++i) {
    file.optionen[i] = options.Text(OptionKey(i));
  }
  file.controls.winkel = top.Text("winkel");
  file.controls.anzahl = static_cast<int>(top.Whole("anzahl", 0, kMaxReflections));
  file.controls.virtuellePunkte = top.Flag("virtuellePunkte");
  file.controls.hilfslinien = top.Flag("hilfslinien");
  // At this point only the angle text, the count and the two flags come from the file; the path
  // choice and the optional flags still have their defaults.
  if (const auto fault = ControlsFault(file.controls)) {
    Refuse(*fault);
  }
  if (const auto choice = PathChoiceFromText(top.Text("strahlengaenge"))) {
    file.controls.strahlengaenge = *choice;
  } else {
    Refuse(top.Name("strahlengaenge") + " muss \"alle\" oder \"einzeln\" sein.");
  }

  const Json& colours = top.at("farben");
  if (!colours.is_array() || colours.size() != file.farben.size()) {
    Refuse(top.Name("farben") + " muss eine Liste von 16 Texten sein.");
  }
  for (std::size_t k = 0; k < file.farben.size(); ++k) {
    const Json& entry = colours[k];
    const int index = static_cast<int>(k);
    // Position and name must agree: the first entry has to be "ColorA=…", so a reordered list is
    // refused. The message counts from 1, so ColorA is "Farbe 1".
    if (!entry.is_string() || !IsPaletteEntry(entry.get<std::string>(), index)) {
      Refuse("Farbe " + std::to_string(k + 1) + " in " + top.Name("farben") + " muss \"" +
             PaletteEntryName(index) + "=\" und sechs Hexadezimalziffern (0-9, A-F) sein.");
    }
    file.farben[k] = entry.get<std::string>();
  }

  const Fields view(top.at("ansicht"), "ansicht", {"x0", "y0", "scale"});
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  file.x0 = static_cast<std::int32_t>(view.Whole("x0", kMin, kMax));
  file.y0 = static_cast<std::int32_t>(view.Whole("y0", kMin, kMax));
  file.scale = view.Between("scale", kMinSceneScale, kMaxSceneScale, "1E-6 bis 1E6");
  // The optional flags are read from `json`, since `required` no longer has them. An explicit
  // false is accepted, although WriteSceneFile only writes true.
  for (const auto& [key, value] : {std::pair{"dickeLinien", &file.controls.dickeLinien},
                                   std::pair{"alleBilder", &file.controls.alleBilder}}) {
    if (!json.contains(key)) continue;
    if (!json[key].is_boolean()) Refuse(Quoted(key) + " muss true oder false sein.");
    *value = json[key].get<bool>();
  }
  if (json.contains("schritt")) {
    const Json& step = json["schritt"];
    // The type test comes first because get() throws on a non-number. An unsigned value beyond
    // int64_t turns negative and fails the test against 1. An explicit 0 is refused too: the whole
    // picture is expressed by leaving the entry out.
    if (!step.is_number_integer() || step.get<std::int64_t>() < 1 ||
        step.get<std::int64_t>() > kMaxSceneStep) {
      Refuse(Quoted("schritt") + " muss eine ganze Zahl von 1 bis " +
             std::to_string(kMaxSceneStep) + " sein.");
    }
    file.schritt = static_cast<int>(step.get<std::int64_t>());
  }
  return file;
}

std::string WriteSceneFile(const SceneFile& file) {
  // ordered_json keeps the order of insertion, so the assignments below fix the order of the keys
  // in the file; the plain json type would sort them by name.
  nlohmann::ordered_json json;
  json["format"] = kSceneFileFormat;
  json["version"] = kSceneFileVersion;
  nlohmann::ordered_json options = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < file.optionen.size(); ++i) options[OptionKey(i)] = file.optionen[i];
  json["optionen"] = options;
  json["winkel"] = file.controls.winkel;
  json["anzahl"] = file.controls.anzahl;
  json["virtuellePunkte"] = file.controls.virtuellePunkte;
  json["hilfslinien"] = file.controls.hilfslinien;
  json["strahlengaenge"] = PathChoiceText(file.controls.strahlengaenge);
  json["farben"] = file.farben;
  json["ansicht"] = {{"x0", file.x0}, {"y0", file.y0}, {"scale", file.scale}};
  if (file.controls.dickeLinien) json["dickeLinien"] = true;
  if (file.controls.alleBilder) json["alleBilder"] = true;
  // A 0 must not be written, since the reader takes only 1 and above.
  if (file.schritt > 0) json["schritt"] = file.schritt;
  // Texts typed into the fields may hold anything; never write bytes the reader would refuse.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Replaces each mark and drops none: with "," as separator "1.5" becomes "1,5" and "1.234,5"
// becomes "1,234,5". The separator may be longer than one character.
std::string WithDecimalSeparator(std::string_view text, std::string_view separator) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '.' || c == ',') {
      out += separator;
    } else {
      out += c;
    }
  }
  return out;
}

SceneFile WithDecimalSeparator(SceneFile file, std::string_view separator) {
  for (std::string& text : file.optionen) text = WithDecimalSeparator(text, separator);
  file.controls.winkel = WithDecimalSeparator(file.controls.winkel, separator);
  return file;
}

// Works on a copy, because AcceptOptionFields leaves a partly filled scene behind when a text does
// not read; `current` stays as it was on a refusal.
Scene SceneFromFile(const Scene& current, const SceneFile& file, const NumberLocale& locale) {
  Scene scene = current;
  OptionTexts texts = file.optionen;
  for (std::string& text : texts) text = WithDecimalSeparator(text, locale.decimalSeparator);
  if (const auto fault = AcceptOptionFields(scene, texts, locale)) {
    // The fault's field indexes kOptionFields, and the texts have the same order. The message
    // quotes the text from the file, not the one with its separator replaced.
    const std::size_t i = fault->field;
    Refuse("Der Wert " + Quoted(file.optionen[i]) + " für " + Quoted("optionen." + OptionKey(i)) +
           " ist keine Gleitkommazahl.");
  }
  // The angle is only tested here and its number discarded; the text itself stays in
  // file.controls.
  if (!TextToFloat(WithDecimalSeparator(file.controls.winkel, locale.decimalSeparator),
                   locale.decimalSeparator)) {
    Refuse("Der Winkel " + Quoted(file.controls.winkel) + " ist keine Gleitkommazahl.");
  }
  return scene;
}

}  // namespace spiegel

// A scene as a link: the part of an address after '#', "szene=…" beside the page's other keys
// ("ansicht=schlicht", "sperre=…"). The scene is the scene file's text, compact and URL-safe
// (base64url) after a format version; opening a link reads it as a scene file is read, with the
// same checks and the same messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handles.h"
#include "scene_file.h"

namespace spiegel {

inline constexpr int kSceneLinkVersion = 1;

// "1.eyJmb3JtYXQiOi…": what follows "szene=".
std::string SceneLinkValue(const SceneFile& file);

// The scene a link's value holds; raises SceneFileError with the scene file's message for a
// damaged or foreign one (a link of another version: the file's version message).
SceneFile SceneFromLinkValue(std::string_view value);

// Links longer than this may be cut by mail and chat programs.
inline constexpr std::size_t kLongLink = 2000;
// What to tell the user who copies a link of `length` characters; empty when it is short.
std::string LongLinkNotice(std::size_t length);

// `address` (anything before a '#' is kept, the rest replaced) with the scene after "#szene=".
std::string SceneLinkAddress(std::string_view address, const SceneFile& file);

// The keys after '#', each "key=value", joined by '&'; a key without '=' has an empty value.
// Later keys of the same name win. The leading '#' may be there or not.
struct LinkFragment {
  std::optional<std::string> szene;
  std::optional<std::string> ansicht;
  std::vector<std::string> sperre;  // "sperre=winkel,anzahl": the names, in order
};
LinkFragment ParseLinkFragment(std::string_view fragment);

// "sperre=…": values a task holds fixed, so that a learner cannot change them by mistake. Each
// name locks its fields (read-only) and its handle in the picture (a press there grabs nothing).
enum class LockedValue { Winkel, Anzahl, Punkt, Auge, Scheitel, Laenge };

// What a link's "ansicht" and "sperre" ask of the page. Unknown lock names are kept to be told
// (a teacher's typo would otherwise leave a value open unnoticed); duplicates count once.
struct LinkView {
  bool schlicht = false;  // "ansicht=schlicht": the picture and its controls, no menu, no log
  std::vector<LockedValue> locks;
  std::vector<std::string> unknownLocks;
};
LinkView ReadLinkView(const LinkFragment& fragment);

// The name in a link ("winkel") and the word a user reads ("Winkel").
std::string_view LockName(LockedValue value);
std::string_view LockWord(LockedValue value);

// The controls a lock makes read-only, by the desktop's names ("eWinkel", "ePunktX", …).
std::vector<std::string> LockedControls(const LinkView& view);
// Whether a press on `handle` is refused.
bool IsLocked(const LinkView& view, Handle handle);

// For a screen reader: "Schlichte Ansicht ohne Menü und Protokoll. Gesperrt: Winkel, Anzahl."
// (either part alone, or empty).
std::string LinkViewAnnouncement(const LinkView& view);
// The message for unknown lock names, naming the known ones; empty when there are none.
std::string UnknownLocksMessage(const LinkView& view);

}  // namespace spiegel

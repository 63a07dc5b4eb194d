// libFuzzer target for scene links. Each input is taken twice: as the part of an address after
// '#', whose scene the link reader either refuses with its own error or reads so that its link
// reads back the same; and as a scene file, which, if it reads, becomes a link with a view and
// locks whose every key comes back: the same scene, the same link.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scene_file.h"
#include "scene_link.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The scene a link value opens, or nothing when the reader refuses it.
bool Open(std::string_view value, spiegel::SceneFile& file) {
  try {
    file = spiegel::SceneFromLinkValue(value);
    return true;
  } catch (const spiegel::SceneFileError&) {
    return false;
  }
}

void AsAddressPart(std::string_view bytes) {
  const spiegel::LinkFragment fragment = spiegel::ParseLinkFragment(bytes);
  const spiegel::LinkView view = spiegel::ReadLinkView(fragment);
  spiegel::LinkViewAnnouncement(view);
  if (spiegel::UnknownLocksMessage(view).empty() != view.unknownLocks.empty()) {
    Fail("an unknown lock is not told, or a known one is");
  }
  spiegel::SceneFile file;
  if (!fragment.szene || !Open(*fragment.szene, file)) return;
  const std::string link = spiegel::SceneLinkValue(file);
  spiegel::SceneFile again;
  if (!Open(link, again) || !(again == file)) Fail("a linked scene does not read back the same");
  if (spiegel::SceneLinkValue(again) != link) Fail("a linked scene gives another link");
}

void AsSceneFile(std::string_view bytes) {
  spiegel::SceneFile file;
  try {
    file = spiegel::ParseSceneFile(bytes);
  } catch (const spiegel::SceneFileError&) {
    return;
  }
  const std::string address = spiegel::SceneLinkAddress("index.html", file) +
                              "&ansicht=schlicht&sperre=winkel,punkt,laenge";
  const spiegel::LinkFragment fragment =
      spiegel::ParseLinkFragment(std::string_view(address).substr(address.find('#')));
  const spiegel::LinkView view = spiegel::ReadLinkView(fragment);
  if (!view.schlicht || view.locks.size() != 3 || !view.unknownLocks.empty()) {
    Fail("the view or the locks of a link are lost");
  }
  if (fragment.szene != spiegel::SceneLinkValue(file)) Fail("the address does not hold the link");
  spiegel::SceneFile linked;
  if (!Open(*fragment.szene, linked) || !(linked == file)) {
    Fail("a scene turned into a link does not read back the same");
  }
  if (spiegel::SceneLinkValue(linked) != *fragment.szene)
    Fail("a scene read back gives another link");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AsAddressPart(bytes);
  AsSceneFile(bytes);
  return 0;
}

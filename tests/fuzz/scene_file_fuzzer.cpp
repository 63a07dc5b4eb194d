// libFuzzer target for scene files. On every input the reader either refuses with its own
// error or returns a scene that, written and read again, is the same scene: no other exception,
// no crash, nothing it accepts that it could not write.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  spiegel::SceneFile file;
  try {
    file = spiegel::ParseSceneFile(bytes);
  } catch (const spiegel::SceneFileError&) {
    return 0;
  }
  if (!(spiegel::ParseSceneFile(spiegel::WriteSceneFile(file)) == file)) {
    std::fprintf(stderr, "a scene read from a file does not read back the same\n");
    std::abort();
  }
  return 0;
}

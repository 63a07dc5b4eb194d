// What the picture shows, apart from the run itself: the view of a picture whose size the
// page's layout decides, and the picture in words for a screen reader.
#include <stdexcept>

#include "picture_description.h"
#include "program.h"

namespace spiegel {

void Program::StartView(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  run_.view = StartingView(width, height);
}

std::string Program::DescribeCleared() {
  return ClearedPictureDescription();
}

std::string Program::ImageCount() const {
  const auto& counts = results_.imageCounts();
  return counts ? ImageCountText(*counts) : std::string();
}

}  // namespace spiegel

// The view of a picture whose size the page's layout decides.
#include <stdexcept>

#include "web_program.h"

namespace spiegel {

void WebProgram::StartView(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
  view_ = StartingView(width, height);
}

}  // namespace spiegel
